#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

/** One point of the readings chart: a value and the date it is labelled with. */
struct ReadingPoint {
    QString label;
    double value = 0;
    bool operator==(const ReadingPoint &other) const = default;
};

/**
 * The readings of all days: each entry is the day's date, ";" and one line of that day's
 * readings day file (fields date, time, name, value, comment), newest day first and the file's
 * order within a day. The names are lower-cased once per rebuild, so a filter is a scan.
 */
class ReadingsHistory
{
public:
    static constexpr int columns = 5;

    /** The dates of the readings day files of a folder, oldest first; other names are skipped. */
    static QList<QDate> days(const QString &folder);

    /**
     * Reads the day files of the folder between from and to (both included); an invalid date
     * does not limit.
     */
    void rebuild(const QString &folder, const QDate &from, const QDate &to, int codePageMode = 0);
    void setEntries(const QStringList &entries);
    const QStringList &entries() const { return m_entries; }

    /**
     * Every name once, ignoring letter case, in the first spelling met and in the order names
     * first occur from the newest day on.
     */
    QStringList names() const;

    /**
     * The rows of the statistics grid for a filter text, oldest first: every entry when the
     * text is empty, else those whose name contains the text ignoring case.
     */
    QList<QStringList> filter(const QString &text) const;

    /** The chart of filtered rows: every value that is a number with a decimal comma. */
    static QList<ReadingPoint> chartPoints(const QList<QStringList> &rows);

private:
    QStringList m_entries;
    QList<QStringList> m_fields;
    QStringList m_lowerNames;
};
