#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>

/**
 * A date written "d.m.yyyy": day and month of one or two digits, a four-digit year, and a real
 * calendar date. Absent otherwise (no blanks are allowed).
 */
std::optional<QDate> parseDateText(QStringView text);
inline bool isDateText(QStringView text)
{
    return parseDateText(text).has_value();
}

/**
 * A time written "h:mm", "hh:mm" or with seconds ("h:mm:ss", "hh:mm:ss"), each part in its
 * range. Absent otherwise (no blanks are allowed).
 */
std::optional<QTime> parseTimeText(QStringView text);
inline bool isTimeText(QStringView text)
{
    return parseTimeText(text).has_value();
}

/**
 * List order of two date texts: negative when a is the older date, 0 when both are the same
 * day, positive when a is the newer. A text that is no date comes before every date; two such
 * texts compare as texts.
 */
int compareDates(QStringView a, QStringView b);

/**
 * The moments (milliseconds since the epoch) of local noon on each of the dates, as
 * QDateTime(date, QTime(12, 0)) gives them, for dates in ascending order. Local time is
 * converted only at the first date and where the system's time zone changes its offset.
 */
QList<qint64> localNoons(const QList<QDate> &ascending);
