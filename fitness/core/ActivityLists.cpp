/*
 * Converts activity grid rows to semicolon-separated lines and back, for templates and the
 * clipboard, and prepares the edited user activities for storage. rowLine and putLine are
 * counterparts that must agree on the field order in lineColumns; the Delete and Selected columns
 * are not carried. An empty name in row 1 is the sign of an empty grid, which appendTemplate and
 * paste fill before adding rows. The rate helpers take and return text, with an empty result for
 * input they cannot use.
 */
#include "fitness/core/ActivityLists.h"

#include "app/core/Fields.h"
#include "app/core/FileNames.h"
#include "app/core/GridHelpers.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "fitness/core/ActivityBase.h"
#include "fitness/core/ActivityTotals.h"

#include <cmath>
#include <optional>

namespace ActivityLists {

namespace {

// The columns a line holds, in its order.
constexpr int lineColumns[] = {ActivityColumn::Name, ActivityColumn::Minutes, ActivityColumn::Kcal,
                               ActivityColumn::Comment, ActivityColumn::ActivityId};

// Infinity and NaN are refused along with zero and negatives, so callers can multiply and divide
// by the result.
std::optional<double> above0(const QString &text)
{
    const std::optional<double> value = parseNumber(text);
    if (!value || !std::isfinite(*value) || !(*value > 0))
        return std::nullopt;
    return value;
}

// Field 0 to column 0, fields 1 to 3 to columns 1 to 3, field 4 to the id column.
void putLine(StringGrid &grid, int row, const QString &line, bool zeroMinutes)
{
    using namespace ActivityColumn;
    grid.setCell(Name, row, getparam(line, 0));
    const QString minutes = getparam(line, 1);
    // With zeroMinutes a missing duration becomes "0", which passes the whole-number test
    // ActivityTotals::recalculate applies to minutes.
    grid.setCell(Minutes, row, minutes.isEmpty() && zeroMinutes ? QStringLiteral("0") : minutes);
    grid.setCell(Kcal, row, getparam(line, 2));
    grid.setCell(Comment, row, getparam(line, 3));
    grid.setCell(ActivityId, row, getparam(line, 4));
}

} // namespace

QString rowLine(const QStringList &cells)
{
    QStringList fields;
    // The id is field 4 of the line but column 6 of the grid. A column missing from a short list
    // reads as empty, so there are still five fields.
    for (const int col : lineColumns)
        fields.append(toField(cells.value(col)));
    return fields.join(u';');
}

QString rowLine(const StringGrid &grid, int row)
{
    return rowLine(grid.row(row));
}

QStringList allLines(const StringGrid &grid)
{
    QStringList lines;
    for (int row = 1; row < grid.RowCount(); ++row)
        lines.append(rowLine(grid, row));
    return lines;
}

QStringList markedLines(const StringGrid &grid)
{
    QStringList lines;
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (grid.cell(ActivityColumn::Selected, row) == u'1')
            lines.append(rowLine(grid, row));
    }
    return lines;
}

void clearMarks(StringGrid &grid)
{
    for (int row = 1; row < grid.RowCount(); ++row)
        grid.setCell(ActivityColumn::Selected, row, QString());
}

void appendTemplate(StringGrid &grid, const QStringList &lines)
{
    for (const QString &line : lines) {
        // The row count grows only once row 1 has a name. Three named lines put into a grid with
        // one empty data row end up in rows 1 to 3.
        if (!grid.cell(ActivityColumn::Name, 1).isEmpty())
            grid.setRowCount(grid.RowCount() + 1);
        putLine(grid, grid.RowCount() - 1, line, false);
    }
}

int paste(StringGrid &grid, int row, const QString &text)
{
    // The grid must have at least one data row, or the upper bound falls below the lower one.
    row = qBound(1, row, grid.RowCount() - 1);
    int pasted = 0;
    for (const QString &line : TextFile::splitLines(text)) {
        if (line.isEmpty() || getparam(line, 0).isEmpty())
            continue;
        // row never advances, so each new line pushes the previous one down: A, B, C pasted into a
        // filled grid stand as C, B, A. In an empty grid the first line takes the existing row.
        if (!grid.cell(ActivityColumn::Name, 1).isEmpty())
            insertRow(grid, row);
        putLine(grid, row, line, true);
        ++pasted;
    }
    return pasted;
}

QString templatePath(const QString &folder, const QString &name)
{
    const QString safe = safeFileName(name);
    if (safe.isEmpty())
        return {};
    const QString fileName = safe + QStringLiteral(".csv");
    // An existing file that differs only in case is reused, so saving does not create a second
    // template beside it.
    const QString existing = findFileIgnoringCase(folder, fileName);
    return existing.isEmpty() ? folder + fileName : existing;
}

QString energyPerHour(const QString &rate, const QString &weight)
{
    const std::optional<double> r = above0(rate);
    const std::optional<double> w = above0(weight);
    if (!r || !w)
        return {};
    // Rate 5 at 70 kg gives 350.
    return generalText(roundHalfEven(*r * *w));
}

QString rateOf(const QString &energyPerHour, const QString &weight)
{
    const std::optional<double> e = above0(energyPerHour);
    const std::optional<double> w = above0(weight);
    if (!e || !w)
        return {};
    // The single decimal makes this an inexact inverse of energyPerHour: 400 at 70 kg gives 5.7,
    // which converts back to 399.
    return floatToStrN(1, *e / *w);
}

bool isRate(const QString &rate)
{
    return above0(rate).has_value();
}

QStringList userActivityLines(const QList<QStringList> &rows)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (const QStringList &row : rows) {
        const QString name = toField(row.value(0));
        // The name is tested after toField, so one that cleaning leaves empty is dropped as well.
        if (!name.isEmpty())
            lines.append(name + u';' + toField(row.value(1)));
    }
    // No id is written. ActivityBase::userRecords numbers the lines by position, so this sort also
    // decides the ids.
    return ActivityBase::sortedBuiltIn(std::move(lines));
}

} // namespace ActivityLists
