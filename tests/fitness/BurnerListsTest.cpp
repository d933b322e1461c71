/*
 * Drives the template buttons and the menu commands of the activity list inside a whole main
 * window. The fixture opens a profile and puts in a small activity base; each test then fills the
 * grid, clicks a button or calls a menu handler, and reads the result back from the grid, the
 * clipboard, the template folder or the saved day file. Answers to dialogs are queued before the
 * click that raises the question, and the collected requests show afterwards what was asked.
 */
#include "fitness/BurnerLists.h"

#include "app/core/AppState.h"
#include "app/core/Fields.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/format/BasePacker.h"
#include "app/format/BuiltInBases.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/StringGridView.h"
#include "fitness/BurnerPage.h"
#include "fitness/core/ActivityTotals.h"
#include "shell/TForm1.h"
#include "shell/TForm21.h"
#include "tests/support/FileBytes.h"
#include "tests/support/GridCells.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using namespace ActivityColumn;

const QDate day(2024, 3, 7);

QStringList activity(const QString &name, const QString &minutes, const QString &kcal,
                     const QString &comment = {}, const QString &id = {})
{
    // The row gets its full width first, so columns not named here, such as the mark, stay empty.
    QStringList row(BurnerPage::activityColumns);
    row[Name] = name;
    row[Minutes] = minutes;
    row[Kcal] = kcal;
    row[Comment] = comment;
    row[ActivityId] = id;
    return row;
}

class BurnerListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        h.openProfile(u"Анна"_s, day);
        // The packed bytes are captured by value, because the source is called after SetUp has
        // returned.
        const QByteArray packed = BasePacker::pack("Ходьба;3,5;2\n", 3).packed;
        BuiltInBases::setSource([packed](const QString &name) {
            // Other bases come back empty, so the tests do not depend on the shipped data.
            return name == BuiltInBases::activities() ? packed : QByteArray();
        });
        // Fills the template combo from the folder; tests that write template files themselves
        // call it again.
        h.form1()->loadTemplate();
    }

    BurnerPage *page() const { return h.form1()->burner; }
    BurnerLists *lists() const { return page()->lists; }
    StringGrid &grid() const { return *page()->StringGrid3; }
    QString profileFile(const QString &name) const
    {
        return h.dataRoot() + u"Анна/template2/"_s + name;
    }

    QStringList items() const
    {
        QStringList out;
        for (int i = 0; i < lists()->sComboBox32->count(); ++i)
            out << lists()->sComboBox32->itemText(i);
        return out;
    }

    QStringList section(const QString &marker) const
    {
        const QStringList lines = TextFile::loadReadOnly(h.dayFile(day)).value_or(QStringList());
        // A missing marker gives -1; the loop condition then fails at once and the section is
        // empty. Otherwise the lines run up to the next one containing "%%", so for "2%%" they
        // stop at "3%%".
        const qsizetype at = lines.indexOf(marker);
        QStringList out;
        for (qsizetype i = at + 1; at >= 0 && i < lines.size() && !lines.at(i).contains(u"%%"); ++i)
            out << lines.at(i);
        return out;
    }

    void setMarks(std::initializer_list<int> rows)
    {
        // Grid rows count from 1 here, row 0 being the header. Any earlier marks stay as they are.
        for (int row : rows)
            grid().setCell(Selected, row, u"1"_s);
    }

    QStringList lastDialogTexts() const
    {
        // Lists the texts of all requests collected so far in the order they were asked, so a
        // test's later checks also see its earlier questions.
        QStringList out;
        for (const DialogService::Request &r : DialogService::requests())
            out << r.text;
        return out;
    }

    Harness h;
};

