/*
 * Clicks through the meal grid with a simulated mouse and checks the outcome in the grid, the
 * popups, the water log and the day file on disk. The base fixture opens a profile on a fixed day
 * and shows the main window; a test then fills the grid through eat(), whose recount adds subtotal
 * and day-total rows, and clicks cells by column and grid row. Tests look rows up by time or name,
 * because a recount or a sort can move them. Dialog answers have to be queued before the click
 * that asks for them. Two derived fixtures add water log data and access to the controls around
 * the grid.
 */
#include "nutrition/MealGridMouse.h"

#include "app/TForm15.h"
#include "app/TForm16.h"
#include "app/TForm19.h"
#include "app/core/AppState.h"
#include "app/core/Fields.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/widgets/ColorSelect.h"
#include "app/widgets/DecimalSpinEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/StringGridView.h"
#include "fitness/ReadingsPage.h"
#include "fitness/TrainingPage.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealsPage.h"
#include "nutrition/TForm32.h"
#include "nutrition/TForm5.h"
#include "nutrition/core/MealTotals.h"
#include "shell/TForm1.h"
#include "shell/TForm21.h"
#include "tests/support/FileBytes.h"
#include "tests/support/GridCells.h"
#include "tests/support/Harness.h"
#include "tests/support/MealRow.h"
#include "tests/support/Printers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;

const QDate day(2024, 3, 7);

class MealGridMouseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        h.openProfile(QStringLiteral("Анна"), day);
        form1()->sPageControl1->setCurrentWidget(meals());
        form1()->show();
        // A widget reports focus only while its window is active, and the focus checks of the
        // later tests rely on that.
        QApplication::setActiveWindow(form1());
    }

    TForm1 *form1() const { return h.form1(); }
    MealsPage *meals() const { return form1()->meals; }
    StringGrid &sg() const { return *meals()->sg; }
    StringGridView *view() const { return meals()->sgView; }
    StringGrid &waterLog() const { return *h.forms().form5->watersg; }
    QStringList dayLines() const
    {
        // When nothing can be loaded the list is empty, so a test that looks for a line fails on
        // its comparison and not on a missing value.
        return TextFile::loadReadOnly(h.dayFile(day)).value_or(QStringList());
    }

    // Replaces the grid's rows and recounts. Derived rows come in between and after the given
    // ones, so a row's place in the argument is not its grid row afterwards.
    void eat(const QList<QStringList> &rows) const
    {
        sg().setDataRows(rows);
        meals()->peresch1();
    }
    // Grid row 0 is the header, so the search starts at 1. The first match wins, and -1 means that
    // no row has both the time and the name.
    int rowAt(const QString &time, const QString &name) const
    {
        for (int r = 1; r < sg().RowCount(); ++r) {
            if (sg().cell(MealColumn::Time, r) == time && sg().cell(MealColumn::Name, r) == name)
                return r;
        }
        return -1;
    }
    // Finds the first row of that name whatever its time. Where several rows share a name, as the
    // water rows do, rowAt() tells them apart.
    int rowNamed(const QString &name) const
    {
        for (int r = 1; r < sg().RowCount(); ++r) {
            if (sg().cell(MealColumn::Name, r) == name)
                return r;
        }
        return -1;
    }
    // Grid rows count the header and model rows do not, so grid row 3 is model row 2. The point is
    // in viewport coordinates and changes when the view scrolls.
    QPoint cellCentre(int col, int row) const
    {
        return view()->visualRect(sg().index(row - 1, col)).center();
    }
    // Sends a real mouse click to the viewport, so the view's own event handling runs. A failed
    // assertion leaves this helper but not the calling test, which goes on with the failure
    // recorded.
    void click(int col, int row, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {}) const
    {
        // Stops the header row and the -1 of a failed lookup before they become a model row below
        // zero.
        ASSERT_GE(row, 1);
        // Scrolling has to come before the centre is taken, or the point would belong to the
        // cell's old place.
        view()->scrollTo(sg().index(row - 1, col));
        const QPoint at = cellCentre(col, row);
        ASSERT_TRUE(view()->viewport()->rect().contains(at)) << "column " << col;
        QTest::mouseClick(view()->viewport(), button, modifiers, at);
    }
    // Clicks the middle of a header section, away from the edges where a drag would resize it. The
    // scroll goes through the first data row, so the grid must not be empty.
    void clickHeader(int col) const
    {
        QHeaderView *header = view()->horizontalHeader();
        view()->scrollTo(sg().index(0, col));
        const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    // One entry per row below the header: "1" for a marked row. Tests count the "1" entries.
    QStringList marks() const { return column(sg(), MealColumn::Selected); }
    // Subtotal and day-total rows have an empty time, and that is what tells them from food rows
    // here.
    bool anyDerivedRow() const { return column(sg(), MealColumn::Time).contains(QString()); }

    Harness h;
};

