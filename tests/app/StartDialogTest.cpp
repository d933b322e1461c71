/*
 * Drives the start dialog through its handlers and widgets and checks what a log-in leaves in the
 * program's state, on the disk and in the program's key. A profile is a folder below the data
 * root, and its settings file may hold a password line that the dialog has to satisfy first.
 * Questions are answered from a queue, so a test puts its answers into DialogService before the
 * step that asks and afterwards reads the recorded requests. Most tests work on the fixture's
 * running harness; the last one runs the whole program to see it end from the dialog.
 */
#include "app/TForm35.h"
#include "app/core/PasswordScramble.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/platform/Autostart.h"
#include "app/platform/PasswordHash.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/DialogService.h"
#include "nutrition/MealsPage.h"
#include "shell/ProfilePage.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TForm21.h"
#include "shell/TForm28.h"
#include "shell/TForm3.h"
#include "tests/support/DefaultSettingsLines.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"
#include "tests/support/Umask.h"
#include "tests/support/WhileModal.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class StartDialog : public ::testing::Test
{
protected:
    // Sets the data root before FormShow(), because that call fills the lists from the folders it
    // finds there.
    void SetUp() override
    {
        form1()->state().dataRoot = h.dataRoot();
        form3()->FormShow();
    }

    TForm1 *form1() const { return h.form1(); }
    TForm3 *form3() const { return h.forms().form3; }

    // The folder alone makes a profile. With a password it also gets a settings file of 98 lines,
    // empty but for index 57, which holds the password in its scrambled form. The dialog learns of
    // the new folder at its next FormShow().
    void makeProfile(const QString &name, const QString &password = {})
    {
        QDir().mkpath(h.dataRoot() + name);
        if (password.isEmpty())
            return;
        QStringList lines(98, QString());
        lines[57] = PasswordScramble::scramble(password);
        ASSERT_EQ(
            TextFile::writeLines(h.dataRoot() + name + QStringLiteral("/settings.ini"), lines),
            QString());
    }

    // Takes the name as typed text, so it may be new, padded with spaces or spelled differently.
    // FormShow() comes first to let the dialog see profiles made since the last call.
    void logIn(const QString &name)
    {
        form3()->FormShow();
        form3()->sComboBox1->setEditText(name);
        form3()->sButton1Click();
    }

    Harness h;
};

} // namespace

TEST_F(StartDialog, ListsProfileFoldersButNotTheSharedOnes)
{
    // Two of these nine folders are profiles; the other seven are used by the program itself. The
    // plain file added below must not be listed either.
    for (const char *folder : {"Anna", "data", "recipes", "porcii", "template", "template2", "med",
                               "training2", "Борис"})
        QDir().mkpath(h.dataRoot() + QString::fromUtf8(folder));
    ASSERT_EQ(TextFile::writeLines(h.dataRoot() + QStringLiteral("x.txt"), {}), QString());
    form3()->FormShow();
    const QStringList expected{QStringLiteral("Anna"), QStringLiteral("Борис")};
    // Three places offer the profiles, and they must agree.
    for (QComboBox *list :
         {form3()->sComboBox1, h.forms().form28->sComboBox1, form1()->profile->sComboBox30}) {
        SCOPED_TRACE(list->objectName().toStdString());
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        EXPECT_EQ(items, expected);
    }
}

TEST_F(StartDialog, NewProfileIsCreatedAfterTheQuestionWithItsNameTrimmed)
{
    // Queued before the log-in, because the question is asked and answered inside that call.
    DialogService::queue(DialogService::Answer::ok());
    logIn(QStringLiteral("  Мария "));
    // An assertion rather than an expectation, since reading the first request of an empty list
    // would be out of range.
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text,
              QStringLiteral("Профиля \"Мария\" не существует, создать?"));
    EXPECT_TRUE(QDir(h.dataRoot() + QStringLiteral("Мария")).exists());
    EXPECT_TRUE(QDir(h.dataRoot() + QStringLiteral("data")).exists());
    EXPECT_EQ(form1()->state().profileName, QStringLiteral("Мария"));
    EXPECT_FALSE(form1()->state().noProfileLoaded);
    // Day files are named day.month.year with leading zeros, inside the profile's folder under its
    // trimmed name.
    EXPECT_EQ(form1()->state().dayFile, h.dataRoot() + QStringLiteral("Мария/16.12.2026.txt"));
    EXPECT_EQ(form1()->windowTitle(), QStringLiteral("Virozedoror eduvoza Вомо - Мария"));
    // The key keeps the text exactly as typed, spaces included, while the folder, the state and
    // the title use the trimmed name.
    EXPECT_EQ(ProgramKey().readString(QStringLiteral("profile")), QStringLiteral("  Мария "));
}

