/*
 * Converts meal rows to and from lines of fields separated by ";". Tables of column numbers
 * describe each form: line() walks a list of columns to write, row() walks a list of field and
 * column pairs to read. A form that is both written and read has one table for each direction, and
 * the two must be changed together. pastedRows() and dayMealRows() choose which lines are worth
 * reading and pass them to row().
 */
#include "nutrition/core/MealLines.h"

#include "app/core/Fields.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/format/DayFile.h"
#include "nutrition/core/MealTotals.h"

#include <span>

namespace {

// The columns a written form takes, in field order.
constexpr int clipboardColumns[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 14, 15, 16, 17, 18, 19};
constexpr int templateColumns[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18};
// Column 12 is absent from all three written forms; the clipboard also leaves out column 10 and
// the template column 19.
constexpr int csvColumns[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19};

// Where field `field` of a read form goes; zeroWhenEmpty: a number the row must have.
struct FieldTarget {
    // The field is a position in the line and col a position in the row; they part where a form
    // skips a column. Clipboard lines lack column 10, so their field 10 belongs to column 11 and
    // field 11 to column 13.
    int field;
    int col;
    bool zeroWhenEmpty = false;
};

// Field 0, the time, is missing here because row() takes it separately.
constexpr FieldTarget pasteFields[] = {
    {1, 1, true}, {2, 2, true}, {3, 3, true}, {4, 4, true}, {5, 5, true}, {6, 6, true},
    {7, 7},       {8, 8, true}, {9, 9},       {10, 11},     {11, 13},     {12, 14},
    {13, 15},     {14, 16},     {15, 17},     {16, 18},     {17, 19},
};
constexpr FieldTarget templateFields[] = {
    {0, 0}, {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},   {8, 8},
    {9, 9}, {10, 10}, {11, 11}, {12, 13}, {13, 14}, {14, 15}, {15, 16}, {16, 17}, {17, 18},
};
constexpr FieldTarget csvFields[] = {
    {0, 0},   {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},
    {7, 7},   {8, 8},   {9, 9},   {10, 10}, {11, 11}, {12, 13}, {13, 14},
    {14, 15}, {15, 16}, {16, 17}, {17, 18}, {18, 19},
};
// The day file's meal line; its comment and later fields are not taken.
constexpr FieldTarget dayFileFields[] = {
    {0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 9}, {7, 8}, {8, 7}, {9, 0},
};

std::span<const int> columnsOf(MealLines::Written form)
{
    switch (form) {
    case MealLines::Written::Clipboard:
        return clipboardColumns;
    case MealLines::Written::Template:
        return templateColumns;
    case MealLines::Written::Csv:
        break;
    }
    return csvColumns;
}

std::span<const FieldTarget> fieldsOf(MealLines::Read form)
{
    switch (form) {
    case MealLines::Read::Paste:
        return pasteFields;
    case MealLines::Read::Template:
        return templateFields;
    case MealLines::Read::Csv:
        return csvFields;
    case MealLines::Read::DayFile:
        break;
    }
    return dayFileFields;
}

} // namespace

QString MealLines::line(Written form, const QStringList &cells)
{
    QStringList fields;
    // value() yields an empty string past the end of a short row, so every line of a form has the
    // same number of fields.
    for (int col : columnsOf(form))
        fields.append(toField(cells.value(col)));
    return fields.join(QLatin1Char(';'));
}

QString MealLines::line(Written form, const StringGrid &meals, int row)
{
    return line(form, meals.row(row));
}

QStringList MealLines::row(Read form, const QString &line)
{
    // Starts with every column empty, so columns the form does not carry stay empty and the row
    // always has full width.
    QStringList cells(MealColumn::Count);
    // A pasted time is taken only when there is one, so the recalculation drops a row without.
    if (form == Read::Paste)
        cells[MealColumn::Time] = getparam(line, 0);
    for (const FieldTarget &target : fieldsOf(form)) {
        QString value = getparam(line, target.field);
        // An empty field 3 of a pasted line becomes "0", while an empty field 7 stays empty
        // because its entry lacks the flag.
        if (target.zeroWhenEmpty && value.isEmpty())
            value = QStringLiteral("0");
        cells[target.col] = value;
    }
    return cells;
}

QString MealLines::clipboardText(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n'));
}

QList<QStringList> MealLines::pastedRows(const QString &clipboard, const QString &mealTime)
{
    QList<QStringList> rows;
    for (const QString &text : TextFile::splitLines(clipboard)) {
        // A line whose name field is blank is skipped, even if its other fields are filled.
        if (text.trimmed().isEmpty() || getparam(text, 1).trimmed().isEmpty())
            continue;
        // The test is for null, not for empty: the default argument is a null string and leaves
        // the pasted times alone, whereas an empty but non-null mealTime would replace them.
        if (!mealTime.isNull() && getparam(text, 0).isEmpty())
            continue;
        QStringList cells = row(Read::Paste, text);
        if (!mealTime.isNull())
            cells[MealColumn::Time] = mealTime;
        rows.append(cells);
    }
    return rows;
}

QList<QStringList> MealLines::dayMealRows(const QStringList &dayLines)
{
    QList<QStringList> rows;
    for (qsizetype i = 1; i < dayLines.size(); ++i) {
        if (DayFile::isSectionMarker(dayLines.at(i)))
            break;
        rows.append(row(Read::DayFile, dayLines.at(i)));
    }
    return rows;
}
