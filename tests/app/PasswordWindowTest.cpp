/*
 * Runs the profile password window the way a user does: opened from the menu or a settings button,
 * typed into, and confirmed or cancelled. Each test first writes a settings file with a chosen
 * password line and logs in with it. As the window is modal, the typing is queued on a timer
 * before the window is opened and runs inside its event loop. Results are read from the message
 * queue, from the settings file and, in places, by logging in again. The last two tests put a
 * folder in the file's place to make writing or reading fail.
 */
#include "app/TForm31.h"
#include "app/core/TextFile.h"
#include "app/platform/PasswordHash.h"
#include "app/widgets/DialogService.h"
#include "shell/TForm1.h"
#include "shell/TForm21.h"
#include "shell/TForm3.h"
#include "tests/support/DefaultSettingsLines.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString passwordSet = u"Установлен новый пароль на вход в профиль!"_s;
const QString passwordRemoved = u"Пароль на вход в профиль был снят."_s;
const QString wrongOld = u"Указан не верный старый пароль!"_s;

class PasswordWindow : public ::testing::Test
{
protected:
    // Logs in a profile whose settings file has line 57 as given ("abc" when it is a password)
    // and line 58 ticked.
    void openAnna(const QString &line57)
    {
        // The folder must exist before the settings file can be written into it.
        QDir().mkpath(h.dataRoot() + u"Анна"_s);
        QStringList lines = defaultSettingsLines();
        // Indexes count from 0, so this is the 58th line of the file. An empty string means the
        // profile has no password.
        lines[57] = line57;
        lines[58] = u"1"_s;
        ASSERT_EQ(TextFile::writeLines(settingsFile(), lines), QString());
        ASSERT_TRUE(h.logIn(u"Анна"_s, u"abc"_s));
    }

    QString settingsFile() const { return h.dataRoot() + u"Анна/settings.ini"_s; }
    // A file that cannot be read gives an empty list, and value(57) of that is an empty string
    // too. Tests that expect an empty password therefore also check the number of lines.
    QStringList settingsLines() const
    {
        return TextFile::loadReadOnly(settingsFile()).value_or(QStringList());
    }
    TForm31 *form31() const { return h.forms().form31; }
    TForm3 *form3() const { return h.forms().form3; }

    // Opens the window from the menu; whileOpen types into it while it runs modally.
    void runFromMenu(const std::function<void()> &whileOpen)
    {
        // Shows that the callback ran. Without it, a menu entry that opened nothing would let
        // every check inside whileOpen be skipped unnoticed.
        bool ran = false;
        // Queued before the trigger because trigger() does not return until the modal window
        // closes. The zero timer fires once that window's event loop is running.
        QTimer::singleShot(0, form31(), [&] {
            ran = true;
            whileOpen();
            // A window still open here would wait for a person.
            if (form31()->isVisible())
                form31()->reject();
        });
        h.form1()->N59->trigger();
        EXPECT_TRUE(ran);
    }

    void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        typeText(edit, text);
    }

    static void press(QWidget *widget, Qt::Key key) { QTest::keyClick(widget, key); }

    Harness h;
};

} // namespace

