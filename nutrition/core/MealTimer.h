#pragma once

#include <QString>
#include <QTime>

#include <optional>

/** The time since the last food was added, as the status line shows it. */
class MealTimer
{
public:
    /** The stored time of the last meal ("23:30:00" or "9:05:00"); midnight when none. */
    static QTime parse(const QString &text);

    /**
     * Whole seconds from last to now, both times of day. When now is not later than last the
     * day has turned and the time counts from 23:59:59. Absent while last is midnight (none).
     */
    static std::optional<int> elapsedSeconds(const QTime &last, const QTime &now);

    /** The long time text: hours without a leading zero, "0:44:59". */
    static QString longTime(int seconds);
    /** "Прошло времени: 0:44", the long time without its seconds. */
    static QString label(int seconds);
    /** The hint of the status label, with the seconds. */
    static QString hint(int seconds);
};
