/*
 * Steps back through a history of meal-grid snapshots kept as one flat list of lines. An undo
 * first collapses repeated snapshots, so that each step shows a change, then cuts off the newest
 * and rebuilds rows from the one now last. That one stays in the log, as the state the next undo
 * will drop.
 */
#include "nutrition/core/MealUndoLog.h"

#include "app/core/Fields.h"
#include "nutrition/core/MealTotals.h"

#include <algorithm>

namespace {

const QString start = QStringLiteral(">>");
const QString cleared = QStringLiteral("clr");

bool sameLines(const QStringList &log, qsizetype a, qsizetype b, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        if (log.at(a + i) != log.at(b + i))
            return false;
    }
    return true;
}

} // namespace

void MealUndoLog::collapse(QStringList &log)
{
    // Blocks are compared by their rows, without their ">>"; kept lines move down in place.
    qsizetype write = 0;
    qsizetype keptRows = -1; // the rows of the block before, in the written part
    qsizetype keptCount = 0;
    qsizetype read = 0;
    const qsizetype size = log.size();
    bool first = true;
    while (read < size) {
        const bool headed = log.at(read) == start;
        qsizetype end = read + (headed ? 1 : 0);
        while (end < size && log.at(end) != start)
            ++end;
        const qsizetype rows = read + (headed ? 1 : 0);
        const qsizetype count = end - rows;
        const bool repeated =
            first ? (!headed && count == 0)
                  : (keptRows >= 0 && count == keptCount && sameLines(log, keptRows, rows, count));
        // A repeat leaves the write position alone, so the next kept block takes its place: ">>",
        // a, ">>", a, ">>", b becomes ">>", a, ">>", b.
        if (!repeated) {
            const qsizetype newRows = write + (headed ? 1 : 0);
            // Writing never runs ahead of reading, so no line is overwritten before it has been
            // read.
            if (write != read) {
                for (qsizetype i = read; i < end; ++i)
                    log[write + (i - read)] = log.at(i);
            }
            write += end - read;
            keptRows = newRows;
            keptCount = count;
        } else if (first) {
            keptRows = -1;
        }
        first = false;
        read = end;
    }
    log.resize(write);
}

std::optional<QList<QStringList>> MealUndoLog::undo(QStringList &log)
{
    collapse(log);
    const qsizetype newest = log.lastIndexOf(start);
    // Without any ">>" the index is -1 and the log is emptied; the same happens when the newest
    // snapshot starts the log.
    log.resize(std::max<qsizetype>(newest, 0));
    if (log.isEmpty())
        return std::nullopt;

    QList<QStringList> rows;
    // Reads upwards until the snapshot's ">>" or "clr", so the rows come out last first and are
    // reversed below.
    for (qsizetype i = log.size() - 1; i >= 0; --i) {
        const QString &line = log.at(i);
        if (line == start || line == cleared)
            break;
        rows.append(restoredRow(line));
    }
    std::reverse(rows.begin(), rows.end());
    return rows;
}

QStringList MealUndoLog::restoredRow(const QString &line)
{
    // Fields 0-11 are cols 0-11; the selection mark (col 12) is never in a snapshot.
    QStringList cells(MealColumn::Count);
    // Fields from 12 on shift by one to skip the mark: field 12 fills column 13 and field 18
    // column 19.
    for (int f = 0; f < MealColumn::Count - 1; ++f)
        cells[f < MealColumn::Selected ? f : f + 1] = getparam(line, f);
    return cells;
}