// Goes the whole way from setting a password to logging in with it, including a try that differs
// only in the case of the first letter.
TEST_F(PasswordWindow, ANewPasswordIsStoredAsAHashThatTheLogInAsks)
{
    openAnna(QString());
    const QStringList before = settingsLines();
    ASSERT_EQ(before.size(), 98);

    DialogService::queue(DialogService::Answer::ok());
    runFromMenu([&] {
        EXPECT_TRUE(form31()->isModal());
        // There is no old password to ask for, so its field and label are disabled.
        EXPECT_FALSE(form31()->sEdit1->isEnabled());
        EXPECT_FALSE(form31()->Label1->isEnabled());
        // The new password is typed only once, so it stays readable.
        EXPECT_EQ(form31()->sEdit2->echoMode(), QLineEdit::Normal);
        type(form31()->sEdit2, u"Нина"_s);
        press(form31()->sEdit2, Qt::Key_Return);
        EXPECT_FALSE(form31()->isVisible());
    });
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text, passwordSet);
    const QStringList after = settingsLines();
    EXPECT_EQ(after.size(), 98);
    // Only the prefix can be compared here; that the hash fits the password is proved by the
    // log-ins below.
    EXPECT_TRUE(after.value(57).startsWith(u"$pbkdf2-sha256$"_s)) << after.value(57).toStdString();
    EXPECT_EQ(after.value(58), before.value(58));

    ASSERT_TRUE(h.form1()->D2Click());
    // Entering the name of a profile that has a password brings up the password panel.
    form3()->sComboBox1->setEditText(u"Анна"_s);
    EXPECT_TRUE(form3()->sPanel2->isVisible());
    EXPECT_FALSE(h.logIn(u"Анна"_s, u"нина"_s));
    EXPECT_EQ(form3()->hintLabel->text(), u"Пароль не совпал"_s);
    EXPECT_TRUE(h.logIn(u"Анна"_s, u"Нина"_s));
}

// A wrong old password is reported in the window's own hint label, not in a message box, so no
// answer is queued and the list of requests must stay empty.
TEST_F(PasswordWindow, AWrongOldPasswordChangesNothing)
{
    openAnna(PasswordHash::hash(u"abc"_s));
    const QByteArray before = readBytes(settingsFile());

    runFromMenu([&] {
        EXPECT_TRUE(form31()->sEdit1->isEnabled());
        EXPECT_TRUE(form31()->Label1->isEnabled());
        // Differs from the stored "abc" in the last letter only.
        type(form31()->sEdit1, u"abd"_s);
        type(form31()->sEdit2, u"новый"_s);
        press(form31()->sEdit2, Qt::Key_Return);
        EXPECT_TRUE(form31()->isVisible()) << "the window stays";
        EXPECT_EQ(form31()->hintLabel->text(), wrongOld);
        EXPECT_EQ(form31()->focusWidget(), form31()->sEdit1);
        // The window stayed open after the refusal, so it is closed here by key, which also shows
        // that Escape leaves without saving.
        press(form31()->sEdit2, Qt::Key_Escape);
        EXPECT_FALSE(form31()->isVisible());
    });
    EXPECT_TRUE(DialogService::requests().isEmpty());
    // Compares raw bytes, so even rewriting the file with other line ends would count as a change.
    EXPECT_EQ(readBytes(settingsFile()), before);
}

TEST_F(PasswordWindow, TheOlderScrambledFormStillOpensTheChange)
{
    // "abc" as the Windows program stored it.
    openAnna(u"ћ›Ў"_s);
    DialogService::queue(DialogService::Answer::ok());
    runFromMenu([&] {
        type(form31()->sEdit1, u"abc"_s);
        type(form31()->sEdit2, u"xyz"_s);
        press(form31()->sEdit2, Qt::Key_Return);
    });
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text, passwordSet);
    // The old form is accepted once for the check, and the line then holds a value that matches
    // the new password.
    EXPECT_TRUE(PasswordHash::matches(settingsLines().value(57), u"xyz"_s, {}));
}

TEST_F(PasswordWindow, AnEmptyNewPasswordRemovesIt)
{
    openAnna(PasswordHash::hash(u"abc"_s));
    DialogService::queue(DialogService::Answer::ok());
    runFromMenu([&] {
        type(form31()->sEdit1, u"abc"_s);
        // Return works from the old password's field too, not just from the new one's.
        press(form31()->sEdit1, Qt::Key_Return);
    });
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text, passwordRemoved);
    EXPECT_EQ(settingsLines().value(57), QString());
    EXPECT_EQ(settingsLines().size(), 98);

    // The name is cleared first because setting a text that is already there signals no change,
    // and the panel would not be worked out again.
    form3()->sComboBox1->setEditText(QString());
    form3()->sComboBox1->setEditText(u"Анна"_s);
    // isHidden() looks at the panel itself. isVisible() would also be false merely because its
    // window is not shown.
    EXPECT_TRUE(form3()->sPanel2->isHidden());
}

