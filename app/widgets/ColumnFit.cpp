#include "app/widgets/ColumnFit.h"

#include "app/core/StringGrid.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <cmath>

namespace {

// Laid out, a text takes its fractional width; a cell a pixel short wraps or elides it.
int textWidth(const QFont &font, const QString &text)
{
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

} // namespace

int ColumnFit::headerWidth(const QTableView &view, int col)
{
    const QHeaderView *header = view.horizontalHeader();
    const QString text =
        view.model() ? view.model()->headerData(col, Qt::Horizontal).toString() : QString();
    if (text.isEmpty())
        return 0;
    // The header draws its text inside the style's margin on each side; a wrapping header
    // needs room for its longest word.
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int width = 0;
    const QStringList lines = header->defaultAlignment() & Qt::TextWordWrap
                                  ? text.split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                  : QStringList{text};
    for (const QString &line : lines)
        width = qMax(width, textWidth(header->font(), line));
    return width + 2 * margin + 1;
}

int ColumnFit::cellWidth(const QTableView &view, const QString &text)
{
    if (text.isEmpty())
        return 0;
    // The item view's text margin on each side, and the grid line.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return textWidth(view.font(), text) + 2 * margin + 1;
}

int ColumnFit::neededWidth(const QTableView &view, int col, const QStringList &samples)
{
    int width = headerWidth(view, col);
    for (const QString &text : samples)
        width = qMax(width, cellWidth(view, text));
    return width;
}

void ColumnFit::fitColumn(const QTableView &view, StringGrid &grid, int col,
                          const QStringList &samples)
{
    const int width = grid.colWidth(col);
    if (width <= 0)
        return;
    const int needed = neededWidth(view, col, samples);
    if (needed > width)
        grid.setColWidth(col, needed);
}

void ColumnFit::fit(const QTableView &view, StringGrid &grid, const Samples &samples,
                    const QSet<int> &kept)
{
    for (int col = 0; col < grid.ColCount(); ++col) {
        if (!kept.contains(col))
            fitColumn(view, grid, col, samples.value(col));
    }
}
