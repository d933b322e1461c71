/*
 * Places a grid's cells on pages in two stages. The constructor works out the scale, the inset and
 * one width per column, and nothing changes them afterwards. Then pages() calls PrintGridPage()
 * repeatedly, each call starting at the nextRow of the page before; it takes a height from
 * CalcRowHeight() and has layoutRow() turn that into rectangles. Cell texts are read from the grid
 * on each call but widths are not, so columns resized after construction need a new layout.
 */
#include "app/core/GridPrintLayout.h"

#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "app/core/TextMeasurer.h"

#include <algorithm>
#include <numeric>

namespace {

int rounded(double value)
{
    return static_cast<int>(roundHalfEven(value));
}

} // namespace

GridPrintLayout::GridPrintLayout(const StringGrid &grid, const TextMeasurer &printerFont,
                                 const TextMeasurer &screenFont, int printableWidth)
    : m_grid(grid)
    , m_printer(printerFont)
{
    const QString probe = QStringLiteral("test");
    const int screenWidth = screenFont.textWidth(probe);
    const int printerWidth = printerFont.textWidth(probe);
    // A font that measures nothing would make every column vanish or be endless.
    if (screenWidth > 0 && printerWidth > 0)
        m_scale = static_cast<double>(printerWidth) / screenWidth;
    // Two screen pixels in printer pixels: a scale of 6.25 gives 12.5, rounded to the even 12.
    // Must be set before fitInto(), which adds it around the header words.
    m_inset = rounded(2 * m_scale);

    m_widths.reserve(grid.ColCount());
    for (int col = 0; col < grid.ColCount(); ++col) {
        const int screen = grid.colWidth(col);
        // Hidden columns keep an entry of 0, so an index into m_widths is also the grid's column
        // number.
        m_widths.append(screen > 0 ? rounded(screen * m_scale) : 0);
    }
    fitInto(printableWidth);
}

void GridPrintLayout::fitInto(int room)
{
    const qint64 total = std::accumulate(m_widths.cbegin(), m_widths.cend(), qint64(0));
    if (room <= 0 || total <= room)
        return;
    // What each column keeps when it can: the longest word of its header, whole.
    QList<int> kept(m_widths.size(), 0);
    for (int col = 0; col < m_widths.size(); ++col) {
        if (m_widths.at(col) <= 0)
            continue;
        int word = 0;
        for (const QString &part : m_grid.cell(col, 0).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            word = std::max(word, m_printer.textWidth(part));
        kept[col] = std::min(m_widths.at(col), word > 0 ? word + 2 * m_inset : 0);
    }
    const qint64 keptTotal = std::accumulate(kept.cbegin(), kept.cend(), qint64(0));
    // Rounded down, so the narrowed columns never add up to more than the room.
    for (int col = 0; col < m_widths.size(); ++col) {
        int &width = m_widths[col];
        if (width <= 0)
            continue;
        // With room 300, widths 200 and 400 and kept parts 50 and 100, the 150 left over is shared
        // across the 450 beyond the kept parts, giving 50 + 50 = 100 and 100 + 100 = 200. Since
        // total exceeds room here, the divisor is above 0.
        if (keptTotal < room)
            width = kept.at(col) + static_cast<int>((width - kept.at(col)) * (room - keptTotal) /
                                                    (total - keptTotal));
        else
            width = static_cast<int>(width * qint64(room) / total);
        // A width of 0 would make the later loops skip the column as not printed.
        width = std::max(1, width);
    }
}

int GridPrintLayout::printedWidth(int col) const
{
    return m_widths.value(col, 0);
}

int GridPrintLayout::CalcRowHeight(int row) const
{
    int height = m_printer.lineHeight() + 3 * m_inset;
    for (int col = 0; col < m_widths.size(); ++col) {
        const int width = m_widths.at(col);
        // A column that is not printed must not stretch the row.
        if (width <= 0)
            continue;
        // The wrap width must match the textRect width in layoutRow(), or the painted text could
        // need more lines than the height allows for.
        const int text =
            m_printer.wrappedTextHeight(m_grid.cell(col, row), std::max(0, width - m_inset));
        height = std::max(height, text + 2 * m_inset);
    }
    return height;
}

GridPrintLayout::Row GridPrintLayout::layoutRow(int row, int xOffset, int top, int height) const
{
    Row out;
    out.row = row;
    out.top = top;
    out.height = height;
    out.header = row < headerRows;
    int left = xOffset;
    for (int col = 0; col < m_widths.size(); ++col) {
        const int width = m_widths.at(col);
        if (width <= 0)
            continue;
        Cell cell;
        cell.col = col;
        cell.rect = QRect(left, top, width, height);
        cell.textRect = QRect(left + m_inset, top + m_inset, width - m_inset, height - m_inset);
        cell.penWidth = out.header ? headerPen : cellPen;
        cell.text = m_grid.cell(col, row);
        out.cells.append(cell);
        left += width;
    }
    return out;
}

GridPrintLayout::Page GridPrintLayout::PrintGridPage(int firstRow, int xOffset, int usableHeight,
                                                     int yOffset) const
{
    Page page;
    const int rowCount = m_grid.RowCount();
    if (firstRow < 0 || firstRow >= rowCount)
        return page;

    int used = 0;
    bool dataPrinted = false;
    // Starts at row 0 rather than firstRow so that the header is placed first and its height
    // counts in used.
    for (int row = 0; row < rowCount; ++row) {
        const bool header = row < headerRows;
        if (!header && row < firstRow)
            continue;
        const int height = CalcRowHeight(row);
        const int top = yOffset + used;
        // With yOffset 100, usableHeight 1000 and rows 300 high, the header and rows 1 and 2 end
        // exactly at 1000 and fit; row 3 becomes nextRow.
        if (top + height > usableHeight) {
            if (header)
                return page;
            if (dataPrinted) {
                page.nextRow = row;
                return page;
            }
            // Taller than any page can hold: print what fits once rather than loop for ever.
            const int room = usableHeight - top;
            if (room <= 0)
                return page;
            Row clipped = layoutRow(row, xOffset, top, room);
            clipped.clipped = true;
            page.rows.append(clipped);
            page.nextRow = row + 1 < rowCount ? row + 1 : -1;
            return page;
        }
        page.rows.append(layoutRow(row, xOffset, top, height));
        // Header rows do not count: a page may break only after a data row, so a next page starts
        // beyond firstRow and the loop in pages() ends.
        dataPrinted = dataPrinted || !header;
        used += height;
    }
    return page;
}

QList<GridPrintLayout::Page> GridPrintLayout::pages(int xOffset, int yOffset,
                                                    int usableHeight) const
{
    QList<Page> out;
    int row = 0;
    do {
        out.append(PrintGridPage(row, xOffset, usableHeight, yOffset));
        row = out.constLast().nextRow;
    } while (row >= 0);
    return out;
}
