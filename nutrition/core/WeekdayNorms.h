#pragma once

#include "nutrition/core/MacroNorms.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class StringGrid;

/**
 * The weekday norm table: a row per weekday, Monday first (rows 1 to 7), with protein, fat,
 * carbohydrate and the calorie limit in columns 1 to 4 as whole-number texts; and its file
 * "chered.ini", seven lines "P;F;C;limit" of the cell texts as they stand.
 */
class WeekdayNorms
{
public:
    static constexpr int columns = 5;
    static constexpr int days = 7;

    /** Makes a table of 8 rows and 5 columns with its header and the weekday names. */
    static void setUpTable(StringGrid &table);

    /** The seven lines of the file, Monday to Sunday. */
    static QStringList fileLines(const StringGrid &table);
    /** Line i into row i + 1, fields 0 to 3 into columns 1 to 4; lines after the seventh and
     * rows without a line stay as they are. */
    static void fill(StringGrid &table, const QStringList &lines);
    /** True when every field read from the first seven lines is empty or a whole number. */
    static bool readable(const QStringList &lines);

    /**
     * The limit column from the grams: the rounded energy of each weekday row, an empty cell
     * counting 0. A row holding something that is not a whole number keeps its limit.
     */
    static void recomputeLimits(StringGrid &table, const EnergyFactors &factors);

    /** The table row of a date's weekday: Monday 1 .. Sunday 7. */
    static int rowOf(const QDate &day);

    struct DayNorm {
        QString limitText;
        double limit = 0;
        MacroGrams grams;
    };
    /** The norms of a date's weekday row, when all four of its cells hold numbers. */
    static std::optional<DayNorm> normFor(const StringGrid &table, const QDate &day);
};
