/*
 * Turns measurement rows of one date and sixteen values between three forms: stored or exported
 * text lines, grid rows and chart points. Both readers, fileRows and importRows, split their lines
 * through fieldsOf, so blank cells are cleaned the same way on either route. The storage pair
 * drops rows without a date, while the export and import pair keeps line positions, header
 * included. The functions hold no state apart from constant tables, and they hand rows back
 * instead of writing to a grid.
 */
#include "fitness/core/MeasurementsCore.h"

#include "app/core/Fields.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"

namespace MeasurementsCore {

namespace {

// The date plus the 16 values gives 17 fields, which leaves the delete column at index 17 out of
// files and exports.
constexpr int fieldCount = valueCount + 1;

QStringList fieldsOf(const QString &line)
{
    QStringList fields = splitToArray(line, fieldCount);
    for (QString &field : fields) {
        // A field of exactly one blank counts as empty. This is also what lets fileRows skip a
        // line such as " ;80", whose date is just a blank.
        if (field == u" ")
            field.clear();
    }
    return fields;
}

} // namespace

const std::array<Column, valueCount> &columns()
{
    // The entry at index i describes grid column i + 1. settingsIndex is not the entry's position:
    // entries 13 and 14 carry 14 and 13, so the settings line must be read through settingsIndex.
    static const std::array<Column, valueCount> table = {{
        {"sComboBox13", "sEdit14", 0.5, 0},
        {"sComboBox14", "sedit15", 0.5, 1},
        {"sComboBox15", "sedit19", 0.5, 2},
        {"sComboBox16", "sEdit17", 0.5, 3},
        {"sComboBox17", "sedit18", 0.5, 4},
        {"sComboBox19", "sedit23", 0.5, 5},
        {"sComboBox20", "sedit22", 0.5, 6},
        {"sComboBox21", "sEdit21", 0.5, 7},
        {"sComboBox22", "sEdit20", 0.5, 8},
        {"sComboBox23", "sEdit16", 0.5, 9},
        {"sComboBox24", "sEdit24", 0.5, 10},
        {"sComboBox18", "sEdit26", 0.5, 11},
        {"sComboBox26", "sedit33", 0.1, 12},
        {"sComboBox28", "sedit35", 0.1, 14},
        {"sComboBox27", "sEdit34", 0.1, 13},
        {"sComboBox29", "sEdit36", 0.1, 15},
    }};
    return table;
}

const QStringList &nameItems()
{
    // There are 15 names for 16 value columns, so an index in this list is not a column index.
    static const QStringList items = {
        QStringLiteral("Талия"),     QStringLiteral("Грудь"),     QStringLiteral("Предплечье"),
        QStringLiteral("Живот"),     QStringLiteral("Шея"),       QStringLiteral("Плечи"),
        QStringLiteral("Л. бицепс"), QStringLiteral("П. бицепс"), QStringLiteral("Л. бедро"),
        QStringLiteral("П. бедро"),  QStringLiteral("Л. голень"), QStringLiteral("П. голень"),
        QStringLiteral("Ягодицы"),   QStringLiteral("% жира"),    QStringLiteral("Мой вес")};
    return items;
}

const QList<int> &designWidths()
{
    static const QList<int> widths = {75, 50, 47, 59, 55, 46, 65, 63, 58,
                                      59, 52, 60, 60, 67, 64, 64, 64, 24};
    return widths;
}

QStringList fileLines(const StringGrid &grid)
{
    QStringList lines;
    for (int r = 1; r < grid.RowCount(); ++r) {
        // A date of blanks alone is dropped here, although it is not an empty cell.
        if (grid.cell(0, r).trimmed().isEmpty())
            continue;
        QStringList fields = grid.row(r).mid(0, fieldCount);
        // Short rows are padded, so a saved line has 17 fields and 16 separators.
        while (fields.size() < fieldCount)
            fields.append(QString());
        lines.append(fields.join(u';'));
    }
    return lines;
}

QList<QStringList> fileRows(const QStringList &lines)
{
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (const QString &line : lines) {
        QStringList fields = fieldsOf(line);
        // A line without a date is not one this program wrote; it must not shift the rows.
        if (fields.front().isEmpty())
            continue;
        rows.append(std::move(fields));
    }
    return rows;
}

QStringList exportLines(const StringGrid &grid)
{
    QStringList lines;
    // Rows without a date are exported too, unlike in fileLines, so line i matches grid row i.
    for (int r = 0; r < grid.RowCount(); ++r) {
        QString line;
        for (int c = 0; c < fieldCount; ++c)
            line += grid.cell(c, r) + u';';
        lines.append(line);
    }
    return lines;
}

std::optional<QList<QStringList>> importRows(const QStringList &lines)
{
    if (lines.size() < 2)
        return std::nullopt;
    QList<QStringList> rows;
    rows.reserve(lines.size());
    // Nothing is skipped here, because a dropped line would move the later ones to the wrong grid
    // row.
    for (const QString &line : lines)
        rows.append(fieldsOf(line));
    return rows;
}

SeriesPoints chartPoints(const QList<QStringList> &dataRows, bool addToTop)
{
    SeriesPoints series;
    const qsizetype count = dataRows.size();
    qsizetype x = 0;
    for (qsizetype i = 0; i < count; ++i) {
        // With three rows and addToTop false, the indexes read are 2, 1, 0.
        const QStringList &row = dataRows.at(addToTop ? i : count - 1 - i);
        bool any = false;
        for (int c = 1; c <= valueCount && c < row.size(); ++c) {
            if (const std::optional<double> value = parseNumber(row.at(c))) {
                // Column 0 is the date, so column c belongs to series c - 1.
                series[c - 1].append({*value, row.at(0), x});
                any = true;
            }
        }
        // x advances once per row and only if the row gave a point. If the middle one of three
        // rows has no number, the outer two get x 0 and 1, without a gap.
        if (any)
            ++x;
    }
    return series;
}

} // namespace MeasurementsCore
