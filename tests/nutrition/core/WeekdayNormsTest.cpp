/*
 * Checks the table of nutrient norms for the seven weekdays: its layout, its text form, the
 * computed limit and the norm picked for a date. Row 0 is the header and rows 1 to 7 are Monday to
 * Sunday, so line n of a file, counted from 0, belongs to row n + 1. The weekday names stay in the
 * table and are not written to the lines. setUpTable comes first in each case that uses a table,
 * because the other calls work on its rows.
 */
#include "nutrition/core/WeekdayNorms.h"

#include "app/core/StringGrid.h"
#include "tests/support/GridCells.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace {

// Four empty fields for each weekday, parted by three separators.
const QStringList untouched(7, QStringLiteral(";;;"));

} // namespace

TEST(WeekdayNorms, TableHasItsHeaderAndTheWeekdaysMondayFirst)
{
    StringGrid t;
    WeekdayNorms::setUpTable(t);
    EXPECT_EQ(t.ColCount(), 5);
    EXPECT_EQ(t.RowCount(), 8);
    EXPECT_EQ(t.row(0), (QStringList{QString(), QStringLiteral("Белки"), QStringLiteral("Жиры"),
                                     QStringLiteral("Углеводы"), QStringLiteral("Лимит")}));
    EXPECT_EQ(column(t, 0), (QStringList{QStringLiteral("Понедельник"), QStringLiteral("Вторник"),
                                         QStringLiteral("Среда"), QStringLiteral("Четверг"),
                                         QStringLiteral("Пятница"), QStringLiteral("Суббота"),
                                         QStringLiteral("Воскресенье")}));
    EXPECT_EQ(WeekdayNorms::fileLines(t), untouched);
}

