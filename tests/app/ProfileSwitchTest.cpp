/*
 * Checks how the program leaves one profile for another: by choosing a profile from the menu, by
 * loading another from the profile page, and by deleting the open one. The fixture logs in to Анна
 * with a one-dish food base and with Борис as the second profile, then the tests compare files on
 * disk, edits, grids and window visibility. Leaving saves the open profile first and, unless
 * another one opens directly, sets noProfileLoaded and swaps the main window for the start dialog.
 * Files are often deleted beforehand, so that their presence proves a save.
 */
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/format/BuiltInBases.h"
#include "app/platform/PasswordHash.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DecimalSpinEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/StringGridView.h"
#include "fitness/BurnerPage.h"
#include "fitness/MeasurementsPage.h"
#include "fitness/ReadingsPage.h"
#include "fitness/RemindersPanel.h"
#include "fitness/TrainingPage.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/StatisticsPage.h"
#include "nutrition/TForm5.h"
#include "nutrition/core/FoodBase.h"
#include "shell/ProfilePage.h"
#include "shell/TForm1.h"
#include "shell/TForm28.h"
#include "shell/TForm3.h"
#include "tests/support/BuiltInBase.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/HideCounter.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Also fixes the day file's name, 16.12.2026.txt, which some tests spell out.
const QDate today(2026, 12, 16);
const QString deleteQuestion =
    u"Вы точно хотите удалить профиль \"Анна\" и все данные без возможности восстановиления?"_s;

// Both profile folders exist before the log-in, so neither name raises the question about creating
// a profile. A failed log-in in SetUp() is fatal, and GoogleTest then skips the test body.
class ProfileSwitch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A single known dish makes row 1 of the products grid predictable for the tests that look
        // for a reload or edit a cell.
        useBuiltInBase(BuiltInBases::russian(),
                       u"Гречка отварная;4,2;1,1;18,6;101;40;Крупы;1;"_s.toUtf8(), 9);
        for (const QString &name : {u"Анна"_s, u"Борис"_s})
            QDir().mkpath(h.dataRoot() + name);
        ASSERT_TRUE(h.logIn(u"Анна"_s));
        form1()->show();
        // A second showing of the start dialog would be a fault; count it.
        form1()->showStartDialog = [this] { ++startDialogShows; };
    }

    TForm1 *form1() const { return h.form1(); }
    TForm3 *form3() const { return h.forms().form3; }
    AppState &state() const { return form1()->state(); }
    QString annaFile(const QString &name) const { return h.dataRoot() + u"Анна/"_s + name; }

    void protectBoris(const QString &password)
    {
        QStringList lines(98);
        lines[57] = PasswordHash::hash(password);
        ASSERT_EQ(TextFile::writeLines(h.dataRoot() + u"Борис/settings.ini"_s, lines), QString());
    }

    // Loads a profile through the list and button of the profile page. setEditText() takes names
    // that are not in the list, so an unknown name such as Вера goes the same way as a known one.
    void switchTo(const QString &name)
    {
        form3()->FormShow();
        form1()->profile->sComboBox30->setEditText(name);
        form1()->profile->sBitBtn76->click();
    }

    Harness h;
    int startDialogShows = 0;
};

} // namespace

TEST_F(ProfileSwitch, MenuItemsStandBeforeCloseAndTheSwitchButtonBesideTheList)
{
    const QList<QAction *> menu = form1()->menuBar()->actions().constFirst()->menu()->actions();
    const QList<QAction *> order = {form1()->F2, form1()->D2, form1()->N12, form1()->N59,
                                    form1()->N4};
    const QStringList captions = {u"Анкета клиента"_s, u"Выбрать профиль"_s, u"Удалить профиль"_s,
                                  u"Установить пароль"_s, u"Закрыть"_s};
    // Only the relative order counts; other entries may stand between these.
    for (int i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(order.at(i));
        EXPECT_EQ(order.at(i)->text(), captions.at(i));
        if (i > 0) {
            EXPECT_LT(menu.indexOf(order.at(i - 1)), menu.indexOf(order.at(i)));
        }
    }
    QPushButton *button = form1()->profile->sBitBtn76;
    EXPECT_EQ(button->text(), u"Загрузить другой профиль"_s);
    EXPECT_EQ(button->parentWidget(), form1()->profile->sComboBox30->parentWidget());
}

