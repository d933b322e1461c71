/*
 * Checks the recalculation of a day's meal grid. It drops rows that are no foods, sorts the rest
 * by time, numbers the meals by the gaps between them, and adds a subtotal per meal and a total
 * for the day. The same call returns the texts, percents and gauge values for the display, drawn
 * from the norms and options in the input. The grid is changed in place, so a second call works on
 * the derived rows of the first and must replace them. Most expected values turn on rounding,
 * which differs between cells, sums and labels.
 */
#include "nutrition/core/MealTotals.h"

#include "app/core/StringGrid.h"
#include "tests/support/GridCells.h"
#include "tests/support/MealRow.h"
#include "tests/support/Printers.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

QStringList texts(std::initializer_list<QStringView> list)
{
    QStringList out;
    for (QStringView v : list)
        out.append(v.toString());
    return out;
}

// Takes the row by value, so the caller's row stays as it was and calls can be nested to change
// several cells.
QStringList with(QStringList cells, int col, QStringView text)
{
    cells[col] = text.toString();
    return cells;
}

// For tests in which the time alone matters: the numbers are valid, so the row check lets the row
// through.
QStringList foodAt(QStringView time)
{
    return food(time, u"Хлеб", {u"50", u"4", u"1", u"24", u"120", u"0"});
}

// The first three are 50 minutes apart and the last follows 140 minutes later, so a gap of 60
// gives two meals. The sums are 700 g, 13.3 g protein, 4.8 g fat, 75.6 g carbohydrate and 418
// kcal.
const QList<QStringList> fourFoods = {
    food(u"08:00", u"Овсянка", {u"200", u"6", u"3", u"30", u"180", u"0"}),
    food(u"08:50", u"Яблоко", {u"150", u"0,6", u"0,6", u"14,7", u"69", u"0"}),
    food(u"09:40", u"Кофе", {u"200", u"0,4", u"0", u"0", u"4", u"0"}),
    food(u"12:00", u"Гречка", {u"150", u"6,3", u"1,2", u"30,9", u"165", u"0"}),
};

// Time, name, grams, protein, fat, carbohydrate, kcal, index, bread units, load, meal, extra.
constexpr int shownColumns[] = {MealColumn::Time,    MealColumn::Name,   MealColumn::Grams,
                                MealColumn::Protein, MealColumn::Fat,    MealColumn::Carbs,
                                MealColumn::Kcal,    MealColumn::Gi,     MealColumn::Xe,
                                MealColumn::Gn,      MealColumn::MealNo, MealColumn::ExtraValue};

// Starts at row 1 to leave out the header, and picks columns so that the expected rows stay
// readable.
QList<QStringList> shown(const StringGrid &grid)
{
    QList<QStringList> rows;
    for (int r = 1; r < grid.RowCount(); ++r) {
        QStringList cells;
        for (int c : shownColumns)
            cells.append(grid.cell(c, r));
        rows.append(cells);
    }
    return rows;
}

// Takes the header and every column, so a comparison also notices changes in cells that shown
// leaves out.
QList<QStringList> allRows(const StringGrid &grid)
{
    QList<QStringList> rows;
    for (int r = 0; r < grid.RowCount(); ++r)
        rows.append(grid.row(r));
    return rows;
}

// Each test gets a fresh grid and input, but both live on through the runs inside one test.
// Options set for one case therefore hold for the next unless they are set again.
class MealTotalsTest : public ::testing::Test
{
protected:
    // Replaces the data rows, so no derived row of an earlier run remains. To recalculate the grid
    // as it stands, tests call MealTotals::recalculate directly.
    MealTotalsResult run(const QList<QStringList> &rows)
    {
        grid.setDataRows(rows);
        return MealTotals::recalculate(grid, in);
    }

    StringGrid grid{20};
    MealTotalsInput in;
};

} // namespace