TEST_F(StartDialog, ANewProfileIsTheOwnersOnlyWhateverTheUmask)
{
    // Under this mask new folders would normally get mode 755 and files 644, readable by others.
    // The modes expected below, 700 and 600, therefore have to be set by the program.
    const Umask umask022(022);
    DialogService::queue(DialogService::Answer::ok());
    logIn(QStringLiteral("Мария"));
    ASSERT_FALSE(form1()->state().noProfileLoaded);
    // Closes the main window before looking, so that what it writes on the way out is checked as
    // well.
    form1()->close();
    const QString profile = h.dataRoot() + QStringLiteral("Мария/");
    // For files of the current user Qt reports the User flags beside the Owner ones, so both sets
    // belong in an exact comparison. No Group or Other flag may appear.
    const QFile::Permissions folder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    const QFile::Permissions file =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    for (const QString &path :
         {profile, profile + QStringLiteral("med"), h.dataRoot() + QStringLiteral("data")})
        EXPECT_EQ(QFile::permissions(path), folder) << path.toStdString();
    for (const QString &path :
         {profile + QStringLiteral("settings.ini"), profile + QStringLiteral("16.12.2026.txt")})
        EXPECT_EQ(QFile::permissions(path), file) << path.toStdString();
}

TEST_F(StartDialog, DecliningTheNewProfileOpensNothing)
{
    DialogService::queue(DialogService::Answer::cancel());
    logIn(QStringLiteral("Мария"));
    EXPECT_FALSE(QDir(h.dataRoot() + QStringLiteral("Мария")).exists());
    EXPECT_TRUE(form1()->state().noProfileLoaded);
    EXPECT_TRUE(form1()->state().profileName.isEmpty());
}

TEST_F(StartDialog, NameDifferingOnlyInCaseOpensTheExistingProfile)
{
    makeProfile(QStringLiteral("Анна"));
    logIn(QStringLiteral("анна"));
    // No question means that the typed spelling was matched to the existing folder instead of
    // being offered as a new profile; the state then carries the folder's own spelling.
    EXPECT_TRUE(DialogService::requests().isEmpty());
    EXPECT_EQ(form1()->state().profileName, QStringLiteral("Анна"));
}

TEST_F(StartDialog, NameThatIsNoPlainFolderNameIsRefused)
{
    // Comes in as the command line's profile, which is not typed into the name box and so does not
    // pass its filter of characters.
    form1()->state().commandLineProfile = QStringLiteral("../чужая");
    // Two answers for two dialogs: the question whether to create the profile, then the message
    // that its folder cannot be made.
    DialogService::queue(DialogService::Answer::ok());
    DialogService::queue(DialogService::Answer::ok());
    form3()->Timer1Timer();
    ASSERT_EQ(DialogService::requests().size(), 2);
    EXPECT_EQ(DialogService::requests().at(1).text,
              QStringLiteral(
                  "Не могу создать папку для профиля, возможно не обладаю достаточными правами."));
    EXPECT_TRUE(form1()->state().noProfileLoaded);
    // Looks beside the data folder, where the relative name would have led.
    EXPECT_FALSE(QDir(h.root() + QStringLiteral("/чужая")).exists());
}