// Two rows are marked and the time popup is opened from a third, unmarked one. The new time must
// go to the marked rows and leave the clicked row as it was.
TEST_F(MealGridMouseTest, CtrlClicksMarkRowsAndTheTimePopupMovesThem)
{
    eat({plainFood(QStringLiteral("08:00"), QStringLiteral("Каша"), QStringLiteral("250")),
         plainFood(QStringLiteral("08:05"), QStringLiteral("Чай"), QStringLiteral("200")),
         plainFood(QStringLiteral("08:10"), QStringLiteral("Сыр"), QStringLiteral("30"))});
    click(MealColumn::Name, rowNamed(QStringLiteral("Каша")), Qt::LeftButton, Qt::ControlModifier);
    click(MealColumn::Name, rowNamed(QStringLiteral("Чай")), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(sg().cell(MealColumn::Selected, rowNamed(QStringLiteral("Каша"))), u"1");
    EXPECT_EQ(sg().cell(MealColumn::Selected, rowNamed(QStringLiteral("Чай"))), u"1");

    const int cheese = rowNamed(QStringLiteral("Сыр"));
    click(MealColumn::Time, cheese);
    TForm16 *popup = h.forms().form16;
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->timeText(), u"08:10");
    EXPECT_FALSE(popup->sCheckBox1->isChecked());
    EXPECT_EQ(sg().currentRow(), cheese);
    EXPECT_EQ(sg().currentCol(), MealColumn::Time);
    EXPECT_EQ(marks().count(QStringLiteral("1")), 2) << "a click on the time keeps the marks";

    // Confirming 09:30 moves porridge and tea there, while cheese keeps 08:10 although the popup
    // showed its time. The marks are used up by the move.
    popup->sTimePicker1->setTime(QTime(9, 30));
    popup->sBitBtn2->click();
    EXPECT_GT(rowAt(QStringLiteral("09:30"), QStringLiteral("Каша")), 0);
    EXPECT_GT(rowAt(QStringLiteral("09:30"), QStringLiteral("Чай")), 0);
    EXPECT_GT(rowAt(QStringLiteral("08:10"), QStringLiteral("Сыр")), 0);
    EXPECT_EQ(marks().count(QStringLiteral("1")), 0);
    const QStringList lines = dayLines();
    // No save is called in the test, so these lines show that confirming the popup wrote the day
    // file.
    EXPECT_EQ(lines.filter(QStringLiteral(";09:30;")).size(), 2);
    // value(0) is an empty string when no line matches, which makes the count 0 and fails the
    // check.
    EXPECT_EQ(lines.filter(QStringLiteral("Сыр;30;")).value(0).count(QStringLiteral(";08:10;")), 1);
}