// Fills something on nearly every page, chooses a profile from the menu, then checks first that
// the old data reached the disk and then that nothing of it is left in the window.
TEST_F(ProfileSwitch, ChoosingAProfileSavesThenEmptiesTheWindowAndShowsTheStartDialog)
{
    QFile::remove(h.dayFile(today));
    QFile::remove(annaFile(u"settings.ini"_s));
    form1()->profile->sEdit4->setText(u"Анна Петрова"_s);
    form1()->meals->sEdit6->setText(u"61,5"_s);
    form1()->burner->sEdit1->setText(u"Бег"_s);
    form1()->training->sMemo1->setPlainText(u"Разминка"_s);
    form1()->readings->znach->setText(u"120"_s);
    form1()->measurements->valueEdits[0]->edit()->setText(u"70"_s);
    form1()->meals->entry->sTimePicker1->setTime(QTime(10, 30));
    // This row must be saved before the grids are emptied; the day file is searched for its dish
    // and grams further down.
    form1()->meals->sg->setRow(1, {u"08:00"_s, u"Гречка отварная"_s, u"150"_s});
    form1()->statistics->sDateEdit6->setDate(QDate(2026, 12, 1));
    // A combo box contains a line edit of its own. Together with the edit in the other form it
    // shows that the clearing is limited to this window's own edits.
    form1()->training->sComboBox7->setEditText(u"1 Базовая"_s);
    TForm5 *water = h.forms().form5;
    water->st1->edit()->setText(u"250"_s);
    form1()->meals->search->pc2->show();

    form1()->D2->trigger();

    EXPECT_TRUE(readBytes(h.dayFile(today)).contains(u"Гречка отварная;150"_s.toUtf8()));
    EXPECT_EQ(TextFile::loadReadOnly(annaFile(u"settings.ini"_s)).value_or(QStringList()).value(0),
              u"Анна Петрова"_s);

    for (QLineEdit *edit :
         {form1()->profile->sEdit4, form1()->profile->ves, form1()->meals->sEdit6,
          form1()->meals->search->Edit2, form1()->burner->sEdit1, form1()->readings->znach,
          form1()->readings->reminders->sedit30, form1()->training->sEdit8,
          form1()->measurements->valueEdits[0]->edit()}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        EXPECT_EQ(edit->text(), QString());
    }
    EXPECT_EQ(form1()->training->sMemo1->toPlainText(), QString());
    EXPECT_EQ(form1()->meals->entry->sTimePicker1->time(), QTime(0, 0));
    // Looked up by type rather than by name, so a date edit added to any page later is covered
    // too.
    for (DateEdit *date : form1()->findChildren<DateEdit *>()) {
        SCOPED_TRACE(date->objectName().toStdString());
        EXPECT_TRUE(date->isEmpty());
    }
    // These fields go back to a starting number instead of becoming empty.
    EXPECT_EQ(form1()->meals->gram1->text(), u"100"_s);
    EXPECT_EQ(form1()->burner->sSpinEdit7->text(), u"0"_s);
    EXPECT_EQ(form1()->burner->sSpinEdit8->text(), u"10"_s);
    EXPECT_EQ(form1()->burner->sEdit11->text(), u"0"_s);
    EXPECT_EQ(form1()->Label44->text(), QString());
    EXPECT_EQ(state().waterMl, 0);
    EXPECT_TRUE(form1()->meals->search->pc2->isHidden());
    // The edit parts of combos and the dialogs' edits are no edits of this window.
    EXPECT_EQ(form1()->training->sComboBox7->currentText(), u"1 Базовая"_s);
    EXPECT_EQ(water->st1->edit()->text(), u"250"_s);

    for (StringGrid *grid : {form1()->meals->sg, form1()->statistics->StringGrid2,
                             form1()->burner->StringGrid3, form1()->training->TrenPlan,
                             form1()->training->trenka, form1()->measurements->StringGrid6,
                             form1()->readings->med, form1()->readings->reminders->memory,
                             form1()->readings->statMed, form1()->meals->search->poisk}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        // An emptied grid keeps two rows, the header and one blank row, so code that reads row 1
        // still finds it.
        EXPECT_EQ(grid->RowCount(), 2);
        EXPECT_EQ(grid->row(1).join(QString()), QString());
    }
    // The bases are read again.
    EXPECT_EQ(form1()->products->StringGrid1->cell(0, 1), u"Гречка отварная"_s);

    EXPECT_TRUE(state().noProfileLoaded);
    EXPECT_FALSE(form1()->isVisible());
    EXPECT_TRUE(form3()->isVisible());
    EXPECT_FALSE(form3()->isModal());

    const QMap<QString, QByteArray> before = fileBytesBelow(h.dataRoot());
    // With the window emptied, a save here would write blanks over the files of the profile just
    // left; noProfileLoaded marks that state.
    form1()->WMCopyData(1);
    EXPECT_EQ(fileBytesBelow(h.dataRoot()), before) << "a take-over now writes nothing";
}

