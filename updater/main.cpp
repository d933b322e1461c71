/*
 * Answers terminal options first, then sets up the application, picks scripted or real message
 * boxes and runs the update window until the event loop ends.
 */
#include "app/core/VersionMarker.h"
#include "app/pictures/ProgramIcon.h"
#include "updater/BoxMessages.h"
#include "updater/TForm1.h"
#include "updater/TerminalHelp.h"

#include <QApplication>
#include <QLocale>

DORV_VERSION_MARKER("1.9.0.0");

int main(int argc, char *argv[])
{
    if (const std::optional<int> answered = updater::terminalAnswer(argc, argv))
        return *answered;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("update_dorv"));
    QApplication::setApplicationDisplayName(QStringLiteral("Обновление Вомо"));
    QApplication::setWindowIcon(ProgramIcon::icon());
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));

    std::unique_ptr<UpdaterMessages> scripted = UpdaterMessages::scriptFromEnvironment();
    updater::BoxMessages boxes;
    // The form keeps this bare pointer, so both possible targets are declared before it and
    // outlive it.
    UpdaterMessages *messages = scripted ? scripted.get() : &boxes;

    updater::TForm1 form(updater::Environment::ofThisProgram(messages));
    // The form needs the messages object to be built, so the boxes get their parent only
    // afterwards.
    boxes.setParent(&form);
    form.show();
    return QApplication::exec();
}
