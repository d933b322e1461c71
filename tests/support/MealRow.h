#pragma once

#include "nutrition/core/MealTotals.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>

/** A meal grid row: time, name, then grams, protein, fat, carbohydrate, energy and bread units as
 *  far as given; the other cells empty. */
inline QStringList food(QStringView time, QStringView name,
                        std::initializer_list<QStringView> values)
{
    static constexpr int columns[] = {MealColumn::Grams, MealColumn::Protein, MealColumn::Fat,
                                      MealColumn::Carbs, MealColumn::Kcal,    MealColumn::Xe};
    QStringList cells(MealColumn::Count);
    cells[MealColumn::Time] = time.toString();
    cells[MealColumn::Name] = name.toString();
    int i = 0;
    for (QStringView value : values)
        cells[columns[i++]] = value.toString();
    return cells;
}

/** A row where only the amount (and the energy, when given) matters: the other values "0". */
inline QStringList plainFood(QStringView time, QStringView name, QStringView grams,
                             QStringView kcal = u"0")
{
    return food(time, name, {grams, u"0", u"0", u"0", kcal, u"0"});
}
