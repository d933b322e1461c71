#include "app/core/StringGrid.h"

#include "tests/support/Printers.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

TEST(StringGrid, NeverFewerThanTwoRows)
{
    const QStringList kept = {QStringLiteral("a"), QString()};
    const QStringList empty = {QString(), QString()};
    struct Case {
        const char *name;
        std::function<void(StringGrid &)> shrink;
        QStringList row1;
    } cases[] = {
        {"row count 0", [](StringGrid &g) { g.setRowCount(0); }, kept},
        {"row count 1", [](StringGrid &g) { g.setRowCount(1); }, kept},
        {"remove every data row", [](StringGrid &g) { g.removeGridRows(1, 100); }, empty},
        {"remove from the header on", [](StringGrid &g) { g.removeGridRows(0, 100); }, empty},
        {"no data rows", [](StringGrid &g) { g.setDataRows({}); }, empty},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StringGrid grid(2);
        grid.setRowCount(6);
        grid.setCell(0, 1, QStringLiteral("a"));
        grid.setCell(1, 5, QStringLiteral("b"));
        c.shrink(grid);
        EXPECT_EQ(grid.RowCount(), 2);
        EXPECT_EQ(grid.rowCount(), 1);
        EXPECT_EQ(grid.row(1), c.row1);
        grid.setRowCount(6);
        EXPECT_EQ(grid.cell(1, 5), QString()) << "a dropped row came back";
    }
}

TEST(StringGrid, LoneBlankIsStoredEmpty)
{
    StringGrid grid(3);
    grid.setCell(0, 1, QStringLiteral(" "));
    grid.setCell(1, 1, QStringLiteral("  "));
    grid.setCell(2, 1, QStringLiteral(" a"));
    EXPECT_EQ(grid.row(1), (QStringList{QString(), QStringLiteral("  "), QStringLiteral(" a")}));

    grid.setRow(0, {QStringLiteral(" "), QStringLiteral("Имя")});
    EXPECT_EQ(grid.row(0), (QStringList{QString(), QStringLiteral("Имя"), QString()}));

    grid.setDataRows(
        {{QStringLiteral("x"), QStringLiteral(" "), QStringLiteral("y"), QStringLiteral("cut")},
         {QStringLiteral(" ")}});
    EXPECT_EQ(grid.row(1), (QStringList{QStringLiteral("x"), QString(), QStringLiteral("y")}));
    EXPECT_EQ(grid.row(2), QStringList(3, QString()));
    EXPECT_EQ(grid.row(0), (QStringList{QString(), QStringLiteral("Имя"), QString()}));
}

TEST(StringGrid, ColumnWidths)
{
    StringGrid grid(3);
    EXPECT_EQ(grid.colWidth(0), 64);
    grid.setColWidth(0, -1);
    grid.setColWidth(1, 0);
    grid.setColWidth(9, 10);
    EXPECT_EQ(grid.colWidth(0), -1);
    EXPECT_EQ(grid.colWidth(1), 0);
    EXPECT_EQ(grid.colWidth(2), 64);

    QSignalSpy widths(&grid, &StringGrid::columnWidthsChanged);
    grid.setColCount(5);
    EXPECT_EQ(widths.count(), 1);
    EXPECT_EQ(grid.colWidth(1), 0);
    EXPECT_EQ(grid.colWidth(4), 64);
}

TEST(StringGrid, CurrentCellFollowsShrinkingWithASignal)
{
    struct Case {
        const char *name;
        std::function<void(StringGrid &)> shrink;
        int col;
        int row;
    } cases[] = {
        {"fewer rows", [](StringGrid &g) { g.setRowCount(3); }, 3, 2},
        {"rows removed", [](StringGrid &g) { g.removeGridRows(2, 4); }, 3, 1},
        {"bulk fill",
         [](StringGrid &g) {
             g.setDataRows({{}, {}});
         },
         3, 2},
        {"fewer columns", [](StringGrid &g) { g.setColCount(2); }, 1, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StringGrid grid(4);
        grid.setRowCount(6);
        grid.setCurrent(3, 5);
        QSignalSpy current(&grid, &StringGrid::currentChanged);
        c.shrink(grid);
        EXPECT_EQ(grid.currentCol(), c.col);
        EXPECT_EQ(grid.currentRow(), c.row);
        ASSERT_EQ(current.count(), 1);
        EXPECT_EQ(current.at(0), (QVariantList{c.col, c.row}));
    }
}

// A view sees data rows only: grid row r is model row r - 1.
TEST(StringGrid, RowChangesReachTheViewAsDataRows)
{
    StringGrid grid(1);
    grid.setRowCount(4);
    QSignalSpy inserted(&grid, &StringGrid::rowsInserted);
    QSignalSpy removed(&grid, &StringGrid::rowsRemoved);
    QSignalSpy reset(&grid, &StringGrid::modelReset);

    grid.insertGridRows(2, 3);
    grid.removeGridRows(1, 2);
    grid.setRowCount(9);

    ASSERT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 1);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 3);
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 4);
    EXPECT_EQ(inserted.at(1).at(2).toInt(), 7);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 0);
    EXPECT_EQ(removed.at(0).at(2).toInt(), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(grid.rowCount(), 8);
}

