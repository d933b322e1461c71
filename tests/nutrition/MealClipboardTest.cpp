/*
 * Exercises the commands that move whole meal rows: copy, cut, paste, delete, undo, saved
 * templates and filling a day from another one. Tests put rows in the grid with eat(), trigger a
 * command, then compare the system clipboard, the day file and the water total with exact text.
 * The same food is written in three field orders, one each for the clipboard, the day file and a
 * template, and the constants below pin them down. The clipboard, the clock and the dialog queue
 * are shared by the process, so the fixture resets the first two, and answers must be queued
 * before the command that asks.
 */
#include "nutrition/MealClipboard.h"

#include "app/TForm15.h"
#include "app/TForm19.h"
#include "app/core/AppState.h"
#include "app/core/Clock.h"
#include "app/core/Fields.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DecimalSpinEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealTemplates.h"
#include "nutrition/MealsPage.h"
#include "nutrition/StatisticsPage.h"
#include "nutrition/TForm5.h"
#include "nutrition/core/MealTotals.h"
#include "shell/ProfilePage.h"
#include "shell/TForm1.h"
#include "tests/support/FileBytes.h"
#include "tests/support/GridCells.h"
#include "tests/support/Harness.h"
#include "tests/support/MealRow.h"
#include "tests/support/Printers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;

const QDate day(2024, 3, 1);

// Every column set, so a column a command drops shows.
QStringList buckwheat()
{
    return {u"08:00"_s, u"Гречка"_s, u"150"_s, u"18,9"_s, u"4,95"_s,   u"93,15"_s, u"470"_s,
            u""_s,      u"7,76"_s,   u""_s,    u"1"_s,    u"вкусно"_s, u""_s,      u"1"_s,
            u"a"_s,     u"b"_s,      u"c"_s,   u"101"_s,  u"1"_s,      u"2,5"_s};
}

// Clipboard order: 18 of the 20 grid columns. Left out are the meal number, which stands before
// the comment, and the empty cell after the comment.
const QString buckwheatCopy =
    u"08:00;Гречка;150;18,9;4,95;93,15;470;;7,76;;вкусно;1;a;b;c;101;1;2,5"_s;
// Day file order: the same 18 fields as the clipboard line, with the time moved from first to
// tenth place.
const QString buckwheatDay =
    u"Гречка;150;18,9;4,95;93,15;470;;7,76;;08:00;вкусно;1;a;b;c;101;1;2,5"_s;
// Template order: also 18 fields, but the meal number is kept and the last column, 2,5, is
// missing. A row that went through a template therefore comes back with an empty last field.
const QString buckwheatTemplate =
    u"08:00;Гречка;150;18,9;4,95;93,15;470;;7,76;;1;вкусно;1;a;b;c;101;1"_s;

