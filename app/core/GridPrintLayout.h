#pragma once

#include <QList>
#include <QRect>
#include <QString>

class StringGrid;
class TextMeasurer;

/**
 * Where the cells of a StringGrid go on printed pages, in printer pixels, without painting
 * anything. Screen column widths are scaled by the ratio of the printer font to the grid's
 * screen font (measured on "test") and rounded half to even; a column of width 0 or less takes
 * no room and is not printed. Rows are as tall as their tallest wrapped cell, the header rows
 * open every page, and no row is split between pages. A data row taller than a whole page is
 * printed once, clipped at the usable height, on a page of its own. Columns wider together
 * than the printable width are narrowed to fit it, keeping the longest word of each header
 * whole where the room allows.
 *
 * The grid and the measurers must outlive the layout.
 */
class GridPrintLayout
{
public:
    /** Rows repeated at the top of every page (the grid's fixed rows). */
    static constexpr int headerRows = 1;
    /** Frame pen widths of header cells and of all other cells. */
    static constexpr int headerPen = 4;
    static constexpr int cellPen = 2;

    struct Cell {
        int col = 0;
        /** The cell; its frame is stroked on this rectangle's outline. */
        QRect rect;
        /** Where the wrapped text goes: the cell less the inset at its left and top. */
        QRect textRect;
        int penWidth = cellPen;
        QString text;
    };

    struct Row {
        int row = 0;
        int top = 0;
        /** The printed height; less than the row's own height when clipped. */
        int height = 0;
        bool header = false;
        bool clipped = false;
        QList<Cell> cells;
    };

    struct Page {
        QList<Row> rows;
        /** The row the next page starts at, or -1 when printing ends with this page. */
        int nextRow = -1;
    };

    /** printableWidth: the room across the page for all columns; 0 or less sets no limit. */
    GridPrintLayout(const StringGrid &grid, const TextMeasurer &printerFont,
                    const TextMeasurer &screenFont, int printableWidth = 0);

    double scale() const { return m_scale; }
    /** The space between a cell's frame and its text. */
    int inset() const { return m_inset; }
    /** The printed width of a column; 0 for a column that takes no room. */
    int printedWidth(int col) const;
    /** The printed height of one row, before any clipping. */
    int CalcRowHeight(int row) const;

    /**
     * One page starting at data row firstRow: the header rows, then the rows from firstRow on
     * that fit above usableHeight (measured from the top of the page, like yOffset). A
     * firstRow outside the grid gives an empty page that ends printing.
     */
    Page PrintGridPage(int firstRow, int xOffset, int usableHeight, int yOffset) const;
    /** Every page, from row 0 until PrintGridPage ends printing. */
    QList<Page> pages(int xOffset, int yOffset, int usableHeight) const;

private:
    Row layoutRow(int row, int xOffset, int top, int height) const;
    // Narrows the columns to room: first what lies beyond their header's longest word.
    void fitInto(int room);

    const StringGrid &m_grid;
    const TextMeasurer &m_printer;
    double m_scale = 1.0;
    int m_inset = 0;
    QList<int> m_widths;
};