// Shift and Ctrl clicks both mark a row. A plain click on a name drops the marks of other rows too
// and makes the clicked cell current.
TEST_F(MealGridMouseTest, APlainClickOnANameClearsTheMarks)
{
    QList<QStringList> rows = {plainFood(QStringLiteral("08:00"), QStringLiteral("Каша"), u"250"_s),
                               plainFood(QStringLiteral("08:05"), QStringLiteral("Чай"), u"200"_s)};
    eat(rows);
    click(MealColumn::Name, rowNamed(QStringLiteral("Каша")), Qt::LeftButton, Qt::ShiftModifier);
    click(MealColumn::Name, rowNamed(QStringLiteral("Чай")), Qt::LeftButton, Qt::ControlModifier);
    // Without two marks at this point, the zero count after the plain click would prove nothing.
    ASSERT_EQ(marks().count(QStringLiteral("1")), 2);
    click(MealColumn::Name, rowNamed(QStringLiteral("Каша")));
    EXPECT_EQ(marks().count(QStringLiteral("1")), 0);
    EXPECT_FALSE(h.forms().form16->isVisible());
    EXPECT_EQ(sg().currentRow(), rowNamed(QStringLiteral("Каша")));
    EXPECT_EQ(sg().currentCol(), MealColumn::Name);
    // A Ctrl click on a marked row takes its mark away again.
    click(MealColumn::Name, rowNamed(QStringLiteral("Чай")), Qt::LeftButton, Qt::ControlModifier);
    click(MealColumn::Name, rowNamed(QStringLiteral("Чай")), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(marks().count(QStringLiteral("1")), 0);
}

// A left click on the grams cell opens the number popup; the right click here must move the
// current cell, keep the existing mark and show the menu alone.
TEST_F(MealGridMouseTest, RightClickMovesTheCurrentCellAndOpensOnlyTheMenu)
{
    eat({plainFood(QStringLiteral("08:00"), QStringLiteral("Каша"), QStringLiteral("250")),
         plainFood(QStringLiteral("08:05"), QStringLiteral("Чай"), QStringLiteral("200"))});
    click(MealColumn::Name, rowNamed(QStringLiteral("Каша")), Qt::LeftButton, Qt::ControlModifier);
    const int tea = rowNamed(QStringLiteral("Чай"));
    click(MealColumn::Grams, tea, Qt::RightButton);
    EXPECT_EQ(sg().currentRow(), tea);
    EXPECT_EQ(sg().currentCol(), MealColumn::Grams);
    // The view and the grid each hold a current cell, and both must name the same one. The model
    // row is one less than the grid row.
    EXPECT_EQ(view()->currentIndex(), sg().index(tea - 1, MealColumn::Grams));
    EXPECT_FALSE(h.forms().form15->isVisible());
    EXPECT_EQ(marks().count(QStringLiteral("1")), 1);
    EXPECT_TRUE(meals()->PopupMenu1->isVisible());
    // An open menu would still be there when the fixture is torn down, so the test closes it.
    meals()->PopupMenu1->close();
}

// Walks over one food row and the subtotal below it: grams opens the number popup, the comment
// opens the text popup, and the subtotal row opens neither and switches the menu items off.
TEST_F(MealGridMouseTest, CellsOpenTheirPopupsAndTheMenuFollowsTheRow)
{
    QStringList cheese =
        plainFood(QStringLiteral("08:10"), QStringLiteral("Сыр"), QStringLiteral("30"));
    cheese[MealColumn::Comment] = QStringLiteral("к чаю");
    eat({cheese});
    const int r = rowNamed(QStringLiteral("Сыр"));
    TForm15 *number = h.forms().form15;
    // Disabled beforehand, so that finding it enabled later shows that opening the popup did it.
    number->sBitBtn2->setEnabled(false);
    click(MealColumn::Grams, r);
    ASSERT_TRUE(number->isVisible());
    EXPECT_EQ(number->text(), u"30");
    EXPECT_TRUE(number->sBitBtn2->isEnabled());
    EXPECT_EQ(number->context().code, EditCode::Meal);
    EXPECT_EQ(number->context().itemName, u"Сыр");
    EXPECT_TRUE(meals()->N60->isEnabled());

    // The next click closes the number popup and opens the text popup left of the pointer.
    view()->scrollTo(sg().index(r - 1, MealColumn::Comment));
    // Taken after the scroll and before the click. click() scrolls to the same cell again, which
    // leaves it in place, so this is the point that the mouse will hit.
    const QPoint at = view()->viewport()->mapToGlobal(cellCentre(MealColumn::Comment, r));
    click(MealColumn::Comment, r);
    EXPECT_FALSE(number->isVisible());
    TForm19 *text = h.forms().form19;
    ASSERT_TRUE(text->isVisible());
    EXPECT_EQ(text->sEdit1->text(), u"к чаю");
    // Its right edge at the pointer, or at the screen's edge when the pointer lies beyond it.
    const QRect free = text->screen()->availableGeometry();
    // QRect::right() is left + width - 1, so a frame at x = 100 with width 200 gives 299 and the
    // added 1 makes it the true edge, 300.
    EXPECT_EQ(text->frameGeometry().right() + 1, qMin(at.x(), free.right() + 1));
    EXPECT_EQ(text->frameGeometry().top(), at.y());
    EXPECT_EQ(form1()->editContext.code, EditCode::Meal);

    // A subtotal row: the popups close, the menu items are off, nothing opens.
    const int subtotal = r + 1;
    // The recount puts the subtotal right below the meal's last food row; its empty time confirms
    // that the row is a derived one.
    ASSERT_TRUE(sg().cell(MealColumn::Time, subtotal).isEmpty());
    // Shown by hand, so that the click has something to hide.
    meals()->search->pc2->show();
    click(MealColumn::Grams, subtotal);
    EXPECT_FALSE(text->isVisible());
    EXPECT_FALSE(number->isVisible());
    EXPECT_FALSE(meals()->search->pc2->isVisible());
    for (QAction *item : {meals()->N60, meals()->N61, meals()->D5})
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
}

TEST_F(MealGridMouseTest, ReminderToggleIsSavedAtOnce)
{
    eat({plainFood(QStringLiteral("08:10"), QStringLiteral("Сыр"), QStringLiteral("30"))});
    click(MealColumn::Reminder, rowNamed(QStringLiteral("Сыр")));
    EXPECT_EQ(sg().cell(MealColumn::Reminder, rowNamed(QStringLiteral("Сыр"))), u"1");
    EXPECT_EQ(getparam(dayLines().value(1), 11), u"1");
    click(MealColumn::Reminder, rowNamed(QStringLiteral("Сыр")));
    EXPECT_EQ(getparam(dayLines().value(1), 11), QString());
}

// Water is kept twice, as a food row in the grid and as a row in the water log. These tests check
// that a deletion keeps the two and the day's water total in step.
class MealGridWaterTest : public MealGridMouseTest
{
protected:
    // Fills the log first and the grid second, and calls C1Click() last, when both are in place.
    // The caller must pass matching times and volumes, because nothing here compares the two
    // lists.
    void eatWater(const QList<QStringList> &log, const QList<QStringList> &rows)
    {
        waterLog().setDataRows(log);
        h.forms().form5->sButton1Click();
        eat(rows);
        form1()->C1Click();
    }
    QStringList section(const QString &from, const QString &to) const
    {
        const QStringList lines = dayLines();
        const qsizetype start = lines.indexOf(from);
        const qsizetype end = lines.indexOf(to);
        return start >= 0 && end > start ? lines.mid(start + 1, end - start - 1) : QStringList();
    }
};

// The log starts with 200 and 300 ml. Deleting the 10:15 row must leave 300 in the state, in the
// file's total and in the log section, where the 12:00 entry alone remains.
TEST_F(MealGridWaterTest, DeletingWaterTakesItsLogRowAlong)
{
    eatWater({{QStringLiteral("10:15"), QStringLiteral("200")},
              {QStringLiteral("12:00"), QStringLiteral("300")}},
             {plainFood(QStringLiteral("10:15"), QStringLiteral("Вода"), QStringLiteral("200")),
              plainFood(QStringLiteral("12:00"), QStringLiteral("Вода"), QStringLiteral("300"))});
    // The click runs the question to its end before it returns, so the answer must already be
    // waiting.
    DialogService::queue(DialogService::Answer::ok());
    click(MealColumn::MealNo, rowAt(QStringLiteral("10:15"), QStringLiteral("Вода")));

    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().first().kind, DialogService::Kind::OkCancel);
    EXPECT_EQ(DialogService::requests().first().text, u"Удалить \"Вода\"?");
    EXPECT_EQ(rowAt(QStringLiteral("10:15"), QStringLiteral("Вода")), -1);
    EXPECT_GT(rowAt(QStringLiteral("12:00"), QStringLiteral("Вода")), 0);
    EXPECT_EQ(form1()->state().waterMl, 300);
    EXPECT_EQ(section(QStringLiteral("3%%"), QStringLiteral("4%%")).value(1), u"300");
    EXPECT_EQ(section(QStringLiteral("5%%"), QStringLiteral("6%%")),
              QStringList{QStringLiteral("12:00;300;")});
}

