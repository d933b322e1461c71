#include "app/core/StringGrid.h"

namespace {
constexpr int defaultColWidth = 64;
const QString loneBlank = QStringLiteral(" ");
} // namespace

StringGrid::StringGrid(int colCount, QObject *parent)
    : QAbstractTableModel(parent)
    , m_colCount(qMax(1, colCount))
{
    m_rows = {emptyRow(), emptyRow()};
    m_widths = QList<int>(m_colCount, defaultColWidth);
}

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
    readPendingRows();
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
    return rowAt(row).at(col);
}

const QString &StringGrid::cellRef(int col, int row) const
{
    static const QString none;
    if (row < 0 || row >= RowCount() || col < 0 || col >= m_colCount)
        return none;
    return rowAt(row).at(col);
}

void StringGrid::setCell(int col, int row, const QString &text)
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= m_colCount)
        return;
    rowAt(row);
    QString &c = m_rows[row][col];
    const QString value = text == loneBlank ? QString() : text;
    if (c == value)
        return;
    c = value;
    if (row == 0) {
        Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
    } else {
        const QModelIndex i = index(row - 1, col);
        Q_EMIT dataChanged(i, i, {Qt::DisplayRole});
    }
}

QStringList StringGrid::row(int row) const
{
    if (row < 0 || row >= RowCount())
        return QStringList(m_colCount, QString());
    return rowAt(row);
}

void StringGrid::setRow(int row, const QStringList &cells)
{
    if (row < 0 || row >= RowCount())
        return;
    QStringList r = cells;
    normalise(r);
    if (m_pending > 0 && m_rows.at(row).isEmpty() && --m_pending == 0)
        m_rowSource = nullptr;
    m_rows[row] = r;
    if (row == 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_colCount - 1);
    else
        Q_EMIT dataChanged(index(row - 1, 0), index(row - 1, m_colCount - 1), {Qt::DisplayRole});
}

void StringGrid::setDataRows(const QList<QStringList> &rows)
{
    beginResetModel();
    m_pending = 0;
    m_rowSource = nullptr;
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

void StringGrid::setDataRowsFrom(int keep, int count, RowSource source)
{
    const int oldRows = RowCount() - 1;
    const int newRows = qMax(1, count);
    keep = qBound(0, keep, qMin(oldRows, count));
    auto countPending = [this] {
        m_pending = 0;
        for (qsizetype r = 1; r < m_rows.size(); ++r)
            m_pending += m_rows.at(r).isEmpty() ? 1 : 0;
    };
    if (newRows < oldRows) {
        beginRemoveRows({}, newRows, oldRows - 1);
        m_rows.resize(newRows + 1);
        countPending();
        endRemoveRows();
    }
    // Kept rows still unread are what the new source gives for them.
    m_rowSource = std::move(source);
    const int replaced = qMin(oldRows, newRows);
    for (int r = keep + 1; r <= replaced; ++r)
        m_rows[r] = r <= count ? QStringList() : emptyRow();
    countPending();
    if (replaced > keep)
        Q_EMIT dataChanged(index(keep, 0), index(replaced - 1, m_colCount - 1), {Qt::DisplayRole});
    if (newRows > oldRows) {
        beginInsertRows({}, oldRows, newRows - 1);
        m_rows.resize(newRows + 1);
        m_pending += newRows - oldRows;
        endInsertRows();
    }
    if (m_pending == 0)
        m_rowSource = nullptr;
    clampCurrent();
}

void StringGrid::readPendingRows()
{
    for (qsizetype r = 1; m_pending > 0 && r < m_rows.size(); ++r)
        rowAt(static_cast<int>(r));
}

const QStringList &StringGrid::rowAt(int row) const
{
    if (m_pending > 0 && m_rows.at(row).isEmpty()) {
        QStringList cells = m_rowSource(row - 1);
        normalise(cells);
        m_rows[row] = std::move(cells);
        if (--m_pending == 0)
            m_rowSource = nullptr;
    }
    return m_rows.at(row);
}

void StringGrid::insertGridRows(int index, int count)
{
    if (count <= 0)
        return;
    readPendingRows();
    index = qBound(0, index, RowCount());
    // Row 0 is the view's header, not one of its rows: moving it takes a reset.
    if (index == 0) {
        beginResetModel();
        m_rows.insert(0, count, emptyRow());
        endResetModel();
        return;
    }
    beginInsertRows({}, index - 1, index + count - 2);
    m_rows.insert(index, count, emptyRow());
    endInsertRows();
}

void StringGrid::removeGridRows(int index, int count)
{
    if (index < 0 || index >= RowCount() || count <= 0)
        return;
    readPendingRows();
    count = qMin(count, RowCount() - index);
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
    row = qBound(0, row, RowCount() - 1);
    if (col == m_currentCol && row == m_currentRow)
        return;
    m_currentCol = col;
    m_currentRow = row;
    Q_EMIT currentChanged(col, row);
}

int StringGrid::rowCount(const QModelIndex &parent) const
{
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
    if (index.isValid() && m_firstEditable >= 0 && index.column() >= m_firstEditable &&
        (m_lastEditable < 0 || index.column() <= m_lastEditable))
        f |= Qt::ItemIsEditable;
    return f;
}

bool StringGrid::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    setCell(index.column(), index.row() + 1, value.toString());
    return true;
}
