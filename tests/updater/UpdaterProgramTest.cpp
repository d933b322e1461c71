// The real update_dorv, run as a user's system runs it, against the loopback stand-in.
#include "tests/updater/UpdaterFolder.h"

#include "updater/TForm1.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Server = StandIn::Server;

// Taken from the updater's own code, so a change of its wording does not break these tests; the
// question below is spelled out and has to be changed by hand.
const QString failureLine = updater::TForm1::failureText();
const QString questionLine =
    QStringLiteral("Обновление не требуется, скачать самую свежую редакцию программы?");

class UpdaterProgram : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.ok()); }

    QString reply(const QString &version, const QString &name = QStringLiteral("dorv")) const
    {
        return version + u';' + folder.fileUrl() + u';' + name;
    }

    UpdaterFolder folder;
};

TEST_F(UpdaterProgram, ReplacesTheProgramKeepsABackupAndStartsTheNewOne)
{
    ASSERT_TRUE(folder.write(QStringLiteral("dorv"), UpdaterFolder::oldProgram()));
    const QByteArray served = TestKey::run().sign(UpdaterFolder::testProgram());
    folder.serve(reply(QStringLiteral("4.61.0.0")), served);
    folder.setScript({QStringLiteral("OK")});

    folder.startUpdater();
    ASSERT_EQ(folder.waitForUpdaterExit(), 0);

    EXPECT_EQ(folder.read(QStringLiteral("dorv")), served);
    // The mask keeps the owner, group and other bits and drops 0x0700, the bits Qt reports for the
    // current user. What must remain is 0x7055, the usual 0755: the owner may write, everyone may
    // read and run.
    EXPECT_EQ(QFile::permissions(folder.path(QStringLiteral("dorv"))) & 0x7077,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                  QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    EXPECT_EQ(folder.read(QStringLiteral("dorv.bak")), UpdaterFolder::oldProgram());
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("temp.exe"))));
    const QString site = folder.standIn().base(Server::Main) + u'/';
    // The box holds real line breaks, but the log writes each as a backslash and an n, so the
    // whole box is one entry and the expected text needs the doubled backslash.
    EXPECT_EQ(folder.log(),
              QStringList{QStringLiteral(
                              "Обновление скачано успешно! Пробую запустить программу.\\nВ случае "
                              "неудачного запуска попробуйте запустить с ярлыка.\\nЕсли "
                              "программа перестала запускаться скачайте установщик на сайте ") +
                          site + QStringLiteral(" и переустановите программу.")});

    // The new program ran from its folder, without arguments.
    const QString started = folder.path(QStringLiteral("dorv.started"));
    // The updater may end before the program it started has got as far as writing this file, so
    // its exit code alone does not mean the file is there.
    ASSERT_TRUE(QTest::qWaitFor([&started] { return QFileInfo::exists(started); }, 10000));
    // A process reports its working folder with symbolic links resolved, and the temporary folder
    // may be reached through one, so the expected path is made canonical as well.
    EXPECT_EQ(folder.read(QStringLiteral("dorv.started")).trimmed(),
              QByteArray("args=0 cwd=") + QFileInfo(folder.dir()).canonicalFilePath().toUtf8());

    // The updater's own requests: its agent, no cookies.
    for (const StandIn::Request &request : folder.standIn().requests()) {
        EXPECT_EQ(request.header("User-Agent"),
                  QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
        EXPECT_EQ(request.header("Accept"),
                  QByteArray("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
        EXPECT_TRUE(request.header("Cookie").isEmpty());
    }
}

// With no installed file the current version is "0", so even "1.0", which counts as 10, is newer
// and no question is asked. There is nothing to set aside either, hence no backup.
TEST_F(UpdaterProgram, WithoutAnInstalledProgramAnyVersionIsNewer)
{
    const QByteArray served = TestKey::run().sign(UpdaterFolder::testProgram());
    folder.serve(reply(QStringLiteral("1.0")), served);
    folder.setScript({QStringLiteral("OK")});
    folder.startUpdater();
    ASSERT_EQ(folder.waitForUpdaterExit(), 0);
    EXPECT_EQ(folder.read(QStringLiteral("dorv")), served);
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("dorv.bak"))));
}

class UpdaterFileName : public UpdaterProgram, public ::testing::WithParamInterface<const char *>
{
};