// The latest meal comes first, though numbering starts at the earliest, and each subtotal follows
// the foods of its meal. The energy at 4, 9 and 4 kcal per gram is 53.2, 43.2 and 302.4, together
// 398.8, hence the shares 13/11/76.
TEST_F(MealTotalsTest, FourFoodsMakeTwoMealsWithSubtotalsAndTheDayTotal)
{
    grid.setCell(MealColumn::Name, 0, QStringLiteral("Название"));
    const MealTotalsResult r = run(fourFoods);

    // The header, four foods, two subtotals and the day total.
    EXPECT_EQ(grid.RowCount(), 8);
    const QList<QStringList> expected = {
        texts({u"12:00", u"Гречка", u"150", u"6,3", u"1,2", u"30,9", u"165", u"", u"0", u"", u"2",
               u""}),
        texts({u"", u"Итого за 2-й прием пищи:", u"150", u"6,3", u"1,2", u"30,9", u"165", u"", u"0",
               u"", u"2", u""}),
        texts({u"09:40", u"Кофе", u"200", u"0,4", u"0", u"0", u"4", u"", u"0", u"", u"1", u""}),
        texts({u"08:50", u"Яблоко", u"150", u"0,6", u"0,6", u"14,7", u"69", u"", u"0", u"", u"1",
               u""}),
        texts({u"08:00", u"Овсянка", u"200", u"6", u"3", u"30", u"180", u"", u"0", u"", u"1", u""}),
        texts({u"", u"Итого за 1-й прием пищи:", u"550", u"7", u"3,6", u"44,7", u"253", u"", u"0",
               u"", u"1", u""}),
        texts({u"", u"Баланс 13/11/76  |  Итого за день: ", u"700", u"13", u"5", u"76", u"418", u"",
               u"0", u"", u"", u""}),
    };
    EXPECT_EQ(shown(grid), expected);
    EXPECT_EQ(grid.cell(MealColumn::Name, 0), QStringLiteral("Название")) << "the header stays";
    EXPECT_FALSE(r.empty);
    EXPECT_DOUBLE_EQ(r.eatenKcal, 418);
    // The result keeps the unrounded sum, whereas the day total row shows 13.
    EXPECT_DOUBLE_EQ(r.eatenProtein, 13.3);
    EXPECT_DOUBLE_EQ(r.eatenFat, 4.8);
    EXPECT_DOUBLE_EQ(r.eatenCarbs, 75.6);

    // The second run removes what the first derived and derives it again.
    const QList<QStringList> first = allRows(grid);
    // Works on the grid that already holds subtotals and a total. If those counted as foods, the
    // sums would grow with each call.
    const MealTotalsResult again = MealTotals::recalculate(grid, in);
    EXPECT_EQ(allRows(grid), first);
    EXPECT_EQ(again.eatenKcal, r.eatenKcal);
    EXPECT_EQ(again.eatenProtein, r.eatenProtein);
}

// The rows go in out of order on purpose. Reversing the direction leaves the meal numbers alone
// and still puts a subtotal below its foods.
TEST_F(MealTotalsTest, EarlyToLateNumbersTheEarliestMealOneAndPutsItFirst)
{
    in.earlyToLate = true;
    run({fourFoods[3], fourFoods[1], fourFoods[0], fourFoods[2]});
    EXPECT_EQ(column(grid, MealColumn::Time),
              texts({u"08:00", u"08:50", u"09:40", u"", u"12:00", u"", u""}));
    EXPECT_EQ(column(grid, MealColumn::Name),
              texts({u"Овсянка", u"Яблоко", u"Кофе", u"Итого за 1-й прием пищи:", u"Гречка",
                     u"Итого за 2-й прием пищи:", u"Баланс 13/11/76  |  Итого за день: "}));
    EXPECT_EQ(column(grid, MealColumn::MealNo), texts({u"1", u"1", u"1", u"1", u"2", u"2", u""}));
}

// Meals are numbered all the same; just the subtotal rows are missing, so the day total moves up
// to row 5.
TEST_F(MealTotalsTest, WithoutSplitMealsOnlyTheDayTotalIsAdded)
{
    in.splitMeals = false;
    run(fourFoods);
    EXPECT_EQ(column(grid, MealColumn::Time), texts({u"12:00", u"09:40", u"08:50", u"08:00", u""}));
    EXPECT_EQ(column(grid, MealColumn::MealNo), texts({u"2", u"1", u"1", u"1", u""}));
    EXPECT_EQ(grid.cell(MealColumn::Kcal, 5), QStringLiteral("418"));
}

// Even a single food gets both derived rows, with equal sums: row 2 is the subtotal and row 3 the
// day total.
TEST_F(MealTotalsTest, OneFoodGetsMealOneItsSubtotalAndTheDayTotal)
{
    run({fourFoods[0]});
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(column(grid, MealColumn::MealNo), texts({u"1", u"1", u""}));
    EXPECT_EQ(grid.cell(MealColumn::Name, 2), QStringLiteral("Итого за 1-й прием пищи:"));
}

