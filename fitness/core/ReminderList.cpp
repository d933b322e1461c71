/*
 * Numbers the groups of the reminder grid and converts the grid to and from text lines. group
 * writes its numbers into the grid, and showsTime merely compares them, so group must run after
 * times or row order change.
 */
#include "fitness/core/ReminderList.h"

#include "app/core/Fields.h"
#include "app/core/GridHelpers.h"
#include "app/core/StringGrid.h"
#include "fitness/core/ReadingsDiary.h"

namespace ReminderList {

namespace {

bool sameTime(const QString &a, const QString &b)
{
    const std::optional<int> first = ReadingsDiary::minutesOf(a);
    const std::optional<int> second = ReadingsDiary::minutesOf(b);
    // "8:05" and "08:05" are equal as minutes. If either text is no time, the texts themselves
    // must match.
    if (first && second)
        return *first == *second;
    return a == b;
}

bool hasAnyTime(const StringGrid &memory)
{
    for (int r = 1; r < memory.RowCount(); ++r) {
        if (!memory.cell(Time, r).isEmpty())
            return true;
    }
    return false;
}

} // namespace

void group(StringGrid &memory)
{
    // Finding a time also proves that there is a data row, so last is at least 1 and the header is
    // not overwritten.
    if (!hasAnyTime(memory))
        return;
    const int last = memory.RowCount() - 1;
    int g = 1;
    memory.setCell(Group, last, QStringLiteral("1"));
    // 08:00, 09:00, 09:00, 21:00 gives 3, 2, 2, 1 from the top.
    for (int r = last - 1; r >= 1; --r) {
        if (!sameTime(memory.cell(Time, r), memory.cell(Time, r + 1)))
            ++g;
        memory.setCell(Group, r, QString::number(g));
    }
}

bool showsTime(const StringGrid &memory, int row)
{
    return row <= 1 || memory.cell(Group, row) != memory.cell(Group, row - 1);
}

QStringList fileLines(const StringGrid &memory)
{
    QStringList lines;
    for (int r = 1; r < memory.RowCount(); ++r) {
        if (memory.cell(Time, r).isEmpty())
            continue;
        QString line;
        // The group number is saved with the rest, so load brings it back without calling group.
        for (int c = 0; c < columns; ++c)
            line += memory.cell(c, r) + QLatin1Char(';');
        lines.append(line);
    }
    return lines;
}

void load(StringGrid &memory, const QStringList &lines)
{
    ClearGrid(memory);
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        int r = 1;
        // The first line fills the blank row 1, and later lines add a row. While row 1 is still
        // blank, for example after a line of separators, the next line reuses it.
        if (!memory.row(1).join(QString()).isEmpty()) {
            r = memory.RowCount();
            memory.setRowCount(r + 1);
        }
        for (int c = 0; c < columns; ++c)
            memory.setCell(c, r, getparam(line, c));
    }
}

} // namespace ReminderList
