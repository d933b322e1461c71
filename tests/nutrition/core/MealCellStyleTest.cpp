/*
 * Checks how a cell of the meal table is drawn: background, text colour, weight, icon and the text
 * shown. The style is worked out from the grid alone plus a few options, so each test builds a
 * grid and asks about single cells. Row 0 is the header and food starts at row 1. A row without a
 * time is a subtotal, or the day total when it is also the last row, and many of the rules tested
 * here rest on that distinction.
 */
#include "nutrition/core/MealCellStyle.h"

#include "app/core/StringGrid.h"
#include "nutrition/core/MealTotals.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace {

using Background = MealCellLook::Background;
using Icon = MealCellLook::Icon;

// Builds a full-width row in which every cell not named here is empty. An empty time makes it a
// derived row instead of a food.
QStringList row(const QString &time, const QString &name, const QString &meal,
                const QString &gi = {}, const QString &gn = {}, const QString &selected = {})
{
    // The list must be created at full size, because the assignments below write by index.
    QStringList c(MealColumn::Count);
    c[MealColumn::Time] = time;
    c[MealColumn::Name] = name;
    c[MealColumn::MealNo] = meal;
    c[MealColumn::Gi] = gi;
    c[MealColumn::Gn] = gn;
    c[MealColumn::Selected] = selected;
    return c;
}

void fill(StringGrid &grid, const QList<QStringList> &rows)
{
    grid.setDataRows(rows);
}

// Four meals with their subtotal rows and the day-total row, as the recalculation leaves them.
QList<QStringList> fourMeals()
{
    QList<QStringList> rows;
    // Counts down so that the latest meal comes first: meal 4 at 14:00, meal 1 at 11:00. Each meal
    // gives a food row and a subtotal row with the same meal number, eight rows in all.
    for (int meal = 4; meal >= 1; --meal) {
        const QString no = QString::number(meal);
        rows.append(row(QStringLiteral("%1:00").arg(meal + 10), QStringLiteral("Еда"), no));
        rows.append(
            row({}, QStringLiteral("Итого за ") + no + QStringLiteral("-й прием пищи:"), no));
    }
    // The day total has neither time nor meal number, and it has to be appended last, because its
    // position is part of what identifies it.
    rows.append(row({}, QStringLiteral("Баланс 30/30/40  |  Итого за день: "), {}));
    return rows;
}

TEST(MealCellStyle, MealsAlternateAndTheDayTotalRowIsColoured)
{
    StringGrid grid(MealColumn::Count);
    fill(grid, fourMeals());
    // Starts after the header and stops before the day total, which follows its own rule and is
    // checked below.
    for (int r = 1; r < grid.RowCount() - 1; ++r) {
        SCOPED_TRACE(r);
        const int meal = grid.cell(MealColumn::MealNo, r).toInt();
        const MealCellLook look = MealCellStyle::look(grid, MealColumn::Name, r, {});
        // A subtotal carries the number of its meal, so it gets the same background as the foods
        // above it.
        EXPECT_EQ(look.background, meal % 2 == 1 ? Background::Grid : Background::Shaded);
        // An empty time marks a subtotal, and those are the bold rows.
        EXPECT_EQ(look.bold, grid.cell(MealColumn::Time, r).isEmpty());
        EXPECT_FALSE(look.blackText);
    }
    const MealCellLook total = MealCellStyle::look(grid, MealColumn::Kcal, grid.RowCount() - 1, {});
    EXPECT_EQ(total.background, Background::DayTotal);
    EXPECT_TRUE(total.bold);
    EXPECT_TRUE(total.blackText);
}

TEST(MealCellStyle, BlankOrMissingMealNumberCountsAsEven)
{
    StringGrid grid(MealColumn::Count);
    // One meal number is a blank, one is empty and one is the odd 3, so the first two must be
    // shaded like an even meal and the third must not.
    fill(grid, {row(QStringLiteral("09:00"), QStringLiteral("Сыр"), QStringLiteral(" ")),
                row(QStringLiteral("09:10"), QStringLiteral("Чай"), {}),
                row(QStringLiteral("09:20"), QStringLiteral("Хлеб"), QStringLiteral("3"))});
    EXPECT_EQ(MealCellStyle::look(grid, 1, 1, {}).background, Background::Shaded);
    EXPECT_EQ(MealCellStyle::look(grid, 1, 2, {}).background, Background::Shaded);
    // The last row has a time: it is a food, not the day total.
    const MealCellLook last = MealCellStyle::look(grid, 1, 3, {});
    EXPECT_EQ(last.background, Background::Grid);
    EXPECT_FALSE(last.bold);
}

