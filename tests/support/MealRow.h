#pragma once

#include "nutrition/core/MealTotals.h"

#include <QString>
#include <QStringList>

/** A meal grid row: time, name, then grams, protein, fat, carbohydrate, energy and, when given,
 *  bread units. */
inline QStringList food(const QString &time, const QString &name, const QStringList &values)
{
    QStringList cells(MealColumn::Count);
    cells[MealColumn::Time] = time;
    cells[MealColumn::Name] = name;
    for (int i = 0; i < 5; ++i)
        cells[MealColumn::Grams + i] = values.at(i);
    cells[MealColumn::Xe] = values.value(5);
    return cells;
}
