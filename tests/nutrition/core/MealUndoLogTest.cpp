/*
 * Checks how the log of day snapshots is folded and stepped back. Each case joins the text lines
 * of several saved grids into one list, oldest first, and hands it to undo or collapse, which edit
 * that list in place. Undo folds equal neighbours, yields the rows of the snapshot before the
 * newest one and leaves the log ending there; with nothing older it yields no value.
 */
#include "nutrition/core/MealUndoLog.h"

#include "app/core/StringGrid.h"
#include "app/format/DayFile.h"
#include "nutrition/core/MealTotals.h"
#include "tests/support/MealRow.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Goes through a real grid and the day file writer, so the logs under test have the same line
// format as saved days.
QStringList snapshot(const QList<QStringList> &rows)
{
    StringGrid grid(MealColumn::Count);
    grid.setDataRows(rows);
    return DayFile::saveSnapshot(grid);
}

TEST(MealUndoLog, RestoredRowsKeepEveryColumnButTheMark)
{
    // Every column gets its own value, 100, 101 and so on, so a lost or shifted column shows up in
    // the comparison.
    QStringList full(MealColumn::Count);
    for (int c = 0; c < MealColumn::Count; ++c)
        full[c] = QString::number(c + 100);
    QStringList log = snapshot({full}) + snapshot({food(u"09:00"_s, u"Чай"_s, {u"200"_s})});
    const std::optional<QList<QStringList>> rows = MealUndoLog::undo(log);
    ASSERT_TRUE(rows);
    QStringList expected = full;
    expected[MealColumn::Selected].clear();
    EXPECT_EQ(*rows, QList<QStringList>{expected});
}

TEST(MealUndoLog, RepeatedSnapshotsCountOnce)
{
    const QList<QStringList> before = {food(u"08:00"_s, u"Гречка"_s, {u"150"_s}),
                                       food(u"09:00"_s, u"Чай"_s, {u"200"_s})};
    const QList<QStringList> after = {food(u"08:00"_s, u"Гречка"_s, {u"200"_s}),
                                      food(u"09:00"_s, u"Чай"_s, {u"200"_s})};
    // A load, a change, two saves of the unchanged result: one step goes back to the load.
    QStringList log = snapshot(before) + snapshot(after) + snapshot(after) + snapshot(after);
    const std::optional<QList<QStringList>> rows = MealUndoLog::undo(log);
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, before);
    EXPECT_EQ(log, snapshot(before));

    // The restore is saved, so the log holds it twice; the next step finds nothing older.
    log += snapshot(before);
    // The two equal snapshots fold into one, which leaves no earlier state; a step that finds
    // nothing also empties the log.
    EXPECT_FALSE(MealUndoLog::undo(log));
    EXPECT_TRUE(log.isEmpty());
}

TEST(MealUndoLog, EmptyDaysAndOddLogs)
{
    const QList<QStringList> day = {food(u"08:00"_s, u"Гречка"_s, {u"150"_s})};
    // An absent result means there is nothing to go back to, while an empty list is a real
    // restored day without meals.
    const struct Case {
        const char *what;
        QStringList log;
        std::optional<QList<QStringList>> rows;
    } cases[] = {
        {"an empty log", {}, std::nullopt},
        {"a single snapshot", snapshot(day), std::nullopt},
        {"back to an empty day", snapshot({}) + snapshot(day), QList<QStringList>{}},
        {"from an empty day back", snapshot(day) + snapshot({}), day},
        {"equal snapshots apart stay", snapshot(day) + snapshot({}) + snapshot(day),
         QList<QStringList>{}},
        {"text before the first snapshot", QStringList{u""_s} + snapshot(day) + snapshot({}), day},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Undo changes the log it is given, so it works on a copy of the constant case.
        QStringList log = c.log;
        EXPECT_EQ(MealUndoLog::undo(log), c.rows);
    }
}

TEST(MealUndoLog, CollapseKeepsTheOrderOfDifferentSnapshots)
{
    const QStringList a = snapshot({food(u"08:00"_s, u"А"_s, {u"1"_s})});
    const QStringList b = snapshot({food(u"08:00"_s, u"Б"_s, {u"1"_s})});
    // Begins with the same meal as b, so a comparison that stopped at the shorter snapshot would
    // wrongly fold the two.
    const QStringList b2 =
        snapshot({food(u"08:00"_s, u"Б"_s, {u"1"_s}), food(u"09:00"_s, u"В"_s, {u"1"_s})});
    QStringList log = a + a + b + b + b2 + a + a;
    MealUndoLog::collapse(log);
    EXPECT_EQ(log, a + b + b2 + a);
}

} // namespace