TEST_F(StartDialog, PasswordMustMatchExactly)
{
    makeProfile(QStringLiteral("Анна"), QStringLiteral("Секрет"));
    form3()->FormShow();
    // Changing the name is enough to read the profile's password line and show the password panel;
    // no button is needed.
    form3()->sComboBox1->setEditText(QStringLiteral("Анна"));
    // isHidden() asks about the panel's own flag. isVisible() would be false here in either case,
    // as the dialog itself is not shown.
    EXPECT_FALSE(form3()->sPanel2->isHidden());
    EXPECT_FALSE(form3()->storedPassword.isEmpty());

    form3()->sMaskEdit1->setText(QStringLiteral("секрет"));
    form3()->sButton1Click();
    EXPECT_EQ(form3()->hintLabel->text(), QStringLiteral("Пароль не совпал"));
    EXPECT_TRUE(form1()->state().noProfileLoaded);

    form3()->sMaskEdit1->setText(QStringLiteral("Секрет"));
    // Emptied by hand so that the empty text expected afterwards proves the second attempt wrote
    // no new message.
    form3()->hintLabel->clear();
    form3()->sButton1Click();
    EXPECT_EQ(form3()->hintLabel->text(), QString()) << form3()->storedPassword.toStdString();
    EXPECT_FALSE(form1()->state().noProfileLoaded);
    EXPECT_EQ(form1()->state().profileName, QStringLiteral("Анна"));
}

TEST_F(StartDialog, CommandLineProfileWithPasswordStopsAtThePassword)
{
    makeProfile(QStringLiteral("Анна"), QStringLiteral("1"));
    form3()->FormShow();
    form1()->state().commandLineProfile = QStringLiteral("Анна");
    // The timer's handler logs in with the command line's profile. Nobody has typed a password by
    // then, so the empty field fails to match and the dialog stays open for one.
    form3()->Timer1Timer();
    EXPECT_EQ(form3()->hintLabel->text(), QStringLiteral("Пароль не совпал"));
    EXPECT_TRUE(form1()->state().noProfileLoaded);
}

TEST_F(StartDialog, ProfileBoxRefusesCharactersThatCannotBeInAFolderName)
{
    form3()->show();
    // Key events need a focused widget, and focus needs an active window; this activates the
    // dialog without waiting for the window system.
    QApplication::setActiveWindow(form3());
    form3()->sComboBox1->setEditText(QString());
    QTest::mouseClick(form3()->sComboBox1->lineEdit(), Qt::LeftButton);
    // Typed keys reach the focused combo box, not its edit.
    ASSERT_EQ(QApplication::focusWidget(), form3()->sComboBox1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a?b*c|d"));
    EXPECT_EQ(form3()->sComboBox1->currentText(), QStringLiteral("abcd"));
    form3()->hide();
}

TEST_F(StartDialog, ChosenDayIsOpened)
{
    makeProfile(QStringLiteral("Анна"));
    const QString day = h.dataRoot() + QStringLiteral("Анна/05.12.2026.txt");
    ASSERT_EQ(TextFile::writeLines(day, {QString(), QStringLiteral("Чай;200;0;0;0;0;;;;08:00"),
                                         QStringLiteral("1%%")}),
              QString());
    // Chosen before logIn(), which calls FormShow() again, so the test also holds FormShow() to
    // leaving the selected date alone.
    form3()->sMonthCalendar1->setSelectedDate(QDate(2026, 12, 5));
    logIn(QStringLiteral("Анна"));
    EXPECT_EQ(form1()->state().dayFile, day);
    // Column 1 of row 1, the first below the header, shows the name from the file's meal line.
    EXPECT_EQ(form1()->meals->sg->cell(1, 1), QStringLiteral("Чай"));
}

TEST_F(StartDialog, ClosingWithoutAProfileAsksFirst)
{
    // Cancel is the answer that keeps the program open; the test is about the question being asked
    // at all.
    DialogService::queue(DialogService::Answer::cancel());
    form3()->reject();
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text,
              QStringLiteral("Не выбран не один профиль, закрыть программу?"));
}

