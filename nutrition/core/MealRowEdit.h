#pragma once

#include "nutrition/core/FoodEntryValues.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class StringGrid;

/** What the shared popups change in a meal-grid row: its grams and its time. */
class MealRowEdit
{
public:
    /**
     * The per-100 g values of a product from the general base's grid and then the user base's
     * grid, names compared ignoring case; the user base wins. A cell that is not a number keeps
     * the value found before it (0 at first). Absent when neither base has the name.
     */
    static std::optional<FoodEntryValues::Per100>
    basePer100(const StringGrid &general, const StringGrid &user, const QString &name);

    /**
     * Sets the grams of a meal row and recomputes its nutrients: from the product's per-100 g
     * values, or, for a product of no base, scaled by the new grams over the old ones. An empty
     * or non-numeric text sets "0".
     */
    static void setGrams(QStringList &row, const QString &gramsText,
                         const std::optional<FoodEntryValues::Per100> &per100,
                         double breadUnitGrams);

    struct TimeTargets {
        QList<int> retimed;  // rows whose time becomes the new one
        QList<int> unmarked; // rows whose selection mark is cleared
    };
    /**
     * The rows a new time applies to: the whole meal of the current row (its rows with a time),
     * else the selected rows with a time, else the current row.
     */
    static TimeTargets timeTargets(const StringGrid &meals, int current, bool wholeMeal);

    /** The first water-log row at a time, skipping rows already taken; -1 when there is none. */
    static int waterLogRow(const StringGrid &log, const QString &time,
                           const QList<int> &taken = {});
};
