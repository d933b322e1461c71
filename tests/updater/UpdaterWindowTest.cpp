// The updater's window in this process, against the loopback stand-in.
#include "updater/TForm1.h"

#include "app/platform/ProgramKey.h"
#include "tests/support/net/StandIn.h"
#include "tests/updater/TestKey.h"
#include "updater/core/CodeSignature.h"
#include "updater/core/UpdaterMessages.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Server = StandIn::Server;

// Stands in for the message boxes: it keeps each text and returns at once, so a test never waits
// for a click. Answers are used up in order, and an empty list answers false, the same as Cancel.
class Recorder : public UpdaterMessages
{
public:
    bool show(Kind, const QString &text) override
    {
        texts.append(text);
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    QStringList texts;
    QList<bool> answers;
};

// QDesktopServices calls its handler by the slot's name, so the class needs Q_OBJECT, the slot
// must stay named "open", and the moc file has to be included at the end.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl &url) { urls.append(url); }
};

// Runs the form inside the test process, with its surroundings replaced by members: messages are
// recorded, starts are listed and quits are counted. The form keeps references to these members,
// so it must not outlive the fixture.
class UpdaterWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Must come before any ProgramKey without a path is made, here or in the form; otherwise
        // the test would work on the user's own settings.
        ProgramKey::setDefaultFilePath(etc.filePath(QStringLiteral("vomo zr.json")));
        ProgramKey key;
        standIn.configure(key);
    }

    // The default path is shared by the whole process, so it is reset for the tests that follow.
    void TearDown() override { ProgramKey::setDefaultFilePath(QString()); }

    std::unique_ptr<updater::TForm1> makeForm(bool stopTimer = true)
    {
        updater::Environment env;
        env.programDir = dir.path() + u'/';
        env.messages = &messages;
        env.signer = TestKey::run().publicKey;
        // Reports success without running anything, so the form goes on as if the new program had
        // started.
        env.start = [this](const QString &program) {
            started.append(program);
            return true;
        };
        env.quit = [this] { ++quits; };
        auto form = std::make_unique<updater::TForm1>(env);
        // Left running, the timer would start an update by itself after a second; stopped,
        // Button2Click is the one trigger and a test decides when it happens.
        if (stopTimer)
            form->Timer1->stop();
        return form;
    }

    void serveFile(const StandIn::Reply &file)
    {
        StandIn::Reply version;
        version.body = (QStringLiteral("4.61.0.0;") + standIn.base(Server::Main) +
                        QStringLiteral("/files/dorv;dorv"))
                           .toUtf8();
        standIn.setReply(Server::Main, QStringLiteral("getver.php"), version);
        standIn.setReply(Server::Main, QStringLiteral("files/dorv"), file);
    }

    bool writeOld() const
    {
        QFile file(dir.filePath(QStringLiteral("dorv")));
        const QByteArray bytes = QByteArray("VOMO-FILEVERSION:4.60.0.0") + '\0';
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    QTemporaryDir dir;
    QTemporaryDir etc;
    StandIn standIn;
    Recorder messages;
    QStringList started;
    int quits = 0;
};

TEST_F(UpdaterWindow, ShowsTheFormAsDesigned)
{
    auto form = makeForm(false);
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral("Обновление программы Virozedoror eduvoza Вомо (1.9)"));
    EXPECT_EQ(form->size(), QSize(451, 112));
    // Equal limits mean that the window cannot be resized.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(form->Label1->text(), QStringLiteral("Virozedoror eduvoza Вомо"));
    EXPECT_TRUE(form->Label1->font().bold());
    EXPECT_EQ(form->Label2->text(), QStringLiteral("Версия программы:"));
    EXPECT_EQ(form->Label3->text(), standIn.base(Server::Main) + u'/');
    EXPECT_EQ(form->Label3->cursor().shape(), Qt::PointingHandCursor);
    // The form is not shown yet, so isVisible would be false for all its children; isHidden tells
    // which ones were hidden explicitly.
    EXPECT_TRUE(form->ProgressBar1->isHidden());
    EXPECT_TRUE(form->Button2->isHidden());
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 1000);
    EXPECT_EQ(form->curVersion, QStringLiteral("0"));

    form->show();
    // The first tick stops the timer and runs the update once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Timer1->isActive(); }, 5000));
    EXPECT_TRUE(standIn.waitForRequests(1));
    EXPECT_EQ(standIn.requests().value(0).path, QStringLiteral("getver.php"));
}

TEST_F(UpdaterWindow, ReadsTheInstalledVersionAtCreation)
{
    ASSERT_TRUE(writeOld());
    auto form = makeForm();
    EXPECT_EQ(form->Label2->text(), QStringLiteral("Текущая версия: 4.60.0.0"));
    EXPECT_EQ(form->curVersion, QStringLiteral("46000"));
    EXPECT_EQ(form->curVersionText, QStringLiteral("4.60.0.0"));
}

TEST_F(UpdaterWindow, TheSiteLinkOpensTheSite)
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    auto form = makeForm();
    form->show();
    QTest::mouseClick(form->Label3, Qt::LeftButton);
    // The catcher lives on the stack, so the handler is removed before it goes out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(catcher.urls, QList<QUrl>{QUrl(standIn.base(Server::Main) + u'/')});
}

