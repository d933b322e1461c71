/*
 * Walks the name column from row 1 and stops at the wanted hit, remembering the last match in case
 * there are fewer.
 */
#include "nutrition/core/BaseFind.h"

#include "app/core/StringGrid.h"

BaseFind::Hit BaseFind::find(const StringGrid &grid, const QString &text, bool substring,
                             int hitIndex)
{
    if (text.isEmpty())
        return {1, hitIndex};
    const QString wanted = QString(text).replace(u'ё', u'е').replace(u'Ё', u'е').toLower();
    int hits = 0;
    int last = -1;
    for (int r = 1; r < grid.RowCount(); ++r) {
        const QString name = grid.cell(0, r).toLower();
        if (substring ? !name.contains(wanted) : !name.startsWith(wanted))
            continue;
        // With hits in rows 4 and 9, index 1 gives row 9, index 2 row 9 and index 0.
        last = r;
        if (hits++ == hitIndex)
            return {r, hitIndex};
    }
    return {last, 0};
}
