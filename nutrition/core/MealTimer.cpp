/*
 * Turns the stored clock text of the last meal into the span since then and words it for the
 * status line. Unreadable text becomes midnight, which elapsedSeconds treats as no meal, so it
 * yields no span.
 */
#include "nutrition/core/MealTimer.h"

namespace {
constexpr int lastSecondOfDay = 23 * 3600 + 59 * 60 + 59;
}

QTime MealTimer::parse(const QString &text)
{
    const QString trimmed = text.trimmed();
    for (const QString &format : {QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")}) {
        const QTime time = QTime::fromString(trimmed, format);
        if (time.isValid())
            return time;
    }
    return QTime(0, 0);
}

std::optional<int> MealTimer::elapsedSeconds(const QTime &last, const QTime &now)
{
    if (!last.isValid() || last.msecsSinceStartOfDay() == 0 || !now.isValid())
        return std::nullopt;
    const int from = last.msecsSinceStartOfDay();
    const int to = now.msecsSinceStartOfDay();
    // Across midnight, 23:30:00 to 0:15:00 is 900 + (86399 - 84600) = 2699 seconds, shown as
    // 0:44:59. Equal times also count as a turned day and give 23:59:59.
    const int ms = to > from ? to - from : to + (lastSecondOfDay * 1000 - from);
    return ms / 1000;
}

QString MealTimer::longTime(int seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString MealTimer::label(int seconds)
{
    return QStringLiteral("Прошло времени: ") + longTime(seconds).chopped(3);
}

QString MealTimer::hint(int seconds)
{
    return QStringLiteral("Показывает сколько времени прошло с последнего добавления еды (") +
           longTime(seconds) + QLatin1Char(')');
}
