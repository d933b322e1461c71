/*
 * Drives edits of single meal cells through their popups and checks what reaches the grid, the
 * day's totals, the water log and the day file. A typical test fills the grid with eat(), opens a
 * popup on a cell with the context MealCellEdits::context() makes for that grid, then confirms it
 * by its button. Recounting the day can move rows, so tests find a row by time and name instead of
 * keeping its index. The second fixture reuses this setup for comments edited from the statistics
 * grid, where the target is a date and not a meal row.
 */
#include "nutrition/MealCellEdits.h"

#include "app/TForm15.h"
#include "app/TForm16.h"
#include "app/TForm19.h"
#include "app/core/AppState.h"
#include "app/core/Codec1251.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DecimalSpinEdit.h"
#include "app/widgets/DialogService.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/StatisticsPage.h"
#include "nutrition/TForm5.h"
#include "nutrition/core/FoodBase.h"
#include "nutrition/core/MealTotals.h"
#include "shell/CommentEdits.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"
#include "tests/support/BaseRows.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/MealRow.h"
#include "tests/support/Printers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The day the profile is opened on. Tests that need another day take 1, 2 or 8 March, so their
// files stay apart from the shown one.
const QDate day(2024, 3, 7);

// GoogleTest builds a new fixture object for each test, so h is constructed anew each time. The
// accessors look the forms up on each call and keep no pointers of their own.
class MealCellEditsTest : public ::testing::Test
{
protected:
    void SetUp() override { h.openProfile(QStringLiteral("Анна"), day); }

    TForm1 *form1() const { return h.form1(); }
    StringGrid &sg() const { return *form1()->meals->sg; }
    StringGrid &waterLog() const { return *h.forms().form5->watersg; }
    TForm15 *numberPopup() const { return h.forms().form15; }
    TForm16 *timePopup() const { return h.forms().form16; }
    TForm19 *textPopup() const { return h.forms().form19; }

    // Replaces the whole day with the given rows and recounts it. The recount sorts the grid, so a
    // row's place in the list passed here says nothing about its index afterwards.
    void eat(const QList<QStringList> &rows) const
    {
        sg().setDataRows(rows);
        form1()->meals->peresch1();
    }
    // Finds a row by its time and name, starting at 1 because row 0 is the header. A miss adds a
    // non-fatal failure and returns -1, so a bare call whose result is dropped is itself a check
    // that the row exists.
    int rowAt(const QString &time, const QString &name) const
    {
        for (int r = 1; r < sg().RowCount(); ++r) {
            if (sg().cell(MealColumn::Time, r) == time && sg().cell(MealColumn::Name, r) == name)
                return r;
        }
        ADD_FAILURE() << "no row " << time.toStdString() << " " << name.toStdString();
        return -1;
    }
    QStringList rowCells(const QString &time, const QString &name, std::initializer_list<int> cols)
    {
        const int r = rowAt(time, name);
        QStringList cells;
        // After a miss r is -1; empty strings stand in for the cells, so the comparison fails in
        // the caller without reading a row that does not exist.
        for (int c : cols)
            cells.append(r > 0 ? sg().cell(c, r) : QString());
        return cells;
    }

    // Opens the number popup the way a click on the cell would: the cell becomes current first,
    // since the context is made from the grid alone and is given no row. Confirming is a separate
    // step, so a test can change the day or the grid in between.
    void openGrams(int row) const
    {
        sg().setCurrent(MealColumn::Grams, row);
        numberPopup()->open(MealCellEdits::context(&sg()), sg().cell(MealColumn::Grams, row),
                            QPoint(0, 0));
    }
    void confirmGrams(const QString &text) const
    {
        numberPopup()->sSpinEdit1->edit()->setText(text);
        numberPopup()->sBitBtn2->click();
    }
    void setGrams(int row, const QString &text) const
    {
        openGrams(row);
        confirmGrams(text);
    }
    // wholeMeal picks the reach of the new time: the full meal around the row, or the marked rows
    // with the given row as fallback. The check box and the time are set after open(), so the
    // test's values stand whatever open() put there.
    void setTime(int row, const QTime &time, bool wholeMeal) const
    {
        sg().setCurrent(MealColumn::Time, row);
        timePopup()->open(MealCellEdits::context(&sg()), sg().cell(MealColumn::Time, row),
                          QPoint(0, 0));
        timePopup()->sCheckBox1->setChecked(wholeMeal);
        timePopup()->sTimePicker1->setTime(time);
        timePopup()->sBitBtn2->click();
    }

