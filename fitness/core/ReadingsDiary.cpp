/*
 * Orders the diary grid by time, numbers its groups and produces text lines for export.
 * sortAndGroup stores the group numbers in the grid and showsTime later compares them, so it has
 * to run again after times change and before rows are drawn. minutesOf is the shared test of what
 * counts as a time, for grouping as well as for drawing.
 */
#include "fitness/core/ReadingsDiary.h"

#include "app/core/Fields.h"
#include "app/core/GridHelpers.h"
#include "app/core/StringGrid.h"

#include <QTime>

namespace ReadingsDiary {

std::optional<int> minutesOf(const QString &time)
{
    const QString text = time.trimmed();
    QTime parsed = QTime::fromString(text, QStringLiteral("h:mm"));
    if (!parsed.isValid())
        parsed = QTime::fromString(text, QStringLiteral("h:mm:ss"));
    if (!parsed.isValid())
        return std::nullopt;
    // Seconds are dropped: "9:05:59" gives 9 * 60 + 5 = 545.
    return parsed.hour() * 60 + parsed.minute();
}

QList<int> groups(const QStringList &times)
{
    // The bottom row keeps this 1. Lists of no or one time never enter the loop.
    QList<int> result(times.size(), 1);
    int group = 1;
    for (qsizetype r = times.size() - 2; r >= 0; --r) {
        const std::optional<int> newer = minutesOf(times.at(r));
        const std::optional<int> older = minutesOf(times.at(r + 1));
        // Neighbours are compared, not the ends of a group: 12:30, 11:40, 10:50 is one group,
        // since both gaps are 50 minutes. 14:00, 12:30, 12:00 gives 2, 1, 1. A gap of exactly 60
        // does not split, and a row beside an invalid time takes the number of the row below it.
        if (newer && older && *newer - *older > 60)
            ++group;
        result[r] = group;
    }
    return result;
}

void sortAndGroup(StringGrid &med)
{
    // The header counts as a row, so more than 2 means at least two data rows.
    if (med.RowCount() > 2)
        sortGrid(med, Time, 0, true);
    QStringList times;
    times.reserve(med.RowCount() - 1);
    for (int r = 1; r < med.RowCount(); ++r)
        times.append(med.cell(Time, r));
    const QList<int> numbers = groups(times);
    // times starts at grid row 1, hence the shift by one.
    for (int r = 1; r < med.RowCount(); ++r)
        med.setCell(Group, r, QString::number(numbers.at(r - 1)));
}

bool showsTime(const StringGrid &med, int row, bool everyRow)
{
    // A row under a cell that is no time heads what follows.
    if (everyRow || row <= 1 || !minutesOf(med.cell(Time, row)) ||
        !minutesOf(med.cell(Time, row - 1)))
        return true;
    return med.cell(Group, row) != med.cell(Group, row - 1);
}

QStringList exportLines(const StringGrid &med)
{
    QStringList lines;
    lines.reserve(med.RowCount());
    // The group number is left out, and there is no final ";", unlike in statisticsExportLines.
    for (int r = 0; r < med.RowCount(); ++r)
        lines.append(QStringList{med.cell(Time, r), med.cell(Name, r), med.cell(Value, r),
                                 med.cell(Comment, r)}
                         .join(QLatin1Char(';')));
    return lines;
}

QStringList statisticsExportLines(const StringGrid &statMed)
{
    QStringList lines;
    lines.reserve(statMed.RowCount());
    for (int r = 0; r < statMed.RowCount(); ++r) {
        QString line;
        for (int c = 0; c < 5; ++c)
            line += statMed.cell(c, r) + QLatin1Char(';');
        lines.append(line);
    }
    return lines;
}

QStringList userMedicineLines(const StringGrid &sg)
{
    QStringList lines;
    for (int r = 1; r < sg.RowCount(); ++r) {
        // The name is converted before the test, so one that toField leaves empty is dropped as
        // well.
        const QString name = toField(sg.cell(0, r));
        if (!name.isEmpty())
            lines.append(name);
    }
    return lines;
}

QStringList comboItems(const QStringList &medicineNames)
{
    QStringList items;
    items.reserve(medicineNames.size());
    for (const QString &line : medicineNames) {
        const QString name = getparam(line, 0);
        if (!name.isEmpty())
            items.append(name);
    }
    return items;
}

} // namespace ReadingsDiary