// Anything but the main program's own bare name is refused before the file is asked for.
TEST_P(UpdaterFileName, OnlyTheMainProgramsNameIsDownloaded)
{
    ASSERT_TRUE(folder.write(QStringLiteral("dorv"), UpdaterFolder::oldProgram()));
    folder.serve(reply(QStringLiteral("4.61.0.0"), QString::fromUtf8(GetParam())),
                 TestKey::run().sign(UpdaterFolder::testProgram()));
    // Taken after the old program is written and before the updater starts, so any leftover of the
    // refused run, hidden files included, makes the later comparison fail.
    const QStringList before = folder.files();
    folder.startUpdater();
    // The refusal is awaited through the log and not through an exit, as the box is what this test
    // looks for.
    ASSERT_TRUE(folder.waitForLog(1));
    EXPECT_EQ(folder.log(), QStringList{failureLine});
    EXPECT_EQ(folder.fileRequests(), 0);
    EXPECT_EQ(folder.files(), before);
    EXPECT_EQ(folder.read(QStringLiteral("dorv")), UpdaterFolder::oldProgram());
}

// The list mixes paths that lead out of the folder or below it with plain names that are simply
// not "dorv". A check for slashes alone would let "update_dorv", "dorv.exe" and the empty name
// through.
INSTANTIATE_TEST_SUITE_P(Names, UpdaterFileName,
                         ::testing::Values("../dorv", "sub/dorv", "..", "", "update_dorv",
                                           "dorv.exe", "/tmp/dorv"));

// The bytes come from a function, not a stored array, so that the program is read and signed when
// the test runs and not while the suites are being registered. A lambda used here must capture
// nothing, or it will not convert to the pointer.
struct BadFile {
    const char *name;
    QByteArray (*bytes)();
};

class UpdaterBadFile : public UpdaterProgram, public ::testing::WithParamInterface<BadFile>
{
};

TEST_P(UpdaterBadFile, ADownloadWithoutTheExpectedSignatureIsNeverInstalled)
{
    ASSERT_TRUE(folder.write(QStringLiteral("dorv"), UpdaterFolder::oldProgram()));
    folder.serve(reply(QStringLiteral("4.61.0.0")), GetParam().bytes());
    folder.startUpdater();
    ASSERT_TRUE(folder.waitForLog(1));
    EXPECT_EQ(folder.log(), QStringList{failureLine});
    // Unlike a refused name, a bad signature can only be seen once the file has arrived, so
    // exactly one download is expected here.
    EXPECT_EQ(folder.fileRequests(), 1);
    EXPECT_EQ(folder.read(QStringLiteral("dorv")), UpdaterFolder::oldProgram());
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("temp.exe"))));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("dorv.bak"))));
}

// The three cases cover a file with no trailer, a sound trailer from a key that is not the
// updater's signer, and the right signer's trailer over altered bytes. The names become part of
// the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Files, UpdaterBadFile,
    ::testing::Values(BadFile{"Unsigned", [] { return UpdaterFolder::testProgram(); }},
                      BadFile{"OtherKey",
                              [] { return TestKey::other().sign(UpdaterFolder::testProgram()); }},
                      BadFile{"OneByteChanged",
                              [] {
                                  QByteArray b = TestKey::run().sign(UpdaterFolder::testProgram());
                                  // Byte 100 lies in the program, ahead of the trailer at the end.
                                  // Flipping one bit always changes the byte, so the trailer still
                                  // belongs to the unaltered program and must no longer match.
                                  b[100] = static_cast<char>(b.at(100) ^ 0x20);
                                  return b;
                              }}),
    [](const ::testing::TestParamInfo<BadFile> &info) { return std::string(info.param.name); });

// Builds its own folder because the fixture always signs the updater. The file served is one that
// a signed updater installs, so the refusal comes from the updater's own missing signature and not
// from the download.
TEST(UpdaterUnsigned, RefusesEveryDownload)
{
    UpdaterFolder folder(false);
    ASSERT_TRUE(folder.ok());
    ASSERT_TRUE(folder.write(QStringLiteral("dorv"), UpdaterFolder::oldProgram()));
    folder.serve(QStringLiteral("4.61.0.0;") + folder.fileUrl() + QStringLiteral(";dorv"),
                 TestKey::run().sign(UpdaterFolder::testProgram()));
    folder.startUpdater();
    ASSERT_TRUE(folder.waitForLog(1));
    EXPECT_EQ(folder.log(), QStringList{failureLine});
    EXPECT_EQ(folder.read(QStringLiteral("dorv")), UpdaterFolder::oldProgram());
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("temp.exe"))));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("dorv.bak"))));
}