TEST_F(UpdaterWindow, TheProgressBarFollowsTheAnnouncedSize)
{
    ASSERT_TRUE(writeOld());
    // Leaves room for the trailer, so that the signed file is exactly 100000 bytes and the bar's
    // maximum can be checked against a round number.
    QByteArray payload(100000 - CodeSignature::trailerSize, '\0');
    // Varied bytes, for example 259 cut down to 3 at index 37, so a lost or misplaced piece would
    // spoil the signature, which a run of equal bytes might hide in part.
    for (qsizetype i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<char>(i * 7);
    StandIn::Reply file;
    file.body = TestKey::run().sign(payload);
    ASSERT_EQ(file.body.size(), 100000);
    serveFile(file);

    auto form = makeForm();
    // Returns once the whole update is done, so the results can be checked directly. No answer is
    // queued, so the success box returns false, and the program is started and the form quits all
    // the same.
    form->Button2Click();
    EXPECT_EQ(messages.texts,
              QStringList{updater::TForm1::successText(standIn.base(Server::Main) + u'/')});
    EXPECT_FALSE(form->ProgressBar1->isHidden());
    EXPECT_EQ(form->ProgressBar1->maximum(), 100000);
    EXPECT_EQ(form->ProgressBar1->value(), 100000);
    EXPECT_FALSE(form->Button2->isEnabled());
    EXPECT_EQ(form->Label2->text(),
              QStringLiteral("Текущая версия: 4.60.0.0, новая версия: 4.61.0.0"));
    EXPECT_EQ(started, QStringList{dir.filePath(QStringLiteral("dorv"))});
    EXPECT_EQ(quits, 1);
}

TEST_F(UpdaterWindow, ABodyCutOffEarlyIsAFailedDownload)
{
    ASSERT_TRUE(writeOld());
    StandIn::Reply file;
    // The signature is genuine, so the failure must come from the missing 1000 bytes and not from
    // a wrong signer.
    file.body = TestKey::run().sign(QByteArray(50000, 'x'));
    file.shortBy = 1000;
    serveFile(file);

    auto form = makeForm();
    form->Button2Click();
    EXPECT_EQ(messages.texts, QStringList{updater::TForm1::failureText()});
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("temp.exe"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("dorv.bak"))));
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(quits, 0);
}

TEST_F(UpdaterWindow, ARefusedServerAddressIsToldAsRefused)
{
    ASSERT_TRUE(writeOld());
    // Overwrites the address that SetUp stored, and has to do so before the form is made and used.
    // Plain http is accepted for this computer alone, so the update ends before any request is
    // sent.
    ProgramKey().writeString(QStringLiteral("mainserver"),
                             QStringLiteral("http://vomo-soft.example"));
    auto form = makeForm();
    form->Button2Click();
    EXPECT_EQ(messages.texts,
              QStringList{QStringLiteral(
                  "Адрес сервера \"http://vomo-soft.example\" отклонён: без шифрования (http) "
                  "можно соединяться только с этим компьютером, другим серверам нужен адрес "
                  "https.")});
    EXPECT_TRUE(standIn.requests().isEmpty());
    EXPECT_TRUE(started.isEmpty());
}

// A download that cannot take the place of the program puts the old one back.
TEST_F(UpdaterWindow, AFailedSwapRestoresTheProgramAndStartsNothing)
{
    ASSERT_TRUE(writeOld());
    StandIn::Reply file;
    // Correctly signed, so the run gets past the signature check and reaches the swap, which is
    // the step under test.
    file.body = TestKey::run().sign(QByteArray(2000, 'n'));
    serveFile(file);
    auto form = makeForm();
    // A folder in the way of the backup: the program cannot become "dorv.bak".
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("dorv.bak/keep")));
    form->Button2Click();
    EXPECT_EQ(messages.texts, QStringList{updater::TForm1::failureText()});
    QFile program(dir.filePath(QStringLiteral("dorv")));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    EXPECT_EQ(program.readAll(), QByteArray("VOMO-FILEVERSION:4.60.0.0") + '\0');
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("temp.exe"))));
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(quits, 0);
}

// The first two boxes use up OK and Cancel, and the third finds no answer left and gets false.
// Breaks written as \n, \r\n or a lone \r are each logged as one backslash and n, so a line of the
// log is always one box.
TEST(ScriptedMessages, AnswersInOrderAndLogsEachBoxOnOneLine)
{
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("script.txt"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("OK\nCancel\n");
    // Closing flushes the answers to disk before the object under test opens the script by its
    // path.
    file.close();
    ScriptedMessages messages(script);
    using Kind = UpdaterMessages::Kind;
    EXPECT_TRUE(messages.show(Kind::Question, QStringLiteral("один\nдва")));
    EXPECT_FALSE(messages.show(Kind::Question, QStringLiteral("три\r\nчетыре\rпять")));
    EXPECT_FALSE(messages.show(Kind::Information, QStringLiteral("шесть")));
    QFile log(script + QStringLiteral(".log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(log.readAll()),
              QStringLiteral("один\\nдва\nтри\\nчетыре\\nпять\nшесть\n"));
}

} // namespace

#include "UpdaterWindowTest.moc"
