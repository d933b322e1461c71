/*
 * Checks how a grid of readings is sorted newest first, numbered into groups in column 4 and
 * turned into semicolon lines for export. The tests fill a StringGrid, pass it to static functions
 * of ReadingsDiary and compare cells or lines with fixed values. sortAndGroup has to run before
 * showsTime, which is asked about the row order and group numbers left in the grid. Row 0 is the
 * header, so data rows count from 1.
 */
#include "fitness/core/ReadingsDiary.h"

#include "app/core/StringGrid.h"
#include "tests/support/GridCells.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The caller owns the grid and must keep the returned pointer alive as long as it uses a reference
// taken from it.
std::unique_ptr<StringGrid> readings(const QList<QStringList> &rows)
{
    auto grid = std::make_unique<StringGrid>(5);
    grid->setDataRows(rows);
    return grid;
}

QStringList reading(const QString &time, const QString &name = QStringLiteral("Пульс"))
{
    return {time, name, QStringLiteral("70"), QString(), QString()};
}

} // namespace

TEST(ReadingsDiary, GroupsStartWhereATimeIsMoreThanAnHourAfterTheOneBelow)
{
    struct Case {
        QStringList times;
        QStringList groups;
    };
    // Each row is compared with its neighbour below, not with the bottom of its group. In 12:00,
    // 10:30, 09:40, 09:00 the gaps are 90, 50 and 40 minutes, so only 12:00 opens a new group,
    // although 10:30 is 90 minutes after 09:00. A gap of exactly 60 minutes does not split.
    // Numbers grow from the bottom, so the oldest row is in group 1.
    const QList<Case> cases = {
        {{u"10:59"_s, u"10:00"_s}, {u"1"_s, u"1"_s}},
        {{u"11:01"_s, u"10:00"_s}, {u"2"_s, u"1"_s}},
        {{u"10:30"_s, u"09:40"_s, u"09:00"_s}, {u"1"_s, u"1"_s, u"1"_s}},
        {{u"10:00"_s, u"09:00"_s}, {u"1"_s, u"1"_s}},
        {{u"12:00"_s, u"10:30"_s, u"09:40"_s, u"09:00"_s}, {u"2"_s, u"1"_s, u"1"_s, u"1"_s}},
        {{u"23:59"_s, u"00:01"_s}, {u"2"_s, u"1"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.times.join(u' ').toStdString());
        QList<QStringList> rows;
        // Given oldest first, so the sort has to put them in place.
        for (auto it = c.times.crbegin(); it != c.times.crend(); ++it)
            rows.append(reading(*it));
        const auto holder = readings(rows);
        StringGrid &grid = *holder;
        ReadingsDiary::sortAndGroup(grid);
        EXPECT_EQ(column(grid, 0), c.times);
        EXPECT_EQ(column(grid, 4), c.groups);
    }
}

TEST(ReadingsDiary, TimeIsDrawnOnGroupHeadsUnlessEveryRowIsAsked)
{
    const auto holder = readings(
        {reading(u"09:00"_s), reading(u"12:00"_s), reading(u"09:40"_s), reading(u"10:30"_s)});
    StringGrid &grid = *holder;
    ReadingsDiary::sortAndGroup(grid);
    QList<bool> heads;
    QList<bool> every;
    for (int r = 1; r <= 4; ++r) {
        heads.append(ReadingsDiary::showsTime(grid, r, false));
        every.append(ReadingsDiary::showsTime(grid, r, true));
    }
    // Sorted, the rows are 12:00, 10:30, 09:40, 09:00 with groups 2, 1, 1, 1, so the heads are
    // rows 1 and 2.
    EXPECT_EQ(heads, (QList<bool>{true, true, false, false}));
    EXPECT_EQ(every, (QList<bool>{true, true, true, true}));
}

TEST(ReadingsDiary, ATimeThatIsNoTimeStartsNoGroupAndIsDrawnAsItIs)
{
    const auto holder = readings({reading(u"утро"_s), reading(u"08:00"_s), reading(u"23:00"_s)});
    StringGrid &grid = *holder;
    ReadingsDiary::sortAndGroup(grid);
    // Text sorts above digits descending: "утро", then 23:00, then 08:00.
    EXPECT_EQ(column(grid, 0), (QStringList{u"утро"_s, u"23:00"_s, u"08:00"_s}));
    // 23:00 opens group 2 because it is 15 hours after 08:00. The text row has no time to measure
    // a gap with, so it takes the number of the row below.
    EXPECT_EQ(column(grid, 4), (QStringList{u"2"_s, u"2"_s, u"1"_s}));
    EXPECT_TRUE(ReadingsDiary::showsTime(grid, 1, false));
    // Row 2 shares number 2 with the text row above it, yet still draws its time: text does not
    // act as the head of a group.
    EXPECT_TRUE(ReadingsDiary::showsTime(grid, 2, false));
    EXPECT_TRUE(ReadingsDiary::showsTime(grid, 3, false));
}

TEST(ReadingsDiary, SameTimeKeepsTheLaterNameOnTop)
{
    const auto holder =
        readings({reading(u"08:00"_s, u"Аспирин"_s), reading(u"08:00"_s, u"Глюкоза"_s)});
    StringGrid &grid = *holder;
    ReadingsDiary::sortAndGroup(grid);
    // With equal times, the name that is later in the alphabet, here also the later one in the
    // input, goes on top.
    EXPECT_EQ(column(grid, 1), (QStringList{u"Глюкоза"_s, u"Аспирин"_s}));
}

TEST(ReadingsDiary, AnEmptyGridStaysOneEmptyRow)
{
    StringGrid grid(5);
    ReadingsDiary::sortAndGroup(grid);
    // The count includes the header: a grid without data still holds one blank row.
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_TRUE(grid.cell(0, 1).isEmpty());
    EXPECT_TRUE(grid.cell(1, 1).isEmpty());
}

TEST(ReadingsDiary, ExportsHaveTheirOwnFieldEnds)
{
    const auto medHolder = readings({{u"07:45"_s, u"Глюкоза"_s, u"5,6"_s, u"натощак"_s, u"1"_s}});
    StringGrid &med = *medHolder;
    med.setRow(0, {u"Время"_s, u"Лекарство или измеряемый параметр"_s, u"Значение"_s,
                   u"Комментарий"_s, QString()});
    // The group number in column 4 stays out of the export, and no semicolon follows the last
    // field.
    EXPECT_EQ(ReadingsDiary::exportLines(med),
              (QStringList{u"Время;Лекарство или измеряемый параметр;Значение;Комментарий"_s,
                           u"07:45;Глюкоза;5,6;натощак"_s}));

    StringGrid stat(5);
    stat.setRow(0, {u"Дата"_s, u"Время"_s, u"Лекарство или измеряемый параметр"_s, u"Значение"_s,
                    u"Комментарий"_s});
    stat.setDataRows({{u"31.01.2024"_s, u"08:00"_s, u"A"_s, u"5"_s, QString()}});
    // Here every field is closed by a semicolon, so the empty comment leaves two at the end of the
    // line.
    EXPECT_EQ(ReadingsDiary::statisticsExportLines(stat),
              (QStringList{u"Дата;Время;Лекарство или измеряемый параметр;Значение;Комментарий;"_s,
                           u"31.01.2024;08:00;A;5;;"_s}));
}

TEST(ReadingsDiary, UserNamesAreSafeFieldsAndEmptyRowsAreDropped)
{
    StringGrid sg(2);
    sg.setDataRows(
        {{u"Магний"_s, QString()}, {QString(), QString()}, {u"Омега;3\nкапсулы"_s, QString()}});
    // A semicolon inside a name would split the field and a line break would split the line, so
    // they become a comma and a blank.
    EXPECT_EQ(ReadingsDiary::userMedicineLines(sg),
              (QStringList{u"Магний"_s, u"Омега,3 капсулы"_s}));
    // Unlike above, the text from the semicolon on is cut off instead of being rewritten.
    EXPECT_EQ(ReadingsDiary::comboItems({u"Пульс;x"_s, QString(), u"Магний"_s}),
              (QStringList{u"Пульс"_s, u"Магний"_s}));
}