// Declining must leave the grid row, the log, the total and the bytes of the day file as they
// were.
TEST_F(MealGridWaterTest, CancelChangesAndWritesNothing)
{
    eatWater({{QStringLiteral("10:15"), QStringLiteral("200")}},
             {plainFood(QStringLiteral("10:15"), QStringLiteral("Вода"), QStringLiteral("200"))});
    const QByteArray before = readBytes(h.dayFile(day));
    // A cancelled deletion must not add an entry here either, so the size is compared afterwards.
    const qsizetype snapshots = meals()->Memo3.size();
    DialogService::queue(DialogService::Answer::cancel());
    click(MealColumn::MealNo, rowAt(QStringLiteral("10:15"), QStringLiteral("Вода")));
    EXPECT_EQ(DialogService::requests().size(), 1);
    EXPECT_GT(rowAt(QStringLiteral("10:15"), QStringLiteral("Вода")), 0);
    // Column 1 is the volume and row 1 the first entry below the log's header.
    EXPECT_EQ(waterLog().cell(1, 1), u"200");
    EXPECT_EQ(form1()->state().waterMl, 200);
    EXPECT_EQ(readBytes(h.dayFile(day)), before);
    EXPECT_EQ(meals()->Memo3.size(), snapshots);
}

// Both entries have the time 10:15. Matching by time alone would take the first one, 200, so the
// smaller second row is deleted and the 200 entry has to survive.
TEST_F(MealGridWaterTest, WaterAtTheSameTimeTakesTheLogRowOfItsVolume)
{
    eatWater({{QStringLiteral("10:15"), QStringLiteral("200")},
              {QStringLiteral("10:15"), QStringLiteral("100")}},
             {plainFood(QStringLiteral("10:15"), QStringLiteral("Вода"), QStringLiteral("200")),
              plainFood(QStringLiteral("10:15"), QStringLiteral("Вода"), QStringLiteral("100"))});
    // rowAt() cannot tell these rows apart, so the volume picks the row. If none matches, -1
    // reaches click() and fails there.
    int small = -1;
    for (int r = 1; r < sg().RowCount(); ++r) {
        if (sg().cell(MealColumn::Grams, r) == u"100")
            small = r;
    }
    DialogService::queue(DialogService::Answer::ok());
    click(MealColumn::MealNo, small);
    EXPECT_EQ(section(QStringLiteral("5%%"), QStringLiteral("6%%")),
              QStringList{QStringLiteral("10:15;200;")});
    EXPECT_EQ(form1()->state().waterMl, 200);
}