// Leaves cell editors open on two pages when the profile is chosen. The half-typed values have to
// reach the files, and the editors must not stay open over the emptied grids.
TEST_F(ProfileSwitch, EditsStillBeingTypedAndGeneralBaseEditsSurviveChoosingAProfile)
{
    form1()->sPageControl1->setCurrentWidget(form1()->measurements);
    StringGridView *measures = form1()->measurements->StringGrid6View;
    form1()->measurements->StringGrid6->setRow(1, {u"10.12.2026"_s, u"80"_s});
    // The view counts data rows from 0 while the grid counts its header as row 0, so index (0, 1)
    // is column 1 of grid row 1.
    const QModelIndex waist = measures->model()->index(0, 1);
    measures->setFocus();
    measures->setCurrentIndex(waist);
    measures->edit(waist);
    // Qt makes a cell editor a child of the view's viewport, which is where it can be found.
    auto *measureEditor = measures->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(measureEditor, nullptr);
    measureEditor->setText(u"79"_s);

    form1()->sPageControl1->setCurrentWidget(form1()->products);
    StringGridView *view = form1()->products->StringGrid1View;
    const QModelIndex protein = view->model()->index(0, 1);
    view->setFocus();
    view->setCurrentIndex(protein);
    view->edit(protein);
    // The editor may be deleted when the profile is left; QPointer then becomes null instead of
    // dangling, and the check below accepts both a deleted and a hidden editor.
    QPointer<QLineEdit> baseEditor = view->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(baseEditor, nullptr);
    baseEditor->selectAll();
    typeText(baseEditor, u"5"_s);
    // The edit is recorded while the editor is still open: 4,2 has become 5 and the other
    // nutrients are carried along unchanged.
    ASSERT_EQ(state().baseEdits, QStringList{u"Гречка отварная;5;1,1;18,6;101;40;;"_s});

    form1()->D2Click();
    EXPECT_EQ(readBytes(h.dataRoot() + u"data/redact.csv"_s),
              crlfText({u"Гречка отварная;5;1,1;18,6;101;40;;"_s}));
    // The file starts with a UTF-8 byte order mark, and the uncommitted 79 has replaced the 80 of
    // the seeded row.
    EXPECT_TRUE(readBytes(annaFile(u"zamer.ini"_s))
                    .startsWith("\xEF\xBB\xBF"
                                "10.12.2026;79;"));
    // An editor left open would type into the next profile's rows.
    EXPECT_TRUE(!baseEditor || baseEditor->isHidden());

    ASSERT_TRUE(h.logIn(u"Анна"_s));
    // After the next log-in the change stored in redact.csv is applied on top of the built-in
    // base, and the row is marked as edited.
    EXPECT_EQ(form1()->products->StringGrid1->cell(1, 1), u"5"_s);
    EXPECT_EQ(form1()->products->StringGrid1->cell(FoodBase::editedColumn, 1), u"1"_s);
}

// Cancelling declines only the saving. In both cases the modified flag is cleared and the profile
// is left.
TEST_F(ProfileSwitch, UnsavedUserBaseEditsAreAskedForFirst)
{
    const QString userBase = h.dataRoot() + u"userbase.csv"_s;
    struct Case {
        bool save;
        bool written;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.save);
        // The previous pass ended with no profile loaded, so the next one has to log in again.
        if (state().noProfileLoaded) {
            ASSERT_TRUE(h.logIn(u"Анна"_s));
        }
        QFile::remove(userBase);
        ProductsPage *products = form1()->products;
        products->StringGrid4->setRow(1, {u"Омлет"_s, u"9,6"_s, u"15,4"_s, u"1,9"_s, u"184"_s});
        // Filling the row directly is not the user's edit, so the flag that triggers the question
        // is set by hand.
        state().userBaseModified = true;
        const qsizetype asked = DialogService::requests().size();
        DialogService::queue(c.save ? DialogService::Answer::ok()
                                    : DialogService::Answer::cancel());
        form1()->D2Click();
        ASSERT_EQ(DialogService::requests().size(), asked + 1);
        EXPECT_EQ(DialogService::requests().constLast().text,
                  u"Вы не сохранили внесенные изменения в базу продуктов, сохранить?"_s);
        EXPECT_EQ(readBytes(userBase).contains("Омлет"), c.written);
        EXPECT_FALSE(state().userBaseModified);
        EXPECT_TRUE(state().noProfileLoaded);
    }
}