    Harness h;
};

// The product's values are per 100 g, so 150 g multiplies them by 1.5: protein 16.5 gives 24.75,
// fat 9 gives 13.5, carbs 2 give 3. Kcal 159 gives 238.5 and is stored as 238; Xe is 3 / 12 =
// 0.25.
TEST_F(MealCellEditsTest, GramsOfAUserProductRecomputeTheRowTheDayAndTheFile)
{
    form1()->products->StringGrid4->setDataRows(
        {baseRow(FoodBase::userColumns, QStringLiteral("Сырники"), QStringLiteral("16,5"),
                 QStringLiteral("9"), QStringLiteral("2"), QStringLiteral("159"))});
    AppState &state = form1()->state();
    // A marker value that matches no product here, so any write to this field during the edit
    // would show.
    state.per100Protein = 42;
    // Fat and carbs are 0 in the row but 9 and 2 in the product. The expected 13.5 and 3 can
    // therefore come from the product base alone, not from scaling the old cells.
    eat({food(u"09:00", u"Сырники", {u"100", u"16,5", u"0", u"0", u"159", u"0"})});

    setGrams(rowAt(QStringLiteral("09:00"), QStringLiteral("Сырники")), QStringLiteral("150"));

    using namespace MealColumn;
    EXPECT_EQ(rowCells(QStringLiteral("09:00"), QStringLiteral("Сырники"),
                       {Grams, Protein, Fat, Carbs, Kcal, Xe}),
              (QStringList{QStringLiteral("150"), QStringLiteral("24,75"), QStringLiteral("13,5"),
                           QStringLiteral("3"), QStringLiteral("238"), QStringLiteral("0,25")}));
    EXPECT_EQ(state.eatenKcal, 238);
    EXPECT_EQ(state.per100Protein, 42); // the meals tab's chosen product is not touched
    const QStringList lines = TextFile::loadReadOnly(h.dayFile(day)).value_or(QStringList());
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("Сырники;150;24,75;13,5;3;238;")))
        << lines.at(1).toStdString();
}

// Both bases hold the same name with different protein, 18 in the general one and 20 in the
// user's. At 100 g the cell equals the per-100 value, so 20 shows directly which base was used.
TEST_F(MealCellEditsTest, GramsTakeTheUserBaseOverTheGeneralBase)
{
    ProductsPage *products = form1()->products;
    products->StringGrid1->setDataRows(
        {baseRow(FoodBase::generalColumns, QStringLiteral("Творог"), QStringLiteral("18"),
                 QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("121"))});
    products->StringGrid4->setDataRows(
        {baseRow(FoodBase::userColumns, QStringLiteral("Творог"), QStringLiteral("20"),
                 QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("129"))});
    eat({plainFood(QStringLiteral("09:00"), QStringLiteral("Творог"), QStringLiteral("50"))});
    setGrams(rowAt(QStringLiteral("09:00"), QStringLiteral("Творог")), QStringLiteral("100"));
    EXPECT_EQ(rowCells(QStringLiteral("09:00"), QStringLiteral("Творог"), {MealColumn::Protein}),
              QStringList{QStringLiteral("20")});
}