// The first click puts the food's name on the list and a "1" into field 16 of its line; the second
// takes both away, which leaves an empty list for the write on closing.
TEST_F(MealGridMouseTest, AnimalFatMarkKeepsTheListAndAnEmptyListIsWrittenAtTheEnd)
{
    AppState &state = form1()->state();
    state.settings.animalfats = true;
    // The cell needs some width for the click to land in it.
    sg().setColWidth(MealColumn::Animal, 25);
    eat({plainFood(QStringLiteral("09:00"), QStringLiteral("Творог"), QStringLiteral("150"))});

    click(MealColumn::Animal, rowNamed(QStringLiteral("Творог")));
    EXPECT_EQ(state.animalFatNames, QStringList{QStringLiteral("Творог")});
    EXPECT_EQ(getparam(dayLines().value(1), 16), u"1");
    click(MealColumn::Animal, rowNamed(QStringLiteral("Творог")));
    EXPECT_TRUE(state.animalFatNames.isEmpty());
    EXPECT_EQ(getparam(dayLines().value(1), 16), QString());

    form1()->close();
    // With no names left, the file still exists and holds just the UTF-8 byte order mark.
    EXPECT_EQ(readBytes(h.dataRoot() + QStringLiteral("data/fats.ini")),
              QByteArray("\xEF\xBB\xBF"));
}