TEST(WeekdayNorms, LimitColumnIsTheRoundedEnergyOfTheGrams)
{
    const struct {
        const char *name;
        EnergyFactors factors;
        QString monday;
    } cases[] = {{"4,1/9,3/4,1", {4.1, 9.3, 4.1}, QStringLiteral("205")},
                 {"4/9/4", {4, 9, 4}, QStringLiteral("200")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StringGrid t(5);
        WeekdayNorms::setUpTable(t);
        // Column 1 of row 1 is Monday's protein: 50 x 4,1 = 205, or 50 x 4 = 200. Empty grams
        // count as 0, so the untouched days get the limit 0 and not an empty cell.
        t.setCell(1, 1, QStringLiteral("50"));
        WeekdayNorms::recomputeLimits(t, c.factors);
        EXPECT_EQ(column(t, 4), (QStringList{c.monday, QStringLiteral("0"), QStringLiteral("0"),
                                             QStringLiteral("0"), QStringLiteral("0"),
                                             QStringLiteral("0"), QStringLiteral("0")}));
        EXPECT_EQ(WeekdayNorms::fileLines(t).at(0), QStringLiteral("50;;;") + c.monday);
        EXPECT_EQ(WeekdayNorms::fileLines(t).at(6), QStringLiteral(";;;0"));
    }

    StringGrid t(5);
    WeekdayNorms::setUpTable(t);
    t.setRow(2, {QStringLiteral("Вторник"), QStringLiteral("120"), QStringLiteral("60"),
                 QStringLiteral("200"), QStringLiteral("1")});
    // 12a is no whole number, so this row cannot be computed and its old limit must survive, while
    // the 1 in the row above is overwritten.
    t.setRow(3, {QStringLiteral("Среда"), QStringLiteral("12a"), QString(), QString(),
                 QStringLiteral("999")});
    WeekdayNorms::recomputeLimits(t, {4.1, 9.3, 4.1});
    // 120 x 4,1 + 60 x 9,3 + 200 x 4,1 = 1870
    EXPECT_EQ(t.cell(4, 2), QStringLiteral("1870"));
    EXPECT_EQ(t.cell(4, 3), QStringLiteral("999"))
        << "a row that is not whole numbers keeps its limit";
}

TEST(WeekdayNorms, FileLinesFillTheRowsAsFarAsTheyGo)
{
    StringGrid t(5);
    WeekdayNorms::setUpTable(t);
    // Sunday gets values beforehand, since the three lines below do not reach row 7.
    t.setRow(7, {QStringLiteral("Воскресенье"), QStringLiteral("1"), QStringLiteral("2"),
                 QStringLiteral("3"), QStringLiteral("4")});
    // A short line clears the cells it does not reach: the second one has blank fields after 100
    // and no fourth, so those cells end up empty. Fields after the fourth are ignored, as 5 and 6
    // show.
    WeekdayNorms::fill(t, {QStringLiteral("120;60;200;1900"), QStringLiteral("100; ;"),
                           QStringLiteral("1;2;3;4;5;6")});
    EXPECT_EQ(t.row(1),
              (QStringList{QStringLiteral("Понедельник"), QStringLiteral("120"),
                           QStringLiteral("60"), QStringLiteral("200"), QStringLiteral("1900")}));
    EXPECT_EQ(t.row(2), (QStringList{QStringLiteral("Вторник"), QStringLiteral("100"), QString(),
                                     QString(), QString()}));
    EXPECT_EQ(t.row(3),
              (QStringList{QStringLiteral("Среда"), QStringLiteral("1"), QStringLiteral("2"),
                           QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_EQ(t.row(7),
              (QStringList{QStringLiteral("Воскресенье"), QStringLiteral("1"), QStringLiteral("2"),
                           QStringLiteral("3"), QStringLiteral("4")}))
        << "a row without a line stays";

    QStringList nine(9, QStringLiteral("5;5;5;5"));
    // The eighth line differs from the rest, so it would be noticed if it replaced a weekday or
    // added a row.
    nine[7] = QStringLiteral("9;9;9;9");
    WeekdayNorms::fill(t, nine);
    EXPECT_EQ(WeekdayNorms::fileLines(t), QStringList(7, QStringLiteral("5;5;5;5")));
    EXPECT_EQ(t.RowCount(), 8);
}

TEST(WeekdayNorms, ImportReadsOnlyEmptyFieldsAndWholeNumbers)
{
    // The check covers what the table takes up: four fields of the first seven lines. Text beyond
    // them cannot make the import fail, while within them a sign, a decimal comma or a letter
    // does, like the letter O in 6O.
    const struct {
        const char *name;
        QStringList lines;
        bool readable;
    } cases[] = {
        {"a file of this program",
         {QStringLiteral("120;60;200;1900"), QStringLiteral(";;;")},
         true},
        {"blank fields", {QStringLiteral(" ; ;;")}, true},
        {"letters", {QStringLiteral("120;6O;200;1900")}, false},
        {"a decimal comma", {QStringLiteral(";;;"), QStringLiteral("1,5;;;")}, false},
        {"a sign", {QStringLiteral("-5;;;")}, false},
        {"a bad limit", {QStringLiteral("1;2;3;1900 kcal")}, false},
        {"a fifth field is not read", {QStringLiteral("1;2;3;4;text")}, true},
        {"lines after the seventh are not read",
         {QStringLiteral(";;;"), QStringLiteral(";;;"), QStringLiteral(";;;"),
          QStringLiteral(";;;"), QStringLiteral(";;;"), QStringLiteral(";;;"),
          QStringLiteral(";;;"), QStringLiteral("x;y;z;w")},
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WeekdayNorms::readable(c.lines), c.readable);
    }
}

TEST(WeekdayNorms, DayNormIsTheWeekdayRowWhenItIsComplete)
{
    StringGrid t(5);
    WeekdayNorms::setUpTable(t);
    // Row 2 lacks one value and rows 3 to 6 are empty, so just Monday and Sunday can give a norm.
    WeekdayNorms::fill(t, {QStringLiteral("120;60;200;1900"), QStringLiteral("100;50;;1500"),
                           QStringLiteral(";;;"), QStringLiteral(";;;"), QStringLiteral(";;;"),
                           QStringLiteral(";;;"), QStringLiteral("90;40;150;1300")});
    const std::optional<WeekdayNorms::DayNorm> monday = WeekdayNorms::normFor(t, {2024, 5, 6});
    ASSERT_TRUE(monday.has_value());
    EXPECT_EQ(monday->limitText, QStringLiteral("1900"));
    EXPECT_EQ(monday->limit, 1900);
    EXPECT_EQ(monday->grams.protein, 120);
    EXPECT_EQ(monday->grams.fat, 60);
    EXPECT_EQ(monday->grams.carbs, 200);
    EXPECT_FALSE(WeekdayNorms::normFor(t, {2024, 5, 7})) << "Tuesday lacks its carbohydrate";
    // The twelfth is a Sunday and has to reach row 7, not the header in row 0.
    const std::optional<WeekdayNorms::DayNorm> sunday = WeekdayNorms::normFor(t, {2024, 5, 12});
    ASSERT_TRUE(sunday.has_value());
    EXPECT_EQ(sunday->limitText, QStringLiteral("1300"));
    // An invalid date has no weekday and gives no norm.
    EXPECT_FALSE(WeekdayNorms::normFor(t, {}));
}