TEST_F(StartDialog, UntickingStartWithTheSystemRemovesTheEntryAndTheProfileAutostart)
{
    form3()->sComboBox1->setEditText(QStringLiteral("Анна"));
    // The order matters: without this tick the profile's box is disabled, as the last line shows,
    // and click() does nothing on a disabled box.
    form3()->CheckBox1->click();
    form3()->sCheckBox1->click();
    EXPECT_TRUE(autostartEnabled());
    EXPECT_EQ(autostartProfile(), QStringLiteral("Анна"));

    form3()->CheckBox1->click();
    EXPECT_FALSE(autostartEnabled());
    EXPECT_FALSE(form3()->sCheckBox1->isChecked());
    EXPECT_FALSE(form3()->sCheckBox1->isEnabled());
}

TEST_F(StartDialog, TwoCopiesAllowedInTheStoreTicksTheSettingAtLogIn)
{
    // Written before the log-in, which has to carry the stored value over into the settings form.
    ProgramKey().writeInt(QStringLiteral("RunCopy"), 1);
    makeProfile(QStringLiteral("Анна"));
    logIn(QStringLiteral("Анна"));
    EXPECT_TRUE(h.forms().form21->sCheckBox17->isChecked());
}

TEST_F(StartDialog, OtherSpellingAsksThePasswordOfTheExistingProfile)
{
    makeProfile(QStringLiteral("Anna"), QStringLiteral("pw"));
    form3()->FormShow();
    form3()->sComboBox1->setEditText(QStringLiteral("anna"));
    form3()->sMaskEdit1->setText(QStringLiteral("wrong"));
    form3()->sButton1Click();
    EXPECT_EQ(form3()->hintLabel->text(), QStringLiteral("Пароль не совпал"));
    // The refused attempt must leave nothing behind: with just the settings file present, no day
    // file was begun.
    EXPECT_EQ(QDir(h.dataRoot() + QStringLiteral("Anna")).entryList(QDir::Files),
              QStringList{QStringLiteral("settings.ini")});

    form3()->sMaskEdit1->setText(QStringLiteral("pw"));
    form3()->sButton1Click();
    EXPECT_EQ(form1()->state().profileName, QStringLiteral("Anna"));
    // Tells the two spellings apart only on a file system that distinguishes case; there a second
    // folder would show up here.
    EXPECT_FALSE(QDir(h.dataRoot() + QStringLiteral("anna")).exists());
    EXPECT_TRUE(form3()->sMaskEdit1->text().isEmpty()) << "the typed password is not kept";
}

TEST_F(StartDialog, ScrambledPasswordIsStoredAsAHashAtTheNextSave)
{
    makeProfile(QStringLiteral("Anna"), QStringLiteral("pw"));
    form3()->FormShow();
    form3()->sComboBox1->setEditText(QStringLiteral("Anna"));
    form3()->sMaskEdit1->setText(QStringLiteral("pw"));
    form3()->sButton1Click();
    // Saving is what turns the scrambled line into a hash; the log-in before it had to accept the
    // scrambled form.
    form1()->savesettings();
    const QStringList lines =
        TextFile::loadReadOnly(h.dataRoot() + QStringLiteral("Anna/settings.ini"))
            .value_or(QStringList());
    // Guards the access to index 57 below, as an unreadable file would give an empty list.
    ASSERT_GT(lines.size(), 57);
    EXPECT_TRUE(lines.at(57).startsWith(QStringLiteral("$pbkdf2-sha256$")));
    // The salt and hash are Base64 and may hold "pw" by chance: look at whole parts.
    const QStringList parts = lines.at(57).split(u'$');
    // The line starts with a dollar sign, so the first part is empty; the method, the rounds, the
    // salt and the hash make up the other four.
    EXPECT_EQ(parts.size(), 5);
    EXPECT_FALSE(parts.contains(QStringLiteral("pw")));

    // The hashed line opens the profile the same way.
    form1()->state().noProfileLoaded = true;
    form3()->sComboBox1->setEditText(QStringLiteral("Anna"));
    form3()->sMaskEdit1->setText(QStringLiteral("pw"));
    form3()->sButton1Click();
    EXPECT_FALSE(form1()->state().noProfileLoaded);
}

