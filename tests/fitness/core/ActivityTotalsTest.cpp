/*
 * Checks the one pass that sums minutes and kcal of the activity grid and builds the label texts
 * and the energy balance from them. The pass also changes the grid: rows whose minutes or kcal are
 * no whole numbers are removed, apart from the last row.
 */
#include "fitness/core/ActivityTotals.h"

#include "app/core/StringGrid.h"
#include "tests/support/GridCells.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace {

QStringList activity(const char16_t *name, const char16_t *minutes, const char16_t *kcal)
{
    QStringList row(7);
    row[ActivityColumn::Name] = QString::fromUtf16(name);
    row[ActivityColumn::Minutes] = QString::fromUtf16(minutes);
    row[ActivityColumn::Kcal] = QString::fromUtf16(kcal);
    return row;
}

} // namespace

TEST(ActivityTotals, SumsTheRowsIntoTheLabelsAndTheBalance)
{
    StringGrid grid(7);
    grid.setDataRows({activity(u"Бег", u"30", u"250"), activity(u"Плавание", u"45", u"300")});
    // The balance is 1800,5 eaten less 550 burned, shown as 1250 without the fraction, against the
    // limit of 2000.
    ActivityTotals t = ActivityTotals::recalculate(grid, 70.5, 1800.5, 2000);
    EXPECT_EQ(t.burnedKcal, 550);
    EXPECT_EQ(t.minutes, 75);
    EXPECT_EQ(t.burned, QStringLiteral("Вы примерно сожгли: 550 ккал | 1 часов, 15 минут."));
    EXPECT_EQ(t.weightLine, QStringLiteral("Расчет для указаного веса (70 кг)"));
    EXPECT_EQ(t.balanceGauge, 1250);
    EXPECT_EQ(t.balance, QStringLiteral("1250/2000"));
    EXPECT_EQ(t.balanceHint, QStringLiteral("1800 ккал с едой - 550 ккал сожжено"));

    grid.setDataRows({activity(u"Бег", u"60", u"250")});
    t = ActivityTotals::recalculate(grid, 70, 0, 0);
    // Exactly 60 minutes are still shown as minutes; the hours form is seen above with 75.
    EXPECT_EQ(t.burned, QStringLiteral("Вы примерно сожгли: 250 ккал | 60 минут."));

    grid.setDataRows({});
    t = ActivityTotals::recalculate(grid, 70, 1800.5, 2000);
    EXPECT_EQ(t.burned, QStringLiteral("Вы примерно сожгли: 0 ккал | 0 минут."));
    EXPECT_EQ(t.balance, QStringLiteral("1800/2000"));
    // With nothing burned the hint is the eaten amount alone, without a subtraction.
    EXPECT_EQ(t.balanceHint, QStringLiteral("1800"));
}

TEST(ActivityTotals, RowsWithoutWholeNumbersGoExceptTheLast)
{
    StringGrid grid(7);
    // Three unusable rows stand next to each other on purpose: a loop that steps on after removing
    // a row would skip the one that moved up.
    grid.setDataRows({activity(u"Бег", u"30", u"250"), activity(u"Вставка", u"", u"10"),
                      activity(u"Шаблон", u"20", u"1,5"), activity(u"Гольф", u"x", u"x"),
                      activity(u"Плавание", u"10", u"100"), activity(u"Йога", u"10", u"7,5")});
    const ActivityTotals t = ActivityTotals::recalculate(grid, 70, 0, 0);
    EXPECT_EQ(
        column(grid, ActivityColumn::Name),
        QStringList({QStringLiteral("Бег"), QStringLiteral("Плавание"), QStringLiteral("Йога")}));
    // The last row stays and its energy, no whole number, counts as 0.
    EXPECT_EQ(t.burnedKcal, 350);
    // 30 + 10 + 10: the minutes of the last row count even though its energy does not.
    EXPECT_EQ(t.minutes, 50);
}