TEST(MealCellStyle, GlycaemicIndexAndLoadThresholds)
{
    struct Case {
        int col;
        QString value;
        bool lastRow;
        Background expected;
    };
    // The values sit on both sides of each limit. The index is low below 30, middle up to 59 and
    // high from 60; the load is low below 10, so 9,99 still counts as low, middle at 10 and high
    // at 20. Text that is no number and an empty cell keep the colour of the meal. In the
    // day-total row the row's own colour wins even over a high load.
    const Case cases[] = {
        {MealColumn::Gi, QStringLiteral("29"), false, Background::GiLow},
        {MealColumn::Gi, QStringLiteral("30"), false, Background::GiMiddle},
        {MealColumn::Gi, QStringLiteral("59"), false, Background::GiMiddle},
        {MealColumn::Gi, QStringLiteral("60"), false, Background::GiHigh},
        {MealColumn::Gi, QStringLiteral("абв"), false, Background::Grid},
        {MealColumn::Gn, QStringLiteral("9"), false, Background::GiLow},
        {MealColumn::Gn, QStringLiteral("9,99"), false, Background::GiLow},
        {MealColumn::Gn, QStringLiteral("10"), false, Background::GiMiddle},
        {MealColumn::Gn, QStringLiteral("20"), false, Background::GiHigh},
        {MealColumn::Gn, QStringLiteral("25"), true, Background::DayTotal},
        {MealColumn::Gn, QString(), false, Background::Grid},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString() + " in column " + std::to_string(c.col));
        StringGrid grid(MealColumn::Count);
        // Meal 1 is odd, so a cell that no threshold colours shows the plain grid background.
        QStringList food =
            row(QStringLiteral("09:00"), QStringLiteral("Каша"), QStringLiteral("1"));
        QStringList total = row({}, QStringLiteral("Итого за день: "), {});
        (c.lastRow ? total : food)[c.col] = c.value;
        // Both rows are always present: the food at row 1 is then never the last row, and the
        // total at row 2 is.
        fill(grid, {food, total});
        const MealCellLook look = MealCellStyle::look(grid, c.col, c.lastRow ? 2 : 1, {});
        EXPECT_EQ(look.background, c.expected);
        // Every coloured background in these cases goes with black text; the plain one does not.
        EXPECT_EQ(look.blackText, c.expected != Background::Grid);
    }
}

TEST(MealCellStyle, SelectedRowsAreAquaOverEveryOtherRule)
{
    StringGrid grid(MealColumn::Count);
    // Without the selection mark, row 1 would be shaded as an even meal, and its index of 70 would
    // be coloured as high. Row 2 belongs to the same meal but is not marked, which shows that
    // selection applies to one row and not to the meal.
    fill(grid, {row(QStringLiteral("09:00"), QStringLiteral("Каша"), QStringLiteral("2"),
                    QStringLiteral("70"), {}, QStringLiteral("1")),
                row(QStringLiteral("09:10"), QStringLiteral("Чай"), QStringLiteral("2"))});
    EXPECT_EQ(MealCellStyle::look(grid, MealColumn::Name, 1, {}).background, Background::Selected);
    const MealCellLook gi = MealCellStyle::look(grid, MealColumn::Gi, 1, {});
    EXPECT_EQ(gi.background, Background::Selected);
    EXPECT_TRUE(gi.blackText);
    EXPECT_EQ(MealCellStyle::look(grid, MealColumn::Name, 2, {}).background, Background::Shaded);
}

TEST(MealCellStyle, ShownTexts)
{
    struct Case {
        int col;
        QString cell;
        bool foodRow;
        QString shown;
    };
    // Nutrients show one decimal with halves going to even, so 12,25 gives 12,2, and a trailing
    // zero is dropped, so 3,05 gives 3. The load of a food is rounded to a whole number, again
    // half to even: 6,5 gives 6 and 7,5 gives 8. In a row without a time it is cut to one decimal,
    // 13,47 to 13,4. The name loses its outer blanks while the comment and the index keep theirs.
    // Meal number, reminder and product id show no text at all.
    const Case cases[] = {
        {MealColumn::Protein, QStringLiteral("24,75"), true, QStringLiteral("24,8")},
        {MealColumn::Protein, QStringLiteral("12,25"), true, QStringLiteral("12,2")},
        {MealColumn::Fat, QStringLiteral(" 3,05 "), true, QStringLiteral("3")},
        {MealColumn::Carbs, QStringLiteral("7"), false, QStringLiteral("7")},
        {MealColumn::Name, QStringLiteral("  Каша  "), true, QStringLiteral("Каша")},
        {MealColumn::Kcal, QStringLiteral("238,5"), true, QStringLiteral("238,5")},
        {MealColumn::Gi, QStringLiteral(" 45"), true, QStringLiteral(" 45")},
        {MealColumn::Gn, QStringLiteral("6,5"), true, QStringLiteral("6")},
        {MealColumn::Gn, QStringLiteral("7,5"), true, QStringLiteral("8")},
        {MealColumn::Gn, QStringLiteral("13,47"), false, QStringLiteral("13,4")},
        {MealColumn::Gn, QString(), true, QString()},
        {MealColumn::Comment, QStringLiteral(" после "), true, QStringLiteral(" после ")},
        {MealColumn::Extra2, QStringLiteral("x"), true, QStringLiteral("x")},
        {MealColumn::ExtraValue, QStringLiteral("1,25"), true, QStringLiteral("1,25")},
        {MealColumn::MealNo, QStringLiteral("1"), true, QString()},
        {MealColumn::Reminder, QStringLiteral("1"), true, QString()},
        {MealColumn::ProductId, QStringLiteral("77"), true, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cell.toStdString() + " in column " + std::to_string(c.col));
        StringGrid grid(MealColumn::Count);
        QStringList cells(MealColumn::Count);
        // The time cell alone tells a food row from a derived one.
        cells[MealColumn::Time] = c.foodRow ? QStringLiteral("09:00") : QString();
        cells[c.col] = c.cell;
        grid.setDataRows({cells});
        EXPECT_EQ(MealCellStyle::shownText(grid, c.col, 1, {}), c.shown);
    }
}

