/*
 * Checks how GridPrintLayout turns a StringGrid into printed pages, using two fake text measurers
 * so that the expected pixels can be worked out by hand. The fixture holds a grid whose row 0 is
 * the header, plus a printer and a screen measurer whose ratio gives the scale. A test changes the
 * grid where it needs to, then asks layout() for a layout and compares widths, row heights, cell
 * rectangles or page lists with the expected numbers. Tests of long grids pass their pages through
 * printedDataRows, which checks each page and returns the data rows for comparison with range.
 */
#include "app/core/GridPrintLayout.h"

#include "app/core/StringGrid.h"
#include "app/core/TextMeasurer.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Every character is charWidth wide; wrapping fills each line with as many as fit.
class FixedMeasurer : public TextMeasurer
{
public:
    FixedMeasurer(int charWidth, int lineHeight)
        : m_charWidth(charWidth)
        , m_lineHeight(lineHeight)
    {
    }

    int textWidth(const QString &text) const override
    {
        // size() counts UTF-16 units, and a Cyrillic letter is one unit, so "Продукт" measures 7 *
        // 15 = 105 on the printer.
        return static_cast<int>(text.size()) * m_charWidth;
    }
    int wrappedTextHeight(const QString &text, int width) const override
    {
        // Empty text has no height here, so the plainRow expected of a row of empty cells must
        // come from the layout's own minimum.
        if (text.isEmpty())
            return 0;
        // A width below one character would give 0 and make the next line divide by zero, so a
        // line holds at least one character.
        const int perLine = std::max(1, width / m_charWidth);
        // Rounds up: at 24 characters a line, 24 characters give 47 / 24 = 1 line and 25 give 48 /
        // 24 = 2.
        const int lines = (static_cast<int>(text.size()) + perLine - 1) / perLine;
        return lines * m_lineHeight;
    }
    int lineHeight() const override { return m_lineHeight; }

private:
    int m_charWidth;
    int m_lineHeight;
};

// "test" is 8 pixels on screen and 60 on the printer: a scale of 7,5 and an inset of 15.
constexpr int printerChar = 15;
constexpr int lineHeight = 90;
constexpr int inset = 15;
// One line of the printer font plus three insets.
constexpr int plainRow = lineHeight + 3 * inset;

QString chars(int n)
{
    return QString(n, QLatin1Char('x'));
}

class GridPrintLayoutTest : public ::testing::Test
{
protected:
    GridPrintLayoutTest()
        : grid(3)
    {
        setWidths({51, -1, 264});
        grid.setRow(0, {QStringLiteral("Продукт"), QStringLiteral("Скрыт"), QStringLiteral("Вес")});
    }

    void setWidths(const std::vector<int> &widths)
    {
        // The column count is set first so that each index used in the loop exists.
        grid.setColCount(static_cast<int>(widths.size()));
        for (int col = 0; col < static_cast<int>(widths.size()); ++col)
            grid.setColWidth(col, widths[static_cast<std::size_t>(col)]);
    }

    // Builds a new layout on each call, so a test can change the grid between two calls and
    // measure its current state.
    GridPrintLayout layout() const { return GridPrintLayout(grid, printer, screen); }

    StringGrid grid;
    FixedMeasurer printer{printerChar, lineHeight};
    FixedMeasurer screen{2, 20};
};

// The data rows of every page in print order, checking what each page must hold on the way.
std::vector<int> printedDataRows(const QList<GridPrintLayout::Page> &pages, int yOffset,
                                 int usableHeight)
{
    std::vector<int> rows;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(testing::Message() << "page " << p + 1);
        const GridPrintLayout::Page &page = pages.at(p);
        // A page's nextRow must name the first data row of the page after it, which sits at index
        // 1 below the repeated header; the last page has -1. value(1) gives a default Row instead
        // of asserting when that page holds no data row.
        EXPECT_EQ(page.nextRow, p + 1 < pages.size() ? pages.at(p + 1).rows.value(1).row : -1);
        if (page.rows.isEmpty()) {
            // ASSERT macros need a function returning void, so an empty page is reported by hand
            // and skipped before at(0) is reached.
            ADD_FAILURE() << "empty page";
            continue;
        }
        EXPECT_EQ(page.rows.at(0).row, 0);
        EXPECT_TRUE(page.rows.at(0).header);
        // Rows must touch: each top is the previous top plus the previous height, starting at the
        // Y offset.
        int top = yOffset;
        for (const GridPrintLayout::Row &row : page.rows) {
            EXPECT_EQ(row.top, top) << "row " << row.row;
            // usableHeight is a coordinate from the top of the paper, not a length below yOffset:
            // with 1000 and an offset of 200, rows have 800 pixels.
            EXPECT_LE(row.top + row.height, usableHeight) << "row " << row.row;
            top += row.height;
            if (!row.header)
                rows.push_back(row.row);
        }
    }
    return rows;
}