TEST_F(BurnerListsTest, SavingATemplateWritesEveryRowAndAsksBeforeReplacing)
{
    grid().setDataRows({activity(u"Бег"_s, u"30"_s, u"250"_s, {}, u"12"_s),
                        activity(u"Ходьба"_s, u"20"_s, u"70"_s, u"парк"_s)});
    lists()->sComboBox32->setCurrentText(u"Утро"_s);
    lists()->sBitBtn81->click();
    // A saved row has name, minutes, energy, comment and id. The first row has no comment, hence
    // ";;" before 12; the second has no id and ends in ";".
    const QByteArray saved = crlfFile({"Бег;30;250;;12", "Ходьба;20;70;парк;"});
    EXPECT_EQ(readBytes(profileFile(u"Утро.csv"_s)), saved);
    EXPECT_EQ(items(), QStringList{u"Утро"_s});

    // Again, under another case: the question, and Cancel leaves the file.
    grid().setDataRows({});
    // The name differs from the saved one by case alone, so the question proves that the search
    // for an existing template ignores case.
    lists()->sComboBox32->setCurrentText(u"утро"_s);
    DialogService::queue(DialogService::Answer::cancel());
    lists()->sBitBtn81->click();
    EXPECT_EQ(lastDialogTexts(),
              QStringList{u"Шаблон с таким именем уже существует, заменить?\""_s});
    EXPECT_EQ(readBytes(profileFile(u"Утро.csv"_s)), saved);
    // OK replaces that same file: an empty grid gives one line of four ";".
    DialogService::queue(DialogService::Answer::ok());
    lists()->sBitBtn81->click();
    EXPECT_EQ(readBytes(profileFile(u"Утро.csv"_s)), crlfFile({";;;;"}));
    // Replacing under "утро" keeps the old spelling and leaves no second file beside it.
    EXPECT_EQ(QDir(profileFile({})).entryList(QDir::Files), QStringList{u"Утро.csv"_s});
    EXPECT_EQ(items(), QStringList{u"Утро"_s});

    // A name that is no file name is made one; nothing goes outside the folder.
    lists()->sComboBox32->setCurrentText(u"Утро/вечер"_s);
    // The slash is dropped, which joins both parts into "Утровечер", a new name that asks no
    // question.
    lists()->sBitBtn81->click();
    EXPECT_EQ(QDir(profileFile({})).entryList(QDir::Files),
              (QStringList{u"Утро.csv"_s, u"Утровечер.csv"_s}));
    EXPECT_EQ(items(), (QStringList{u"Утро"_s, u"Утровечер"_s}));
    EXPECT_FALSE(QFileInfo::exists(h.dataRoot() + u"Анна/template2/Утро"_s));

    // The shared folder: saved there, and the list shows only that folder.
    h.forms().form21->sCheckBox23->setChecked(true);
    // Ticking the box refreshes the list at once, without a call to loadTemplate().
    EXPECT_TRUE(items().isEmpty());
    grid().setDataRows({activity(u"Бег"_s, u"30"_s, u"250"_s, {}, u"12"_s),
                        activity(u"Ходьба"_s, u"20"_s, u"70"_s, u"парк"_s)});
    lists()->sComboBox32->setCurrentText(u"Утро"_s);
    // The profile has a template of this name too, but the shared folder has none, so nothing is
    // asked. The bytes match the first save, since the rows are the same.
    lists()->sBitBtn81->click();
    EXPECT_EQ(readBytes(h.dataRoot() + u"data/template2/Утро.csv"_s), saved);
    h.forms().form21->sCheckBox23->setChecked(false);
    EXPECT_EQ(items(), (QStringList{u"Утро"_s, u"Утровечер"_s}));
}

