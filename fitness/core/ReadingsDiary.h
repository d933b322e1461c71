#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class StringGrid;

/** The readings diary's grid: its order, its groups, its exports and the user's names. */
namespace ReadingsDiary {

enum Column : int { Time = 0, Name = 1, Value = 2, Comment = 3, Group = 4 };

/** Minutes after midnight of a time text ("hh:mm", also "h:mm" and "hh:mm:ss"). */
std::optional<int> minutesOf(const QString &time);

/**
 * The group numbers of times in grid order (latest first), counted from the bottom: a new
 * group starts where a time is more than 60 minutes after the one below it. A time that is no
 * valid time starts no group.
 */
QList<int> groups(const QStringList &times);

/** Sorts the data rows latest first (when there are two or more) and writes the groups. */
void sortAndGroup(StringGrid &med);

/**
 * Whether the time of a data row is drawn: on every row when everyRow is set, else on the
 * first row of each group; a cell that is no valid time is always drawn as it is.
 */
bool showsTime(const StringGrid &med, int row, bool everyRow);

/** The diary export: every row from the header on, time;name;value;comment. */
QStringList exportLines(const StringGrid &med);

/** The statistics export: every row from the header on, each of the five fields with ";". */
QStringList statisticsExportLines(const StringGrid &statMed);

/** "usermed.csv": every non-empty name of the dialog's grid, made a safe field. */
QStringList userMedicineLines(const StringGrid &sg);

/** The items of the name combo: field 0 of every line that has one. */
QStringList comboItems(const QStringList &medicineNames);

} // namespace ReadingsDiary
