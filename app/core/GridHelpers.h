#pragma once

#include <QString>

class StringGrid;

/** Empties every data row and leaves the header and one empty data row; columns stay. */
void ClearGrid(StringGrid &grid);

/**
 * Deletes data row `row`: later rows move up whole and the row count drops by one. The last
 * row is emptied and dropped only while more than one data row is left. Rows outside 1 ..
 * row count - 1 are ignored.
 */
void GridDeleteRow(int row, StringGrid &grid);

/** Inserts an empty row at `index` (negative counts as 0, past the end appends). */
void insertRow(StringGrid &grid, int index);

/**
 * Moves data row from to index to, the rows between shifting by one; false (nothing moved)
 * when either is outside 1 .. row count - 1 or they are equal.
 */
bool moveGridRow(StringGrid &grid, int from, int to);

/** Makes target a copy of source: its columns, rows, column widths and row height. */
void copyGrid(const StringGrid &source, StringGrid &target);

/** The number of data rows whose cell in `col` is exactly "1". */
int sg_selcount(const StringGrid &grid, int col);

/**
 * Sorts the data rows by column `col` and trims every data cell (blanks and control characters
 * at both ends).
 *
 * kind 0 compares the text, 1 the integer ("000000000"), 2 the number ("000000000,000000";
 * "0.00" for a text that is not one), each key followed by "@" and every cell of the row; an
 * empty cell counts as "0". With flag false these ascend by a case-insensitive Russian
 * collation, with flag true they descend by UTF-16 code units. kind 3 reads "dd.mm.yyyy"
 * dates: newest first with flag false, oldest first with flag true.
 *
 * Returns false when a date of a grid with two or more data rows does not parse; the grid then
 * keeps its rows and `error` gets the message to show. The header row is never touched.
 */
bool sortGrid(StringGrid &grid, int col, int kind, bool flag, QString *error = nullptr);