namespace {

// Contains the profile's name, so a test that compares with it has to use that same profile.
const QString damagedPasswordQuestion = QStringLiteral(
    "Строка пароля в файле \"settings.ini\" профиля \"Анна\" повреждена, пароль проверить "
    "нельзя. Новый пароль можно установить после входа.\nСнять пароль с профиля и войти?");

// The program's own form, but asking for rounds that would take many minutes.
QString hashOfTooManyRounds()
{
    // Only the number of rounds is changed, to the largest signed 32-bit value; salt and hash
    // remain well formed. So the line must be refused for its rounds, before the computation
    // begins. The replacement relies on the hash writing its rounds as a plain number between
    // dollar signs.
    return PasswordHash::hash(QStringLiteral("x"))
        .replace(QStringLiteral("$%1$").arg(PasswordHash::rounds), QStringLiteral("$2147483647$"));
}

} // namespace

TEST_F(StartDialog, ADamagedPasswordLineIsToldAndTheProfileStaysClosed)
{
    QDir().mkpath(h.dataRoot() + QStringLiteral("Анна"));
    QStringList lines = defaultSettingsLines();
    lines[57] = hashOfTooManyRounds();
    const QString settings = h.dataRoot() + QStringLiteral("Анна/settings.ini");
    ASSERT_EQ(TextFile::writeLines(settings, lines), QString());
    // Kept as raw bytes, so that even a rewrite with the same lines but other line ends would be
    // noticed.
    const QByteArray before = readBytes(settings);

    // Started as "dorv Анна": the command line's log-in asks at once.
    form1()->state().commandLineProfile = QStringLiteral("Анна");
    DialogService::queue(DialogService::Answer::cancel());
    form3()->Timer1Timer();
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::OkCancel);
    EXPECT_EQ(DialogService::requests().at(0).text, damagedPasswordQuestion);
    EXPECT_TRUE(form1()->state().noProfileLoaded);
    EXPECT_TRUE(form1()->state().profileName.isEmpty());
    // Cancelling must not touch the file: the damaged line is still there for the next attempt.
    EXPECT_EQ(readBytes(settings), before);
}

TEST_F(StartDialog, ADamagedPasswordLineIsRemovedWhenTheUserSaysSo)
{
    QDir().mkpath(h.dataRoot() + QStringLiteral("Анна"));
    QStringList lines = defaultSettingsLines();
    lines[0] = QStringLiteral("Анна Петровна");
    // The rounds are plausible here and the damage lies in the last two parts, whose space and
    // exclamation mark are not in the Base64 alphabet. Together with the test above this covers
    // both ways to be damaged.
    lines[57] = QStringLiteral("$pbkdf2-sha256$120000$not base64$!");
    const QString settings = h.dataRoot() + QStringLiteral("Анна/settings.ini");
    ASSERT_EQ(TextFile::writeLines(settings, lines), QString());

    // Shown for real, since both the visibility check and the mouse click below need a visible
    // dialog.
    form3()->show();
    form3()->sComboBox1->setEditText(QStringLiteral("Анна"));
    ASSERT_TRUE(form3()->sPanel2->isVisible());
    DialogService::queue(DialogService::Answer::ok());
    QTest::mouseClick(form3()->sButton2, Qt::LeftButton);
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text, damagedPasswordQuestion);
    ASSERT_FALSE(form1()->state().noProfileLoaded);
    EXPECT_EQ(form1()->state().profileName, QStringLiteral("Анна"));
    // The rest of the settings must survive the removal of the password; this name was put into
    // the same file above.
    EXPECT_EQ(form1()->state().settings.userName, QStringLiteral("Анна Петровна"));

    // The next save writes the line empty, and the profile opens from then on unasked.
    ASSERT_TRUE(form1()->savesettings());
    const QStringList saved = TextFile::loadReadOnly(settings).value_or(QStringList());
    // The save writes the full 98 lines, so the password stays at its index although it is empty.
    ASSERT_EQ(saved.size(), 98);
    EXPECT_EQ(saved.at(57), QString());
    ASSERT_TRUE(form1()->D2Click());
    logIn(QStringLiteral("Анна"));
    // Requests add up over the test, so a count still at one means that the second log-in asked
    // nothing.
    EXPECT_EQ(DialogService::requests().size(), 1);
    EXPECT_FALSE(form1()->state().noProfileLoaded);
    EXPECT_TRUE(form3()->sPanel2->isHidden());
}