// The gap is measured from the row before, not from the start of the meal: 09:40 is 100 minutes
// after 08:00 but 50 after 08:50 and stays in meal 1. A new meal needs more than the gap, so with
// 60 minutes 09:00 stays and 09:01 starts meal 2.
TEST_F(MealTotalsTest, MealGapInWholeMinutes)
{
    struct Case {
        const char *name;
        // Text as entered. What is not a whole number above zero falls back to 60, which the pair
        // 08:00 and 08:30 shows by staying one meal. The largest int must work too, so adding a
        // time of day to it or turning it into seconds cannot be done in int.
        QString gap;
        QStringList times;    // as entered
        QStringList expected; // meal numbers in grid order, latest first
    } cases[] = {
        {"each row within the gap of the one before", QStringLiteral("60"),
         texts({u"08:00", u"08:50", u"09:40"}), texts({u"1", u"1", u"1"})},
        {"exactly the gap later stays", QStringLiteral("60"), texts({u"08:00", u"09:00"}),
         texts({u"1", u"1"})},
        {"one minute more starts a meal", QStringLiteral("60"), texts({u"08:00", u"09:01"}),
         texts({u"2", u"1"})},
        {"a shorter gap", QStringLiteral("30"), texts({u"08:00", u"08:30", u"09:01"}),
         texts({u"2", u"1", u"1"})},
        {"three meals", QStringLiteral("15"), texts({u"07:00", u"12:00", u"19:30"}),
         texts({u"3", u"2", u"1"})},
        {"a gap of one minute is read", QStringLiteral("1"), texts({u"08:00", u"08:30"}),
         texts({u"2", u"1"})},
        {"an empty gap counts as 60", QString(), texts({u"08:00", u"08:30"}), texts({u"1", u"1"})},
        {"a gap of 0 counts as 60", QStringLiteral("0"), texts({u"08:00", u"08:30"}),
         texts({u"1", u"1"})},
        {"a negative gap counts as 60", QStringLiteral("-5"), texts({u"08:00", u"08:30"}),
         texts({u"1", u"1"})},
        {"a fraction counts as 60", QStringLiteral("15,5"), texts({u"08:00", u"08:30"}),
         texts({u"1", u"1"})},
        {"a word counts as 60", QStringLiteral("час"), texts({u"08:00", u"08:30"}),
         texts({u"1", u"1"})},
        {"a gap past the day never splits", QStringLiteral("2147483647"),
         texts({u"00:00", u"23:59"}), texts({u"1", u"1"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        in.mealGap = c.gap;
        // Without subtotals, the meal column holds one number per food and one empty cell for the
        // total.
        in.splitMeals = false;
        QList<QStringList> rows;
        for (const QString &t : c.times)
            rows.append(foodAt(t));
        run(rows);
        QStringList meals = column(grid, MealColumn::MealNo);
        meals.removeLast(); // the day total
        EXPECT_EQ(meals, c.expected);
    }
}

// A readable time is rewritten as hh:mm before sorting, so "8:05" lands between 07:50 and 09:30.
// Other text is compared as text: "утро" ranks above the digits, and "8:5" above "24:00" because 8
// is greater than 2.
TEST_F(MealTotalsTest, TimesAreNormalisedOrKeptAsText)
{
    struct Case {
        const char *name;
        QStringList times;
        QStringList expectedTimes; // grid order
        // From 08:05 to 09:30 are 85 minutes, so meal 2 starts there. "утро" cannot be measured
        // and takes the number of the row before it in time order, the 20:00 food.
        QStringList expectedMeals;
    } cases[] = {
        {"short hours and seconds become hh:mm and sort as times",
         texts({u"8:05", u"10:00", u"07:50:00", u" 9:30 "}),
         texts({u"10:00", u"09:30", u"08:05", u"07:50"}), texts({u"2", u"2", u"1", u"1"})},
        {"an unreadable time is kept, sorts as text and starts no meal",
         texts({u"08:00", u"утро", u"20:00"}), texts({u"утро", u"20:00", u"08:00"}),
         texts({u"2", u"2", u"1"})},
        {"hours past 23 and one-digit minutes are kept as text",
         texts({u"24:00", u"23:30", u"8:5"}), texts({u"8:5", u"24:00", u"23:30"}),
         texts({u"1", u"1", u"1"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        in.splitMeals = false;
        QList<QStringList> rows;
        for (const QString &t : c.times)
            rows.append(foodAt(t));
        run(rows);
        QStringList times = column(grid, MealColumn::Time);
        QStringList meals = column(grid, MealColumn::MealNo);
        // The day total has neither a time nor a meal number, so its empty cells are taken off
        // both lists.
        times.removeLast();
        meals.removeLast();
        EXPECT_EQ(times, c.expectedTimes);
        EXPECT_EQ(meals, c.expectedMeals);
    }
}

// Time, grams, nutrients and energy are required; index, load and bread units may be empty.
// Numbers take a decimal comma and may have blanks around them or a minus sign. For bread units
// one blank passes as empty and two do not, while an index of two blanks passes.
TEST_F(MealTotalsTest, RowCheckRemovesRowsThatAreNoFoods)
{
    // Each case changes one cell of this valid row, so a removal can be traced to that cell.
    const QStringList good = food(u"08:00", u"Сыр", {u"30", u"7", u"9", u"0", u"110", u"0"});
    struct Case {
        const char *name;
        QStringList row;
        bool kept;
    } cases[] = {
        {"a valid food", good, true},
        {"no time", with(good, MealColumn::Time, u""), false},
        {"a time of blanks", with(good, MealColumn::Time, u"   "), false},
        {"grams that are no number", with(good, MealColumn::Grams, u"сто"), false},
        {"empty grams", with(good, MealColumn::Grams, u""), false},
        {"a point is no decimal comma", with(good, MealColumn::Kcal, u"110.5"), false},
        {"protein", with(good, MealColumn::Protein, u"7,,1"), false},
        {"fat", with(good, MealColumn::Fat, u"x"), false},
        {"carbohydrate", with(good, MealColumn::Carbs, u""), false},
        {"bread units that are no number", with(good, MealColumn::Xe, u"много"), false},
        {"empty bread units", with(good, MealColumn::Xe, u""), true},
        {"bread units of one blank", with(good, MealColumn::Xe, u" "), true},
        {"bread units of two blanks", with(good, MealColumn::Xe, u"  "), false},
        {"an index that is no number", with(good, MealColumn::Gi, u"abc"), false},
        {"an index of blanks", with(good, MealColumn::Gi, u"  "), true},
        {"a load that is no number", with(good, MealColumn::Gn, u"1;2"), false},
        {"a load of one blank", with(good, MealColumn::Gn, u" "), true},
        {"numbers with blanks around", with(good, MealColumn::Protein, u" 7,5 "), true},
        {"a negative number", with(good, MealColumn::Fat, u"-1"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MealTotalsResult r = run({c.row});
        EXPECT_EQ(!r.empty, c.kept);
        // A kept food makes four rows with header, subtotal and total. If the food is dropped, the
        // header and one empty row remain.
        EXPECT_EQ(grid.RowCount(), c.kept ? 4 : 2);
        if (!c.kept) {
            EXPECT_EQ(grid.row(1), QStringList(20, QString()));
        }
    }
}

// Checking comes before numbering and totals: Гречка and Овсянка are left, four hours apart, and
// the shares 15/11/74 are made from these two alone.
TEST_F(MealTotalsTest, InvalidRowsGoAndTheValidOnesStay)
{
    run({fourFoods[0], with(fourFoods[1], MealColumn::Grams, u"abc"),
         with(fourFoods[2], MealColumn::Time, u""), fourFoods[3]});
    EXPECT_EQ(column(grid, MealColumn::Name),
              texts({u"Гречка", u"Итого за 2-й прием пищи:", u"Овсянка",
                     u"Итого за 1-й прием пищи:", u"Баланс 15/11/74  |  Итого за день: "}));
}

// The cells are cut, not rounded: rounding would give 151, 242 and 56.
TEST_F(MealTotalsTest, GramsEnergyAndIndexKeepTheirIntegerPart)
{
    const MealTotalsResult r =
        run({with(food(u"08:00", u"Каша", {u"150,7", u"5", u"2", u"30", u"241,9", u"0"}),
                  MealColumn::Gi, u"55,9")});
    EXPECT_EQ(grid.cell(MealColumn::Grams, 1), QStringLiteral("150"));
    EXPECT_EQ(grid.cell(MealColumn::Kcal, 1), QStringLiteral("241"));
    EXPECT_EQ(grid.cell(MealColumn::Gi, 1), QStringLiteral("55"));
    // The total adds up the cells after cutting, so it agrees with the rows above it.
    EXPECT_EQ(grid.cell(MealColumn::Grams, 3), QStringLiteral("150"));
    EXPECT_DOUBLE_EQ(r.eatenKcal, 241);
    EXPECT_EQ(r.kcalGauge, 241);
}

// Row 2 is the subtotal and row 3 the day total. 12.25 becomes 12,2 in the one and 12 in the
// other; 0.75 becomes 0,8 and 1. Bread units are cut to one decimal in both, so 2.58 shows as 2,5.
TEST_F(MealTotalsTest, SubtotalsRoundHalfToEvenAndCutBreadUnits)
{
    const MealTotalsResult r =
        run({with(food(u"08:00", u"Творог", {u"100", u"12,25", u"0,75", u"3", u"70", u"0"}),
                  MealColumn::Xe, u"2,58")});
    EXPECT_EQ(grid.cell(MealColumn::Protein, 2), QStringLiteral("12,2"));
    EXPECT_EQ(grid.cell(MealColumn::Fat, 2), QStringLiteral("0,8"));
    EXPECT_EQ(grid.cell(MealColumn::Xe, 2), QStringLiteral("2,5"));
    EXPECT_EQ(grid.cell(MealColumn::Protein, 3), QStringLiteral("12"));
    EXPECT_EQ(grid.cell(MealColumn::Fat, 3), QStringLiteral("1"));
    EXPECT_EQ(grid.cell(MealColumn::Xe, 3), QStringLiteral("2,5"));
    // The label keeps the second decimal that the grid rows cut off.
    EXPECT_EQ(r.breadUnits, QStringLiteral("XE: 2,58"));

    in.breadUnitsOff = true;
    // Switching the option on empties the label on the next recalculation of the same grid.
    EXPECT_EQ(MealTotals::recalculate(grid, in).breadUnits, QString());
}

// Both results start from the unrounded sum. At a tie the even digit wins: 12.25 goes down to 12,2
// and 12.35 up to 12,4, just as 12.5 goes to 12 and 13.5 to 14. 0.05 ends as "0", without a
// decimal.
TEST_F(MealTotalsTest, SubtotalsRoundToOneDecimalAndTheDayTotalToIntegers)
{
    struct Case {
        const char16_t *value;
        QString subtotal;
        QString total;
    } cases[] = {
        {u"12,25", QStringLiteral("12,2"), QStringLiteral("12")},
        {u"12,26", QStringLiteral("12,3"), QStringLiteral("12")},
        {u"12,35", QStringLiteral("12,4"), QStringLiteral("12")},
        {u"12,5", QStringLiteral("12,5"), QStringLiteral("12")},
        {u"13,5", QStringLiteral("13,5"), QStringLiteral("14")},
        {u"0,05", QStringLiteral("0"), QStringLiteral("0")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.value).toStdString());
        const QStringView v(c.value);
        // The same value goes into protein, fat and carbohydrate, so one case checks that the
        // three columns round alike.
        run({food(u"08:00", u"Смесь", {u"120", v, v, v, u"100", u"0"})});
        for (int col : {MealColumn::Protein, MealColumn::Fat, MealColumn::Carbs}) {
            EXPECT_EQ(grid.cell(col, 2), c.subtotal);
            EXPECT_EQ(grid.cell(col, 3), c.total);
        }
    }
}

// Load sums keep their decimals in the grid, 10.5 + 5.145 = 15.645, and the label shows one. Extra
// values are rounded to two decimals, half to even: 0.5 + 0.125 = 0.625 gives 0,62.
TEST_F(MealTotalsTest, GlycaemicLoadAndExtraValueSums)
{
    QStringList apple = food(u"08:00", u"Яблоко", {u"150", u"0,6", u"0,6", u"14,7", u"69", u"0"});
    apple = with(with(with(apple, MealColumn::Gi, u"35"), MealColumn::Gn, u"5,145"),
                 MealColumn::ExtraValue, u"0,125");
    QStringList bread = food(u"08:10", u"Хлеб", {u"30", u"2", u"1", u"15", u"80", u"0"});
    bread = with(with(with(bread, MealColumn::Gi, u"70"), MealColumn::Gn, u"10,5"),
                 MealColumn::ExtraValue, u"0,5");
    // An extra value that is no number does not cost the row its place: the text stays in the cell
    // and adds nothing to the sums.
    const QStringList tea = with(food(u"16:00", u"Чай", {u"200", u"0", u"0", u"0", u"0", u"0"}),
                                 MealColumn::ExtraValue, u"нет");

    MealTotalsResult r = run({apple, bread, tea});
    // Rows: tea, its subtotal, bread, apple, their subtotal, the day total.
    EXPECT_EQ(column(grid, MealColumn::Gn),
              texts({u"", u"", u"10,5", u"5,145", u"15,645", u"15,645"}));
    EXPECT_EQ(column(grid, MealColumn::ExtraValue),
              texts({u"нет", u"", u"0,5", u"0,125", u"0,62", u"0,62"}));
    EXPECT_EQ(r.glycaemicLoad, QStringLiteral("ГН: 15,6"));

    // With no load in the grid, the label is empty instead of showing a zero.
    r = run({tea});
    EXPECT_EQ(r.glycaemicLoad, QString());
}

// The excess and the percent come from the exact norm, though the norm is shown rounded: against
// 1999.6, 2000 kcal are 0.4 over, yet the text reads 2000/2000 and 100%. An excess with a fraction
// is written with two decimals. Exactly the norm is not over.
TEST_F(MealTotalsTest, EnergyAgainstTheNorm)
{
    struct Case {
        const char *name;
        double norm;
        const char16_t *kcal;
        QString ofNorm;
        QString text;
        bool over;
        int percent;
    } cases[] = {
        {"over the norm", 2000, u"2125", QStringLiteral("2125/2000"), QStringLiteral("+125 | 106%"),
         true, 106},
        {"under the norm", 2000, u"1500", QStringLiteral("1500/2000"), QStringLiteral("75%"), false,
         75},
        {"exactly the norm", 2000, u"2000", QStringLiteral("2000/2000"), QStringLiteral("100%"),
         false, 100},
        {"a fractional norm", 1999.6, u"2000", QStringLiteral("2000/2000"),
         QStringLiteral("+0,40 | 100%"), true, 100},
        {"no norm keeps the old percent", 0, u"300", QStringLiteral("300/0"),
         QStringLiteral("+300"), true, 37},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        in.kcalNorm = c.norm;
        // A starting value that none of the cases with a norm computes, so seeing 37 in the result
        // proves the input percent was passed through.
        in.kcalPercent = 37;
        const MealTotalsResult r =
            run({food(u"12:00", u"Обед", {u"500", u"0", u"0", u"0", QStringView(c.kcal), u"0"})});
        EXPECT_EQ(r.kcalOfNorm, c.ofNorm);
        EXPECT_EQ(r.kcalPercentText, c.text);
        EXPECT_EQ(r.kcalOver, c.over);
        EXPECT_EQ(r.kcalPercent, c.percent);
    }
}

// 100.4 g of protein against 90 g are 111.6%, shown as 112%, and at 4 kcal per gram they give
// 401.6, shown as 402. The excess of 10.4 is shown as +10.
TEST_F(MealTotalsTest, MacroNutrientsAgainstTheirNorms)
{
    in.proteinNorm = 90;
    in.carbsNorm = 250;
    // The fat norm is left unset, so fat takes the path without a norm: its percent of 22 must
    // come back while the 11 for protein is replaced.
    in.proteinPercent = 11;
    in.fatPercent = 22;
    const QStringList meat = food(u"13:00", u"Мясо", {u"400", u"100,4", u"40", u"0", u"760", u"0"});

    MealTotalsResult r = run({meat});
    EXPECT_EQ(r.proteinOfNorm, QStringLiteral("100/90"));
    EXPECT_EQ(r.proteinExcess, QStringLiteral("+10"));
    EXPECT_EQ(r.proteinPercentText, QStringLiteral("112% (402 ккал)"));
    EXPECT_EQ(r.proteinPercent, 112);
    EXPECT_EQ(r.proteinGauge, 100);
    EXPECT_EQ(r.fatOfNorm, QStringLiteral("40/0"));
    EXPECT_EQ(r.fatPercentText, QString()) << "no norm, no percent";
    EXPECT_EQ(r.fatExcess, QString());
    EXPECT_EQ(r.fatPercent, 22) << "no norm keeps the old percent";
    // A norm with nothing eaten still gives a text, unlike a missing norm, which leaves it empty.
    EXPECT_EQ(r.carbsPercentText, QStringLiteral("0% (0 ккал)"));
    EXPECT_EQ(r.carbsPercent, 0);
    // Only the macro nutrients with a norm count.
    EXPECT_EQ(r.macroKcalHint, QStringLiteral("402 ккал по БЖУ"));
    EXPECT_EQ(r.kcalOfNormHint, QStringLiteral("402 ккал по БЖУ"));

    // The factors are input as well: 100.4 * 4.1 = 411.64 gives 412 kcal, while the percent, which
    // is by weight, stays at 112.
    in.kcalPerGramProtein = 4.1;
    in.kcalPerGramFat = 9.3;
    in.kcalPerGramCarb = 4.1;
    r = MealTotals::recalculate(grid, in);
    EXPECT_EQ(r.proteinPercentText, QStringLiteral("112% (412 ккал)"));

    in.proteinNorm = 0;
    in.carbsNorm = 0;
    r = MealTotals::recalculate(grid, in);
    // With no norm left, this hint still shows a zero while the one for the energy label goes
    // empty.
    EXPECT_EQ(r.macroKcalHint, QStringLiteral("0 ккал по БЖУ"));
    EXPECT_EQ(r.kcalOfNormHint, QString());
}

// The shares are parts of the energy from the three nutrients, not of the energy entered. For 25,
// 30 and 2 g the factors 4, 9 and 4 give 100 + 270 + 8 = 378 kcal and a fat share of 71%; with
// 4.1, 9.3 and 4.1 it is 279 of 389.7, or 72%. Each share is rounded by itself, so 26, 71 and 2
// add up to 99. If either the nutrients or the entered energy are zero, all three shares are 0.
TEST_F(MealTotalsTest, EnergySharesInTheDayTotal)
{
    struct Case {
        const char *name;
        QList<QStringList> rows;
        bool roundedFactors;
        QString caption;
    } cases[] = {
        {"only water",
         {food(u"09:00", u"Вода", {u"250", u"0", u"0", u"0", u"0", u"0"})},
         true,
         QStringLiteral("Баланс 0/0/0  |  Итого за день: ")},
        {"energy without nutrients",
         {food(u"09:00", u"Сок", {u"200", u"0", u"0", u"0", u"90", u"0"})},
         true,
         QStringLiteral("Баланс 0/0/0  |  Итого за день: ")},
        {"nutrients without energy",
         {food(u"09:00", u"Смесь", {u"20", u"5", u"5", u"5", u"0", u"0"})},
         true,
         QStringLiteral("Баланс 0/0/0  |  Итого за день: ")},
        {"the unrounded factors",
         {food(u"09:00", u"Сыр", {u"100", u"25", u"30", u"2", u"380", u"0"})},
         false,
         QStringLiteral("Баланс 26/72/2  |  Итого за день: ")},
        {"the rounded factors",
         {food(u"09:00", u"Сыр", {u"100", u"25", u"30", u"2", u"380", u"0"})},
         true,
         QStringLiteral("Баланс 26/71/2  |  Итого за день: ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        in.kcalPerGramProtein = c.roundedFactors ? 4 : 4.1;
        in.kcalPerGramFat = c.roundedFactors ? 9 : 9.3;
        in.kcalPerGramCarb = c.roundedFactors ? 4 : 4.1;
        run(c.rows);
        // The caption sits in the last row, wherever the number of meals puts it.
        EXPECT_EQ(grid.cell(MealColumn::Name, grid.RowCount() - 1), c.caption);
    }
}

// Without burned energy the balance equals what was eaten, and the hint is the plain number.
TEST_F(MealTotalsTest, WaterAndBalance)
{
    in.kcalNorm = 2000;
    in.waterMl = 750;
    MealTotalsResult r = run(fourFoods);
    EXPECT_EQ(r.waterHint, QStringLiteral("Вода: 750 мл. "));
    EXPECT_EQ(r.balance, QStringLiteral("418/2000"));
    EXPECT_EQ(r.balanceHint, QStringLiteral("418"));
    EXPECT_EQ(r.balanceGauge, 418);

    // 418 - 518.5 = -100.5 is rounded half to even to -100, and the hint shows 518. The gauge
    // value may go below zero.
    in.burnedKcal = 518.5;
    r = MealTotals::recalculate(grid, in);
    EXPECT_EQ(r.balance, QStringLiteral("-100/2000"));
    EXPECT_EQ(r.balanceHint, QStringLiteral("418 ккал с едой - 518 ккал сожжено"));
    EXPECT_EQ(r.balanceGauge, -100);
}

// The animal rows are compared with all rows: 10 of 11.2 g fat are 89%, and 20 of 26.3 g protein
// are 76%. The plant share is the rest up to 100, so a day without protein reads 0% and 100% and
// needs no division by zero. The text appears when the option is on and at least one row is
// marked.
TEST_F(MealTotalsTest, AnimalFatsAndProteins)
{
    const QStringList chicken =
        with(food(u"13:00", u"Курица", {u"200", u"20", u"10", u"0", u"170", u"0"}),
             MealColumn::Animal, u"1");
    const QStringList buckwheat = fourFoods[3];
    const QString both = QStringLiteral("Животных жиров 10 из 11 г. (жив. 89% / раст. 11 %)\n"
                                        "Животных белков 20 из 26 г. (жив. 76% / раст. 24 %)");
    struct Case {
        const char *name;
        bool option;
        QList<QStringList> rows;
        QString text;
    } cases[] = {
        {"shares of the animal rows", true, {chicken, buckwheat}, both},
        {"the option off hides them", false, {chicken, buckwheat}, QString()},
        {"no animal row hides them", true, {buckwheat}, QString()},
        {"animal fat without protein",
         true,
         {with(food(u"08:00", u"Масло", {u"10", u"0", u"8", u"0", u"72", u"0"}), MealColumn::Animal,
               u"1")},
         QStringLiteral("Животных жиров 8 из 8 г. (жив. 100% / раст. 0 %)\n"
                        "Животных белков 0 из 0 г. (жив. 0% / раст. 100 %)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        in.animalFats = c.option;
        const MealTotalsResult r = run(c.rows);
        EXPECT_EQ(r.animalText, c.text);
        EXPECT_EQ(r.animalShown, !c.text.isEmpty());
    }
}

// Goes from a filled grid to one without foods, as when the last food is deleted, and expects the
// derived rows to vanish too.
TEST_F(MealTotalsTest, NoFoodLeftGivesZerosAndAnEmptyGrid)
{
    in.kcalNorm = 2000;
    in.proteinNorm = 90;
    in.fatNorm = 70;
    // Carbohydrate alone has no norm, so its percent of 30 is kept while the other percents drop
    // to 0.
    in.carbsNorm = 0;
    in.kcalPercent = 21;
    in.proteinPercent = 15;
    in.fatPercent = 12;
    in.carbsPercent = 30;
    in.burnedKcal = 300;
    in.waterMl = 500;
    in.animalFats = true;
    run(fourFoods);
    // The last food deleted: only the derived rows are left.
    grid.removeGridRows(1, 1);
    // After the first removal the foods of meal 1 are rows 2 to 4: the call takes a first row and
    // a count. Two subtotals and the day total remain.
    grid.removeGridRows(2, 3);
    // Stops here if a food is still in the grid, since the checks below would then describe
    // another situation.
    ASSERT_EQ(column(grid, MealColumn::Time), texts({u"", u"", u""}));

    const MealTotalsResult r = MealTotals::recalculate(grid, in);
    EXPECT_TRUE(r.empty);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.row(1), QStringList(20, QString()));
    EXPECT_EQ(r.eatenKcal, 0);
    EXPECT_EQ(r.eatenProtein, 0);
    EXPECT_EQ(r.kcalPercent, 0);
    EXPECT_EQ(r.proteinPercent, 0);
    EXPECT_EQ(r.fatPercent, 0);
    EXPECT_EQ(r.carbsPercent, 30) << "no norm keeps the old percent";
    EXPECT_EQ(r.kcalGauge, 0);
    EXPECT_EQ(r.proteinGauge, 0);
    // Burned energy counts without any food, so the balance is 0 - 300.
    EXPECT_EQ(r.balanceGauge, -300);
    EXPECT_EQ(r.balance, QStringLiteral("-300/2000"));
    EXPECT_EQ(r.balanceHint, QStringLiteral("0 ккал с едой - 300 ккал сожжено"));
    EXPECT_EQ(r.waterHint, QStringLiteral("Вода: 500 мл. "));
    EXPECT_EQ(r.kcalOfNormHint, QString());
    // The option is on, but with no food there are no animal rows to report.
    EXPECT_FALSE(r.animalShown);
    // The labels read as before any food is counted.
    EXPECT_EQ(r.proteinOfNorm, QStringLiteral("0/90"));
    EXPECT_EQ(r.kcalOfNorm, QStringLiteral("0/2000"));
    // Empty although protein has a norm; the zero percent text needs at least one food in the
    // grid.
    EXPECT_EQ(r.proteinPercentText, QString());
    EXPECT_EQ(r.kcalPercentText, QString());
    EXPECT_EQ(r.breadUnits, QString());
}
