#pragma once

#include <QStringList>

class StringGrid;

/** The daily reminders' grid: its groups and its file "memo.ini". */
namespace ReminderList {

enum Column : int { Time = 0, Text = 1, Comment = 2, Active = 3, Group = 4 };
constexpr int columns = 5;

/**
 * Numbers the groups from the bottom: a new group starts where a row's time differs from the
 * time of the row below it. Rows keep their order, so equal times are one group only when
 * they are adjacent. A grid without any time is left as it is.
 */
void group(StringGrid &memory);

/** Whether a data row draws its time: only the first row of each group does. */
bool showsTime(const StringGrid &memory, int row);

/** The lines of "memo.ini": every row with a time, its five fields each followed by ";". */
QStringList fileLines(const StringGrid &memory);

/** Fills the grid from the lines of "memo.ini" in their order; short lines give empty cells. */
void load(StringGrid &memory, const QStringList &lines);

} // namespace ReminderList
