#pragma once

#include <QString>
#include <QStringList>

/** A row of a product base's grid: name, protein, fat, carbohydrate, energy, and one more cell. */
inline QStringList baseRow(int columns, const QString &name, const QString &protein,
                           const QString &fat, const QString &carbs, const QString &kcal,
                           int extraColumn = -1, const QString &extra = {})
{
    QStringList row(columns);
    row[0] = name;
    row[1] = protein;
    row[2] = fat;
    row[3] = carbs;
    row[4] = kcal;
    if (extraColumn >= 0)
        row[extraColumn] = extra;
    return row;
}