// Shows the real main window with the meals tab in front, because some tests send mouse and key
// events to the grid.
class MealClipboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clipboard outlives a test, so it is emptied before and after; otherwise a paste
        // could pick up rows of the previous test.
        QGuiApplication::clipboard()->clear();
        h.openProfile(u"Анна"_s, day);
        form1()->loadTemplate();
        form1()->sPageControl1->setCurrentWidget(meals());
        // Clicks need a laid-out, visible grid, and key events need the focus, which a widget gets
        // only in an active window.
        form1()->show();
        QApplication::setActiveWindow(form1());
    }
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        // The clock is global and the template test sets it to other times, so a fixed value is
        // put back after each test.
        Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
    }

    TForm1 *form1() const { return h.form1(); }
    MealsPage *meals() const { return form1()->meals; }
    MealClipboard *clip() const { return meals()->clipboard; }
    MealTemplates *templates() const { return meals()->templates; }
    StringGrid &sg() const { return *meals()->sg; }
    StringGridView *view() const { return meals()->sgView; }
    QString clipboardText() const { return QGuiApplication::clipboard()->text(); }
    void setClipboard(const QString &text) const { QGuiApplication::clipboard()->setText(text); }

    QStringList dayLines(const QDate &date = day) const
    {
        return TextFile::loadReadOnly(h.dayFile(date)).value_or(QStringList());
    }
    /** The meal lines of the day file: after the header, up to "1%%". */
    QStringList mealLines(const QDate &date = day) const
    {
        const QStringList lines = dayLines(date);
        const qsizetype end = lines.indexOf(u"1%%"_s);
        // With a header, two meals and then the marker, end is 3 and mid(1, 2) gives the two
        // meals. A missing marker gives -1 and so an empty list.
        return end > 0 ? lines.mid(1, end - 1) : QStringList();
    }
    QStringList section(const QString &from, const QString &to) const
    {
        const QStringList lines = dayLines();
        const qsizetype start = lines.indexOf(from);
        const qsizetype end = lines.indexOf(to);
        return start >= 0 && end > start ? lines.mid(start + 1, end - start - 1) : QStringList();
    }
    // Besides recounting, this calls C1Click(), so the file comparisons that follow start from a
    // day that is already on disk.
    void eat(const QList<QStringList> &rows) const
    {
        sg().setDataRows(rows);
        meals()->peresch1();
        form1()->C1Click();
    }
    // Returns -1 without a test failure, since many tests use it to check that a row is gone. With
    // a repeated name the topmost row is returned.
    int rowNamed(const QString &name) const
    {
        for (int r = 1; r < sg().RowCount(); ++r) {
            if (sg().cell(MealColumn::Name, r) == name)
                return r;
        }
        return -1;
    }
    void makeCurrent(const QString &name) const
    {
        const int r = rowNamed(name);
        // A fatal assertion leaves this helper only; the calling test runs on with the previous
        // current cell.
        ASSERT_GT(r, 0) << name.toStdString();
        sg().setCurrent(MealColumn::Name, r);
    }
    void click(int col, int row) const
    {
        // Grid rows count the header, model rows do not, so grid row 1 is model row 0. Scrolling
        // comes first because visualRect() is relative to the viewport and the click must hit a
        // visible cell.
        view()->scrollTo(sg().index(row - 1, col));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {},
                          view()->visualRect(sg().index(row - 1, col)).center());
    }
    QString templateFile(const QString &name) const
    {
        return form1()->state().templateDir + u"template/"_s + name + u".csv"_s;
    }
    QStringList comboItems() const
    {
        QStringList items;
        for (int i = 0; i < meals()->sComboBox8->count(); ++i)
            items.append(meals()->sComboBox8->itemText(i));
        return items;
    }

    Harness h;
};

// Marked rows win over the current one: the tea row is current, yet the marked row is copied.
// Copying removes the mark on screen but neither rewrites the day file nor adds to Memo3, so it
// leaves no step to undo.
TEST_F(MealClipboardTest, CopyTakesTheMarkedRowsAndPastesIntoAnotherDayWhole)
{
    QStringList marked = buckwheat();
    marked[MealColumn::Selected] = u"1"_s;
    eat({marked, plainFood(u"09:30"_s, u"Чай"_s, u"200"_s)});
    const QByteArray saved = readBytes(h.dayFile(day));
    const qsizetype snapshots = meals()->Memo3.size();
    makeCurrent(u"Чай"_s);

    clip()->R1Click();
    EXPECT_EQ(clipboardText(), buckwheatCopy);
    EXPECT_FALSE(column(sg(), MealColumn::Selected).contains(u"1"_s));
    EXPECT_EQ(readBytes(h.dayFile(day)), saved);
    EXPECT_EQ(meals()->Memo3.size(), snapshots);

    meals()->sBitBtn45->click();
    ASSERT_EQ(meals()->sDateEdit1->date(), day.addDays(1));
    clip()->D3Click();
    // The line must arrive with each field it had, including the time of its old day, since this
    // paste keeps the copied time.
    EXPECT_EQ(mealLines(day.addDays(1)), QStringList{buckwheatDay});
}

// 08:00 and 08:05 belong to one meal, 13:00 to another, so copying the meal of the current row
// gives two lines and copying all gives three. Counting split parts also shows that no line break
// follows the last row, as that would add an empty part.
TEST_F(MealClipboardTest, CopyMealAndCopyAllTakeRowsWithATime)
{
    eat({plainFood(u"08:00"_s, u"Каша"_s, u"250"_s), plainFood(u"08:05"_s, u"Сыр"_s, u"30"_s),
         plainFood(u"13:00"_s, u"Суп"_s, u"300"_s)});
    makeCurrent(u"Сыр"_s);
    clip()->N60Click();
    EXPECT_EQ(clipboardText().split(u'\n').size(), 2);
    EXPECT_FALSE(clipboardText().contains(u"Суп"_s));
    EXPECT_TRUE(clipboardText().contains(u"08:05;Сыр;30"_s));
    clip()->R4Click();
    EXPECT_EQ(clipboardText().split(u'\n').size(), 3);

    // A subtotal row is no meal: the clipboard keeps what it had.
    setClipboard(u"keep"_s);
    // The subtotal follows the last row of its meal; its empty time cell is what sets it apart
    // from food.
    sg().setCurrent(MealColumn::Name, rowNamed(u"Суп"_s) + 1);
    ASSERT_TRUE(sg().cell(MealColumn::Time, sg().currentRow()).isEmpty());
    clip()->N60Click();
    clip()->R1Click();
    EXPECT_EQ(clipboardText(), u"keep"_s);
}

