#pragma once

#include "updater/core/UpdaterMessages.h"

class QWidget;

namespace updater {

/** The updater's message boxes on screen, titled with the application's title. */
class BoxMessages : public UpdaterMessages
{
public:
    bool show(Kind kind, const QString &text) override;
    void setParent(QWidget *parent) { m_parent = parent; }

private:
    QWidget *m_parent = nullptr;
};

} // namespace updater
