/*
 * Looks up product ids by name through two row indexes built once in the constructor, trying the
 * general grid before the user grid. The grids are held by reference, so they must outlive this
 * object.
 */
#include "online/core/ProductIds.h"

#include "app/core/StringGrid.h"

namespace {

constexpr int nameColumn = 0;
constexpr int idColumn = 7;

QHash<QString, int> firstRows(const StringGrid &grid)
{
    QHash<QString, int> rows;
    rows.reserve(grid.RowCount());
    for (int r = 0; r < grid.RowCount(); ++r) {
        const QString name = grid.cell(nameColumn, r);
        // With duplicate names the first row wins, even if its id is empty and a later one has an
        // id.
        if (!rows.contains(name))
            rows.insert(name, r);
    }
    return rows;
}

} // namespace

ProductIds::ProductIds(const StringGrid &generalBase, const StringGrid &userBase)
    : m_general(generalBase)
    , m_user(userBase)
    , m_generalRows(firstRows(generalBase))
    , m_userRows(firstRows(userBase))
{
}

ProductIds::Id ProductIds::getProdId(const QString &name) const
{
    Id result;
    if (const auto it = m_generalRows.constFind(name); it != m_generalRows.cend()) {
        result.id = m_general.cell(idColumn, *it);
        result.custombase = false;
    }
    // Tests the id, not the match, so a general row with an empty id still falls through to the
    // user grid.
    if (result.id.isEmpty()) {
        if (const auto it = m_userRows.constFind(name); it != m_userRows.cend()) {
            result.id = m_user.cell(idColumn, *it);
            result.custombase = true;
        }
    }
    return result;
}