TEST_F(MealClipboardTest, PasteIntoAMealTakesItsTimeAndSubtotalsTakeNothing)
{
    eat({plainFood(u"13:00"_s, u"Суп"_s, u"300"_s)});
    // Two incomplete lines on purpose: the first has no grams and ends before Xe, the second has
    // no time and must be skipped.
    setClipboard(u"07:00;Кефир;;3;2,5;4;53\n;Сыр;30;7;9;0;110"_s);
    const int subtotal = rowNamed(u"Суп"_s) + 1;
    ASSERT_TRUE(sg().cell(MealColumn::Time, subtotal).isEmpty());
    sg().setCurrent(MealColumn::Name, subtotal);
    const QByteArray before = readBytes(h.dayFile(day));
    clip()->N61Click();
    EXPECT_EQ(readBytes(h.dayFile(day)), before);
    EXPECT_EQ(rowNamed(u"Кефир"_s), -1);

    makeCurrent(u"Суп"_s);
    clip()->N61Click();
    const int kefir = rowNamed(u"Кефир"_s);
    ASSERT_GT(kefir, 0);
    EXPECT_EQ(rowNamed(u"Сыр"_s), -1);
    // The pasted row takes the time of the meal it joins, not its own 07:00, and with it that
    // meal's number. Grams and Xe that were not given become 0; Xe is not worked out from the 4 g
    // of carbs.
    EXPECT_EQ(sg().cell(MealColumn::Time, kefir), u"13:00"_s);
    EXPECT_EQ(sg().cell(MealColumn::Grams, kefir), u"0"_s);
    EXPECT_EQ(sg().cell(MealColumn::Xe, kefir), u"0"_s);
    EXPECT_EQ(sg().cell(MealColumn::MealNo, kefir),
              sg().cell(MealColumn::MealNo, rowNamed(u"Суп"_s)));
    EXPECT_EQ(mealLines().filter(u"Кефир"_s).size(), 1);

    // This variant takes the time from the entry picker instead of the current row. The earlier
    // 13:00 copy stays, so the filter includes the time to match just the new line.
    meals()->entry->sTimePicker1->setTime(QTime(12, 30));
    clip()->N62Click();
    EXPECT_EQ(mealLines().filter(u"Кефир;0;3;2,5;4;53;;0;;12:30;"_s).size(), 1);
}

// Water is kept in several places: the grid row, the total, the log and the gauge. Pasting must
// raise them together and cutting must take the same amount off again, 250 back to 0, or they
// would drift apart with each round trip.
TEST_F(MealClipboardTest, PastedWaterIsDrunkAndCuttingItTakesItBack)
{
    setClipboard(u"10:15;Вода;250;0;0;0;0;;0;;;;;;;;;"_s);
    clip()->D3Click();
    EXPECT_EQ(form1()->state().waterMl, 250);
    EXPECT_EQ(section(u"3%%"_s, u"4%%"_s).value(1), u"250"_s);
    EXPECT_EQ(section(u"5%%"_s, u"6%%"_s), QStringList{u"10:15;250;"_s});
    EXPECT_EQ(meals()->waterGauge->value(), 250);

    makeCurrent(u"Вода"_s);
    clip()->D5Click();
    EXPECT_EQ(rowNamed(u"Вода"_s), -1);
    EXPECT_EQ(form1()->state().waterMl, 0);
    EXPECT_TRUE(section(u"5%%"_s, u"6%%"_s).isEmpty());

    // The cut line carries every field; pasting it back counts the water once more.
    EXPECT_EQ(clipboardText(), u"10:15;Вода;250;0;0;0;0;;0;;;;;;;;;"_s);
    clip()->D3Click();
    EXPECT_EQ(form1()->state().waterMl, 250);

    // A row the recount drops is no water drunk.
    setClipboard(u"10:30;Вода;abc;0;0;0;0"_s);
    clip()->D3Click();
    EXPECT_EQ(form1()->state().waterMl, 250);
    EXPECT_EQ(h.forms().form5->watersg->RowCount(), 2);
}