TEST(StringGrid, HeaderComesFromRowZero)
{
    StringGrid grid(2);
    grid.setRow(0, {QStringLiteral("Продукт"), QStringLiteral("Ккал")});
    grid.setCell(0, 1, QStringLiteral("хлеб"));
    EXPECT_EQ(grid.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Ккал"));
    EXPECT_EQ(grid.data(grid.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("хлеб"));
}

namespace {

// Rows "r<index>" in column 0, and how often each was asked for.
struct CountingSource {
    QList<int> asked;
    StringGrid::RowSource source()
    {
        return [this](int index) {
            asked.append(index);
            return QStringList{QStringLiteral("r%1").arg(index), QStringLiteral(" ")};
        };
    }
};

QStringList column0(const StringGrid &grid)
{
    QStringList out;
    for (int r = 1; r < grid.RowCount(); ++r)
        out << grid.cell(0, r);
    return out;
}

} // namespace

TEST(StringGrid, RowsFromASourceAreReadOnceWhenFirstRead)
{
    StringGrid grid(2);
    CountingSource rows;
    grid.setDataRowsFrom(0, 1000, rows.source());
    EXPECT_EQ(grid.RowCount(), 1001);
    EXPECT_TRUE(rows.asked.isEmpty()) << "nothing is read before it is shown";

    EXPECT_EQ(grid.data(grid.index(4, 0), Qt::DisplayRole).toString(), QStringLiteral("r4"));
    EXPECT_EQ(grid.cellRef(1, 5), QString()) << "a lone blank is stored empty";
    EXPECT_EQ(grid.row(5), (QStringList{QStringLiteral("r4"), QString()}));
    EXPECT_EQ(rows.asked, QList<int>{4});

    grid.setDataRowsFrom(0, 0, rows.source());
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.row(1), (QStringList{QString(), QString()}));
    EXPECT_EQ(rows.asked, QList<int>{4});
}

// A view hears of the rows after the kept ones only, and no reset.
TEST(StringGrid, RowsFromASourceTellTheViewOnlyWhatChanged)
{
    const struct {
        int before;
        int keep;
        int after;
        std::pair<int, int> changed; // model rows; {-1, -1}: none
        std::pair<int, int> inserted;
        std::pair<int, int> removed;
    } cases[] = {
        {5, 2, 8, {2, 4}, {5, 7}, {-1, -1}},     {8, 3, 4, {3, 3}, {-1, -1}, {4, 7}},
        {4, 4, 4, {-1, -1}, {-1, -1}, {-1, -1}}, {3, 3, 5, {-1, -1}, {3, 4}, {-1, -1}},
        {4, 9, 2, {-1, -1}, {-1, -1}, {2, 3}},   {3, 0, 0, {0, 0}, {-1, -1}, {1, 2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " " << c.keep << " " << c.after);
        StringGrid grid(2);
        CountingSource first;
        grid.setDataRowsFrom(0, c.before, first.source());
        for (int r = 1; r < grid.RowCount(); ++r)
            grid.setCell(1, r, QStringLiteral("old"));
        QSignalSpy changed(&grid, &StringGrid::dataChanged);
        QSignalSpy inserted(&grid, &StringGrid::rowsInserted);
        QSignalSpy removed(&grid, &StringGrid::rowsRemoved);
        QSignalSpy reset(&grid, &StringGrid::modelReset);
        CountingSource second;
        grid.setDataRowsFrom(c.keep, c.after, second.source());

        auto range = [](const QSignalSpy &spy, bool indexes) {
            if (spy.isEmpty())
                return std::pair{-1, -1};
            if (indexes)
                return std::pair{spy.at(0).at(0).toModelIndex().row(),
                                 spy.at(0).at(1).toModelIndex().row()};
            return std::pair{spy.at(0).at(1).toInt(), spy.at(0).at(2).toInt()};
        };
        EXPECT_LE(changed.count(), 1);
        EXPECT_LE(inserted.count(), 1);
        EXPECT_LE(removed.count(), 1);
        EXPECT_EQ(range(changed, true), c.changed);
        EXPECT_EQ(range(inserted, false), c.inserted);
        EXPECT_EQ(range(removed, false), c.removed);
        EXPECT_EQ(reset.count(), 0);
        const int kept = qMin(c.keep, qMin(c.before, c.after));
        for (int r = 1; r < grid.RowCount(); ++r) {
            SCOPED_TRACE(r);
            const bool listed = r <= c.after;
            EXPECT_EQ(grid.cell(1, r), r <= kept ? QStringLiteral("old") : QString());
            EXPECT_EQ(grid.cell(0, r), listed ? QStringLiteral("r%1").arg(r - 1) : QString());
        }
    }
}

// Rows that move are read first: each keeps its cells wherever it goes.
TEST(StringGrid, RowsFromASourceAreReadBeforeRowsMove)
{
    const std::function<void(StringGrid &)> moves[] = {
        [](StringGrid &g) { g.insertGridRows(2); },
        [](StringGrid &g) { g.removeGridRows(1); },
        [](StringGrid &g) { g.setColCount(3); },
    };
    const QList<QStringList> expected = {
        {QStringLiteral("r0"), QString(), QStringLiteral("r1"), QStringLiteral("r2")},
        {QStringLiteral("r1"), QStringLiteral("r2")},
        {QStringLiteral("r0"), QStringLiteral("r1"), QStringLiteral("r2")},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        StringGrid grid(2);
        CountingSource rows;
        grid.setDataRowsFrom(0, 3, rows.source());
        moves[i](grid);
        EXPECT_EQ(column0(grid), expected.at(i));
    }

    StringGrid grid(2);
    CountingSource rows;
    grid.setDataRowsFrom(0, 3, rows.source());
    grid.setRow(2, {QStringLiteral("own")});
    grid.setDataRows({});
    grid.setDataRowsFrom(0, 0, rows.source());
    EXPECT_EQ(column0(grid), QStringList{QString()});
    EXPECT_TRUE(rows.asked.isEmpty()) << "replaced rows are never read";
}