// Confirming an empty edit counts as 0 g: the row stays, with zero values, and is not deleted. The
// day's 120 + 70 kcal drop to the 70 of the other row.
TEST_F(MealCellEditsTest, EmptyGramsLeaveAZeroRow)
{
    eat({food(u"09:00", u"Суп", {u"200", u"8", u"0", u"0", u"120", u"0"}),
         food(u"09:10", u"Хлеб", {u"30", u"2", u"0", u"0", u"70", u"0"})});
    setGrams(rowAt(QStringLiteral("09:00"), QStringLiteral("Суп")), QString());
    using namespace MealColumn;
    EXPECT_EQ(rowCells(QStringLiteral("09:00"), QStringLiteral("Суп"), {Grams, Protein, Kcal}),
              (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(form1()->state().eatenKcal, 70);
}

// A water row has a partner in the water log, found by time. Changing 200 to 250 replaces that one
// entry, so the total goes 400 - 200 + 250 = 450, and the 08:00 entry of the same volume must stay
// as it is.
TEST_F(MealCellEditsTest, WaterGramsChangeTheWaterLog)
{
    waterLog().setDataRows({{QStringLiteral("08:00"), QStringLiteral("200")},
                            {QStringLiteral("10:15"), QStringLiteral("200")}});
    form1()->state().waterMl = 400;
    eat({plainFood(QStringLiteral("10:15"), QStringLiteral("Вода"), QStringLiteral("200"))});

    setGrams(rowAt(QStringLiteral("10:15"), QStringLiteral("Вода")), QStringLiteral("250"));

    EXPECT_EQ(waterLog().cell(1, 2), QStringLiteral("250"));
    EXPECT_EQ(waterLog().cell(1, 1), QStringLiteral("200"));
    EXPECT_EQ(form1()->state().waterMl, 450);
    EXPECT_TRUE(form1()->meals->waterGauge->toolTip().startsWith(QStringLiteral("Вода: 450 мл.")));
    const QStringList lines = TextFile::loadReadOnly(h.dayFile(day)).value_or(QStringList());
    EXPECT_TRUE(lines.contains(QStringLiteral("10:15;250;")));
}

// The rows at 12:00, 12:10 and 12:20 form one meal, so editing the last of them moves the three to
// 13:00. The marked row inside the meal loses its mark; the marked 08:00 row belongs to another
// meal and keeps both its time and its mark.
TEST_F(MealCellEditsTest, WholeMealTimeMovesTheMealAndClearsItsMarks)
{
    QList<QStringList> rows = {
        plainFood(QStringLiteral("12:00"), QStringLiteral("Суп"), u"300"),
        plainFood(QStringLiteral("12:10"), QStringLiteral("Котлета"), u"100"),
        plainFood(QStringLiteral("12:20"), QStringLiteral("Чай"), u"200"),
        plainFood(QStringLiteral("08:00"), QStringLiteral("Каша"), u"250")};
    rows[1][MealColumn::Selected] = QStringLiteral("1");
    rows[3][MealColumn::Selected] = QStringLiteral("1");
    eat(rows);

    setTime(rowAt(QStringLiteral("12:20"), QStringLiteral("Чай")), QTime(13, 0), true);

    for (const char *name : {"Суп", "Котлета", "Чай"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(
            rowCells(QStringLiteral("13:00"), QString::fromUtf8(name), {MealColumn::Selected}),
            QStringList{QString()});
    }
    EXPECT_EQ(rowCells(QStringLiteral("08:00"), QStringLiteral("Каша"), {MealColumn::Selected}),
              QStringList{QStringLiteral("1")});
    EXPECT_TRUE(TextFile::loadReadOnly(h.dayFile(day))
                    .value_or(QStringList())
                    .filter(QStringLiteral(";13:00;"))
                    .size() == 3);
}

// Without the whole-meal flag, marked rows win over the clicked one: the first edit is opened on
// the 08:10 row but moves the two marked rows to 09:30. It also clears their marks, so the second
// edit finds none and moves the clicked row.
TEST_F(MealCellEditsTest, TimeGoesToTheSelectedRowsElseToTheClickedRow)
{
    QList<QStringList> rows = {plainFood(QStringLiteral("08:00"), QStringLiteral("Каша"), u"250"),
                               plainFood(QStringLiteral("08:05"), QStringLiteral("Чай"), u"200"),
                               plainFood(QStringLiteral("08:10"), QStringLiteral("Сыр"), u"30")};
    rows[0][MealColumn::Selected] = QStringLiteral("1");
    rows[1][MealColumn::Selected] = QStringLiteral("1");
    eat(rows);

    setTime(rowAt(QStringLiteral("08:10"), QStringLiteral("Сыр")), QTime(9, 30), false);
    rowAt(QStringLiteral("09:30"), QStringLiteral("Каша"));
    rowAt(QStringLiteral("09:30"), QStringLiteral("Чай"));
    EXPECT_EQ(rowCells(QStringLiteral("08:10"), QStringLiteral("Сыр"), {MealColumn::Selected}),
              QStringList{QString()});
    EXPECT_EQ(rowCells(QStringLiteral("09:30"), QStringLiteral("Каша"), {MealColumn::Selected}),
              QStringList{QString()});

    // No marks left: the clicked row alone.
    setTime(rowAt(QStringLiteral("08:10"), QStringLiteral("Сыр")), QTime(7, 45), false);
    rowAt(QStringLiteral("07:45"), QStringLiteral("Сыр"));
    rowAt(QStringLiteral("09:30"), QStringLiteral("Каша"));
}

// Two water rows share the time 10:15 and differ in volume. Moving the meal from its 10:20 row
// must carry both log entries to 11:00, so the first match must not be used up twice while the
// second entry stays behind.
TEST_F(MealCellEditsTest, WaterRowsTakeTheirLogEntryAlong)
{
    waterLog().setDataRows({{QStringLiteral("10:15"), QStringLiteral("200")},
                            {QStringLiteral("10:15"), QStringLiteral("100")}});
    QList<QStringList> rows = {plainFood(QStringLiteral("10:15"), QStringLiteral("Вода"), u"200"),
                               plainFood(QStringLiteral("10:15"), QStringLiteral("Вода"), u"100"),
                               plainFood(QStringLiteral("10:20"), QStringLiteral("Сыр"), u"30")};
    eat(rows);
    setTime(rowAt(QStringLiteral("10:20"), QStringLiteral("Сыр")), QTime(11, 0), true);
    EXPECT_EQ(waterLog().cell(0, 1), QStringLiteral("11:00"));
    EXPECT_EQ(waterLog().cell(0, 2), QStringLiteral("11:00"));
}

// Meal lines are separated by semicolons, so one typed into a comment would shift the fields after
// it. It is stored as a comma, and the reminder, product id and grams keep their places.
TEST_F(MealCellEditsTest, MealCommentIsOneFieldAndKeepsTheRowsOtherCells)
{
    QStringList row =
        plainFood(QStringLiteral("09:00"), QStringLiteral("Каша"), QStringLiteral("250"));
    row[MealColumn::Reminder] = QStringLiteral("1");
    row[MealColumn::ProductId] = QStringLiteral("77");
    eat({row});
    sg().setCurrent(MealColumn::Comment, rowAt(QStringLiteral("09:00"), QStringLiteral("Каша")));
    textPopup()->open(MealCellEdits::context(&sg()), QString(), QPoint(0, 0));
    textPopup()->sEdit1->setText(QStringLiteral("до; после"));
    textPopup()->sBitBtn2->click();

    // Reading the day back from disk makes the checks below cover the written line and its
    // parsing, not just the cells the popup changed.
    form1()->loaddata(h.dayFile(day));
    using namespace MealColumn;
    EXPECT_EQ(rowCells(QStringLiteral("09:00"), QStringLiteral("Каша"),
                       {Comment, Reminder, ProductId, Grams}),
              (QStringList{QStringLiteral("до, после"), QStringLiteral("1"), QStringLiteral("77"),
                           QStringLiteral("250")}));
}

// Both days have a row at 09:00 with the same name, so time and name alone would match on the new
// day too. The popup must drop its target when the day changes, or 400 would land in the other
// day's row.
TEST_F(MealCellEditsTest, APopupOpenedOnAnotherDayWritesNothing)
{
    const QDate other(2024, 3, 8);
    const QByteArray otherFile =
        crlfFile({"", "Каша;250;5;3;40;210;;0;;09:00;;;;;;;;", "1%%", "70", "", "1", "1", "1",
                  "2%%", "3%%", "0", "0", "4%%", "5%%", "6%%"});
    writeBytes(h.dayFile(other), otherFile);
    eat({plainFood(QStringLiteral("09:00"), QStringLiteral("Каша"), QStringLiteral("100"))});

    openGrams(rowAt(QStringLiteral("09:00"), QStringLiteral("Каша")));
    form1()->meals->sDateEdit1->setDate(other);
    EXPECT_FALSE(numberPopup()->isVisible());
    numberPopup()->sSpinEdit1->edit()->setText(QStringLiteral("400"));
    // Calls the confirm handler on the hidden popup, so closing the window is not the sole thing
    // that stops the write.
    numberPopup()->sBitBtn2Click();

    EXPECT_EQ(rowCells(QStringLiteral("09:00"), QStringLiteral("Каша"), {MealColumn::Grams}),
              QStringList{QStringLiteral("250")});
    EXPECT_EQ(readBytes(h.dayFile(other)).contains(";400;"), false);
}

// Two popups are open at once when the profile changes. Both must close, and a confirm that still
// arrives afterwards must not write its 400 into the day file.
TEST_F(MealCellEditsTest, ALogInToAnotherProfileClosesThePopups)
{
    eat({plainFood(QStringLiteral("09:00"), QStringLiteral("Каша"), QStringLiteral("100"))});
    form1()->C1Click();
    openGrams(rowAt(QStringLiteral("09:00"), QStringLiteral("Каша")));
    sg().setCurrent(MealColumn::Comment, rowAt(QStringLiteral("09:00"), QStringLiteral("Каша")));
    textPopup()->open(MealCellEdits::context(&sg()), QString(), QPoint(0, 0));

    // The answer has to be queued before the log-in starts, because the question is asked inside
    // sButton1Click().
    DialogService::queue(DialogService::Answer::ok()); // create the new profile
    TForm3 *start = h.forms().form3;
    start->FormShow();
    start->sComboBox1->setEditText(QStringLiteral("Борис"));
    start->sButton1Click();
    ASSERT_EQ(form1()->state().profileName, QStringLiteral("Борис"));
    EXPECT_FALSE(numberPopup()->isVisible());
    EXPECT_FALSE(textPopup()->isVisible());
    numberPopup()->sSpinEdit1->edit()->setText(QStringLiteral("400"));
    numberPopup()->sBitBtn2Click();
    EXPECT_FALSE(readBytes(h.dayFile(day)).contains(";400;"));
}

// The text popup opens second and its closing resets form1()->editContext to None. The number
// popup must hold a target of its own: by now the shared context is empty and the current cell is
// in the Comment column, yet 120 has to reach Grams.
TEST_F(MealCellEditsTest, ClosingTheTextPopupLeavesAnOpenNumberPopupItsTarget)
{
    eat({plainFood(QStringLiteral("09:00"), QStringLiteral("Каша"), QStringLiteral("100"))});
    openGrams(rowAt(QStringLiteral("09:00"), QStringLiteral("Каша")));
    sg().setCurrent(MealColumn::Comment, rowAt(QStringLiteral("09:00"), QStringLiteral("Каша")));
    textPopup()->open(MealCellEdits::context(&sg()), QString(), QPoint(0, 0));
    textPopup()->sBitBtn1->click();
    EXPECT_EQ(form1()->editContext.code, EditCode::None);

    confirmGrams(QStringLiteral("120"));
    rowAt(QStringLiteral("09:00"), QStringLiteral("Каша"));
    EXPECT_EQ(rowCells(QStringLiteral("09:00"), QStringLiteral("Каша"), {MealColumn::Grams}),
              QStringList{QStringLiteral("120")});
}

// The popup must follow the row it was opened on, not its index. The grid is changed underneath
// it, and the grams of the inserted row must stay 30 while the first row gets 150.
TEST_F(MealCellEditsTest, GramsFollowTheirRowWhenTheGridChangesMeanwhile)
{
    eat({plainFood(QStringLiteral("09:00"), QStringLiteral("Каша"), QStringLiteral("100")),
         plainFood(QStringLiteral("09:10"), QStringLiteral("Чай"), QStringLiteral("200"))});
    openGrams(rowAt(QStringLiteral("09:00"), QStringLiteral("Каша")));
    // A food added while the popup is open re-sorts the grid.
    sg().insertGridRows(1);
    sg().setRow(1, plainFood(QStringLiteral("08:00"), QStringLiteral("Сыр"), QStringLiteral("30")));
    form1()->meals->peresch1();

    confirmGrams(QStringLiteral("150"));
    EXPECT_EQ(rowCells(QStringLiteral("09:00"), QStringLiteral("Каша"), {MealColumn::Grams}),
              QStringList{QStringLiteral("150")});
    EXPECT_EQ(rowCells(QStringLiteral("08:00"), QStringLiteral("Сыр"), {MealColumn::Grams}),
              QStringList{QStringLiteral("30")});
}

// Unlike a meal comment, the day comment has a line of the file to itself, so its semicolon is
// kept as typed.
TEST_F(MealCellEditsTest, DayCommentButtonStoresTheCommentAndShowsItAsHint)
{
    eat({plainFood(QStringLiteral("09:00"), QStringLiteral("Каша"), QStringLiteral("100"))});
    // Has to be scheduled before the click. The popup is modal and runs its own event loop inside
    // click(), so this zero timer fires there, fills in the text and closes the popup; without it
    // the click would not return.
    QTimer::singleShot(0, textPopup(), [this] {
        ASSERT_TRUE(textPopup()->isVisible());
        EXPECT_TRUE(textPopup()->isModal());
        textPopup()->sEdit1->setText(QStringLiteral("тяжелый день; устал"));
        textPopup()->sBitBtn2->click();
    });
    form1()->meals->sBitBtn85->click();

    EXPECT_EQ(form1()->state().dayComment, QStringLiteral("тяжелый день; устал"));
    EXPECT_EQ(form1()->meals->sBitBtn85->toolTip(), QStringLiteral("тяжелый день; устал"));
    EXPECT_EQ(TextFile::loadReadOnly(h.dayFile(day)).value_or(QStringList()).value(0),
              QStringLiteral("тяжелый день; устал"));
    EXPECT_EQ(form1()->editContext.code, EditCode::None);
}

// Takes over the meal fixture, so the meal grid and the statistics grid share one profile and one
// text popup.
class StatisticsCommentTest : public MealCellEditsTest
{
protected:
    StringGrid &stat() const { return *form1()->statistics->StringGrid2; }
    // Builds a one-row statistics grid and edits its comment cell. The date in column 0 tells
    // which day file is meant, so it must be in the dd.MM.yyyy form the callers use. The old text
    // is a known value that shows whether the cell changed.
    void comment(const QString &date, const QString &text)
    {
        QStringList row(StatisticsPage::dayColumns);
        row[0] = date;
        row[StatisticsPage::commentColumn] = QStringLiteral("старый");
        stat().setDataRows({row});
        stat().setCurrent(StatisticsPage::commentColumn, 1);
        textPopup()->open(EditContext(EditCode::StatisticsComment, &stat()),
                          QStringLiteral("старый"), QPoint(0, 0));
        textPopup()->sEdit1->setText(text);
        textPopup()->sBitBtn2->click();
    }
};

TEST_F(StatisticsCommentTest, RewritesLineZeroOfThatDayAsUtf8)
{
    const QDate other(2024, 3, 1);
    const QStringList oldLines = {QStringLiteral("старый"),
                                  QStringLiteral("Щи;300;5;3;10;90;;0;;13:00;;;;;;;;"),
                                  QStringLiteral("1%%"), QStringLiteral("70")};
    // Encoded by hand, without a byte order mark, so the old file really is in the one-byte
    // encoding when the edit reads it.
    QByteArray bytes;
    for (const QString &line : oldLines)
        bytes += Codec1251::encode(line) + "\r\n";
    writeBytes(h.dayFile(other), bytes);
    eat({plainFood(QStringLiteral("09:00"), QStringLiteral("Каша"), QStringLiteral("100"))});
    form1()->C1Click(); // as the statistics grid does before it opens the popup

    comment(other.toString(QStringLiteral("dd.MM.yyyy")), QStringLiteral("новый; текст"));

    const QByteArray written = readBytes(h.dayFile(other));
    // These three bytes are the UTF-8 byte order mark; the input had none, so finding it proves
    // the file was rewritten.
    EXPECT_TRUE(written.startsWith("\xEF\xBB\xBF"));
    QStringList expected = oldLines;
    expected[0] = QStringLiteral("новый; текст");
    EXPECT_EQ(TextFile::decode(written), expected);
    EXPECT_EQ(stat().cell(StatisticsPage::commentColumn, 1), QStringLiteral("новый; текст"));
    // The shown day is reloaded, not replaced by the other day.
    rowAt(QStringLiteral("09:00"), QStringLiteral("Каша"));
}

// No file exists for 2 March. The edit must report an error, leave the cell's old text and not
// create a file holding nothing but a comment. The error box also takes an answer, hence the one
// queued first.
TEST_F(StatisticsCommentTest, AnUnreadableDayChangesNothing)
{
    DialogService::queue(DialogService::Answer::ok());
    comment(QStringLiteral("02.03.2024"), QStringLiteral("новый"));
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().first().kind, DialogService::Kind::Error);
    EXPECT_FALSE(QFile::exists(h.dayFile(QDate(2024, 3, 2))));
    EXPECT_EQ(stat().cell(StatisticsPage::commentColumn, 1), QStringLiteral("старый"));
}

} // namespace
