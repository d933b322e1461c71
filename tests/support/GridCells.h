#pragma once

#include "app/core/StringGrid.h"

#include <QStringList>

/** The data cells of one column, row 1 down. */
inline QStringList column(const StringGrid &grid, int col)
{
    QStringList cells;
    for (int r = 1; r < grid.RowCount(); ++r)
        cells.append(grid.cell(col, r));
    return cells;
}