// Both ends are included; the result is empty when last is below first.
std::vector<int> range(int first, int last)
{
    std::vector<int> out;
    for (int i = first; i <= last; ++i)
        out.push_back(i);
    return out;
}

} // namespace

TEST_F(GridPrintLayoutTest, ScalesColumnsHalfToEvenAndHiddenOnesTakeNoRoom)
{
    EXPECT_DOUBLE_EQ(layout().scale(), 7.5);
    EXPECT_EQ(layout().inset(), inset);

    // 51 * 7.5 = 382.5 is a tie and goes down to the even 382; 264 * 7.5 = 1980 needs no rounding.
    EXPECT_EQ(layout().printedWidth(0), 382);
    EXPECT_EQ(layout().printedWidth(1), 0);
    EXPECT_EQ(layout().printedWidth(2), 1980);

    const GridPrintLayout::Page page = layout().PrintGridPage(0, 200, 3000, 200);
    ASSERT_EQ(page.rows.size(), 2);
    for (const GridPrintLayout::Row &row : page.rows) {
        SCOPED_TRACE(row.row);
        // The hidden column gets no cell at all, so column 2 is the second cell and starts at 200
        // + 382 = 582.
        ASSERT_EQ(row.cells.size(), 2);
        EXPECT_EQ(row.cells.at(0).col, 0);
        EXPECT_EQ(row.cells.at(0).rect, QRect(200, row.top, 382, row.height));
        EXPECT_EQ(row.cells.at(1).col, 2);
        EXPECT_EQ(row.cells.at(1).rect, QRect(582, row.top, 1980, row.height));
    }

    // Ties go to the even neighbour; a zero width is as hidden as -1.
    const struct {
        // Scaled by 7.5, widths 1, 3 and 5 give 7.5, 22.5 and 37.5, which round to 8, 22 and 38; 2
        // gives exactly 15.
        int screen;
        int printed;
    } widths[] = {{1, 8}, {3, 22}, {5, 38}, {0, 0}, {-1, 0}, {2, 15}};
    for (const auto &w : widths) {
        SCOPED_TRACE(w.screen);
        grid.setColWidth(1, w.screen);
        EXPECT_EQ(layout().printedWidth(1), w.printed);
        // The row is copied, because a reference from at() would point into a page that is gone
        // after this statement.
        const GridPrintLayout::Row row = layout().PrintGridPage(1, 200, 3000, 200).rows.at(1);
        EXPECT_EQ(row.cells.size(), w.printed > 0 ? 3 : 2);
        EXPECT_EQ(row.cells.constLast().rect.left(), 200 + 382 + w.printed);
    }
}

TEST_F(GridPrintLayoutTest, RowIsAsTallAsItsTallestWrappedCell)
{
    // Column 0 wraps at 382 - 15 = 367 pixels (24 characters), column 2 at 1965 (131).
    const struct {
        const char *name;
        QStringList cells;
        // A wrapped text needs its lines plus two insets, but a row is never expected below
        // plainRow: one line would need 90 + 30 = 120 and still gets 135, while two lines get 180
        // + 30 = 210.
        int height;
    } cases[] = {
        {"empty cells", {}, plainRow},
        {"one line", {chars(24), QString(), chars(131)}, plainRow},
        {"fits the cell but not the cell less the inset", {chars(25)}, 2 * lineHeight + 2 * inset},
        {"three lines", {chars(60)}, 3 * lineHeight + 2 * inset},
        {"the tallest cell wins", {chars(30), QString(), chars(400)}, 4 * lineHeight + 2 * inset},
        {"a hidden column does not count", {QString(), chars(1000)}, plainRow},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The expected heights rely on setRow blanking the cells its list leaves out; otherwise
        // the 400 characters of one case would still stretch the row in the next.
        grid.setRow(1, c.cells);
        EXPECT_EQ(layout().CalcRowHeight(1), c.height);
    }
}