TEST_F(BurnerListsTest, LoadingATemplateAppendsItsRowsAndSavesTheDay)
{
    writeBytes(profileFile(u"Утро.csv"_s), crlfFile({"Бег;30;250;;12", "Ходьба;20;70;парк;"}));
    h.form1()->loadTemplate();
    EXPECT_EQ(items(), QStringList{u"Утро"_s});
    // A row already in the grid shows whether loading replaces or appends.
    grid().setDataRows({activity(u"Йога"_s, u"60"_s, u"180"_s)});
    // The combo offers "Утро"; the typed lower-case name still finds its file.
    lists()->sComboBox32->setCurrentText(u"утро"_s);
    lists()->sBitBtn43->click();
    EXPECT_EQ(column(grid(), Name), (QStringList{u"Йога"_s, u"Бег"_s, u"Ходьба"_s}));
    // The id travels with the template, so a loaded row keeps its link to the activity base. Row 2
    // is the first loaded one, below Йога.
    EXPECT_EQ(grid().cell(ActivityId, 2), u"12"_s);
    EXPECT_EQ(section(u"2%%"_s),
              (QStringList{u"Йога;60;180;;"_s, u"Бег;30;250;;12"_s, u"Ходьба;20;70;парк;"_s}));
    // The first line of section "3%%" is the burned energy: 180 + 250 + 70 = 500.
    EXPECT_EQ(section(u"3%%"_s).value(0), u"500"_s);
    EXPECT_EQ(h.form1()->state().burnedKcal, 500);

    // A name without a file does nothing; an unreadable file shows why and changes nothing.
    lists()->sComboBox32->setCurrentText(u"Вечер"_s);
    lists()->sBitBtn43->click();
    // A folder with the name of a template file exists but cannot be read as a file, which brings
    // up the error path on every platform.
    QDir().mkpath(profileFile(u"Сломан.csv"_s));
    lists()->sComboBox32->setCurrentText(u"Сломан"_s);
    DialogService::queue(DialogService::Answer::ok());
    lists()->sBitBtn43->click();
    // One request in all: the missing template "Вечер" raised no dialog, and the unreadable one
    // raised a single error.
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::Error);
    EXPECT_EQ(column(grid(), Name), (QStringList{u"Йога"_s, u"Бег"_s, u"Ходьба"_s}));
}

TEST_F(BurnerListsTest, AnEmptyNameHintsAtTheCombo)
{
    // A list without items never drops down.
    writeBytes(profileFile(u"Утро.csv"_s), crlfFile({"Бег;30;250;;12"}));
    h.form1()->loadTemplate();
    h.form1()->show();
    h.form1()->sPageControl1->setCurrentWidget(page());
    QApplication::setActiveWindow(h.form1());
    // Tooltips, the drop-down and keyboard focus need a really active window, so the test stops
    // here if there is none.
    ASSERT_TRUE(QTest::qWaitForWindowActive(h.form1()));
    QComboBox *combo = lists()->sComboBox32;
    // Without the slash and the blanks around it nothing is left, so this counts as an empty name.
    combo->setCurrentText(u" / "_s);
    lists()->sBitBtn43->click();
    EXPECT_EQ(QToolTip::text(), u"Сперва выберите шаблон для загрузки"_s);
    // Waits with the event loop running, since the list may drop down after the click has
    // returned.
    EXPECT_TRUE(QTest::qWaitFor([combo] { return combo->view()->isVisible(); }, 2000));
    // The open list would keep the focus from the combo in the next step.
    combo->hidePopup();

    lists()->sBitBtn81->click();
    EXPECT_EQ(QToolTip::text(), u"Сперва введите название будущего шаблона"_s);
    EXPECT_TRUE(QTest::qWaitFor([combo] { return combo->hasFocus(); }, 2000));
    EXPECT_EQ(QDir(profileFile({})).entryList(QDir::Files), QStringList{u"Утро.csv"_s});
    // An empty name deletes nothing and asks nothing.
    lists()->sBitBtn82->click();
    // Loading and saving with an empty name have not opened a dialog either; they answer with a
    // tooltip.
    EXPECT_TRUE(DialogService::requests().isEmpty());
}

