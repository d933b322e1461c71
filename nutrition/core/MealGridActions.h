#pragma once

#include <QString>
#include <QStringList>

class StringGrid;

/** What clicks on the meal grid change in its rows and lists. */
class MealGridActions
{
public:
    /** Toggles the selection mark of a data row between "1" and empty. */
    static void toggleMark(StringGrid &meals, int row);
    /** Empties the selection mark of every data row. */
    static void clearMarks(StringGrid &meals);
    /** Toggles a flag cell between "1" and empty; returns whether it is "1" now. */
    static bool toggleFlag(StringGrid &meals, int col, int row);

    /**
     * The animal-fat list after a product's mark changed: the name joins when it became marked
     * and is absent, all its entries leave when it became unmarked; names compared ignoring
     * case. Returns whether the list changed.
     */
    static bool markAnimalFat(QStringList &names, const QString &name, bool marked);

    /**
     * The water-log row a deleted water row takes: the first at its time whose volume equals
     * its grams (rounded half to even), else the first at its time; -1 when there is none.
     */
    static int waterLogRowFor(const StringGrid &log, const QString &time, const QString &grams);

    /**
     * A header sort: by name as text for column 1, by the column as numbers from column 2 on,
     * descending while sortToggle is set; sortToggle is inverted and the rows without a time
     * (the subtotal and day-total rows) are dropped.
     */
    static void sortByHeader(StringGrid &meals, int col, bool &sortToggle);
    /** Drops the data rows without a time in one change. */
    static void dropDerivedRows(StringGrid &meals);
};
