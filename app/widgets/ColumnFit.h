#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class QTableView;
class StringGrid;

/**
 * First widths of grid columns for the fonts of this platform: a shown column is widened to
 * its header text and its usual content at the view's font, plus the style's margins. A
 * narrower design width gives way; a hidden column (width below 1) stays as it is.
 */
class ColumnFit
{
public:
    /** Usual content texts by column. */
    using Samples = QHash<int, QStringList>;

    /** The width the header text of col needs in view. */
    static int headerWidth(const QTableView &view, int col);
    /** The width a cell text needs in view. */
    static int cellWidth(const QTableView &view, const QString &text);
    /** The width col needs for its header and samples. */
    static int neededWidth(const QTableView &view, int col, const QStringList &samples = {});

    /** Widens one column of grid (shown in view) when it is shown and narrower than needed. */
    static void fitColumn(const QTableView &view, StringGrid &grid, int col,
                          const QStringList &samples = {});
    /** Widens every shown column of grid but the kept ones. */
    static void fit(const QTableView &view, StringGrid &grid, const Samples &samples = {},
                    const QSet<int> &kept = {});
};