TEST_F(GridPrintLayoutTest, LongTextStretchesTheWholeRowAndTextsStayAtTheTop)
{
    grid.setRowCount(3);
    grid.setRow(1, {QStringLiteral("Яблоко"), QString(), chars(400)});
    grid.setRow(2, {QStringLiteral("Груша")});

    const GridPrintLayout::Page page = layout().PrintGridPage(1, 200, 5000, 300);
    ASSERT_EQ(page.rows.size(), 3);
    EXPECT_EQ(page.nextRow, -1);
    // 400 characters at 131 a line make 4 lines, so the row is 360 + 30 = 390 high and the three
    // tops are 300, 435 and 825.
    const int tall = 4 * lineHeight + 2 * inset;
    const int tops[] = {300, 300 + plainRow, 300 + plainRow + tall};
    const int heights[] = {plainRow, tall, plainRow};
    for (int i = 0; i < 3; ++i) {
        const GridPrintLayout::Row &row = page.rows.at(i);
        SCOPED_TRACE(row.row);
        EXPECT_EQ(row.row, i);
        EXPECT_EQ(row.top, tops[i]);
        EXPECT_EQ(row.height, heights[i]);
        for (const GridPrintLayout::Cell &cell : row.cells) {
            EXPECT_EQ(cell.text, grid.cell(cell.col, i));
            EXPECT_EQ(cell.penWidth,
                      i == 0 ? GridPrintLayout::headerPen : GridPrintLayout::cellPen);
            EXPECT_EQ(cell.rect.top(), tops[i]);
            EXPECT_EQ(cell.rect.height(), heights[i]);
            EXPECT_EQ(cell.textRect,
                      cell.rect.adjusted(inset, inset, 0, 0)); // inset at the left and top only
        }
    }
}

TEST_F(GridPrintLayoutTest, HeaderAndOneEmptyRowMakeOnePageOfTwoFramedRows)
{
    const QList<GridPrintLayout::Page> pages = layout().pages(200, 200, 3000);
    ASSERT_EQ(pages.size(), 1);
    ASSERT_EQ(pages.at(0).rows.size(), 2);
    EXPECT_EQ(pages.at(0).rows.at(1).row, 1);
    EXPECT_EQ(pages.at(0).rows.at(1).height, plainRow);
    EXPECT_EQ(pages.at(0).rows.at(1).cells.size(), 2);
}

TEST_F(GridPrintLayoutTest, TwoHundredRowsGoOnPagesEachStartingWithTheHeader)
{
    grid.setRowCount(200);
    // Every seventh row has 300 characters, 3 lines and so 300 pixels against 135 for the others,
    // which makes the page breaks fall after differing numbers of rows.
    for (int row = 1; row < 200; ++row)
        grid.setRow(row, {QString::number(row), QString(), row % 7 ? QString() : chars(300)});
    const int usableHeight = 3300 - 200;

    const QList<GridPrintLayout::Page> pages = layout().pages(200, 200, usableHeight);

    EXPECT_GT(pages.size(), 2);
    EXPECT_EQ(printedDataRows(pages, 200, usableHeight), range(1, 199));
    for (qsizetype p = 0; p + 1 < pages.size(); ++p) {
        SCOPED_TRACE(testing::Message() << "page " << p + 1);
        const GridPrintLayout::Row &last = pages.at(p).rows.constLast();
        // The page was full: the next row would not have fitted under the last one.
        EXPECT_GT(last.top + last.height + layout().CalcRowHeight(pages.at(p).nextRow),
                  usableHeight);
        for (const GridPrintLayout::Row &row : pages.at(p).rows)
            EXPECT_FALSE(row.clipped);
    }
}

