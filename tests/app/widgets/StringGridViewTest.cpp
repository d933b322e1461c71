/*
 * Checks that a StringGridView follows the StringGrid it shows. Header texts, column widths, row
 * height and the current cell come from the grid, and the current cell also goes back from the
 * view to the grid. Grid row 0 is the view's header, so grid row n is model row n - 1 throughout.
 * Further tests change or destroy the grid under a living view, and the last one covers a column
 * that stretches to fill the viewport.
 */
#include "app/widgets/StringGridView.h"

#include "app/core/GridHelpers.h"
#include "app/core/StringGrid.h"
#include "tests/support/Printers.h"

#include <QCoreApplication>
#include <QHeaderView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class StringGridViewTest : public ::testing::Test
{
protected:
    StringGridViewTest()
        : grid(4)
    {
        grid.setRow(0, {QStringLiteral("Время"), QStringLiteral("Продукт"), QStringLiteral("Вес"),
                        QStringLiteral("1")});
        QList<QStringList> rows;
        for (int i = 0; i < 8; ++i)
            rows.append({QString::number(i), QStringLiteral("хлеб"), QStringLiteral("100")});
        // Eight data rows make nine grid rows with the header. Each has three values for four
        // columns, so the last column stays empty.
        grid.setDataRows(rows);
        view.setGrid(&grid);
    }

    // Checks both sides at once, in grid coordinates: for row 5 the view must be on model row 4.
    void expectCurrent(int col, int row)
    {
        EXPECT_EQ(grid.currentCol(), col);
        EXPECT_EQ(grid.currentRow(), row);
        EXPECT_EQ(view.currentIndex().column(), col);
        EXPECT_EQ(view.currentIndex().row(), row - 1);
    }

    StringGrid grid;
    // Declared after the grid, so it is destroyed first and never outlasts the grid in these
    // tests.
    StringGridView view;
};

} // namespace