TEST(MealCellStyle, TimeShowsOnTheFirstRowOfEachMealUnlessEveryRowIsAsked)
{
    StringGrid grid(MealColumn::Count);
    // Three foods with different times share meal 1, so it is the change of meal number and not of
    // time that brings the next time into view.
    fill(grid, {row(QStringLiteral("08:10"), QStringLiteral("Сыр"), QStringLiteral("1")),
                row(QStringLiteral("08:05"), QStringLiteral("Чай"), QStringLiteral("1")),
                row(QStringLiteral("08:00"), QStringLiteral("Каша"), QStringLiteral("1")),
                row({}, QStringLiteral("Итого за 1-й прием пищи:"), QStringLiteral("1")),
                row(QStringLiteral("07:00"), QStringLiteral("Кофе"), QStringLiteral("2"))});
    // Collects the time texts of all rows below the header, so one comparison covers the whole
    // column.
    const auto times = [&grid](bool everyRow) {
        MealCellOptions options;
        options.timeOnEveryRow = everyRow;
        QStringList shown;
        for (int r = 1; r < grid.RowCount(); ++r)
            shown.append(MealCellStyle::shownText(grid, MealColumn::Time, r, options));
        return shown;
    };
    // The subtotal row shows nothing under either option, as it has no time to show.
    EXPECT_EQ(times(false),
              (QStringList{QStringLiteral("08:10"), {}, {}, {}, QStringLiteral("07:00")}));
    EXPECT_EQ(times(true), (QStringList{QStringLiteral("08:10"),
                                        QStringLiteral("08:05"),
                                        QStringLiteral("08:00"),
                                        {},
                                        QStringLiteral("07:00")}));
}

TEST(MealCellStyle, Icons)
{
    StringGrid grid(MealColumn::Count);
    // Row 1 is a food with both marks set, row 2 a food with none, and row 3 has a reminder mark
    // but no time.
    QStringList food(MealColumn::Count);
    food[MealColumn::Time] = QStringLiteral("09:00");
    food[MealColumn::Reminder] = QStringLiteral("1");
    food[MealColumn::Animal] = QStringLiteral("1");
    QStringList plain(MealColumn::Count);
    plain[MealColumn::Time] = QStringLiteral("09:10");
    QStringList subtotal(MealColumn::Count);
    subtotal[MealColumn::Reminder] = QStringLiteral("1");
    grid.setDataRows({food, plain, subtotal});
    using namespace MealColumn;
    // The meal number column shows no number; on a food row it holds the delete icon instead.
    EXPECT_EQ(MealCellStyle::look(grid, MealNo, 1, {}).icon, Icon::Delete);
    EXPECT_EQ(MealCellStyle::look(grid, Reminder, 1, {}).icon, Icon::Reminder);
    EXPECT_EQ(MealCellStyle::look(grid, Animal, 1, {}).icon, Icon::AnimalFat);
    EXPECT_EQ(MealCellStyle::look(grid, Reminder, 2, {}).icon, Icon::None);
    EXPECT_EQ(MealCellStyle::look(grid, Animal, 2, {}).icon, Icon::None);
    // A row without a time cannot be deleted from here, so it gets no icon, yet its reminder mark
    // below is still drawn.
    EXPECT_EQ(MealCellStyle::look(grid, MealNo, 3, {}).icon, Icon::None);
    EXPECT_EQ(MealCellStyle::look(grid, Reminder, 3, {}).icon, Icon::Reminder);
    // The header has its own reminder picture, while the animal fat column uses the same icon in
    // the header as in the rows.
    EXPECT_EQ(MealCellStyle::look(grid, Reminder, 0, {}).icon, Icon::ReminderHeader);
    EXPECT_EQ(MealCellStyle::look(grid, Animal, 0, {}).icon, Icon::AnimalFat);
    EXPECT_EQ(MealCellStyle::look(grid, MealNo, 0, {}).icon, Icon::None);
    EXPECT_EQ(MealCellStyle::look(grid, Name, 0, {}).text, QString());
}

} // namespace
