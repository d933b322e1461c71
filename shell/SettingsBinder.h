#pragma once

#include "app/format/SettingsIni.h"
#include "app/platform/ProtectedText.h"

#include <QString>

class TForm1;

/**
 * Binds the profile's settings files to the program: the live controls that exist give their
 * values to the global state before a save and take them back after a read, and the handlers
 * of the reading order run on the controls as they are at that step.
 */
class SettingsBinder
{
public:
    explicit SettingsBinder(TForm1 &form);
    SettingsBinder(const SettingsBinder &) = delete;
    SettingsBinder &operator=(const SettingsBinder &) = delete;

    /** Reads "settings.ini" and "ColWidths2.ini" of the open profile. */
    void load(bool resetColumnWidths);
    /**
     * Writes "photo/list.txt", "settings.ini" and "ColWidths2.ini" of the open profile, in that
     * order, stopping at the first file that fails; returns its error, empty on success. Writes
     * nothing while no profile is loaded or while a read is being applied; the photo list only
     * once the profile's list has been loaded into its grid.
     */
    QString save();

    bool loading() const { return m_loading; }

private:
    void controlsToState();
    void stateToControls();
    void normsToControls();
    void bodyToControls();
    void bindBodyFields();
    void runHandler(SettingsIni::Handler handler);

    TForm1 &m_form;
    ProtectedText m_secrets;
    bool m_loading = false;
};
