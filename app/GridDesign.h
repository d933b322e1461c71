#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class QFont;
class QObject;
class QTableView;
class StringGrid;

/**
 * The design of the main window's grids, kept by designer name so a grid picks it up as soon
 * as it exists: header texts, design column widths and the grids whose rows follow the font.
 */
class GridDesign
{
public:
    /** The grids whose font and row height follow the main window's font size. */
    static const QStringList &fontGrids();

    /** The header texts (row 0) of every listed grid below root that exists. */
    static void applyHeaders(QObject *root);
    /** The design widths (-1 hides a column) of every listed grid below root that exists. */
    static void applyColumnWidths(QObject *root);

    /**
     * Widens the shown columns of every grid below root that a view shows to their header and
     * usual content at the view's font; the columns kept (by grid name) stay as they are.
     */
    static void fitColumnWidths(QObject *root, const QHash<QString, QSet<int>> &kept = {});
    /** The same for one column of one grid. */
    static void fitColumnWidth(QObject *root, StringGrid *grid, int col);

    /** The row height for a font: 14 pixels more than its character height. */
    static int rowHeight(const QFont &font, int dpi);

    static StringGrid *grid(QObject *root, const QString &name);
    /** The view that shows grid, when there is one. */
    static QTableView *viewOf(QObject *root, const StringGrid *grid);
};
