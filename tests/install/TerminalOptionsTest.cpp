// `dorv --version`, `dorv --help` and the updater's two, as a terminal user or a script runs
// them: no display, no window, no file of the user touched.
#include "app/core/ProgramVersion.h"
#include "tests/support/Printers.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Case {
    const char *name;
    const char *program;
    const char *option;
    QString output; // the whole answer; a help text only by its first line
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failure would print the bytes of the struct.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

class TerminalOption : public ::testing::TestWithParam<Case>
{
};

TEST_P(TerminalOption, IsAnsweredWithoutADisplayAndTouchesNothing)
{
    const Case &c = GetParam();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // The rest of the environment is kept, as the programs may need it to find their libraries.
    // QT_QPA_PLATFORM goes too: a value such as "offscreen" from the test run would let a program
    // that opens a GUI start without a display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        env.remove(QLatin1String(name));
    // All three paths lie in the empty temporary folder, so whatever a program creates there shows
    // up in the last check.
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("share")));

    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QLatin1String(c.program), {QLatin1String(c.option)});
    // This is false after 30 seconds and also if the program could not be started.
    ASSERT_TRUE(p.waitForFinished(30000));
    // After a crash the exit code says nothing, so the kind of exit is checked first.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    const QString output = QString::fromUtf8(p.readAllStandardOutput());
    // The final newline of the expected text chooses the comparison: "update_dorv 1.9\n" must be
    // the whole output, while "Использование: update_dorv" must equal the first line only.
    if (c.output.endsWith(u'\n'))
        EXPECT_EQ(output, c.output);
    else
        EXPECT_EQ(output.section(u'\n', 0, 0), c.output) << output.toStdString();
    // Warnings that Qt or the program prints to the error stream count as a failure.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()), QString());
    // Neither the program's store nor a data folder was made.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
}

// The name of a case becomes the last part of the test's name, where googletest takes only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Programs, TerminalOption,
                         ::testing::Values(Case{"DorvVersion", DORV_BINARY, "--version",
                                                QStringLiteral("dorv ") + programVersion() + u'\n'},
                                           Case{"DorvHelp", DORV_BINARY, "--help",
                                                QStringLiteral("Использование: dorv [ПРОФИЛЬ]")},
                                           Case{"UpdaterVersion", UPDATE_DORV_BINARY, "--version",
                                                QStringLiteral("update_dorv 1.9\n")},
                                           Case{"UpdaterHelp", UPDATE_DORV_BINARY, "--help",
                                                QStringLiteral("Использование: update_dorv")}),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             return std::string(info.param.name);
                         });

TEST(TerminalOptionOutput, AnAnswerThatCannotBeWrittenFails)
{
    QProcess p;
    // On Linux every write to /dev/full fails with "no space left". Output is usually buffered, so
    // the program notices only if it checks the flush as well, and it must then exit with 1.
    p.setStandardOutputFile(QStringLiteral("/dev/full"));
    p.start(QStringLiteral(DORV_BINARY), {QStringLiteral("--help")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
}

} // namespace
