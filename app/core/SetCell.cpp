/*
 * Converts between a set's cell text and its parts: read() splits the text into trimmed strings
 * without checking them, the value methods parse those strings on demand, and format() builds the
 * text from numbers.
 */
#include "app/core/SetCell.h"

#include "app/core/Numbers.h"

SetCell SetCell::read(const QString &text)
{
    SetCell cell;
    const QString minutesMark = QStringLiteral("мин");
    if (text.contains(minutesMark)) {
        // "15мин" has no blank; the number then ends where the mark begins.
        qsizetype end = text.indexOf(QLatin1Char(' '));
        if (end < 0)
            end = text.indexOf(minutesMark);
        cell.minutes = text.left(end).trimmed();
    } else if (const qsizetype x = text.indexOf(QLatin1Char('x')); x >= 0) {
        // Only the first "x" splits: "52,5x8" gives weight "52,5" and repetitions "8", and a later
        // "x" would stay in the repetitions.
        cell.weight = text.left(x).trimmed();
        cell.repetitions = text.mid(x + 1).trimmed();
    } else {
        cell.repetitions = text.trimmed();
    }
    return cell;
}

QString SetCell::format(std::optional<double> weight, std::optional<int> repetitions,
                        std::optional<int> minutes)
{
    if (minutes)
        return QString::number(*minutes) + QStringLiteral(" мин");
    if (!repetitions)
        return {};
    // Rounding comes before the zero test, so a weight of 0.04 counts as 0 and leaves the
    // repetitions alone.
    const double kg = weight ? roundHalfEven(*weight, 1) : 0.0;
    if (kg == 0.0)
        return QString::number(*repetitions);
    return generalText(kg) + QLatin1Char('x') + QString::number(*repetitions);
}

std::optional<double> SetCell::weightValue() const
{
    return parseNumber(weight);
}

std::optional<int> SetCell::repetitionsValue() const
{
    return parseInteger(repetitions, false);
}

std::optional<int> SetCell::minutesValue() const
{
    return parseInteger(minutes, false);
}