class UpdaterNotNewer : public UpdaterProgram, public ::testing::WithParamInterface<const char *>
{
};

// "4.61" is 461, below 46000: written with fewer parts, it is the smaller number.
TEST_P(UpdaterNotNewer, CancelKeepsEverythingAndTheWindowOpen)
{
    ASSERT_TRUE(folder.write(QStringLiteral("dorv"), UpdaterFolder::oldProgram()));
    folder.serve(reply(QString::fromUtf8(GetParam())),
                 TestKey::run().sign(UpdaterFolder::testProgram()));
    folder.setScript({QStringLiteral("Cancel")});
    folder.startUpdater();
    ASSERT_TRUE(folder.waitForLog(1));
    EXPECT_EQ(folder.log(), QStringList{questionLine});
    EXPECT_EQ(folder.waitForUpdaterExit(1000), -1);
    EXPECT_EQ(folder.fileRequests(), 0);
    // The updater itself is left out of the listing, so the installed program is the one name
    // expected; a temp.exe or a backup would show here.
    EXPECT_EQ(folder.files(), QStringList{QStringLiteral("dorv")});
    EXPECT_EQ(folder.read(QStringLiteral("dorv")), UpdaterFolder::oldProgram());
}

TEST_P(UpdaterNotNewer, AFreshDownloadThatFailsKeepsTheInstalledProgram)
{
    ASSERT_TRUE(folder.write(QStringLiteral("dorv"), UpdaterFolder::oldProgram()));
    // Called for its version reply; the empty file it sets is replaced by the 404 just below, so
    // the order of the two matters.
    folder.serve(reply(QString::fromUtf8(GetParam())), {});
    StandIn::Reply missing;
    missing.status = 404;
    missing.body = "<html>404</html>";
    folder.standIn().setReply(Server::Main, QStringLiteral("files/dorv"), missing);
    // One answer for two boxes: OK agrees to the download, and the failure box that follows finds
    // the script used up.
    folder.setScript({QStringLiteral("OK")});
    folder.startUpdater();
    ASSERT_TRUE(folder.waitForLog(2));
    EXPECT_EQ(folder.log(), (QStringList{questionLine, failureLine}));
    EXPECT_EQ(folder.fileRequests(), 1);
    EXPECT_EQ(folder.read(QStringLiteral("dorv")), UpdaterFolder::oldProgram());
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("temp.exe"))));
}

INSTANTIATE_TEST_SUITE_P(Versions, UpdaterNotNewer, ::testing::Values("4.60.0.0", "4.61"));

// The way through the question that ends in an installation. The first OK accepts the fresh
// download, the second answers the success box.
TEST_F(UpdaterProgram, AFreshDownloadReplacesTheSameVersionAndKeepsTheOldAsBackup)
{
    ASSERT_TRUE(folder.write(QStringLiteral("dorv"), UpdaterFolder::oldProgram()));
    const QByteArray served = TestKey::run().sign(UpdaterFolder::testProgram());
    folder.serve(reply(QStringLiteral("4.60.0.0")), served);
    folder.setScript({QStringLiteral("OK"), QStringLiteral("OK")});
    folder.startUpdater();
    ASSERT_EQ(folder.waitForUpdaterExit(), 0);
    EXPECT_EQ(folder.log().value(0), questionLine);
    EXPECT_EQ(folder.read(QStringLiteral("dorv")), served);
    EXPECT_EQ(folder.read(QStringLiteral("dorv.bak")), UpdaterFolder::oldProgram());
}

// Two boxes are expected: a message that mentions the status, then the bare number. The wait
// returns as soon as two lines are there, and the size check then rules out a third.
TEST_F(UpdaterProgram, VersionQueryAnsweringWithAnErrorShowsItsStatus)
{
    StandIn::Reply missing;
    missing.status = 404;
    missing.body = "<html>404</html>";
    folder.standIn().setReply(Server::Main, QStringLiteral("getver.php"), missing);
    folder.startUpdater();
    ASSERT_TRUE(folder.waitForLog(2));
    const QStringList log = folder.log();
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log.at(0).contains(QStringLiteral("404"))) << log.at(0).toStdString();
    EXPECT_EQ(log.at(1), QStringLiteral("404"));
    EXPECT_EQ(folder.waitForUpdaterExit(500), -1);
}