TEST_F(BurnerListsTest, DeletingATemplateRemovesFileAndItem)
{
    writeBytes(profileFile(u"Утро.csv"_s), crlfFile({"Бег;30;250;;12"}));
    writeBytes(profileFile(u"Вечер.csv"_s), crlfFile({"Йога;60;180;;"}));
    h.form1()->loadTemplate();
    // Sorted by name and not by the order in which the files were written.
    EXPECT_EQ(items(), (QStringList{u"Вечер"_s, u"Утро"_s}));
    // Deleting finds the template in any case, as loading and saving do.
    lists()->sComboBox32->setCurrentText(u"УТРО"_s);
    DialogService::queue(DialogService::Answer::cancel());
    lists()->sBitBtn82->click();
    EXPECT_TRUE(QFileInfo::exists(profileFile(u"Утро.csv"_s)));
    DialogService::queue(DialogService::Answer::ok());
    lists()->sBitBtn82->click();
    EXPECT_EQ(lastDialogTexts(),
              (QStringList{u"Удалить выбранный шаблон?"_s, u"Удалить выбранный шаблон?"_s}));
    EXPECT_FALSE(QFileInfo::exists(profileFile(u"Утро.csv"_s)));
    EXPECT_TRUE(QFileInfo::exists(profileFile(u"Вечер.csv"_s)));
    EXPECT_EQ(items(), QStringList{u"Вечер"_s});
    // The name of the deleted template must not stay in the edit field, where the next click would
    // use it again.
    EXPECT_EQ(lists()->sComboBox32->currentText(), QString());
}

TEST_F(BurnerListsTest, CopiedMarkedRowsArePastedReversedAtTheCurrentRow)
{
    QList<QStringList> rows;
    for (int i = 1; i <= 6; ++i)
        rows << activity(u"R"_s + QString::number(i), QString::number(i * 10),
                         QString::number(i * 100), {}, QString::number(i));
    // Energy and id both follow the row number, so a row can be recognised after it has moved.
    grid().setDataRows(rows);
    setMarks({1, 3, 4});
    lists()->N66Click();
    // Marked rows are copied in grid order, one per line, with the same five fields as a template
    // file.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"R1;10;100;;1\nR3;30;300;;3\nR4;40;400;;4"_s);
    // Copying clears the marks: six empty cells are left.
    EXPECT_EQ(column(grid(), Selected), QStringList(6));

    grid().setCurrent(0, 5);
    lists()->D6Click();
    // Each line goes in at row 5 and pushes the earlier ones down. R1 goes in first, then R3 and
    // R4 above it, so rows 5 to 7 read R4, R3, R1 and the old R5 moves to row 8.
    EXPECT_EQ(column(grid(), Name), (QStringList{u"R1"_s, u"R2"_s, u"R3"_s, u"R4"_s, u"R4"_s,
                                                 u"R3"_s, u"R1"_s, u"R5"_s, u"R6"_s}));
    EXPECT_EQ(grid().cell(ActivityId, 7), u"1"_s);
    // Six rows and three pasted ones, already written to the day file.
    EXPECT_EQ(section(u"2%%"_s).size(), 9);

    // No marks: the current row alone; copy all clears every mark.
    grid().setCurrent(0, 2);
    lists()->N66Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"R2;20;200;;2"_s);
    setMarks({2});
    lists()->N18Click();
    // All nine rows are copied although just row 2 is marked.
    EXPECT_EQ(QGuiApplication::clipboard()->text().split(u'\n').size(), 9);
    EXPECT_EQ(grid().cell(Selected, 2), QString());

    // A pasted line without minutes gets "0"; Windows line ends are taken as well.
    grid().setDataRows({});
    QGuiApplication::clipboard()->setText(u"Бег;;250;;\r\nХодьба;20;70;;\r\n"_s);
    lists()->D6Click();
    // The blank row of the empty grid is gone, the line end after the last row adds no row of its
    // own, and the order is reversed again.
    EXPECT_EQ(column(grid(), Name), (QStringList{u"Ходьба"_s, u"Бег"_s}));
    EXPECT_EQ(grid().cell(Minutes, 2), u"0"_s);
    // 70 + 250 = 320; a row with "0" minutes still counts its energy.
    EXPECT_EQ(h.form1()->state().burnedKcal, 320);
}

