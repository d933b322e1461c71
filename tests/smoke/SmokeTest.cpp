// Starts the real program the way a user does and checks the hand-over between two copies.
#include "app/core/Clock.h"
#include "app/core/Codec1251.h"
#include "app/core/TextFile.h"
#include "tests/smoke/RealProgram.h"
#include "tests/support/Printers.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Runs real copies of the program in a private home and checks how an older copy gives way to a
// newer one or to SIGTERM, judging by its exit code and by what is left in the data folder. SetUp
// writes a store with RunCopy 0 before a test body runs. A test then lays out profile files where
// it needs them, starts first, waits for an outward sign of its progress, such as the socket, a
// logged line or a store value, and only then brings in second. TearDown stops whatever still
// runs.
class Copies : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.dir.isValid());
        writeStore(0);
    }

    // Also runs after a failed ASSERT has left a test early, so a copy still waiting for its user
    // does not outlive the test.
    void TearDown() override
    {
        for (QProcess *p : {&first, &second}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    void writeStore(int runCopy) { home.writeStore(runCopy); }
    void start(QProcess &p, const QStringList &arguments = {}) { home.start(p, arguments); }
    // Tells only that the path exists; nothing connects to it.
    bool socketExists() const { return QFile::exists(home.socketPath()); }

    // Gives paths of files only, so an empty profile folder does not count, and hidden files are
    // left out.
    QStringList dataFiles() const
    {
        QStringList files;
        QDirIterator it(home.dataRoot(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }

    // Declared before the processes and so destroyed after them: the temporary folder goes only
    // once both QProcess objects are gone.
    RealProgram home;
    QProcess first;
    QProcess second;
};

} // namespace

TEST_F(Copies, NewerCopyTakesOverAndTheOlderEndsWithoutWriting)
{
    start(first);
    // The socket shows that first can be found by another copy. Starting second earlier would
    // leave open which of the two is the older.
    ASSERT_TRUE(QTest::qWaitFor([&] { return socketExists(); }, 30000));

    start(second);
    ASSERT_TRUE(first.waitForFinished(30000)) << "the older copy did not end";
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(dataFiles(), QStringList()) << "the older copy wrote into the data folder";

    // The newer copy keeps running and answers the next copy in turn.
    EXPECT_FALSE(second.waitForFinished(1500));
    // waitForFinished also returns false for a process that has already ended, so the state has to
    // be checked as well.
    EXPECT_EQ(second.state(), QProcess::Running);
    // Before a handler is installed, SIGTERM simply kills the process and no exit code 0 could
    // follow. catchesTerm reads the mask of caught signals: SIGTERM is 15, so bit 14 counts, and a
    // mask of 4000 hex shifted right by 14 gives 1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return RealProgram::catchesTerm(second); }, 30000));

    ::kill(static_cast<pid_t>(second.processId()), SIGTERM);
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 0);
}

TEST_F(Copies, WithRunCopyTwoCopiesRunSideBySide)
{
    // Replaces the 0 written by SetUp, and must come before either copy starts.
    writeStore(1);
    start(first);
    // A fixed pause, since a copy with RunCopy 1 makes no socket that could be waited for.
    QTest::qWait(1000);
    start(second);
    EXPECT_FALSE(first.waitForFinished(2000));
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(second.state(), QProcess::Running);
    EXPECT_FALSE(socketExists()) << "a free copy takes part in no check";
}

TEST_F(Copies, ProfileNamedOnTheCommandLineIsOpenedAndSavedAtTheTakeOver)
{
    const QString profile = home.dataRoot() + QStringLiteral("Анна/");
    QDir().mkpath(profile);
    const QString day =
        profile + Clock::today().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".txt");
    const QStringList lines = {QStringLiteral("день из командной строки"),
                               QStringLiteral("1%%"),
                               QStringLiteral("0"),
                               QStringLiteral("70"),
                               QStringLiteral("0"),
                               QStringLiteral("0"),
                               QStringLiteral("0"),
                               QStringLiteral("2%%"),
                               QStringLiteral("3%%"),
                               QStringLiteral("0"),
                               QStringLiteral("500"),
                               QStringLiteral("4%%"),
                               QStringLiteral("5%%"),
                               QStringLiteral("09:00;500;"),
                               QStringLiteral("6%%")};
    ASSERT_EQ(TextFile::writeLines(day, lines), QString());
    // A settings.ini found at the end must come from the program, not from the preparation.
    QFile::remove(home.dataRoot() + QStringLiteral("Анна/settings.ini"));

    start(first, {QStringLiteral("Анна")});
    // Without this wait second could end first before the profile is open, and there would be
    // nothing to save.
    ASSERT_TRUE(home.waitForLogIn(first, QStringLiteral("Анна")));
    start(second);
    ASSERT_TRUE(first.waitForFinished(30000)) << "the older copy did not end";
    EXPECT_EQ(first.exitCode(), 0);

    EXPECT_TRUE(QFile::exists(profile + QStringLiteral("settings.ini")))
        << "the profile was not logged in, or not saved at the take-over";
    // An unreadable day file turns into an empty list and fails the comparison with the 15 lines.
    EXPECT_EQ(TextFile::loadReadOnly(day).value_or(QStringList()), lines);
}