TEST_F(GridPrintLayoutTest, RowTallerThanThePageIsPrintedOnceClippedAndPrintingGoesOn)
{
    const int usableHeight = 1000;
    // Room for the header and three plain rows below a Y offset of 200.
    for (const int tallRow : {1, 3, 6}) {
        SCOPED_TRACE(tallRow);
        grid.setRowCount(7);
        for (int row = 1; row < 7; ++row)
            grid.setRow(row, {QString::number(row)});
        // 20 full lines need 1800 + 30 = 1830 pixels, far more than the 665 left under the header
        // on a page of its own (1000 - 200 - 135).
        grid.setCell(2, tallRow, chars(131 * 20));

        // With tallRow 3, rows 1 and 2 go on the first page, the clipped row 3 on the second and
        // rows 4 to 6 on the third.
        const QList<GridPrintLayout::Page> pages = layout().pages(200, 200, usableHeight);

        EXPECT_EQ(printedDataRows(pages, 200, usableHeight), range(1, 6));
        int clipped = 0;
        for (const GridPrintLayout::Page &page : pages) {
            for (const GridPrintLayout::Row &row : page.rows) {
                if (!row.clipped)
                    continue;
                ++clipped;
                EXPECT_EQ(row.row, tallRow);
                EXPECT_EQ(page.rows.size(), 2) << "the clipped row has its page to itself";
                EXPECT_EQ(row.top + row.height, usableHeight);
                // QRect::bottom() is top + height - 1, hence the + 1 to get the edge itself.
                for (const GridPrintLayout::Cell &cell : row.cells)
                    EXPECT_EQ(cell.rect.bottom() + 1, usableHeight);
            }
        }
        EXPECT_EQ(clipped, 1);
    }
}

TEST_F(GridPrintLayoutTest, EndsWhenTheHeaderLeavesNoRoom)
{
    grid.setRowCount(4);
    const struct {
        const char *name;
        // Both cases write the same header cell of the shared grid, so the second one replaces the
        // long text left by the first.
        std::function<void(StringGrid &)> setUp;
        int usableHeight;
        qsizetype headerRows;
    } cases[] = {
        // The pages already printed stay; here that is the first, blank one.
        {"header taller than the page", [](StringGrid &g) { g.setCell(2, 0, chars(131 * 20)); },
         1000, 0},
        {"header fills the page exactly", [](StringGrid &g) { g.setCell(2, 0, chars(3)); },
         200 + plainRow, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp(grid);
        // Data rows remain in both cases, yet paging must stop: a header that leaves no room would
        // do so on every further page, and the loop would never end.
        const QList<GridPrintLayout::Page> pages = layout().pages(200, 200, c.usableHeight);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(pages.at(0).rows.size(), c.headerRows);
        EXPECT_EQ(pages.at(0).nextRow, -1);
    }
}

TEST_F(GridPrintLayoutTest, FirstRowOutsideTheGridPrintsNothing)
{
    // The fixture's grid has two rows, so 2 is the first index past its end.
    for (const int first : {-1, 2, 50}) {
        SCOPED_TRACE(first);
        const GridPrintLayout::Page page = layout().PrintGridPage(first, 200, 3000, 200);
        EXPECT_TRUE(page.rows.isEmpty());
        EXPECT_EQ(page.nextRow, -1);
    }
}

TEST_F(GridPrintLayoutTest, ColumnsWiderThanThePageAreNarrowedToFitIt)
{
    // Printed widths 382 and 1980 (2362 together); hidden columns stay off the paper. The
    // headers' words ("Продукт" 105, "Вес" 45, and two insets) stay whole while they can.
    const struct {
        // For 1181 the words need 135 + 75 = 210, leaving 971 to share over the surplus widths 247
        // and 1905 (2152 together): 135 + 111 = 246 and 75 + 859 = 934. For 200 the words no
        // longer fit, so the full widths shrink: 382 * 200 / 2362 = 32 and 1980 * 200 / 2362 =
        // 167.
        int room;
        int first;
        int second;
    } cases[] = {
        {0, 382, 1980},    // no limit
        {5000, 382, 1980}, // room enough: the widths stay
        {2362, 382, 1980}, // exactly enough
        {1181, 246, 934},  // what lies beyond the words gives way, in proportion
        {1000, 225, 774},  // rounded down, never wider together than the room
        {200, 32, 167},    // no room even for the words: all in proportion
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.room);
        const GridPrintLayout narrowed(grid, printer, screen, c.room);
        EXPECT_EQ(narrowed.printedWidth(0), c.first);
        EXPECT_EQ(narrowed.printedWidth(1), 0);
        EXPECT_EQ(narrowed.printedWidth(2), c.second);
        const GridPrintLayout::Row header = narrowed.PrintGridPage(0, 200, 3000, 200).rows.at(0);
        ASSERT_EQ(header.cells.size(), 2);
        if (c.room > 0) {
            EXPECT_LE(header.cells.constLast().rect.right() + 1, 200 + c.room);
        }
        // The row grows to the wrapped texts of the narrower cells.
        EXPECT_GE(narrowed.CalcRowHeight(0), layout().CalcRowHeight(0));
    }
}