TEST_F(StartDialog, ReservedFolderNamesAreNoProfiles)
{
    // Two names differ from the program's own folders only in case, and the dot would be the data
    // root itself.
    const QString names[] = {QStringLiteral("Data"), QStringLiteral("TRAINING2"),
                             QStringLiteral(".")};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        DialogService::queue(DialogService::Answer::ok());
        DialogService::queue(DialogService::Answer::ok());
        logIn(name);
        EXPECT_TRUE(form1()->state().noProfileLoaded);
        // Reads the last request, because those of the earlier names are still in the list.
        EXPECT_EQ(
            DialogService::requests().last().text,
            QStringLiteral(
                "Не могу создать папку для профиля, возможно не обладаю достаточными правами."));
    }
}

TEST_F(StartDialog, NewProfileStartsOnTheProfileTabWithTheWaterNorm)
{
    // As in the program: the main window's first show has passed when the dialog logs in.
    form1()->setFirstShow(false);
    // Put on another page first, so that finding page 0 afterwards shows that the log-in switched
    // to it.
    form1()->sPageControl1->setCurrentIndex(3);
    DialogService::queue(DialogService::Answer::ok());
    logIn(QStringLiteral("Петр"));
    EXPECT_EQ(form1()->state().waterNorm, 1499);
    EXPECT_EQ(form1()->sPageControl1->currentIndex(), 0);
}

TEST_F(StartDialog, FirstLogInLoadsTheFoodBasesOnceBehindTheSplash)
{
    makeProfile(QStringLiteral("Анна"));
    logIn(QStringLiteral("Анна"));
    EXPECT_TRUE(form1()->state().generalBaseLoaded);
    EXPECT_FALSE(h.forms().form35->isVisible()) << "the main window's show closes the splash";
}

TEST_F(StartDialog, RecentlyEatenFoodsBelongToTheProfile)
{
    makeProfile(QStringLiteral("Анна"));
    makeProfile(QStringLiteral("Борис"));
    logIn(QStringLiteral("Анна"));
    // Filled in by hand for the first profile; the second one has no history, so anything left
    // after its log-in would have come from the first.
    form1()->state().historyNames = QStringList{QStringLiteral("гречка отварная")};
    form1()->state().noProfileLoaded = true;
    logIn(QStringLiteral("Борис"));
    EXPECT_TRUE(form1()->state().historyNames.isEmpty());
}

// Stands outside the fixture because it needs the program's own run() from start to end, with the
// dialog opened by that run.
TEST(StartDialogEnd, EscapeAndOkEndTheProgramBeforeItsLoopBegins)
{
    Harness h;
    TForm3 *form3 = h.forms().form3;
    // Replaces the hook that opens the dialog with a plain exec(), so run() blocks here until the
    // dialog is closed.
    h.form1()->showStartDialog = [form3] { form3->exec(); };
    DialogService::queue(DialogService::Answer::ok());
    // Has to be arranged before run(), which does not return while the dialog is open; the key is
    // pressed from inside the dialog's own loop.
    whileModal(form3, [form3] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(form3));
        pressToFocus(Qt::Key_Escape);
    });
    // A guard against hanging: if the program is still running after five seconds, the timer sets
    // the flag and ends the loop with code 2, so the test fails instead of waiting forever.
    bool stuck = false;
    QTimer loop;
    QObject::connect(&loop, &QTimer::timeout, [&stuck] {
        stuck = true;
        QCoreApplication::exit(2);
    });
    loop.start(5000);

    EXPECT_EQ(h.program().run(), 0);
    EXPECT_FALSE(stuck) << "the program ran on into its loop";
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text,
              QStringLiteral("Не выбран не один профиль, закрыть программу?"));
    EXPECT_FALSE(form3->isVisible());
    // Leaving without a profile must write nothing below the data root, neither a folder's files
    // nor settings.
    EXPECT_EQ(fileBytesBelow(h.dataRoot()), (QMap<QString, QByteArray>()));
    h.form1()->hide();
}
