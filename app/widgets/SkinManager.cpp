/*
 * Keeps the chosen sheet and the on/off switch in one process-wide record; each setter stores its
 * value, then apply brings the application's style sheet in line.
 */
#include "app/widgets/SkinManager.h"

#include <QApplication>

namespace {

struct Skin {
    QString sheet;
    bool active = true;
};

Skin &skin()
{
    static Skin s;
    return s;
}

} // namespace

void SkinManager::setSkinSheet(const QString &sheet)
{
    skin().sheet = sheet;
    apply();
}

QString SkinManager::skinSheet()
{
    return skin().sheet;
}

void SkinManager::setActive(bool active)
{
    skin().active = active;
    apply();
}

bool SkinManager::active()
{
    return skin().active;
}

void SkinManager::apply()
{
    // Before a QApplication exists the setters just store; a setter must run again later to apply
    // the skin.
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    const QString wanted = skin().active ? skin().sheet : QString();
    // Setting a sheet repolishes every widget; skip it when nothing changes.
    if (app->styleSheet() != wanted)
        app->setStyleSheet(wanted);
}