// With nothing marked, cutting takes the current row. Pasting it back must give the identical day
// line, the last column included.
TEST_F(MealClipboardTest, CutAndPasteKeepEveryField)
{
    eat({buckwheat()});
    makeCurrent(u"Гречка"_s);
    clip()->D5Click();
    EXPECT_EQ(clipboardText(), buckwheatCopy);
    EXPECT_TRUE(mealLines().isEmpty());
    clip()->D3Click();
    EXPECT_EQ(mealLines(), QStringList{buckwheatDay});
}

// Deleting asks first. With nothing marked the question names the current row; with marks it
// speaks of the marked rows, and those are deleted while the current row stays. DialogService
// keeps its requests in order, so the indexes 0, 1 and 2 follow the three questions.
TEST_F(MealClipboardTest, DeleteAsksAndTakesWaterFromTheLog)
{
    eat({buckwheat(), plainFood(u"09:30"_s, u"Чай"_s, u"200"_s),
         plainFood(u"10:15"_s, u"Вода"_s, u"200"_s)});
    // Filling the grid by hand does not log any water, so the entry is added here; deleting the
    // row then has 200 ml to take back.
    h.forms().form5->logVolume(u"10:15"_s, 200);
    form1()->C1Click();

    makeCurrent(u"Гречка"_s);
    DialogService::queue(DialogService::Answer::cancel());
    clip()->E1Click();
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text, u"Удалить - Гречка?"_s);
    EXPECT_GT(rowNamed(u"Гречка"_s), 0);

    sg().setCell(MealColumn::Selected, rowNamed(u"Чай"_s), u"1"_s);
    sg().setCell(MealColumn::Selected, rowNamed(u"Вода"_s), u"1"_s);
    DialogService::queue(DialogService::Answer::ok());
    clip()->E1Click();
    EXPECT_EQ(DialogService::requests().at(1).text, u"Удалить выделенные строки?"_s);
    EXPECT_EQ(rowNamed(u"Чай"_s), -1);
    EXPECT_EQ(rowNamed(u"Вода"_s), -1);
    EXPECT_EQ(mealLines(), QStringList{buckwheatDay});
    EXPECT_EQ(form1()->state().waterMl, 0);
    EXPECT_TRUE(section(u"5%%"_s, u"6%%"_s).isEmpty());

    DialogService::queue(DialogService::Answer::ok());
    meals()->N16->trigger();
    EXPECT_EQ(DialogService::requests().at(2).text,
              u"Вы уверены что хотите удалить всё из приемов пищи?"_s);
    EXPECT_TRUE(mealLines().isEmpty());
    // An emptied grid still has two rows: the header and one blank row.
    EXPECT_EQ(sg().RowCount(), 2);
}

// Loading a day starts the undo history afresh, so undo right after it must do nothing. Once the
// grams have been changed to 200, a single undo has to restore the row with all of its fields, not
// the grams alone.
TEST_F(MealClipboardTest, UndoBringsBackTheLoadedDayWhole)
{
    eat({buckwheat()});
    form1()->loaddata(h.dayFile(day));
    ASSERT_EQ(mealLines(), QStringList{buckwheatDay});

    // Right after the load there is nothing to go back to, and nothing is written.
    QFile::remove(h.dayFile(day));
    clip()->N63Click();
    EXPECT_FALSE(QFile::exists(h.dayFile(day)));
    EXPECT_GT(rowNamed(u"Гречка"_s), 0);

    const int r = rowNamed(u"Гречка"_s);
    click(MealColumn::Grams, r);
    TForm15 *number = h.forms().form15;
    ASSERT_TRUE(number->isVisible());
    number->sSpinEdit1->edit()->setText(u"200"_s);
    number->sBitBtn2->click();
    ASSERT_EQ(sg().cell(MealColumn::Grams, rowNamed(u"Гречка"_s)), u"200"_s);
    form1()->C1Click();

    clip()->N63Click();
    EXPECT_EQ(mealLines(), QStringList{buckwheatDay});
}

