#pragma once

#include <QString>

#include <optional>

class StringGrid;

/** The water log of the shown day (time, volume in whole ml) and the texts about the day's water.
 */
class WaterLog
{
public:
    /** The volume a field's text adds: the number rounded half to even; none for an empty text. */
    static std::optional<int> volume(const QString &fieldText);
    /**
     * Logs an addition: a new row only when the last row has a time, then the last row gets the
     * time and the volume.
     */
    static void add(StringGrid &log, const QString &time, int ml);
    /** The sum of the whole-number volumes of the rows with a volume. */
    static int total(const StringGrid &log);
    /**
     * The meal row an entry of the log came from: the first row named "Вода" with the entry's
     * time whose grams, rounded half to even, are the entry's volume; -1 when there is none.
     */
    static int mealRowFor(const StringGrid &meals, const QString &time, int ml);

    /** The counter's status: "Вода: <ml> мл." and "Лимит: <limit>" on two lines. */
    static QString statusText(int waterMl, int limit);
    /** The water gauge's hint as the day load and the norm change write it (a blank after "мл.").
     */
    static QString gaugeHint(int waterMl, int limit);
};
