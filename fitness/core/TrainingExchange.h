#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class StringGrid;

/** The training grids as CSV lines for spreadsheets and as forum (BBCode) text. */
namespace TrainingExchange {

enum class Grid { Program, Diary };

/** Every row of the diary, the header row included, the 11 cells each followed by ";". */
QStringList diaryCsvLines(const StringGrid &diary);

/**
 * The rows of an imported file, in file order, fields 0 to 10 into the columns of the same
 * number. A first line whose fields 0 and 1 are "№" and "Упражнение" is the diary export's
 * header and gives no row.
 */
QList<QStringList> importRows(const QStringList &lines);

/**
 * The forum text of a grid: a table of the header and the rows (a program row with an
 * exercise, a diary row whose first set is filled; any other row an empty "[tr][/tr]"),
 * columns 0 to 7 and 9 unless comments are off, then the footer linking siteRoot. Empty when
 * no data row has an exercise.
 */
QString forumText(const StringGrid &grid, Grid kind, bool commentsOff, const QString &siteRoot,
                  const QString &version);

} // namespace TrainingExchange