TEST_F(UpdaterProgram, VersionQueryWithoutAConnectionShowsTheErrorAndItsNumber)
{
    folder.standIn().closeListener(Server::Main, true);
    folder.startUpdater();
    ASSERT_TRUE(folder.waitForLog(2));
    const QStringList log = folder.log();
    ASSERT_EQ(log.size(), 2);
    EXPECT_FALSE(log.at(0).isEmpty());
    bool number = false;
    // toInt gives 0 for text that is not a number, so the flag is checked as well, to show that
    // the second box holds a number and nothing else. The first text is only required not to be
    // empty.
    EXPECT_GT(log.at(1).toInt(&number), 0);
    EXPECT_TRUE(number) << log.at(1).toStdString();
    EXPECT_EQ(folder.files(), QStringList());
}

// A missing program counts as version 0, but one without a marker does not: its version is an
// empty text, turning that into a number fails, and the box quotes the empty text. The file is not
// asked for and the installed one stays.
TEST_F(UpdaterProgram, AnInstalledProgramWithoutAVersionStopsTheRun)
{
    ASSERT_TRUE(folder.write(QStringLiteral("dorv"), "no version in here"));
    folder.serve(reply(QStringLiteral("4.61.0.0")),
                 TestKey::run().sign(UpdaterFolder::testProgram()));
    folder.startUpdater();
    ASSERT_TRUE(folder.waitForLog(1));
    EXPECT_EQ(folder.log(),
              QStringList{QStringLiteral("\"\" не является правильным целым числом")});
    EXPECT_EQ(folder.fileRequests(), 0);
    EXPECT_EQ(folder.read(QStringLiteral("dorv")), QByteArray("no version in here"));
}

// Only the copies of this folder's main program are ended, and before any file changes.
TEST_F(UpdaterProgram, EndsTheRunningMainProgramOfItsFolderOnly)
{
    QProcess *main = folder.startStaying(folder.path(QStringLiteral("dorv")));
    ASSERT_NE(main, nullptr);
    QTemporaryDir elsewhere;
    QProcess *otherFolder = folder.startStaying(elsewhere.filePath(QStringLiteral("dorv")));
    ASSERT_NE(otherFolder, nullptr);
    // Begins with the main program's name and sits in the same folder, so a match on the start of
    // the path would end it by mistake.
    QProcess *otherName = folder.startStaying(folder.path(QStringLiteral("dorv-helper")));
    ASSERT_NE(otherName, nullptr);
    // The kernel marks a removed program with this suffix; a file may also be named so.
    QProcess *suffixed = folder.startStaying(folder.path(QStringLiteral("dorv (deleted)")));
    ASSERT_NE(suffixed, nullptr);
    const QByteArray old = folder.read(QStringLiteral("dorv"));

    // The added bytes make the new file differ from the old one; otherwise the checks of the
    // program and its backup could not tell a swap from no change. An executable still runs with
    // bytes appended.
    const QByteArray served = TestKey::run().sign(old + "new");
    folder.serve(reply(QStringLiteral("4.61.0.0")), served);
    folder.setScript({QStringLiteral("OK")});
    folder.startUpdater();
    ASSERT_TRUE(main->waitForFinished(10000));
    // On SIGTERM the test program notes whether the backup and temp.exe exist beside it. Two times
    // "no" shows that the signal came before the updater had put either file there.
    EXPECT_EQ(folder.read(QStringLiteral("dorv.sigterm")).trimmed(), QByteArray("bak=no temp=no"));
    ASSERT_EQ(folder.waitForUpdaterExit(), 0);
    EXPECT_EQ(folder.read(QStringLiteral("dorv.bak")), old);
    EXPECT_EQ(folder.read(QStringLiteral("dorv")), served);

    // QProcess changes its state only when this process has taken note of the child's end, so the
    // missing sigterm files below confirm on disk that no signal arrived.
    EXPECT_EQ(otherFolder->state(), QProcess::Running);
    EXPECT_EQ(otherName->state(), QProcess::Running);
    EXPECT_EQ(suffixed->state(), QProcess::Running);
    EXPECT_FALSE(QFileInfo::exists(elsewhere.filePath(QStringLiteral("dorv.sigterm"))));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("dorv-helper.sigterm"))));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("dorv (deleted).sigterm"))));
}

} // namespace