// The name is compared without regard to case. Choosing the open profile does nothing at all: the
// unsaved weight stays in its edit, the files are untouched and the name keeps its spelling Анна.
TEST_F(ProfileSwitch, SwitchingToTheOpenProfileInAnyCaseChangesNoFile)
{
    const QMap<QString, QByteArray> before = fileBytesBelow(h.dataRoot());
    form1()->meals->sEdit6->setText(u"61,5"_s);
    switchTo(u"анна"_s);
    EXPECT_EQ(fileBytesBelow(h.dataRoot()), before);
    EXPECT_EQ(state().profileName, u"Анна"_s);
    EXPECT_FALSE(state().noProfileLoaded);
    EXPECT_EQ(form1()->meals->sEdit6->text(), u"61,5"_s);
}

// The open profile is saved and closed before the password of the next one is checked. A missing
// password therefore leads to the start dialog, with the name filled in and the password panel
// open, not back to Анна.
TEST_F(ProfileSwitch, AProtectedProfileStopsAtThePasswordWithOnlyTheStartDialogShown)
{
    protectBoris(u"тайна"_s);
    QFile::remove(h.dayFile(today));
    switchTo(u"Борис"_s);

    EXPECT_TRUE(QFile::exists(h.dayFile(today))) << "the open profile is saved first";
    EXPECT_TRUE(state().noProfileLoaded);
    EXPECT_FALSE(form1()->isVisible());
    EXPECT_TRUE(form3()->isVisible());
    EXPECT_EQ(form3()->sComboBox1->currentText(), u"Борис"_s);
    EXPECT_TRUE(form3()->sPanel2->isVisible());
    EXPECT_EQ(form3()->hintLabel->text(), u"Пароль не совпал"_s);

    const QMap<QString, QByteArray> before = fileBytesBelow(h.dataRoot());
    form1()->WMCopyData(1);
    EXPECT_EQ(fileBytesBelow(h.dataRoot()), before) << "a take-over now writes nothing";
}

TEST_F(ProfileSwitch, AProtectedProfileOpensOnceItsPasswordIsTypedWithNoSecondStartDialog)
{
    protectBoris(u"тайна"_s);
    switchTo(u"Борис"_s);
    ASSERT_TRUE(form3()->isVisible());
    // Continues from the stopped switch: the right password opens the profile from the dialog
    // already on the screen, and startDialogShows proves that the main window did not ask for
    // another one.
    form3()->sMaskEdit1->setText(u"тайна"_s);
    form3()->sButton2->click();
    EXPECT_EQ(state().profileName, u"Борис"_s);
    EXPECT_FALSE(state().noProfileLoaded);
    EXPECT_TRUE(form1()->isVisible());
    EXPECT_FALSE(form3()->isVisible());
    EXPECT_EQ(startDialogShows, 0) << "no second start dialog";
    EXPECT_FALSE(form1()->firstShow());
}