// Adds saving under a name to the clipboard fixture, as templates are made from the same grid
// rows.
class MealTemplatesTest : public MealClipboardTest
{
protected:
    /** told: the save ends with its message, which is answered here. */
    void saveAs(const QString &name, bool told = true) const
    {
        // Queued before the click, because the message appears while the click is being handled.
        // Pass false when the save is expected to stop early, so that no spare answer is left for
        // the next question.
        if (told)
            DialogService::queue(DialogService::Answer::ok());
        meals()->sComboBox8->setEditText(name);
        meals()->sBitBtn72->click();
    }
};

// A template holds the food rows without the subtotals. Names are compared ignoring case, and
// replacing a template keeps the file name it already had.
TEST_F(MealTemplatesTest, SaveWritesTheRowsWithATimeAndAsksBeforeReplacing)
{
    eat({buckwheat(), plainFood(u"09:30"_s, u"Чай"_s, u"200"_s)});
    // The header and two foods make 3 rows, so anything above that is a subtotal row the template
    // must leave out.
    ASSERT_GT(sg().RowCount(), 3) << "the subtotal rows are there";
    saveAs(u"Завтрак"_s);
    const QByteArray bytes = readBytes(templateFile(u"Завтрак"_s));
    // The recount numbers the meals; the template keeps the numbers it gave.
    const QString teaMeal = sg().cell(MealColumn::MealNo, rowNamed(u"Чай"_s));
    QString buckwheatLine = buckwheatTemplate;
    buckwheatLine.replace(u";;1;вкусно"_s,
                          u";;"_s + sg().cell(MealColumn::MealNo, rowNamed(u"Гречка"_s)) +
                              u";вкусно"_s);
    // The later meal comes first, 09:30 before 08:00, as the recount has sorted the grid. The file
    // starts with the UTF-8 byte order mark and ends each row with CRLF.
    EXPECT_EQ(bytes, "\xEF\xBB\xBF" + (u"09:30;Чай;200;0;0;0;0;;0;;"_s + teaMeal +
                                       u";;;;;;;\r\n"_s + buckwheatLine + u"\r\n"_s)
                                          .toUtf8());
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text, u"Список продуктов сохранен в шаблоны."_s);
    EXPECT_EQ(comboItems(), QStringList{u"Завтрак"_s});

    // The same name in another case is the same template.
    eat({plainFood(u"07:00"_s, u"Кефир"_s, u"200"_s)});
    DialogService::queue(DialogService::Answer::cancel());
    saveAs(u"завтрак"_s, false);
    EXPECT_EQ(DialogService::requests().at(1).text,
              u"Шаблон с таким именем уже существует, заменить?\""_s);
    EXPECT_EQ(readBytes(templateFile(u"Завтрак"_s)), bytes);
    // The replacing save asks twice: this answer is for the question, and the one saveAs() adds is
    // for the closing message.
    DialogService::queue(DialogService::Answer::ok());
    saveAs(u"завтрак"_s);
    EXPECT_TRUE(readBytes(templateFile(u"Завтрак"_s)).contains("Кефир"));
    // Checks that no second file appears beside the first. This needs a file system that tells
    // letter case apart.
    EXPECT_FALSE(QFile::exists(templateFile(u"завтрак"_s)));
    EXPECT_EQ(comboItems(), QStringList{u"Завтрак"_s});

    // A pasted name skips the key filter, so it is made a file name here.
    saveAs(u"a/b"_s);
    EXPECT_TRUE(QFile::exists(templateFile(u"ab"_s)));
    EXPECT_TRUE(QDir(form1()->state().templateDir).exists(u"template/ab.csv"_s));

    // The setting takes effect when the templates are loaded again: templateDir then points to the
    // common data folder instead of the former one.
    form1()->state().settings.sCheckBox23 = true;
    form1()->loadTemplate();
    EXPECT_EQ(form1()->state().templateDir, h.dataRoot() + u"data/"_s);
    saveAs(u"Завтрак"_s);
    EXPECT_TRUE(QFile::exists(h.dataRoot() + u"data/template/Завтрак.csv"_s));
}

