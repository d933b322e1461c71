#pragma once

#include <QHash>
#include <QString>

class StringGrid;

/**
 * The product ids of the sync document: an index over the general base's grid (header row
 * included) and the user base's grid, by exact, case-sensitive name, first row only. Made once
 * per export; the grids must not change while it is used.
 */
class ProductIds
{
public:
    struct Id {
        QString id;             // empty when the name has none
        bool custombase = true; // false for a match in the general base
    };

    ProductIds(const StringGrid &generalBase, const StringGrid &userBase);

    /**
     * The general row's id (custombase false); when that is missing or empty, the user row's
     * (custombase true). Found nowhere: an empty id, custombase false only when a general row
     * with an empty id matched.
     */
    Id getProdId(const QString &name) const;

private:
    const StringGrid &m_general;
    const StringGrid &m_user;
    QHash<QString, int> m_generalRows;
    QHash<QString, int> m_userRows;
};