// A direct switch, unlike choosing from the menu, keeps the main window on the screen, leaves the
// entry time at 10:30 and does not reload the bases. Data of the person, such as the weight and
// the training rows, is still cleared.
TEST_F(ProfileSwitch, AnOpenProfileSwitchesWithTheWindowShownTheTimesKeptAndNoBaseReload)
{
    form1()->meals->entry->sTimePicker1->setTime(QTime(10, 30));
    form1()->training->trenka->setRow(1, {u"1"_s, u"Присед"_s});
    form1()->meals->sEdit6->setText(u"61,5"_s);
    QFile::remove(h.dayFile(today));
    // The counter and the spy are attached before the switch, because a brief hide or a reload
    // would leave no trace to check afterwards.
    HideCounter hidden(form1());
    QSignalSpy reloads(form1()->products->StringGrid1, &QAbstractItemModel::modelReset);

    switchTo(u"Борис"_s);

    EXPECT_TRUE(QFile::exists(annaFile(u"16.12.2026.txt"_s)));
    EXPECT_EQ(state().profileName, u"Борис"_s);
    EXPECT_FALSE(state().noProfileLoaded);
    EXPECT_EQ(form1()->windowTitle(), u"Virozedoror eduvoza Вомо - Борис"_s);
    EXPECT_EQ(hidden.hides, 0);
    EXPECT_TRUE(form1()->isVisible());
    EXPECT_EQ(form1()->meals->entry->sTimePicker1->time(), QTime(10, 30));
    EXPECT_EQ(reloads.count(), 0) << "the bases are not loaded again";
    EXPECT_EQ(form1()->training->trenka->cell(1, 1), QString());
    EXPECT_EQ(form1()->meals->sEdit6->text(), QString());
    EXPECT_EQ(startDialogShows, 0);
    EXPECT_FALSE(form1()->firstShow());
}

TEST_F(ProfileSwitch, ANewNameDeclinedLeavesTheStartDialogShown)
{
    DialogService::queue(DialogService::Answer::cancel());
    switchTo(u"Вера"_s);
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text, u"Профиля \"Вера\" не существует, создать?"_s);
    EXPECT_FALSE(QDir(h.dataRoot() + u"Вера"_s).exists());
    // Declining does not return to Анна: she was already closed when the question came.
    EXPECT_TRUE(state().noProfileLoaded);
    EXPECT_FALSE(form1()->isVisible());
    EXPECT_TRUE(form3()->isVisible());
}

