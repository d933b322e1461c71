#pragma once

#include <QComboBox>
#include <QStringList>

/** The item texts of a combo box, in their order. */
inline QStringList comboItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}
