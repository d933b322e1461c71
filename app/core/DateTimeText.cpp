#include "app/core/DateTimeText.h"

namespace {

// The value of one to maxDigits decimal digits, or -1.
int digitsValue(QStringView part, int minDigits, int maxDigits)
{
    if (part.size() < minDigits || part.size() > maxDigits)
        return -1;
    int value = 0;
    for (const QChar c : part) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

std::optional<QDate> parseDateText(QStringView text)
{
    const qsizetype first = text.indexOf(u'.');
    const qsizetype second = first < 0 ? -1 : text.indexOf(u'.', first + 1);
    if (second < 0)
        return std::nullopt;
    const int day = digitsValue(text.first(first), 1, 2);
    const int month = digitsValue(text.sliced(first + 1, second - first - 1), 1, 2);
    const int year = digitsValue(text.sliced(second + 1), 4, 4);
    if (day < 0 || month < 0 || year < 0)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QTime> parseTimeText(QStringView text)
{
    const qsizetype first = text.indexOf(u':');
    if (first < 0)
        return std::nullopt;
    const qsizetype second = text.indexOf(u':', first + 1);
    const int hour = digitsValue(text.first(first), 1, 2);
    const int minute =
        digitsValue(text.sliced(first + 1, (second < 0 ? text.size() : second) - first - 1), 2, 2);
    const int secondValue = second < 0 ? 0 : digitsValue(text.sliced(second + 1), 2, 2);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || secondValue < 0 || secondValue > 59)
        return std::nullopt;
    return QTime(hour, minute, secondValue);
}

int compareDates(QStringView a, QStringView b)
{
    const std::optional<QDate> da = parseDateText(a);
    const std::optional<QDate> db = parseDateText(b);
    if (da && db)
        return da->toJulianDay() < db->toJulianDay()   ? -1
               : da->toJulianDay() > db->toJulianDay() ? 1
                                                       : 0;
    if (da)
        return 1;
    if (db)
        return -1;
    return a.compare(b);
}
