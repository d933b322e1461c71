#pragma once

#include <QList>
#include <QStringList>
#include <QTime>

#include <optional>

/** The six named meal times of a profile and their file "times.ini". */
class MealTimes
{
public:
    static constexpr int count = 6;

    /** The meal names, breakfast first, in the order of the file's lines. */
    static QStringList names();
    /** 07:00, 10:00, 13:00, 16:00, 19:00, 20:30. */
    static QList<QTime> defaults();

    /** A time line: "H:mm" or "HH:mm", seconds allowed; hours 0-23, minutes 0-59. */
    static std::optional<QTime> parseTime(const QString &text);

    struct ReadResult {
        /** The times of the lines before the first missing or faulty one. */
        QList<QTime> times;
        bool complete = false;
    };
    /** Reads lines 0-5 in order, stopping at the first one missing or no time. */
    static ReadResult read(const QStringList &lines);
    /** True when lines the reading stops before hold text: the next write drops them. */
    static bool losesLines(const QStringList &lines);
    /** The file's lines: each time as "hh:mm". */
    static QStringList lines(const QList<QTime> &times);
};