// Opens a profile without a stored password in three ways after one that has a password. The
// password in memory has to become empty each time, or the next save would lock the new profile
// with it.
TEST_F(ProfileSwitch, AProfileOpenedAfterAProtectedOneHasNoPassword)
{
    // Борис has only a short settings file, Вера none: neither may take Анна's password.
    QStringList shortSettings(20);
    shortSettings[0] = u"Борис"_s;
    ASSERT_EQ(TextFile::writeLines(h.dataRoot() + u"Борис/settings.ini"_s, shortSettings),
              QString());
    const QString annaHash = PasswordHash::hash(u"тайна"_s);
    const struct {
        const char *path;
        QString name;
        std::function<void(const QString &)> open;
    } cases[] = {
        {"choose a profile", u"Борис"_s,
         [this](const QString &name) {
             form1()->D2->trigger();
             // A failed ASSERT in a lambda leaves only the lambda; the check of profileName after
             // open() is what stops the test.
             ASSERT_TRUE(h.logIn(name));
         }},
        {"load another profile", u"Борис"_s, [this](const QString &name) { switchTo(name); }},
        {"a new profile", u"Вера"_s,
         [this](const QString &name) {
             DialogService::queue(DialogService::Answer::ok());
             switchTo(name);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        if (state().profileName != u"Анна"_s) {
            // Анна's own save of the case before has kept her password.
            form1()->D2->trigger();
            ASSERT_TRUE(h.logIn(u"Анна"_s, u"тайна"_s));
            ASSERT_EQ(state().profileName, u"Анна"_s);
        }
        // Set only in memory. Leaving the profile then saves it, which is why returning to Анна in
        // later passes needs the password.
        state().settings.password = annaHash;
        c.open(c.name);
        ASSERT_EQ(state().profileName, c.name);
        EXPECT_EQ(state().settings.password, QString());
        ASSERT_TRUE(form1()->savesettings());
        const QStringList saved = TextFile::loadReadOnly(h.dataRoot() + c.name + u"/settings.ini"_s)
                                      .value_or(QStringList());
        ASSERT_GT(saved.size(), 57);
        EXPECT_EQ(saved.at(57), QString());
    }
}

// Cancel must leave everything in place; OK must remove nested, hidden and write-protected entries
// as well, and take the name out of profile.ini and the three lists.
TEST_F(ProfileSwitch, DeletingAsksThenRemovesTheWholeFolderAndItsListEntry)
{
    writeBytes(annaFile(u"med/16.12.2026.txt"_s), "x");
    writeBytes(annaFile(u"photo/sub/1.jpg"_s), "x");
    writeBytes(annaFile(u".hidden"_s), "x");
    writeBytes(annaFile(u"locked.txt"_s), "x");
    QFile::setPermissions(annaFile(u"locked.txt"_s), QFile::ReadOwner);
    // Without the write bit on the folder, a Unix system refuses to remove the file inside it, so
    // a deletion that ignored permissions would leave the profile half removed.
    QFile::setPermissions(annaFile(u"photo/sub"_s), QFile::ReadOwner | QFile::ExeOwner);

    DialogService::queue(DialogService::Answer::cancel());
    form1()->N12->trigger();
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text, deleteQuestion);
    EXPECT_TRUE(QFile::exists(annaFile(u"photo/sub/1.jpg"_s)));
    EXPECT_FALSE(state().noProfileLoaded);

    DialogService::queue(DialogService::Answer::ok());
    form1()->N12->trigger();
    EXPECT_EQ(DialogService::requests().size(), 2);
    EXPECT_FALSE(QFileInfo::exists(h.dataRoot() + u"Анна"_s));
    EXPECT_TRUE(QDir(h.dataRoot() + u"Борис"_s).exists());
    EXPECT_EQ(readBytes(h.dataRoot() + u"data/profile.ini"_s), crlfText({u"Борис"_s}));
    EXPECT_FALSE(form1()->isVisible());
    EXPECT_TRUE(form3()->isVisible());
    EXPECT_EQ(form3()->sComboBox1->currentText(), QString());
    for (QComboBox *list :
         {form3()->sComboBox1, form1()->profile->sComboBox30, h.forms().form28->sComboBox1}) {
        SCOPED_TRACE(list->objectName().toStdString());
        EXPECT_EQ(list->findText(u"Анна"_s), -1);
        EXPECT_NE(list->findText(u"Борис"_s), -1);
    }
}

// The questionnaire is modeless and can still be open when the profile changes; it would then show
// the client who was left.
TEST_F(ProfileSwitch, ChoosingAProfileClosesTheQuestionnaireOfTheClientLeft)
{
    h.forms().form28->show();
    form1()->D2->trigger();
    EXPECT_TRUE(state().noProfileLoaded);
    EXPECT_FALSE(h.forms().form28->isVisible());
}

// Puts names into profileName that would lead the deletion elsewhere: an empty name gives the data
// root itself, ".." its parent and "data" the shared folder. These are refused with a message,
// while a link is removed without following it.
TEST_F(ProfileSwitch, DeletionNeverReachesBeyondTheProfileFolder)
{
    const QString outside = h.root() + u"/O"_s;
    writeBytes(outside + u"/keep.txt"_s, "keep");
    struct Case {
        QString name;
        bool link;
        bool refused;
    };
    for (const Case &c : {Case{QString(), false, true}, Case{u".."_s, false, true},
                          Case{u"data"_s, false, true}, Case{u"Линк"_s, true, false}}) {
        SCOPED_TRACE(c.name.toStdString());
        // The link case deletes successfully and closes the profile; this keeps each pass starting
        // from a loaded one.
        if (state().noProfileLoaded) {
            ASSERT_TRUE(h.logIn(u"Анна"_s));
        }
        const QString folder = h.dataRoot() + c.name;
        if (c.link) {
            ASSERT_TRUE(QFile::link(outside, folder));
        }
        state().profileName = c.name;
        DialogService::queue(DialogService::Answer::ok());
        // A refused deletion shows two dialogs, the question and then the failure message, so it
        // needs a second answer.
        if (c.refused)
            DialogService::queue(DialogService::Answer::ok());
        const qsizetype asked = DialogService::requests().size();
        form1()->N12Click();
        if (c.refused) {
            ASSERT_EQ(DialogService::requests().size(), asked + 2);
            EXPECT_EQ(DialogService::requests().constLast().text,
                      u"Не удалось полностью удалить папку профиля: "_s + folder);
        }
        // Checked in every case; for the link it shows that the contents of its target were not
        // deleted through it.
        EXPECT_EQ(readBytes(outside + u"/keep.txt"_s), "keep");
        EXPECT_TRUE(QDir(h.dataRoot() + u"Борис"_s).exists());
        EXPECT_TRUE(QDir(h.dataRoot() + u"data"_s).exists());
        if (c.link) {
            EXPECT_FALSE(QFileInfo(folder).isSymLink()) << "the link itself goes";
        }
    }
}
