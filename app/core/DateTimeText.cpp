/*
 * Parses typed dates and times strictly, orders date texts, and turns ascending dates into the
 * epoch moments of local noon. The parsers cut the text at its separators and let one digit reader
 * check the length and characters of each part. The noon list counts whole days from an anchor
 * date and converts afresh only near offset changes, which is why its input has to be ascending.
 */
#include "app/core/DateTimeText.h"

#include <QDateTime>
#include <QTimeZone>

namespace {

// The value of one to maxDigits decimal digits, or -1.
int digitsValue(QStringView part, int minDigits, int maxDigits)
{
    // The short length limit keeps the sum far from overflow, and -1 can mean failure because
    // digits alone never give a negative value.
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
    // A third dot stays in this part and makes it fail: "1.2.2024." leaves five characters where
    // four are required.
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
    // Without a second colon the minutes run to the end of the text: "7:05" leaves "05", while
    // "7:5" fails for want of a second digit.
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
    // Days are compared, not characters, so "1.2.2024" and "01.02.2024" are equal.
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

QList<qint64> localNoons(const QList<QDate> &ascending)
{
    constexpr qint64 day = qint64(24) * 3600 * 1000;
    // Each local-time conversion sets the C library's zone up again, a file check each time.
    const auto exact = [](const QDate &date) {
        return QDateTime(date, QTime(12, 0)).toMSecsSinceEpoch();
    };
    QList<qint64> result;
    result.reserve(ascending.size());
    if (ascending.isEmpty())
        return result;
    const QTimeZone zone = QTimeZone::systemTimeZone();
    if (!zone.isValid()) {
        for (const QDate &date : ascending)
            result.append(exact(date));
        return result;
    }
    QList<qint64> changes;
    if (zone.hasTransitions()) {
        // Two days of margin on either side, since these bounds are UTC midnights while the noons
        // are local.
        const QTimeZone::OffsetDataList data =
            zone.transitions(QDateTime(ascending.first().addDays(-2), QTime(0, 0), Qt::UTC),
                             QDateTime(ascending.last().addDays(2), QTime(0, 0), Qt::UTC));
        changes.reserve(data.size());
        for (const QTimeZone::OffsetData &change : data)
            changes.append(change.atUtc.toMSecsSinceEpoch());
    }
    qsizetype next = 0;
    QDate anchorDate;
    qint64 anchor = 0;
    // The day after a change is converted too: a day the change skips has no noon to count from.
    bool settling = true;
    for (const QDate &date : ascending) {
        if (!date.isValid()) {
            result.append(exact(date));
            continue;
        }
        // Days of exactly 24 hours hold as long as the offset stays the same. The 0 is never used
        // as a result: the first valid date finds settling set and is converted.
        qint64 noon = anchorDate.isValid() ? anchor + anchorDate.daysTo(date) * day : 0;
        // A change up to a day past the guess may move it: convert afresh there.
        const bool changing = next < changes.size() && changes.at(next) <= noon + day;
        if (settling || changing) {
            noon = exact(date);
            anchorDate = date;
            anchor = noon;
            // Changes up to this noon lie behind all later dates, so each one is passed once.
            while (next < changes.size() && changes.at(next) <= noon)
                ++next;
        }
        // With a change early on a Sunday and a date for each day, Saturday, Sunday and Monday are
        // converted and Tuesday is counted from Monday again.
        settling = changing;
        result.append(noon);
    }
    return result;
}
