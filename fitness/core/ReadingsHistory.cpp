/*
 * Loads dated text files into memory and answers name searches over them. rebuild gathers the
 * lines newest day first and passes them to setEntries, which fills three parallel lists: raw
 * entries, split fields and lower-cased names. Index i means the same reading in all three, so
 * they must be replaced together. names and filter read these lists, and rows from filter can go
 * on to chartPoints.
 */
#include "fitness/core/ReadingsHistory.h"

#include "app/core/Fields.h"
#include "app/core/Numbers.h"
#include "app/core/TextFile.h"

#include <QDir>
#include <QSet>

#include <algorithm>

namespace {

// The file's spelling is kept beside the date because the pattern accepts days and months with or
// without a leading zero, so the name cannot be rebuilt from the date.
struct DayFileName {
    QDate date;
    QString name; // the file's own spelling, without ".txt"
};

QList<DayFileName> dayFiles(const QString &folder)
{
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::Readable);
    QList<DayFileName> days;
    days.reserve(files.size());
    for (const QString &file : files) {
        const QString name = file.chopped(4);
        const QDate date = QDate::fromString(name, QStringLiteral("d.M.yyyy"));
        // Text files whose name is not a date are ignored.
        if (date.isValid())
            days.append({date, name});
    }
    // Two spellings of one date can both exist; the stable sort keeps them in the order the folder
    // listing gave.
    std::stable_sort(days.begin(), days.end(),
                     [](const DayFileName &a, const DayFileName &b) { return a.date < b.date; });
    return days;
}

} // namespace

QList<QDate> ReadingsHistory::days(const QString &folder)
{
    QList<QDate> dates;
    for (const DayFileName &day : dayFiles(folder))
        dates.append(day.date);
    return dates;
}

void ReadingsHistory::rebuild(const QString &folder, const QDate &from, const QDate &to,
                              int codePageMode)
{
    const QList<DayFileName> files = dayFiles(folder);
    const QDir dir(folder);
    QStringList entries;
    entries.reserve(files.size() * 5);
    // dayFiles sorts oldest first, so walking backwards gives the newest day first.
    for (auto it = files.crbegin(); it != files.crend(); ++it) {
        if ((from.isValid() && it->date < from) || (to.isValid() && it->date > to))
            continue;
        const std::optional<QStringList> lines =
            TextFile::loadReadOnly(dir.filePath(it->name + QStringLiteral(".txt")), codePageMode);
        // A file that cannot be loaded is left out, and the other days are still read.
        if (!lines)
            continue;
        const QString date = it->name;
        for (const QString &line : *lines) {
            // A blank line is no reading.
            if (!line.trimmed().isEmpty())
                entries.append(date + QLatin1Char(';') + line);
        }
    }
    // This also runs when nothing was found, so readings of an earlier range do not remain.
    setEntries(entries);
}

void ReadingsHistory::setEntries(const QStringList &entries)
{
    m_entries = entries;
    m_fields.clear();
    m_lowerNames.clear();
    m_fields.reserve(entries.size());
    m_lowerNames.reserve(entries.size());
    for (const QString &entry : entries) {
        QStringList fields = splitToArray(entry, columns);
        for (QString &field : fields) {
            // A lone blank reads as empty, as in every grid.
            if (field == QLatin1String(" "))
                field.clear();
        }
        // This must come before the move below, which takes the contents out of fields.
        m_lowerNames.append(fields.at(2).toLower());
        m_fields.append(std::move(fields));
    }
}

QStringList ReadingsHistory::names() const
{
    QStringList names;
    QSet<QString> seen;
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        const QString &name = m_fields.at(i).at(2);
        // Names are told apart by their lower-case form but returned as written: "Iron" followed
        // by "iron" gives "Iron" once.
        if (name.isEmpty() || seen.contains(m_lowerNames.at(i)))
            continue;
        seen.insert(m_lowerNames.at(i));
        names.append(name);
    }
    return names;
}

QList<QStringList> ReadingsHistory::filter(const QString &text) const
{
    const QString lower = text.toLower();
    QList<QStringList> rows;
    rows.reserve(text.isEmpty() ? m_fields.size() : 64);
    // The backward walk turns newest first into oldest first. It also reverses the lines within a
    // day: entries A, B, C come out as C, B, A.
    for (qsizetype i = m_fields.size() - 1; i >= 0; --i) {
        if (lower.isEmpty() || m_lowerNames.at(i).contains(lower))
            rows.append(m_fields.at(i));
    }
    return rows;
}

QList<ReadingPoint> ReadingsHistory::chartPoints(const QList<QStringList> &rows)
{
    QList<ReadingPoint> points;
    for (const QStringList &row : rows) {
        // value() yields an empty string when a row is too short, where at() would require the
        // field to exist. Points keep the order of the rows.
        if (const std::optional<double> value = parseNumber(row.value(3)))
            points.append({row.value(0), *value});
    }
    return points;
}
