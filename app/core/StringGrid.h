#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

/**
 * The program's table: text cells addressed (column, row), row 0 the header, never fewer than
 * two rows. A lone blank is stored as empty. A column width of -1 hides the column; 0 is a real
 * width. The same class serves shown grids (through a view) and hidden ones.
 *
 * As a Qt model it offers the data rows (grid rows 1 and below) with row 0 as the header.
 */
class StringGrid : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StringGrid)

public:
    explicit StringGrid(int colCount = 5, QObject *parent = nullptr);

    int RowCount() const;
    /** Drops rows beyond n or adds empty ones; never below 2. */
    void setRowCount(int n);
    int ColCount() const;
    void setColCount(int n);

    QString cell(int col, int row) const;
    /** The same without a copy, for loops over many cells; valid until the grid changes. */
    const QString &cellRef(int col, int row) const;
    void setCell(int col, int row, const QString &text);
    QStringList row(int row) const;
    /** Replaces a row's cells (padded or cut to the column count). */
    void setRow(int row, const QStringList &cells);
    /** Replaces all data rows at once (one reset, no redraw per row); the header stays. */
    void setDataRows(const QList<QStringList> &rows);
    /**
     * Replaces all data rows with `count` rows whose cells make(i) gives for data row i (from
     * 0) when the row is first read, so a long grid makes the texts of the rows shown only.
     * Adding, removing or widening rows makes the rest first.
     */
    void setDataRows(int count, std::function<QStringList(int)> make);

    /** Inserts count empty rows at index / removes count rows from index, moving rows whole. */
    void insertGridRows(int index, int count = 1);
    void removeGridRows(int index, int count = 1);

    int colWidth(int col) const;
    void setColWidth(int col, int width);
    int defaultRowHeight() const;
    void setDefaultRowHeight(int height);

    int currentRow() const;
    int currentCol() const;
    void setCurrent(int col, int row);

    /** Lets a view edit the data cells from column `first` on; -1 (the default) edits none. */
    void setEditableFrom(int first);
    /** Lets a view edit the data cells of columns first to last only. */
    void setEditableColumns(int first, int last);

    // QAbstractTableModel
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

Q_SIGNALS:
    void currentChanged(int col, int row);
    void columnWidthsChanged();
    void rowHeightChanged();

private:
    void normalise(QStringList &cells) const;
    QStringList emptyRow() const;
    // A row, made first when its texts are still to be made.
    const QStringList &madeRow(int row) const;
    QStringList &madeRow(int row);
    void makeAllRows();
    // Keeps the current cell inside the grid, telling listeners when it had to move.
    void clampCurrent();

    // m_rows[0] is the header; a row still to be made is empty. Reading makes it, so it is
    // mutable.
    mutable QList<QStringList> m_rows;
    std::function<QStringList(int)> m_make;
    QList<int> m_widths;
    int m_colCount = 0;
    int m_rowHeight = 24;
    int m_currentRow = 1;
    int m_currentCol = 0;
    int m_firstEditable = -1;
    int m_lastEditable = -1; // -1: no last column
};
