/*
 * Checks the log of drunk water from the typed volume to the daily total and its texts. A field is
 * read as whole millilitres, an addition puts time and volume into the log, and the total sums the
 * volumes. An entry can also be traced to the meal row with the same time and volume. Negative
 * volumes are ordinary entries that lower the total.
 */
#include "nutrition/core/WaterLog.h"

#include "app/core/StringGrid.h"
#include "nutrition/core/MealTotals.h"
#include "tests/support/GridCells.h"
#include "tests/support/MealRow.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(WaterLog, FieldTextIsRoundedHalfToEvenAndAnEmptyFieldAddsNothing)
{
    // Halves go to the even neighbour: 150,5 gives 150 and 151,5 gives 152. An empty optional
    // means nothing to add, which differs from a volume of 0.
    const struct {
        const char16_t *text;
        std::optional<int> ml;
    } cases[] = {
        {u"200", 200},
        {u"150,5", 150},
        {u"151,5", 152},
        {u"-50", -50},
        {u"-0,5", 0},
        {u"99,6", 100},
        {u"", std::nullopt},
        {u"  ", std::nullopt},
        {u"abc", std::nullopt},
        // Volumes no int holds are as damaged as texts that are no number.
        {u"2147483647", 2147483647},
        {u"2147483648", std::nullopt},
        {u"-2147483648", -2147483648},
        {u"55555555555555555555555555,1", std::nullopt},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(WaterLog::volume(text), c.ml);
    }
}

TEST(WaterLog, AdditionFillsTheEmptyLastRowAndGrowsOnlyAfterARowWithATime)
{
    StringGrid log(3);
    WaterLog::add(log, QStringLiteral("08:00"), 200);
    EXPECT_EQ(log.RowCount(), 2);
    WaterLog::add(log, QStringLiteral("08:30"), -50);
    EXPECT_EQ(column(log, 0), (QStringList{u"08:00"_s, u"08:30"_s}));
    EXPECT_EQ(column(log, 1), (QStringList{u"200"_s, u"-50"_s}));

    // A last row with a volume but no time is taken over, not followed.
    log.setDataRows({{u"07:00"_s, u"100"_s}, {QString(), u"5"_s}});
    // The time cell decides whether the last row is free, so the stray 5 is overwritten by 50.
    WaterLog::add(log, QStringLiteral("09:00"), 50);
    EXPECT_EQ(column(log, 0), (QStringList{u"07:00"_s, u"09:00"_s}));
    EXPECT_EQ(column(log, 1), (QStringList{u"100"_s, u"50"_s}));
}

TEST(WaterLog, TotalCountsWholeVolumesOfRowsWithAVolume)
{
    StringGrid log(3);
    // 200 - 50 + 150 = 300: the row without a volume is passed over and 150,5 counts as 150.
    log.setDataRows({{u"07:00"_s, u"200"_s},
                     {u"08:00"_s, u"-50"_s},
                     {u"09:00"_s, QString()},
                     {u"10:00"_s, u"150,5"_s}});
    EXPECT_EQ(WaterLog::total(log), 300);
    StringGrid empty(3);
    EXPECT_EQ(WaterLog::total(empty), 0);

    // A damaged day file: an entry no int holds counts nothing, a sum beyond one stops there.
    log.setDataRows({{u"07:00"_s, u"2000000000"_s},
                     {u"08:00"_s, u"55555555555555555555555555,1"_s},
                     {u"09:00"_s, u"2000000000"_s}});
    // The two readable entries make 4000000000, which would overflow an int, so the sum is held at
    // the largest one.
    EXPECT_EQ(WaterLog::total(log), 2147483647);
}

TEST(WaterLog, AnEntryFindsOnlyTheWaterMealRowOfItsTimeAndVolume)
{
    StringGrid meals(MealColumn::Count);
    meals.setDataRows(
        {food(u"08:15"_s, u"Чай"_s, {u"250"_s}),
         food(u"08:15"_s, u"Вода минеральная"_s, {u"250"_s}),
         food(u"08:15"_s, u"Вода"_s, {u"300"_s}), food(u"08:15"_s, u"Вода"_s, {u"250,4"_s}),
         food(u"08:15"_s, u"Вода"_s, {u"250"_s}), food(u"09:00"_s, u"Вода"_s, {u"200"_s})});
    // Row 4 holds 250,4, which rounds to 250, and it is returned before row 5 with the exact 250.
    // Tea and mineral water of the same volume do not match, since the name must be Вода. -1
    // stands for no such row.
    const struct {
        const char16_t *time;
        int ml;
        int row;
    } cases[] = {
        {u"08:15", 250, 4},  {u"08:15", 300, 3},  {u"09:00", 200, 6},
        {u"09:00", 250, -1}, {u"08:15", 200, -1}, {u"10:00", 250, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.time).toStdString() + " " + std::to_string(c.ml));
        EXPECT_EQ(WaterLog::mealRowFor(meals, QString::fromUtf16(c.time), c.ml), c.row);
    }
}

TEST(WaterLog, TheCounterStatusHasNoBlankAfterTheUnitButTheDayHintDoes)
{
    EXPECT_EQ(WaterLog::statusText(350, 2000), u"Вода: 350 мл.\nЛимит: 2000"_s);
    EXPECT_EQ(WaterLog::gaugeHint(350, 2000), u"Вода: 350 мл. \nЛимит: 2000"_s);
    EXPECT_EQ(WaterLog::statusText(-20, 1500), u"Вода: -20 мл.\nЛимит: 1500"_s);
}

} // namespace
