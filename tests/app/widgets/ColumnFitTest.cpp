/*
 * Fits the columns of a grid to their texts and checks the widths in the grid and in the view that
 * shows it. Each test fills the grid, gives it to the view and only then calls fit, which measures
 * with the view's fonts. Widths are compared with headerTextWidth and not with fixed numbers, as
 * fonts differ between machines.
 */
#include "app/widgets/ColumnFit.h"

#include "app/core/StringGrid.h"
#include "app/widgets/StringGridView.h"
#include "tests/support/Printers.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

#include <gtest/gtest.h>

namespace {

// What a person sees whole: the text and the style's margins on both sides.
int headerTextWidth(const QTableView &view, const QString &text)
{
    const QHeaderView *header = view.horizontalHeader();
    return QFontMetrics(header->font()).horizontalAdvance(text) +
           2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
}

} // namespace

TEST(ColumnFit, NarrowShownColumnsWidenAndTheRestKeepTheirWidths)
{
    StringGrid grid(6);
    grid.setRow(0, {QStringLiteral("Вид деятельности"), QStringLiteral("Б"),
                    QStringLiteral("Комментарий"), QStringLiteral("Углеводы"),
                    QStringLiteral("Дата"), QStringLiteral("Коммент.")});
    StringGridView view;
    // The view works on this grid through a pointer, so the grid is declared first and outlives
    // it.
    view.setGrid(&grid);
    const int wide = 400;
    struct Case {
        const char *what;
        int col;
        int width;
        bool kept;
    };
    const Case cases[] = {
        {"a narrow design width gives way", 0, 64, false},
        {"a wide design width stays", 1, wide, false},
        {"a hidden column stays hidden", 2, -1, false},
        {"a column of width 0 takes no room", 3, 0, false},
        {"a kept (stored) width stays", 5, 20, true},
    };
    // Column 5 is far too narrow for its header at 20, so only its place in this set keeps it so.
    QSet<int> kept;
    for (const Case &c : cases) {
        grid.setColWidth(c.col, c.width);
        if (c.kept)
            kept.insert(c.col);
    }
    grid.setColWidth(4, 10);
    const QString date = QStringLiteral("17.12.2026");
    // Column 4 also gets a sample of its usual content, to be measured beside its header.
    ColumnFit::fit(view, grid, {{4, {date}}}, kept);

    EXPECT_GE(grid.colWidth(0), headerTextWidth(view, grid.cell(0, 0)));
    EXPECT_EQ(view.columnWidth(0), grid.colWidth(0)) << "the view shows the grid's width";
    EXPECT_EQ(grid.colWidth(1), wide);
    // A width of -1 marks a hidden column and must come through unchanged, or the column would
    // appear.
    EXPECT_EQ(grid.colWidth(2), -1);
    EXPECT_TRUE(view.isColumnHidden(2));
    EXPECT_EQ(grid.colWidth(3), 0);
    EXPECT_EQ(grid.colWidth(5), 20);
    EXPECT_GT(grid.colWidth(4), QFontMetrics(view.font()).horizontalAdvance(date))
        << "the usual content counts where it is wider than the header";
    EXPECT_GE(grid.colWidth(4), headerTextWidth(view, grid.cell(4, 0)));
}

TEST(ColumnFit, ALargerFontWidensAgain)
{
    StringGrid grid(1);
    grid.setCell(0, 0, QStringLiteral("Программа тренировок"));
    grid.setColWidth(0, 50);
    StringGridView view;
    view.setGrid(&grid);
    ColumnFit::fit(view, grid);
    const int atDefault = grid.colWidth(0);
    QFont larger = view.font();
    larger.setPointSize(larger.pointSize() + 4);
    view.setFont(larger);
    // The header has a font of its own, and headerTextWidth measures with that one.
    view.horizontalHeader()->setFont(larger);
    ColumnFit::fit(view, grid);
    // The second fit starts from the width the first one left, so that width must not count as
    // wide enough.
    EXPECT_GT(grid.colWidth(0), atDefault);
    EXPECT_GE(grid.colWidth(0), headerTextWidth(view, grid.cell(0, 0)));
}
