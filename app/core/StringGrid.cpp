/*
 * Keeps the grid as a list of string lists with the header first, and shows the rest to Qt views,
 * so model row r is grid row r + 1. Rows promised by a make function stay empty lists until
 * madeRow() fills them on first reading. Inserting or removing rows and changing the column count
 * call makeAllRows() first, because make knows rows by their original position. Structural changes
 * stand between the model's begin and end calls, and where the grid may have shrunk clampCurrent()
 * follows.
 */
#include "app/core/StringGrid.h"

namespace {
constexpr int defaultColWidth = 64;
const QString loneBlank = QStringLiteral(" ");
} // namespace

StringGrid::StringGrid(int colCount, QObject *parent)
    : QAbstractTableModel(parent)
    , m_colCount(qMax(1, colCount))
{
    // emptyRow() reads m_colCount, which the initialiser list has already set to at least 1.
    m_rows = {emptyRow(), emptyRow()};
    m_widths = QList<int>(m_colCount, defaultColWidth);
}

// Brings a row to exactly m_colCount cells and turns lone blanks into empty text. As there is at
// least one column, a normalised row is never an empty list, which is what marks a row still to be
// made.
void StringGrid::normalise(QStringList &cells) const
{
    if (cells.size() > m_colCount)
        cells.resize(m_colCount);
    while (cells.size() < m_colCount)
        cells.append(QString());
    // Look before touching: a non-const walk would detach every shared row of a bulk fill.
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (cells.at(i) == loneBlank)
            cells[i].clear();
    }
}

QStringList StringGrid::emptyRow() const
{
    return QStringList(m_colCount, QString());
}

// Fills the row in place and emits no signal, since to a view the text was there all along. The
// reference into m_rows is held while make runs, so make must not change this grid's rows.
const QStringList &StringGrid::madeRow(int row) const
{
    QStringList &cells = m_rows[row];
    // A made row is never empty: it has a cell for every column.
    if (m_make && cells.isEmpty() && row > 0) {
        cells = m_make(row - 1);
        normalise(cells);
    }
    return cells;
}

QStringList &StringGrid::madeRow(int row)
{
    // as_const picks the const overload, which does the making; without it this method would call
    // itself without end.
    std::as_const(*this).madeRow(row);
    return m_rows[row];
}

void StringGrid::makeAllRows()
{
    if (!m_make)
        return;
    for (int r = 1; r < RowCount(); ++r)
        madeRow(r);
    // Dropped only after the loop, as madeRow() needs it; this also releases whatever the function
    // captured.
    m_make = nullptr;
}

// Checks the upper bounds only, as setCurrent() never stores a negative position. Callers run it
// after the model change has ended, so listeners to currentChanged see the finished grid.
void StringGrid::clampCurrent()
{
    const int col = qMin(m_currentCol, m_colCount - 1);
    const int row = qMin(m_currentRow, RowCount() - 1);
    if (col == m_currentCol && row == m_currentRow)
        return;
    m_currentCol = col;
    m_currentRow = row;
    Q_EMIT currentChanged(col, row);
}

int StringGrid::RowCount() const
{
    return static_cast<int>(m_rows.size());
}

void StringGrid::setRowCount(int n)
{
    n = qMax(2, n);
    if (n < RowCount())
        removeGridRows(n, RowCount() - n);
    else if (n > RowCount())
        insertGridRows(RowCount(), n - RowCount());
}

int StringGrid::ColCount() const
{
    return m_colCount;
}

void StringGrid::setColCount(int n)
{
    n = qMax(1, n);
    if (n == m_colCount)
        return;
    // Must come before normalise(): padding an unmade row would give it blank cells, it would no
    // longer count as unmade, and its texts would be lost.
    makeAllRows();
    beginResetModel();
    m_colCount = n;
    for (QStringList &r : m_rows)
        normalise(r);
    m_widths.resize(n, defaultColWidth);
    endResetModel();
    Q_EMIT columnWidthsChanged();
    clampCurrent();
}

QString StringGrid::cell(int col, int row) const
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= m_colCount)
        return {};
    return madeRow(row).at(col);
}

const QString &StringGrid::cellRef(int col, int row) const
{
    // A static string, so the reference returned for a position outside the grid stays valid.
    static const QString none;
    if (row < 0 || row >= RowCount() || col < 0 || col >= m_colCount)
        return none;
    return madeRow(row).at(col);
}

void StringGrid::setCell(int col, int row, const QString &text)
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= m_colCount)
        return;
    // Makes the row first if needed, so the comparison below sees its real text and a later
    // reading cannot overwrite the new value.
    QString &c = madeRow(row)[col];
    const QString value = text == loneBlank ? QString() : text;
    if (c == value)
        return;
    c = value;
    if (row == 0) {
        Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
    } else {
        // Row 0 has no model index, which is why the header is announced by its own signal and
        // data rows shift by one.
        const QModelIndex i = index(row - 1, col);
        Q_EMIT dataChanged(i, i, {Qt::DisplayRole});
    }
}

QStringList StringGrid::row(int row) const
{
    if (row < 0 || row >= RowCount())
        return QStringList(m_colCount, QString());
    return madeRow(row);
}

