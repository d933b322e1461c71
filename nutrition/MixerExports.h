#pragma once

#include "nutrition/core/MixerTexts.h"

#include <QObject>

struct AppState;
class TForm10;

/**
 * The mixer's ways of handing a dish out: CSV export, plain and forum texts on the clipboard,
 * the printout and the screenshot. Each reads the window as it stands and changes nothing.
 */
class MixerExports : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MixerExports)

public:
    MixerExports(TForm10 *mixer, const AppState &state);

    /** The dish as the window shows it. */
    MixerSnapshot snapshot() const;

    void sBitBtn23Click(); // CSV export
    void r1Click();        // plain text
    void R2Click();        // forum text
    void sBitBtn12Click(); // print
    void sBitBtn78Click(); // screenshot

private:
    TForm10 *m_mixer;
    const AppState &m_state;
};
