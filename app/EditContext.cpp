/*
 * Keeps a copy of a row's cells from the moment a popup opens, so that the later write-back finds
 * the row by content rather than by an index that may have moved.
 */
#include "app/EditContext.h"

#include "app/core/StringGrid.h"

EditContext::EditContext(EditCode editCode, StringGrid *target, QString name,
                         QList<int> derivedColumns)
    : code(editCode)
    , grid(target)
    , itemName(std::move(name))
    , m_derivedColumns(std::move(derivedColumns))
{
    if (target) {
        row = target->currentRow();
        col = target->currentCol();
        if (row >= 0 && row < target->RowCount())
            m_cells = target->row(row);
    }
}

int EditContext::targetRow() const
{
    if (!grid || row < 0)
        return -1;
    if (row < grid->RowCount() && sameRow(row))
        return row;
    // Starts at 1 because row 0 holds the headers; of identical rows the first wins.
    for (int r = 1; r < grid->RowCount(); ++r) {
        if (sameRow(r))
            return r;
    }
    return -1;
}

bool EditContext::sameRow(int r) const
{
    // No cells were copied when the current row lay outside the grid, so the index alone decides.
    if (m_cells.isEmpty())
        return r == row;
    const QStringList cells = grid->row(r);
    if (cells.size() != m_cells.size())
        return false;
    for (int c = 0; c < cells.size(); ++c) {
        if (cells.at(c) != m_cells.at(c) && !m_derivedColumns.contains(c))
            return false;
    }
    return true;
}