// A sort shows the food rows without their subtotals and must leave the file alone. A click on the
// time header recounts and brings the derived rows back.
TEST_F(MealGridMouseTest, HeaderSortsWithoutSavingAndTimeHeaderRecounts)
{
    eat({plainFood(QStringLiteral("08:00"), QStringLiteral("Каша"), u"250"_s, u"210"_s),
         plainFood(QStringLiteral("08:05"), QStringLiteral("Чай"), u"200"_s, u"40"_s),
         plainFood(QStringLiteral("13:00"), QStringLiteral("Суп"), u"300"_s, u"120"_s)});
    form1()->C1Click();
    const QByteArray saved = readBytes(h.dayFile(day));
    // The first header click sorts upwards only from this state, and the expected orders below
    // depend on it.
    ASSERT_FALSE(form1()->state().sortToggle);

    clickHeader(MealColumn::Kcal);
    // The values are compared as numbers: 40, 120, 210. As text, "120" and "210" would come before
    // "40".
    EXPECT_EQ(column(sg(), MealColumn::Kcal),
              (QStringList{QStringLiteral("40"), QStringLiteral("120"), QStringLiteral("210")}));
    clickHeader(MealColumn::Kcal);
    EXPECT_EQ(column(sg(), MealColumn::Kcal),
              (QStringList{QStringLiteral("210"), QStringLiteral("120"), QStringLiteral("40")}));
    EXPECT_FALSE(anyDerivedRow());
    EXPECT_EQ(readBytes(h.dayFile(day)), saved);

    clickHeader(MealColumn::MealNo); // a sort by the meal numbers: nothing is deleted
    EXPECT_EQ(DialogService::requests().size(), 0);
    // The header and three food rows, with no derived rows among them.
    EXPECT_EQ(sg().RowCount(), 4);

    clickHeader(MealColumn::Time);
    EXPECT_TRUE(anyDerivedRow());
    // Header, three foods, two subtotals and the day total make 7. The foods at 08:00 and 08:05
    // share one meal, and 13:00 is another.
    EXPECT_EQ(sg().RowCount(), 1 + 3 + 2 + 1);
    EXPECT_EQ(readBytes(h.dayFile(day)), saved);
}

// In a food row this column asks about deletion. Derived rows must not even ask, so no answer is
// queued and the request count has to stay 0.
TEST_F(MealGridMouseTest, DeleteColumnOfADerivedRowDeletesNothing)
{
    eat({plainFood(QStringLiteral("08:00"), QStringLiteral("Каша"), QStringLiteral("250"))});
    const int rows = sg().RowCount();
    click(MealColumn::MealNo, rows - 1); // the day-total row
    click(MealColumn::MealNo, rows - 2); // the subtotal row
    EXPECT_EQ(DialogService::requests().size(), 0);
    EXPECT_EQ(sg().RowCount(), rows);
}

// Compares painted pixels, so it covers the delegate's drawing and not just the grid's data.
TEST_F(MealGridMouseTest, DayTotalAndSelectionArePaintedInTheirColours)
{
    QStringList marked = plainFood(QStringLiteral("08:00"), QStringLiteral("Каша"), u"250"_s);
    // The mark is set in the data before the recount, so the row is already marked without a
    // click.
    marked[MealColumn::Selected] = QStringLiteral("1");
    eat({marked, plainFood(QStringLiteral("13:00"), QStringLiteral("Суп"), u"300"_s)});
    // Focus goes to the search field, so the grid is painted without it.
    meals()->search->Edit2->setFocus();
    // Samples two pixels inside the cell's lower right corner, where the background shows. It does
    // not scroll, so the cell must already be in the viewport.
    const auto pixel = [this](int col, int row) {
        const QRect rect = view()->visualRect(sg().index(row - 1, col));
        return view()->viewport()->grab().toImage().pixelColor(rect.right() - 2, rect.bottom() - 2);
    };
    const int total = sg().RowCount() - 1;
    EXPECT_EQ(pixel(MealColumn::Name, total), QColor(Qt::yellow));
    EXPECT_EQ(pixel(MealColumn::Grams, rowNamed(QStringLiteral("Каша"))), QColor(0, 255, 255));

    // A colour chosen in the settings dialog shows at once.
    DialogService::queue(DialogService::Answer::color(QStringLiteral("#ff00ff")));
    // findChild() looks the widget up by object name and returns null for an unknown one, so that
    // name must stay in step with the form.
    h.forms().form21->findChild<ColorSelect *>(QStringLiteral("sColorSelect8"))->click();
    EXPECT_EQ(pixel(MealColumn::Name, total), QColor(255, 0, 255));
}

