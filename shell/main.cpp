/*
 * Runs the start in a fixed order: terminal options, application object, check for a running copy,
 * then the Program, whose main form is wired to the single instance and to the session's end
 * before the event loop begins.
 */
#include "app/core/VersionMarker.h"
#include "app/platform/ProgramKey.h"
#include "app/platform/SessionEnd.h"
#include "app/platform/SingleInstance.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TerminalHelp.h"

#include <QApplication>
#include <QLocale>

// Read by the updater from the installed file; it must equal programFileVersion().
DORV_VERSION_MARKER("4.60.0.0");

int main(int argc, char *argv[])
{
    // Comes before QApplication, so that --help and --version also work in a terminal without a
    // display.
    if (const std::optional<int> answered = dorvTerminalAnswer(argc, argv))
        return *answered;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("dorv"));

    const int runCopy = ProgramKey().readInt(QStringLiteral("runcopy")).value_or(0);
    SingleInstance instance;
    QString handedOver;
    // A missing runcopy value counts as 0, so the check runs unless 1 is stored.
    if (runCopy != 1)
        instance.checkRunCopy(30000, &handedOver);

    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));

    StartEnvironment environment;
    // Drops the program's own name: "dorv Анна" leaves just "Анна".
    environment.arguments = QCoreApplication::arguments().mid(1);
    environment.handedOverError = handedOver;
    environment.restAfterStartDialog = true;
    Program program(environment);
    TForm1 *form1 = program.form1();
    if (form1->startStopped())
        return 1;
    QObject::connect(&instance, &SingleInstance::copyDataReceived, form1, &TForm1::WMCopyData);
    instance.setEndingReport([form1] { return form1->endingReport(); });
    SessionEnd sessionEnd;
    QObject::connect(&sessionEnd, &SessionEnd::endRequested, form1, &TForm1::endSession);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, form1, &TForm1::endSession);
    return program.run();
}
