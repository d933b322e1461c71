#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class StringGrid;

/**
 * Whole lists of activities: the template and clipboard lines of the activity grid, and the
 * user activities the editor keeps in "userburn.csv".
 */
namespace ActivityLists {

/** Name, minutes, kcal, comment and activity id of an activity row, joined by ";". */
QString rowLine(const QStringList &cells);
/** The line of a grid row (grid row numbers, 1 the first data row). */
QString rowLine(const StringGrid &grid, int row);
/** The lines of every data row of the grid, an empty row giving ";;;;". */
QStringList allLines(const StringGrid &grid);
/** The lines of the rows marked "1" in the selection column, in grid order. */
QStringList markedLines(const StringGrid &grid);
/** Clears every mark of the grid. */
void clearMarks(StringGrid &grid);

/** Appends the lines of a template after the rows of the grid (row 1 is used while empty). */
void appendTemplate(StringGrid &grid, const QStringList &lines);
/**
 * Puts the activity lines of a clipboard text (LF or CR LF) in at `row`, each one inserted
 * where the last one went, so they stand reversed; lines without a name are skipped. Returns
 * the number of rows put in.
 */
int paste(StringGrid &grid, int row, const QString &text);

/**
 * The path of template `name` in `folder` (ending in "/"): the existing ".csv" file whose name
 * equals the safe file name ignoring case, else where a new one goes. Empty when nothing of the
 * name is left for a file name.
 */
QString templatePath(const QString &folder, const QString &name);

/** The energy per hour of a rate at a weight, rounded half to even; empty unless both > 0. */
QString energyPerHour(const QString &rate, const QString &weight);
/** The rate of an energy per hour at a weight, cut to one decimal; empty unless both > 0. */
QString rateOf(const QString &energyPerHour, const QString &weight);
/** A typed rate the editor takes: a number above 0. */
bool isRate(const QString &rate);

/**
 * The lines of "userburn.csv" from the editor's rows (name, rate): rows without a name are
 * left out, both fields made safe, sorted ascending ignoring case (Russian collation, stable).
 */
QStringList userActivityLines(const QList<QStringList> &rows);

} // namespace ActivityLists