// Opens the window by the other route, so it queues its own callback instead of using runFromMenu.
TEST_F(PasswordWindow, TheSettingsButtonOpensItEmptiedAndCancelKeepsThePassword)
{
    openAnna(PasswordHash::hash(u"abc"_s));
    const QByteArray before = readBytes(settingsFile());
    // Filled while the window is closed, so the empty fields seen in the callback prove that
    // opening clears them.
    form31()->sEdit1->setText(u"left over"_s);
    form31()->sEdit2->setText(u"left over"_s);
    bool ran = false;
    QTimer::singleShot(0, form31(), [&] {
        ran = true;
        EXPECT_TRUE(form31()->isVisible());
        EXPECT_EQ(form31()->sEdit1->text(), QString());
        EXPECT_EQ(form31()->sEdit2->text(), QString());
        type(form31()->sEdit2, u"новый"_s);
        // Cancels with a new password already typed, the case in which a stray save would alter
        // the file.
        form31()->sBitBtn1->click();
    });
    h.forms().form21->sBitBtn1->click();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(form31()->isVisible());
    EXPECT_EQ(readBytes(settingsFile()), before);
}

// The profile logs in normally and the file becomes unwritable afterwards, so only the saving step
// fails.
TEST_F(PasswordWindow, AFailedWriteKeepsTheOldPasswordAndShowsTheError)
{
    openAnna(QString());
    // A folder where the file belongs: no write can succeed, not even as root.
    QFile::remove(settingsFile());
    ASSERT_TRUE(QDir().mkpath(settingsFile()));
    DialogService::queue(DialogService::Answer::ok());
    runFromMenu([&] {
        type(form31()->sEdit2, u"Нина"_s);
        press(form31()->sEdit2, Qt::Key_Return);
        // The window stays open after the error; runFromMenu then closes it.
        EXPECT_TRUE(form31()->isVisible());
    });
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::Error);
    // The password in memory must not run ahead of the file: a failed write leaves both without
    // the new one.
    EXPECT_EQ(h.form1()->state().settings.password, QString());
}

// Here the settings are unreadable from the log-in on, so setting a password must end in an error
// naming the file, not in a success message.
TEST_F(PasswordWindow, APasswordIsNeverReportedSetIntoASettingsFileThatCouldNotBeRead)
{
    // A folder where the file belongs cannot be read, not even as root.
    QDir().mkpath(h.dataRoot() + u"Анна"_s);
    ASSERT_TRUE(QDir().mkpath(settingsFile()));
    // Provides an answer in case the log-in reports the unreadable file.
    DialogService::queue(DialogService::Answer::ok());
    ASSERT_TRUE(h.logIn(u"Анна"_s));
    // Requests add up over the test, so the count is noted here and the window's own message is
    // the one at this index.
    const qsizetype shown = DialogService::requests().size();

    DialogService::queue(DialogService::Answer::ok());
    runFromMenu([&] {
        type(form31()->sEdit2, u"Нина"_s);
        press(form31()->sEdit2, Qt::Key_Return);
        EXPECT_TRUE(form31()->isVisible());
    });
    ASSERT_EQ(DialogService::requests().size(), shown + 1);
    const DialogService::Request message = DialogService::requests().at(shown);
    EXPECT_EQ(message.kind, DialogService::Kind::Error);
    EXPECT_TRUE(message.text.contains(u"settings.ini"_s)) << message.text.toStdString();
    EXPECT_EQ(h.form1()->state().settings.password, QString());
    // The folder must still be there: the failed save may not replace it with a file.
    EXPECT_TRUE(QFileInfo(settingsFile()).isDir());
}