void StringGrid::setRow(int row, const QStringList &cells)
{
    if (row < 0 || row >= RowCount())
        return;
    // An unmade row is replaced without calling make; the normalised list is not empty, so make is
    // not asked for it later either.
    QStringList r = cells;
    normalise(r);
    m_rows[row] = r;
    if (row == 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_colCount - 1);
    else
        Q_EMIT dataChanged(index(row - 1, 0), index(row - 1, m_colCount - 1), {Qt::DisplayRole});
}

void StringGrid::setDataRows(const QList<QStringList> &rows)
{
    beginResetModel();
    // These rows arrive complete, so an earlier make function must not stay behind.
    m_make = nullptr;
    m_rows.resize(1);
    m_rows.reserve(rows.size() + 1);
    for (const QStringList &cells : rows) {
        QStringList r = cells;
        normalise(r);
        m_rows.append(std::move(r));
    }
    if (m_rows.size() < 2)
        m_rows.append(emptyRow());
    endResetModel();
    clampCurrent();
}

void StringGrid::setDataRows(int count, std::function<QStringList(int)> make)
{
    beginResetModel();
    // Cutting back to the header first discards all old data rows, so that the later resize adds
    // only empty lists, the mark of an unmade row. A count of 3 gives four entries: the header and
    // three rows to make.
    m_rows.resize(1);
    // A count of 0 or less, or an empty function, leaves a single blank data row.
    m_make = count > 0 ? std::move(make) : nullptr;
    if (m_make)
        m_rows.resize(count + 1);
    else
        m_rows.append(emptyRow());
    endResetModel();
    clampCurrent();
}

void StringGrid::insertGridRows(int index, int count)
{
    if (count <= 0)
        return;
    makeAllRows();
    index = qBound(0, index, RowCount());
    // Row 0 is the view's header, not one of its rows: moving it takes a reset.
    if (index == 0) {
        beginResetModel();
        m_rows.insert(0, count, emptyRow());
        endResetModel();
        return;
    }
    // Qt wants the first and last new row in model numbering: 2 rows inserted at grid row 3 are
    // announced as model rows 2 to 3.
    beginInsertRows({}, index - 1, index + count - 2);
    m_rows.insert(index, count, emptyRow());
    endInsertRows();
}

void StringGrid::removeGridRows(int index, int count)
{
    if (index < 0 || index >= RowCount() || count <= 0)
        return;
    makeAllRows();
    count = qMin(count, RowCount() - index);
    // Removing from row 0 takes the header too, and the first row left becomes the new header;
    // blank rows fill up to two.
    if (index == 0) {
        beginResetModel();
        m_rows.remove(0, count);
        while (m_rows.size() < 2)
            m_rows.append(emptyRow());
        endResetModel();
    } else {
        beginRemoveRows({}, index - 1, index + count - 2);
        m_rows.remove(index, count);
        endRemoveRows();
        // The last data row is gone, so a blank one restores the two-row minimum. It is announced
        // as an insertion of its own, after the removal has ended, to keep views in step.
        if (m_rows.size() < 2) {
            beginInsertRows({}, 0, 0);
            m_rows.append(emptyRow());
            endInsertRows();
        }
    }
    clampCurrent();
}

int StringGrid::colWidth(int col) const
{
    // value() gives the default width for a column outside the list instead of failing.
    return m_widths.value(col, defaultColWidth);
}

void StringGrid::setColWidth(int col, int width)
{
    if (col < 0 || col >= m_colCount || m_widths.at(col) == width)
        return;
    m_widths[col] = width;
    Q_EMIT columnWidthsChanged();
}

int StringGrid::defaultRowHeight() const
{
    return m_rowHeight;
}

void StringGrid::setDefaultRowHeight(int height)
{
    if (height == m_rowHeight)
        return;
    m_rowHeight = height;
    Q_EMIT rowHeightChanged();
}

int StringGrid::currentRow() const
{
    return m_currentRow;
}

int StringGrid::currentCol() const
{
    return m_currentCol;
}

void StringGrid::setCurrent(int col, int row)
{
    col = qBound(0, col, m_colCount - 1);
    // The lower bound is 0, so the header row can be current too.
    row = qBound(0, row, RowCount() - 1);
    if (col == m_currentCol && row == m_currentRow)
        return;
    m_currentCol = col;
    m_currentRow = row;
    Q_EMIT currentChanged(col, row);
}

int StringGrid::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : RowCount() - 1;
}

int StringGrid::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_colCount;
}

QVariant StringGrid::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return cell(index.column(), index.row() + 1);
}

QVariant StringGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return cell(section, 0);
    // Vertical headers count from 1, which equals the grid row number.
    return section + 1;
}

void StringGrid::setEditableFrom(int first)
{
    m_firstEditable = first;
    m_lastEditable = -1;
}

void StringGrid::setEditableColumns(int first, int last)
{
    m_firstEditable = first;
    m_lastEditable = last;
}

Qt::ItemFlags StringGrid::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A negative first column turns editing off altogether, and a negative last column leaves the
    // range open to the right.
    if (index.isValid() && m_firstEditable >= 0 && index.column() >= m_firstEditable &&
        (m_lastEditable < 0 || index.column() <= m_lastEditable))
        f |= Qt::ItemIsEditable;
    return f;
}

bool StringGrid::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Tests the flags again, so the editable range also holds for callers that write without a
    // view.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    setCell(index.column(), index.row() + 1, value.toString());
    // True even when setCell() found the text unchanged and emitted nothing.
    return true;
}