class MealTabControlsTest : public MealGridMouseTest
{
protected:
    QTimeEdit *picker() const { return meals()->entry->sTimePicker1; }
};

// The first double click sets the current time, which is 12:00 here, and the second returns to
// 00:00, the value that stands for no time set.
TEST_F(MealTabControlsTest, DoubleClickOnThePickerSetsNowThenResets)
{
    EXPECT_EQ(picker()->toolTip(),
              u"Двойной клик чтобы установить/сбросить время добавления (если не установлено "
              u"добавляет текущим временем)");
    // The clicks go to the line edit inside the picker, since that child covers the text area and
    // receives the mouse there.
    QLineEdit *edit = picker()->findChild<QLineEdit *>();
    QTest::mouseDClick(edit, Qt::LeftButton);
    EXPECT_EQ(picker()->time(), QTime(12, 0));
    QTest::mouseDClick(edit, Qt::LeftButton);
    EXPECT_EQ(picker()->time(), QTime(0, 0));
}

// Typing 1:3 into the hours must read as 13 and give 13:00. If the colon moved on to the minutes,
// the result would be 01:03.
TEST_F(MealTabControlsTest, PickersTakeOnlyDigits)
{
    // A typed separator would jump to the minutes; here it is no key at all.
    for (QTimeEdit *edit :
         {picker(), form1()->readings->sTimePicker2, form1()->training->sTimePicker4}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        edit->setTime(QTime(0, 0));
        edit->setFocus();
        // Typing starts in the selected section, so the hours are chosen explicitly.
        edit->setSelectedSection(QDateTimeEdit::HourSection);
        QTest::keyClicks(edit, QStringLiteral("1:3"));
        EXPECT_EQ(edit->time(), QTime(13, 0));
    }
}

TEST_F(MealTabControlsTest, MealTimesWindowOpensNonModal)
{
    QTest::mouseClick(meals()->entry->sBitBtn83, Qt::LeftButton);
    TForm32 *times = h.forms().form32;
    ASSERT_TRUE(times->isVisible());
    // The main window has to stay usable while the meal times are open.
    EXPECT_FALSE(times->isModal());
    times->close();
}

// Focus can leave the button in two ways: to the popup that it opens, which must not save, and to
// another control of the window, which must.
TEST_F(MealTabControlsTest, LeavingTheCommentButtonSavesTheSettingsButAPopupDoesNot)
{
    const QString settings = h.dataRoot() + QStringLiteral("Анна/settings.ini");
    QPushButton *button = meals()->sBitBtn85;
    EXPECT_EQ(button->text(), u"К");
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    // With the file gone, its existence later shows whether a save took place.
    QFile::remove(settings);

    // click() returns only after the popup has closed, so the press on the popup's button is
    // queued first and runs in the popup's event loop.
    QTimer::singleShot(0, h.forms().form19, [this] { h.forms().form19->sBitBtn1->click(); });
    button->click();
    EXPECT_FALSE(QFile::exists(settings));

    // The popup took the activation away; without this the button could not get the focus back.
    QApplication::setActiveWindow(form1());
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    meals()->search->Edit2->setFocus();
    EXPECT_TRUE(QFile::exists(settings));
}

// Enters a comment through the popup, which becomes the button's hint, then loads the next day.
// The old text must give way to the default hint.
TEST_F(MealTabControlsTest, ADayWithoutACommentResetsTheButtonsHint)
{
    QTimer::singleShot(0, h.forms().form19, [this] {
        h.forms().form19->sEdit1->setText(QStringLiteral("устал"));
        h.forms().form19->sBitBtn2->click();
    });
    meals()->sBitBtn85->click();
    // Makes sure that the comment was taken over, so the default hint seen afterwards comes from
    // the change of day.
    ASSERT_EQ(meals()->sBitBtn85->toolTip(), u"устал");
    form1()->loaddata(h.dayFile(QDate(2024, 3, 8)));
    EXPECT_EQ(meals()->sBitBtn85->toolTip(),
              u"Нажмите чтобы ввести комментарий к дню (отображается в статистике)");
}

} // namespace
