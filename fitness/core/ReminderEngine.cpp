/*
 * Compares the clock with the times in two grids and returns at most one alarm for a minute.
 * m_handledMinute is the state kept between ticks, so one engine object must live as long as its
 * timer. melody is independent of this and turns a setting into a playable path.
 */
#include "fitness/core/ReminderEngine.h"

#include "app/core/StringGrid.h"
#include "fitness/core/ReminderList.h"

namespace {

// The meal grid's columns the engine reads.
constexpr int mealTime = 0;
constexpr int mealName = 1;
constexpr int mealComment = 11;
constexpr int mealReminder = 13;

} // namespace

std::optional<ReminderAlarm> ReminderEngine::tick(const QDateTime &now, const StringGrid &memory,
                                                  const StringGrid &meals)
{
    const QTime time = now.time();
    if (time.second() != 0)
        return std::nullopt;
    // The date is part of the value, so the same time on the next day counts as new.
    const QDateTime minute(now.date(), QTime(time.hour(), time.minute()));
    // Two ticks can fall into one second 00.
    if (minute == m_handledMinute)
        return std::nullopt;
    // The minute is marked before the grids are searched, so it counts as handled even if nothing
    // is due.
    m_handledMinute = minute;

    // Cells are compared as text: "08:05" matches, "8:05" does not.
    const QString hhmm = time.toString(QStringLiteral("hh:mm"));
    std::optional<ReminderAlarm> alarm;
    // An empty time in the first data row means the grid is not searched at all.
    if (!memory.cell(ReminderList::Time, 1).isEmpty()) {
        for (int r = 1; r < memory.RowCount(); ++r) {
            if (memory.cell(ReminderList::Active, r) == QStringLiteral("1") &&
                memory.cell(ReminderList::Time, r) == hhmm) {
                alarm = ReminderAlarm{hhmm, memory.cell(ReminderList::Text, r),
                                      memory.cell(ReminderList::Comment, r), 1};
                break;
            }
        }
    }
    if (!meals.cell(mealTime, 1).isEmpty()) {
        for (int r = 1; r < meals.RowCount(); ++r) {
            if (meals.cell(mealReminder, r) == QStringLiteral("1") &&
                meals.cell(mealTime, r) == hhmm) {
                // A reminder found above has set melodies to 1, so a meal due as well makes it 2.
                // The new alarm replaces the reminder's texts.
                const int melodies = alarm ? alarm->melodies + 1 : 1;
                alarm = ReminderAlarm{hhmm, meals.cell(mealName, r), meals.cell(mealComment, r),
                                      melodies};
                break;
            }
        }
    }
    return alarm;
}

MelodyChoice ReminderEngine::melody(const QString &setting, const QString &programDir)
{
    QString path = setting;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The setting is returned as it was stored; the changed slashes go into the path alone.
    if (path.isEmpty())
        return {QString(), setting};
    // A colon as second character marks a drive, as in "C:/a.mp3".
    const bool absolute =
        path.startsWith(QLatin1Char('/')) || (path.size() > 1 && path.at(1) == QLatin1Char(':'));
    if (absolute)
        return {path, setting};
    // The parts are joined directly, so programDir must end with a separator.
    path = programDir + path;
    return {path, path};
}