TEST_F(StringGridViewTest, HeaderShowsRowZero)
{
    QHeaderView *header = view.horizontalHeader();
    EXPECT_EQ(header->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Продукт"));
    grid.setCell(2, 0, QStringLiteral("Ккал"));
    EXPECT_EQ(header->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Ккал"));
    EXPECT_EQ(view.model()->rowCount(), 8);
    EXPECT_EQ(view.model()->index(0, 1).data().toString(), QStringLiteral("хлеб"));
}

TEST_F(StringGridViewTest, ColumnWidthsComeFromTheGrid)
{
    grid.setColWidth(0, 40);
    grid.setColWidth(1, 0);
    grid.setColWidth(3, -1);
    grid.setDefaultRowHeight(17);
    // Width 0 and width -1 differ: the first leaves the column visible but with no width, the
    // second hides it. Column 2 was never set and shows the default of 64. The lambda runs after
    // each kind of change, since a refill or clear must not lose these settings.
    auto expectShape = [this] {
        EXPECT_FALSE(view.isColumnHidden(0));
        EXPECT_EQ(view.columnWidth(0), 40);
        EXPECT_FALSE(view.isColumnHidden(1));
        EXPECT_EQ(view.columnWidth(1), 0);
        EXPECT_EQ(view.columnWidth(2), 64);
        EXPECT_TRUE(view.isColumnHidden(3));
        EXPECT_EQ(view.rowHeight(0), 17);
    };
    {
        SCOPED_TRACE("set on a shown grid");
        expectShape();
    }
    {
        SCOPED_TRACE("after a bulk fill");
        grid.setDataRows({{QStringLiteral("a")}, {QStringLiteral("b")}});
        expectShape();
    }
    {
        SCOPED_TRACE("after a clear");
        ClearGrid(grid);
        expectShape();
    }
    {
        SCOPED_TRACE("taken by a new view");
        StringGridView other;
        other.setGrid(&grid);
        EXPECT_TRUE(other.isColumnHidden(3));
        EXPECT_EQ(other.columnWidth(1), 0);
        EXPECT_EQ(other.rowHeight(0), 17);
    }
    // A positive width brings a hidden column back.
    grid.setColWidth(3, 25);
    EXPECT_FALSE(view.isColumnHidden(3));
    EXPECT_EQ(view.columnWidth(3), 25);
}

TEST_F(StringGridViewTest, CurrentCellIsShared)
{
    expectCurrent(0, 1);

    grid.setCurrent(2, 5);
    expectCurrent(2, 5);

    // Model row 6 is grid row 7.
    view.setCurrentIndex(view.model()->index(6, 1));
    expectCurrent(1, 7);
}

TEST_F(StringGridViewTest, CurrentRowStaysPutWhenRowsChange)
{
    struct Case {
        const char *name;
        std::function<void(StringGrid &)> change;
        // The expected row is a position, not the content that stood there: after a delete, insert
        // or sort the current row is still 4. Only when too few rows remain does it move, to the
        // last one: a count of 3 leaves rows 0 to 2, hence 2.
        int row;
    } cases[] = {
        {"current row deleted", [](StringGrid &g) { GridDeleteRow(4, g); }, 4},
        {"row inserted above", [](StringGrid &g) { insertRow(g, 1); }, 4},
        {"last rows dropped", [](StringGrid &g) { g.setRowCount(3); }, 2},
        {"bulk fill",
         [](StringGrid &g) {
             g.setDataRows({{}, {}, {}, {}, {}});
         },
         4},
        {"sorted", [](StringGrid &g) { sortGrid(g, 0, 1, true); }, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases change the number of rows, so each starts again from nine, with row 4
        // current.
        grid.setRowCount(9);
        grid.setCurrent(1, 4);
        c.change(grid);
        expectCurrent(1, c.row);
    }
}

TEST_F(StringGridViewTest, ForgetsAGridItNoLongerShows)
{
    StringGrid other(2);
    view.setGrid(&other);
    EXPECT_EQ(view.grid(), &other);
    // The view has moved to the other grid, so changes to the old one must not reach it: it stays
    // on its first row with column 0 visible.
    grid.setCurrent(2, 6);
    grid.setColWidth(0, -1);
    EXPECT_EQ(view.currentIndex().row(), 0);
    EXPECT_FALSE(view.isColumnHidden(0));

    view.setGrid(nullptr);
    EXPECT_EQ(view.grid(), nullptr);
    // Nothing is checked after this call; it has only to run without the detached view reacting.
    other.setCurrent(1, 1);
}

TEST_F(StringGridViewTest, OutlivesItsGrid)
{
    auto shortLived = std::make_unique<StringGrid>(3);
    view.setGrid(shortLived.get());
    // The grid is destroyed while still shown. The view must drop its pointer by itself and accept
    // another grid afterwards.
    shortLived.reset();
    EXPECT_EQ(view.grid(), nullptr);
    view.setGrid(&grid);
    grid.setCurrent(2, 3);
    expectCurrent(2, 3);
}

TEST(StringGridViewStretch, StretchColumnTakesTheRestAndTheGridKeepsItsWidth)
{
    StringGrid grid(3);
    grid.setColWidth(0, 50);
    grid.setColWidth(1, 40);
    grid.setColWidth(2, 30);
    StringGridView view;
    view.setGrid(&grid);
    view.setStretchColumn(1);
    view.resize(400, 200);
    view.show();
    QCoreApplication::processEvents();
    // The other two columns take 50 + 30 = 80, and the stretched one gets the rest.
    EXPECT_EQ(view.columnWidth(1), view.viewport()->width() - 80);
    // The stretched width stays in the view and is not written back to the grid.
    EXPECT_EQ(grid.colWidth(1), 40);
    // At 100 wide at most 20 would be left for the column, less than its own 40, so 40 wins.
    view.resize(100, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.columnWidth(1), 40) << "never narrower than the grid's own width";
    grid.setColWidth(1, -1);
    // Hiding takes precedence over stretching.
    EXPECT_TRUE(view.isColumnHidden(1));
}