// The name " / " has nothing left once the slash and the blanks are removed, so it counts as
// empty. Both buttons then show a tooltip instead of a dialog, the load button also opens the
// list, and no file is added to the folder.
TEST_F(MealTemplatesTest, EmptyNamesGiveHints)
{
    writeBytes(templateFile(u"Обед"_s), "x");
    form1()->loadTemplate();
    const qsizetype asked = DialogService::requests().size();
    saveAs(u" / "_s, false);
    EXPECT_EQ(QToolTip::text(), u"Сперва введите название будущего шаблона"_s);
    meals()->sComboBox8->setEditText(QString());
    meals()->sBitBtn71->click();
    EXPECT_EQ(QToolTip::text(), u"Сперва выберите шаблон для загрузки"_s);
    EXPECT_TRUE(meals()->sComboBox8->view()->isVisible());
    meals()->sComboBox8->hidePopup();
    EXPECT_EQ(DialogService::requests().size(), asked);
    EXPECT_EQ(QDir(form1()->state().templateDir + u"template"_s).entryList(QDir::Files),
              QStringList{u"Обед.csv"_s});
}

// The rows get either their saved time or, with sCheckBox13 set, the picker's. A picker at 00:00
// counts as not set and the clock's time is used, so in the third case 07:45 wins.
TEST_F(MealTemplatesTest, LoadAddsTheRowsAtTheTemplateOrTheChosenTime)
{
    eat({buckwheat()});
    saveAs(u"Завтрак"_s);
    eat({});
    const struct Case {
        const char *what;
        bool chosenTime;
        QTime picker;
        QTime clock;
        QString time;
    } cases[] = {
        {"the saved time", false, QTime(12, 30), QTime(7, 45), u"08:00"_s},
        {"the picker's time", true, QTime(12, 30), QTime(7, 45), u"12:30"_s},
        {"no picker time: now", true, QTime(0, 0), QTime(7, 45), u"07:45"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the day before each case; otherwise the rows of the previous case would still be
        // in the file.
        eat({});
        form1()->state().settings.sCheckBox13 = c.chosenTime;
        meals()->entry->sTimePicker1->setTime(c.picker);
        Clock::setFixed(QDateTime(day, c.clock));
        meals()->sComboBox8->setEditText(u"завтрак"_s);
        DialogService::queue(DialogService::Answer::ok());
        meals()->sBitBtn71->click();
        EXPECT_EQ(DialogService::requests().last().text,
                  u"Добавить продукты из шаблона в текущий день?"_s);
        EXPECT_EQ(mealLines(), QStringList{u"Гречка;150;18,9;4,95;93,15;470;;7,76;;"_s + c.time +
                                           u";вкусно;1;a;b;c;101;1;"_s});
    }

    // Cancel, or a template whose file went, adds nothing.
    DialogService::queue(DialogService::Answer::cancel());
    meals()->sBitBtn71->click();
    EXPECT_EQ(mealLines().size(), 1);
    meals()->sComboBox8->setEditText(u"Ужин"_s);
    DialogService::queue(DialogService::Answer::ok());
    meals()->sBitBtn71->click();
    EXPECT_EQ(mealLines().size(), 1);
}

// Walks one pair of templates through rename, refused rename, change of letter case and delete, so
// each step relies on the files the one before it left.
TEST_F(MealTemplatesTest, DeleteAndRename)
{
    eat({buckwheat()});
    saveAs(u"Завтрак"_s);
    saveAs(u"Ужин"_s);
    const QByteArray bytes = readBytes(templateFile(u"Завтрак"_s));

    // The popup renames the name it opened with, whatever the combo shows meanwhile.
    meals()->sComboBox8->setEditText(u"Завтрак"_s);
    templates()->sBitBtn89Click(QPoint(400, 300));
    TForm19 *text = h.forms().form19;
    ASSERT_TRUE(text->isVisible());
    EXPECT_EQ(text->sEdit1->text(), u"Завтрак"_s);
    // The point passed in is the popup's top right corner. QRect::right() is x + width - 1, so 1
    // is added to get the true edge at 400.
    EXPECT_EQ(text->frameGeometry().right() + 1, 400);
    EXPECT_EQ(text->frameGeometry().top(), 300);
    meals()->sComboBox8->setEditText(u"Ужин"_s);
    text->sEdit1->setText(u"Обед"_s);
    text->sBitBtn2->click();
    EXPECT_FALSE(text->isVisible());
    EXPECT_FALSE(QFile::exists(templateFile(u"Завтрак"_s)));
    EXPECT_EQ(readBytes(templateFile(u"Обед"_s)), bytes);
    EXPECT_EQ(comboItems(), (QStringList{u"Обед"_s, u"Ужин"_s}));
    EXPECT_EQ(meals()->sComboBox8->currentText(), u"Обед"_s);

    const qsizetype asked = DialogService::requests().size();
    templates()->sBitBtn89Click(QPoint(400, 300));
    // Differs from the other template's name by letter case alone, which still counts as taken.
    // Both files must stay as they are, or the rename would overwrite the other template.
    text->sEdit1->setText(u"ужин"_s);
    DialogService::queue(DialogService::Answer::ok());
    text->sBitBtn2->click();
    ASSERT_EQ(DialogService::requests().size(), asked + 1);
    EXPECT_EQ(DialogService::requests().last().text, u"Шаблон с таким именем уже есть."_s);
    EXPECT_EQ(readBytes(templateFile(u"Обед"_s)), bytes);
    EXPECT_TRUE(QFile::exists(templateFile(u"Ужин"_s)));
    EXPECT_EQ(comboItems(), (QStringList{u"Обед"_s, u"Ужин"_s}));
    text->sBitBtn1->click();

    // Only a change of letter case is the template's own name.
    templates()->sBitBtn89Click(QPoint(400, 300));
    text->sEdit1->setText(u"обед"_s);
    text->sBitBtn2->click();
    EXPECT_EQ(readBytes(templateFile(u"обед"_s)), bytes);
    EXPECT_FALSE(QFile::exists(templateFile(u"Обед"_s)));
    EXPECT_EQ(comboItems(), (QStringList{u"обед"_s, u"Ужин"_s}));

    meals()->sComboBox8->setEditText(u"УЖИН"_s);
    DialogService::queue(DialogService::Answer::ok());
    meals()->sBitBtn73->click();
    EXPECT_EQ(DialogService::requests().last().text, u"Удалить выбранный шаблон?"_s);
    EXPECT_FALSE(QFile::exists(templateFile(u"Ужин"_s)));
    EXPECT_EQ(comboItems(), QStringList{u"обед"_s});
    EXPECT_TRUE(meals()->sComboBox8->currentText().isEmpty());

    // The list at the next log-in: the files of the folder, sorted ignoring case.
    writeBytes(templateFile(u"альфа"_s), "x");
    // Cuts off the four characters of ".csv" to write the extension in capitals; the list must
    // find such files too.
    writeBytes(templateFile(u"Бета"_s).chopped(4) + u".CSV"_s, "x");
    form1()->loadTemplate();
    // Ignoring case matters here: by plain character codes the capital letter would put the second
    // name ahead of the first.
    EXPECT_EQ(comboItems(), (QStringList{u"альфа"_s, u"Бета"_s, u"обед"_s}));
}

// Filling replaces the day's meals with those of another file but takes just names, amounts and
// times; comments, reminders and product ids are left behind, as is the other day's own comment.
TEST_F(MealClipboardTest, FillFromADayTakesItsMealsOnly)
{
    const QDate other(2024, 2, 20);
    ASSERT_TRUE(
        TextFile::writeLines(h.dayFile(other),
                             {u"comment"_s, u"Суп;300;6;4;20;150;;0;;13:00;скидка 50%%;;;;;;;"_s,
                              u"Гречка;150;18,9;4,95;93,15;470;;7,76;;08:00;вкусно;1;;;;101;;"_s,
                              u"1%%"_s, u"80"_s})
            .isEmpty());
    eat({plainFood(u"07:00"_s, u"Кефир"_s, u"200"_s)});
    form1()->sPageControl1->setCurrentWidget(form1()->statistics);

    DialogService::queue(DialogService::Answer::cancel());
    clip()->fillFromDay(h.dayFile(other));
    EXPECT_EQ(DialogService::requests().at(0).text,
              u"Приемы пищи текущего дня будут полностью заменены. Вы уверены?"_s);
    EXPECT_GT(rowNamed(u"Кефир"_s), 0);

    DialogService::queue(DialogService::Answer::ok());
    clip()->fillFromDay(h.dayFile(other));
    EXPECT_EQ(mealLines(), (QStringList{u"Суп;300;6;4;20;150;;0;;13:00;;;;;;;;"_s,
                                        u"Гречка;150;18,9;4,95;93,15;470;;7,76;;08:00;;;;;;;;"_s}));
    EXPECT_EQ(form1()->sPageControl1->currentIndex(), 1);

    // A day without a file changes nothing after the question.
    DialogService::queue(DialogService::Answer::ok());
    clip()->fillFromDay(h.dayFile(QDate(2020, 1, 1)));
    EXPECT_EQ(mealLines().size(), 2);
}

// The steps cross a month end: one day on from 1 March, then two back, which is 29 February
// because 2024 is a leap year.
TEST_F(MealClipboardTest, DayButtonsStepTheShownDay)
{
    meals()->sBitBtn45->click();
    EXPECT_EQ(meals()->sDateEdit1->date(), QDate(2024, 3, 2));
    meals()->sBitBtn30->click();
    meals()->sBitBtn30->click();
    EXPECT_EQ(meals()->sDateEdit1->date(), QDate(2024, 2, 29));
}

// Covers small duties of the tab: resetting the search, closing the result list by a click on the
// panel, taking over the limit and closing popups on leaving.
TEST_F(MealClipboardTest, TabHousekeeping)
{
    meals()->search->Edit2->setText(u"гре"_s);
    meals()->sBitBtn1->click();
    EXPECT_TRUE(meals()->search->Edit2->text().isEmpty());
    EXPECT_TRUE(meals()->search->pc2->isVisible());
    QTest::mouseClick(meals()->sPanel36, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_FALSE(meals()->search->pc2->isVisible());

    // Showing the tab takes the limit edit's number, rounded half to even.
    const struct {
        const char16_t *limit;
        double norm;
    } cases[] = {{u"1500,5", 1500}, {u"1501,5", 1502}, {u"", 1800}, {u"abc", 1800}};
    for (const auto &c : cases) {
        form1()->sPageControl1->setCurrentWidget(form1()->statistics);
        form1()->state().kcalNorm = 1800;
        form1()->profile->sEdit3->setText(QString::fromUtf16(c.limit));
        // Set again after setText(), so whatever the edit's own change does to the norm cannot be
        // mistaken for the effect of showing the tab.
        form1()->state().kcalNorm = 1800;
        form1()->sPageControl1->setCurrentWidget(meals());
        EXPECT_EQ(form1()->state().kcalNorm, c.norm) << QString::fromUtf16(c.limit).toStdString();
    }

    // Leaving the tab closes its edit popups.
    eat({plainFood(u"08:00"_s, u"Каша"_s, u"250"_s)});
    click(MealColumn::Grams, rowNamed(u"Каша"_s));
    ASSERT_TRUE(h.forms().form15->isVisible());
    form1()->sPageControl1->setCurrentWidget(form1()->statistics);
    EXPECT_FALSE(h.forms().form15->isVisible());
}

// Sends real key events, so the grid must hold the focus. Clicking a name cell gives it that, and
// the click is repeated after the day button was used.
TEST_F(MealClipboardTest, KeysWorkOnTheGrid)
{
    eat({buckwheat(), plainFood(u"09:30"_s, u"Чай"_s, u"200"_s)});
    click(MealColumn::Name, rowNamed(u"Гречка"_s));
    ASSERT_TRUE(view()->hasFocus());
    QTest::keyClick(view(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardText(), buckwheatCopy);

    QTest::mouseClick(meals()->sBitBtn45, Qt::LeftButton);
    ASSERT_EQ(meals()->sDateEdit1->date(), day.addDays(1));
    // The new day has no food yet, so the click lands on the blank row; Ctrl+V then keeps the
    // copied time of 08:00.
    click(MealColumn::Name, 1);
    QTest::keyClick(view(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(mealLines(day.addDays(1)), QStringList{buckwheatDay});

    meals()->entry->sTimePicker1->setTime(QTime(12, 30));
    click(MealColumn::Name, rowNamed(u"Гречка"_s));
    QTest::keyClick(view(), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(mealLines(day.addDays(1)).filter(u";12:30;"_s).size(), 1);
    EXPECT_EQ(clipboardText(), buckwheatCopy) << "Ctrl+Insert pastes, it does not copy";

    // Undo takes back one paste at a time: the 12:30 row goes and the 08:00 row pasted before it
    // stays.
    QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(mealLines(day.addDays(1)), QStringList{buckwheatDay});
}

} // namespace