TEST_F(BurnerListsTest, DeletesAskFirstAndSaveTheDay)
{
    QList<QStringList> rows;
    for (int i = 1; i <= 5; ++i)
        rows << activity(u"R"_s + QString::number(i), u"10"_s, u"100"_s);
    grid().setDataRows(rows);
    setMarks({2, 4});
    DialogService::queue(DialogService::Answer::ok());
    // With marks set, one question covers all marked rows and the current row plays no part.
    lists()->E3Click();
    EXPECT_EQ(column(grid(), Name), (QStringList{u"R1"_s, u"R3"_s, u"R5"_s}));

    // The marks went with their rows, so the next delete takes the current row, now R3, and names
    // it in the question.
    grid().setCurrent(0, 2);
    DialogService::queue(DialogService::Answer::cancel());
    lists()->E3Click();
    DialogService::queue(DialogService::Answer::ok());
    lists()->E3Click();
    EXPECT_EQ(column(grid(), Name), (QStringList{u"R1"_s, u"R5"_s}));
    EXPECT_EQ(section(u"2%%"_s), (QStringList{u"R1;10;100;;"_s, u"R5;10;100;;"_s}));

    DialogService::queue(DialogService::Answer::cancel());
    lists()->N68Click();
    EXPECT_EQ(column(grid(), Name).size(), 2);
    DialogService::queue(DialogService::Answer::ok());
    lists()->N68Click();
    // The cancelled questions are in the list too, so each of the last two texts appears twice.
    EXPECT_EQ(lastDialogTexts(),
              (QStringList{u"Удалить выделенные строки?"_s, u"Удалить - R3?"_s, u"Удалить - R3?"_s,
                           u"Вы уверены что хотите удалить всё?"_s,
                           u"Вы уверены что хотите удалить всё?"_s}));
    // An emptied grid keeps one blank row.
    EXPECT_EQ(column(grid(), Name), QStringList{QString()});
    // The blank row may still be written as a line of separators, so the check looks at the name
    // and not at the number of lines.
    for (const QString &line : section(u"2%%"_s))
        EXPECT_TRUE(getparam(line, 0).isEmpty()) << line.toStdString();
    EXPECT_EQ(section(u"3%%"_s).value(0), u"0"_s);
}

TEST_F(BurnerListsTest, TheMenuFollowsTheRowUnderTheRightButton)
{
    h.form1()->show();
    h.form1()->sPageControl1->setCurrentWidget(page());
    QApplication::setActiveWindow(h.form1());
    ASSERT_TRUE(QTest::qWaitForWindowActive(h.form1()));
    // The second row is blank, which is what turns the row commands off below.
    grid().setDataRows({activity(u"Бег"_s, u"30"_s, u"250"_s), activity({}, {}, {})});
    StringGridView *view = page()->StringGrid3View;
    // Model rows count from 0 without the header: model row 1 is grid row 2.
    const QPoint second = view->visualRect(grid().index(1, Kcal)).center();
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, second);
    // The menu event is sent separately from the press, at the same point in the blank row.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, second,
                                view->viewport()->mapToGlobal(second));
    QApplication::sendEvent(view->viewport(), &menuEvent);
    // The menu may open after the event handler has returned, so the wait lets the event loop run.
    EXPECT_TRUE(QTest::qWaitFor([this] { return lists()->PopupMenu12->isVisible(); }, 2000));
    lists()->PopupMenu12->hide();
    QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, second);
    EXPECT_EQ(grid().currentRow(), 2);
    EXPECT_FALSE(lists()->N66->isEnabled());
    EXPECT_FALSE(lists()->E3->isEnabled());
    // Copy all, paste and delete all do not depend on the current row, so they stay enabled on a
    // blank one.
    for (QAction *always : {lists()->N18, lists()->D6, lists()->N68})
        EXPECT_TRUE(always->isEnabled());

    // On a named row its shortcuts work while the grid has the focus.
    const QPoint first = view->visualRect(grid().index(0, Kcal)).center();
    // Clicks in the minutes, comment and delete columns open a popup or a question; the energy
    // column takes the focus without one.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first);
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->hasFocus(); }, 2000));
    EXPECT_TRUE(lists()->N66->isEnabled());
    // Clears what was there, so the text checked next must come from the shortcut.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"Бег;30;250;;"_s);
    DialogService::queue(DialogService::Answer::ok());
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(lastDialogTexts(), QStringList{u"Удалить - Бег?"_s});
    EXPECT_EQ(column(grid(), Name), QStringList{QString()});
}

} // namespace
