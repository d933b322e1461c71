/*
 * Checks a grid that is also a Qt table model. Grid row 0 holds the header and the model shows the
 * rows below it, so RowCount() is one more than rowCount(). Cells are addressed column first, then
 * row. The cases cover the smallest size, the clean-up of stored texts, column widths, the current
 * cell, the signals a view depends on, and rows whose texts are made only when they are needed.
 */
#include "app/core/StringGrid.h"

#include "tests/support/Printers.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

TEST(StringGrid, NeverFewerThanTwoRows)
{
    // Setting too small a count stops at the header and one data row, and that row keeps its text.
    // Removing or replacing the data rows leaves a blank row in its place.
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
        // Growing again must give blank rows: the "b" set in row 5 before the shrinking may not
        // reappear.
        grid.setRowCount(6);
        EXPECT_EQ(grid.cell(1, 5), QString()) << "a dropped row came back";
    }
}

TEST(StringGrid, LoneBlankIsStoredEmpty)
{
    StringGrid grid(3);
    // Just a single blank counts as empty. Two blanks, or a blank before other text, are kept as
    // they are.
    grid.setCell(0, 1, QStringLiteral(" "));
    grid.setCell(1, 1, QStringLiteral("  "));
    grid.setCell(2, 1, QStringLiteral(" a"));
    EXPECT_EQ(grid.row(1), (QStringList{QString(), QStringLiteral("  "), QStringLiteral(" a")}));

    grid.setRow(0, {QStringLiteral(" "), QStringLiteral("Имя")});
    EXPECT_EQ(grid.row(0), (QStringList{QString(), QStringLiteral("Имя"), QString()}));

    // Rows are fitted to the three columns: "cut" is a fourth text and is dropped, and the short
    // second row is padded. Row 0 is left alone, so the header set above survives.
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
    // Column 9 does not exist in a grid of three, and setting its width must leave the others as
    // they were.
    grid.setColWidth(9, 10);
    EXPECT_EQ(grid.colWidth(0), -1);
    EXPECT_EQ(grid.colWidth(1), 0);
    EXPECT_EQ(grid.colWidth(2), 64);

    // The spy starts after the widths were set, so it counts the column change alone: one signal
    // for two added columns, which begin at 64 while the old widths stay.
    QSignalSpy widths(&grid, &StringGrid::columnWidthsChanged);
    grid.setColCount(5);
    EXPECT_EQ(widths.count(), 1);
    EXPECT_EQ(grid.colWidth(1), 0);
    EXPECT_EQ(grid.colWidth(4), 64);
}

TEST(StringGrid, CurrentCellFollowsShrinkingWithASignal)
{
    // The current cell starts at column 3, row 5 and moves to the nearest one left. Removing four
    // rows from row 2 on leaves rows 0 and 1, so the row becomes 1; cutting to two columns changes
    // the column to 1 and keeps row 5.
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
        // One signal for each shrinking, already carrying the final column and row.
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

    // Starting from data rows 0 to 2, grid rows 2 to 4 are inserted as data rows 1 to 3. Removing
    // grid rows 1 and 2 reports 0 to 1 and leaves four data rows, so growing to 9 grid rows adds 4
    // to 7.
    grid.insertGridRows(2, 3);
    grid.removeGridRows(1, 2);
    grid.setRowCount(9);

    ASSERT_EQ(inserted.count(), 2);
    // Argument 0 of these signals is the parent index; 1 and 2 are the first and last row, both
    // included.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 1);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 3);
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 4);
    EXPECT_EQ(inserted.at(1).at(2).toInt(), 7);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 0);
    EXPECT_EQ(removed.at(0).at(2).toInt(), 1);
    // A reset would make a view drop its selection and scroll position, so row changes must do
    // without one.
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

TEST(StringGrid, MadeRowsAreMadeWhenReadAndBeforeRowsMove)
{
    StringGrid grid(3);
    grid.setRow(0, {QStringLiteral("Дата")});
    QList<int> made;
    // The maker gets the data row's number from 0, so grid row 3 asks for 2. The list records
    // which rows were made and in what order.
    const auto make = [&made](int i) {
        made.append(i);
        // Short rows are padded and a lone blank is stored empty, as setDataRows does.
        return QStringList{QString::number(i), QStringLiteral(" ")};
    };
    grid.setDataRows(4, make);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_TRUE(made.isEmpty());
    EXPECT_EQ(grid.cell(0, 3), QStringLiteral("2"));
    EXPECT_EQ(grid.cellRef(0, 3), QStringLiteral("2"));
    EXPECT_EQ(grid.row(3), (QStringList{QStringLiteral("2"), QString(), QString()}));
    EXPECT_EQ(grid.data(grid.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("0"));
    EXPECT_EQ(grid.cell(0, 0), QStringLiteral("Дата"));
    EXPECT_EQ(made, (QList<int>{2, 0})) << "each row is made once, the header never";

    // Writing into a row not yet made has to make it first, or its other texts would be lost.
    grid.setCell(2, 2, QStringLiteral("x"));
    EXPECT_EQ(grid.row(2), (QStringList{QStringLiteral("1"), QString(), QStringLiteral("x")}));
    // Rows that move take their own texts with them.
    grid.removeGridRows(1);
    // Row 3 had not been read, yet it is made before the removal. Made later from its new
    // position, it would ask for 2 and get the wrong text.
    EXPECT_EQ(made, (QList<int>{2, 0, 1, 3}));
    EXPECT_EQ(grid.RowCount(), 4);
    for (int r = 1; r < grid.RowCount(); ++r)
        EXPECT_EQ(grid.cell(0, r), QString::number(r));
    EXPECT_EQ(grid.cell(2, 1), QStringLiteral("x"));

    grid.setDataRows(2, make);
    grid.insertGridRows(1);
    // The inserted row is blank and does not come from the maker; rows "0" and "1" move down with
    // their own texts.
    EXPECT_EQ(grid.row(1), QStringList(3, QString()));
    EXPECT_EQ(grid.cell(0, 2), QStringLiteral("0"));
    EXPECT_EQ(grid.cell(0, 3), QStringLiteral("1"));

    grid.setDataRows(2, make);
    grid.setColCount(4);
    EXPECT_EQ(grid.row(2), (QStringList{QStringLiteral("1"), QString(), QString(), QString()}));

    // With no rows to make, the one data row that must remain is blank: the maker would have put
    // "0" in its first cell.
    grid.setDataRows(0, make);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.row(1), QStringList(4, QString()));
}