TEST_F(Copies, TheWebEngineIsNotLoadedByTheStartNorTheLogIn)
{
    QDir().mkpath(home.dataRoot() + QStringLiteral("Анна"));
    start(first, {QStringLiteral("Анна")});
    ASSERT_TRUE(home.waitForLogIn(first, QStringLiteral("Анна")));
    // The entry under /proc belongs to a live process, so first must still be running when its map
    // is read.
    ASSERT_EQ(first.state(), QProcess::Running);
    QFile maps(QStringLiteral("/proc/%1/maps").arg(first.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    // Guards the two checks below: an empty or foreign map would pass them without proving
    // anything.
    EXPECT_TRUE(mapped.contains("libQt6Widgets")) << "not the program's map";
    EXPECT_FALSE(mapped.contains("libQt6WebEngineCore"));
    EXPECT_FALSE(mapped.contains("dorv_web"));
}

TEST_F(Copies, ACopyAskingAboutADamagedPasswordLineGivesWayToANewerOne)
{
    const QString profile = home.dataRoot() + QStringLiteral("Анна/");
    QDir().mkpath(profile);
    // 98 empty lines, of which only index 57, the 58th line, is filled.
    QStringList lines(98, QString());
    // The program's form, asking for rounds that would take the log-in many minutes.
    lines[57] = QStringLiteral("$pbkdf2-sha256$2147483647$MDEyMzQ1Njc4OWFiY2RlZg==$"
                               "bWFkZSB1cCBoYXNoIG9mIHRoaXJ0eS10d28gYnl0ZXM=");
    ASSERT_EQ(TextFile::writeLines(profile + QStringLiteral("settings.ini"), lines), QString());
    // Taken after settings.ini is written and before the start, so a file the program adds shows
    // up as a difference.
    const QStringList before = dataFiles();

    start(first, {QStringLiteral("Анна")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return socketExists(); }, 30000));
    // The command-line log-in runs a second after the start dialog opens and asks now.
    QTest::qWait(2500);
    start(second);
    ASSERT_TRUE(first.waitForFinished(30000)) << "the older copy is held up by the log-in";
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(dataFiles(), before);
    // The list above compares names only; this compares the content.
    EXPECT_EQ(
        TextFile::loadReadOnly(profile + QStringLiteral("settings.ini")).value_or(QStringList()),
        lines);
}

TEST_F(Copies, ASaveThatFailsAtTheTakeOverReachesTheNewerCopy)
{
    const QString profile = home.dataRoot() + QStringLiteral("Анна/");
    QDir().mkpath(profile);
    start(first, {QStringLiteral("Анна")});
    ASSERT_TRUE(home.waitForLogIn(first, QStringLiteral("Анна")))
        << "the profile was not logged in";
    // A folder where the settings belong: no write can succeed, not even as root.
    const QString settings = profile + QStringLiteral("settings.ini");
    QFile::remove(settings);
    // Fails if a file still stands at that path, so the test cannot go on with settings that can
    // be written.
    ASSERT_TRUE(QDir().mkpath(settings));

    // The same environment as first: with another runtime folder the two copies would not meet.
    second.setProcessEnvironment(home.env);
    second.start(QStringLiteral(DORV_BINARY), {});
    ASSERT_TRUE(second.waitForStarted(30000));
    ASSERT_TRUE(first.waitForFinished(30000)) << "the older copy did not end";
    EXPECT_EQ(first.exitCode(), 1) << "a copy whose save failed ends as failed";
    // No event loop runs here: the process is read by waiting on it.
    QByteArray told;
    // waitForReadyRead reacts to the current read channel, which is standard output by default.
    second.setReadChannel(QProcess::StandardError);
    QElapsedTimer waited;
    waited.start();
    // Ends on the phrase, after 30 seconds or when second stops. The output is gathered in told
    // because one read may bring only part of a message.
    while (!told.contains("could not save") && waited.elapsed() < 30000 &&
           second.state() == QProcess::Running) {
        second.waitForReadyRead(1000);
        told += second.readAllStandardError();
    }
    // Decoded as a whole: a Cyrillic letter takes two bytes in UTF-8, and a single read could end
    // between them.
    EXPECT_TRUE(QString::fromUtf8(told).contains(
        QStringLiteral("Не удалось записать файл %1").arg(settings)))
        << told.toStdString();
    EXPECT_TRUE(QFileInfo(settings).isDir());
}

namespace {

// Lines as the Windows program kept them, so that any save of the program shows in the bytes.
QByteArray as1251(const QStringList &lines)
{
    // One byte for each letter and a line end after every line, the last included: "день" becomes
    // 4 + 2 = 6 bytes, where UTF-8 would need 8 for the letters alone.
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += Codec1251::encode(line) + "\r\n";
    return bytes;
}

// Maps full path to content, hidden files included. An unreadable file is entered as "?" so that
// it differs from its expected bytes, and the sorted keys make two results comparable whatever
// order the folder is read in.
QMap<QString, QByteArray> bytesBelow(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        files.insert(file.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
    }
    return files;
}

struct End {
    const char *what;
    bool newerCopy; // else SIGTERM
};

} // namespace

// Plays the same scene once for each way of ending: rebuild the profile, start first, wait until
// it reports the damaged file, end it, then compare the data folder byte by byte with the state
// before the start.
TEST_F(Copies, AnEndWhileTheLogInTellsOfADamagedFileWritesNothingOfTheProfile)
{
    const End ends[] = {{"a newer copy", true}, {"SIGTERM", false}};
    const QString today = Clock::today().toString(QStringLiteral("dd.MM.yyyy"));
    const QString profile = home.dataRoot() + QStringLiteral("Анна/");
    QStringList settings(98, QString());
    settings[0] = QStringLiteral("Анна Петровна");
    settings[3] = QStringLiteral("64");
    settings[4] = QStringLiteral("1800");
    // Keys are paths relative to the profile. The length given for chered.ini keeps the bytes
    // after the zero, where a plain literal would be cut: 7 + 3 + 6 + 2 = 18.
    const QMap<QString, QByteArray> written = {
        {QStringLiteral("settings.ini"), as1251(settings)},
        {today + QStringLiteral(".txt"),
         as1251({QStringLiteral("день"),
                 QStringLiteral("Каша;250;7;3;40;220;;3;50;08:00;;0;;;;;0;"), QStringLiteral("1%%"),
                 QStringLiteral("220"), QStringLiteral("64"), QStringLiteral("7"),
                 QStringLiteral("3"), QStringLiteral("40"), QStringLiteral("2%%"),
                 QStringLiteral("3%%"), QStringLiteral("0"), QStringLiteral("500"),
                 QStringLiteral("4%%"), QStringLiteral("5%%"), QStringLiteral("09:00;500;"),
                 QStringLiteral("6%%")})},
        {QStringLiteral("med/") + today + QStringLiteral(".txt"),
         as1251({QStringLiteral("08:00;Пульс;64;;")})},
        {QStringLiteral("training2/") + today + QStringLiteral(".txt"),
         as1251({QStringLiteral("Сила;18:30;19:45;8;легко;"),
                 QStringLiteral("1;Присед;50x10;;;;;;;;;")})},
        {QStringLiteral("training2/Сила.csv"), as1251({QStringLiteral("1;Присед;50x10;;;;;;;;;")})},
        // Bytes that are no text: the log-in tells of the file and waits for the user.
        {QStringLiteral("chered.ini"), QByteArray("120;60;\x01\x02\x00;1900;\r\n", 18)},
    };
    for (const End &end : ends) {
        SCOPED_TRACE(end.what);
        // Also clears the chered.ini.damaged of the round before, which would satisfy the second
        // wait below at once.
        QDir(profile).removeRecursively();
        for (auto it = written.begin(); it != written.end(); ++it) {
            QDir().mkpath(QFileInfo(profile + it.key()).absolutePath());
            ASSERT_EQ(TextFile::writeBytes(profile + it.key(), it.value()), QString());
        }
        ASSERT_EQ(home.store().writeString(QStringLiteral("tren"), QStringLiteral("Сила")),
                  QString());
        // The first wait below looks for this value, so one left from the round before would end
        // it too early.
        ASSERT_EQ(home.store().remove(QStringLiteral("profile")), QString());
        QMap<QString, QByteArray> expected = bytesBelow(home.dataRoot());
        // The one addition allowed: a copy of the damaged file with the same bytes.
        expected.insert(profile + QStringLiteral("chered.ini.damaged"),
                        written.value(QStringLiteral("chered.ini")));

        start(first, {QStringLiteral("Анна")});
        // The log-in has begun once it names its profile; it runs on into the message.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return home.store().readString(QStringLiteral("profile")) == QStringLiteral("Анна");
            },
            30000));
        // Kept beside itself, it is told next.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QFile::exists(profile + QStringLiteral("chered.ini.damaged")); }, 30000));
        if (end.newerCopy)
            start(second);
        else
            ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
        // first has to be finished here also because the next round starts the same QProcess
        // again.
        ASSERT_TRUE(first.waitForFinished(30000)) << "the older copy is held up by the message";
        EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(first.exitCode(), 0);
        const QMap<QString, QByteArray> now = bytesBelow(home.dataRoot());
        QStringList changed;
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            // A file that has vanished yields an empty value and so counts as changed too.
            if (now.value(it.key()) != it.value())
                changed << it.key();
        }
        EXPECT_EQ(changed, QStringList());
        // Finds files that were added, which the loop over the expected ones cannot see.
        EXPECT_EQ(now.keys(), expected.keys());
        // After the newer-copy round second is still running and would meet the first of the next
        // round. In the SIGTERM round it was not started.
        if (second.state() != QProcess::NotRunning) {
            second.kill();
            second.waitForFinished(5000);
        }
    }
}
