/*
 * Converts a profile's six meal times between QTime values and text lines, one line per meal in
 * the order of names(). Reading stops at the first bad line, so the times kept are an unbroken run
 * from breakfast and their number is the index of the first line not taken, which losesLines
 * relies on.
 */
#include "nutrition/core/MealTimes.h"

#include <QRegularExpression>

#include <algorithm>

QStringList MealTimes::names()
{
    return {QStringLiteral("Завтрак"), QStringLiteral("Утренний перекус"),
            QStringLiteral("Обед"),    QStringLiteral("Дневной перекус"),
            QStringLiteral("Ужин"),    QStringLiteral("Вечерний перекус")};
}

QList<QTime> MealTimes::defaults()
{
    return {QTime(7, 0), QTime(10, 0), QTime(13, 0), QTime(16, 0), QTime(19, 0), QTime(20, 30)};
}

std::optional<QTime> MealTimes::parseTime(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int hours = match.captured(1).toInt();
    const int minutes = match.captured(2).toInt();
    const int seconds = match.captured(3).isEmpty() ? 0 : match.captured(3).toInt();
    // Seconds are checked although they are dropped: 7:30:45 gives 07:30, but 7:30:75 is refused.
    if (hours > 23 || minutes > 59 || seconds > 59)
        return std::nullopt;
    // The pickers show hours and minutes only.
    return QTime(hours, minutes);
}

MealTimes::ReadResult MealTimes::read(const QStringList &lines)
{
    ReadResult result;
    for (int i = 0; i < count; ++i) {
        const std::optional<QTime> time =
            i < lines.size() ? parseTime(lines.at(i)) : std::optional<QTime>();
        if (!time)
            return result;
        result.times.append(*time);
    }
    result.complete = true;
    return result;
}

bool MealTimes::losesLines(const QStringList &lines)
{
    // Starts at the line that stopped the reading, so a faulty line with text counts, as does text
    // after the sixth line; blank lines do not.
    return std::any_of(lines.cbegin() + read(lines).times.size(), lines.cend(),
                       [](const QString &line) { return !line.trimmed().isEmpty(); });
}

QStringList MealTimes::lines(const QList<QTime> &times)
{
    QStringList out;
    for (const QTime &time : times)
        out.append(time.toString(QStringLiteral("hh:mm")));
    return out;
}
