#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class StringGrid;

/**
 * The measurements of a profile: the sixteen value columns of the measurements grid, the
 * lines of "zamer.ini", the CSV export and import, and the chart's points.
 */
namespace MeasurementsCore {

constexpr int valueCount = 16;
constexpr int columnCount = 18; // date, 16 values, delete icon
constexpr int deleteColumn = 17;

struct Column {
    const char *combo; // the name combo
    const char *edit;  // the value edit
    double step;       // the value edit's arrow step
    int settingsIndex; // position of the name in the settings line of the names
};

/** The value columns 1 to 16, in column order. */
const std::array<Column, valueCount> &columns();
/** The names every name combo offers, in order. */
const QStringList &nameItems();
/** The design widths of the grid's 18 columns. */
const QList<int> &designWidths();

/** One point of a chart series: the value and the row's date. */
struct Point {
    double value = 0;
    QString label;
    /** The place of its row among the rows with a point, so that one date lies at one x. */
    qsizetype x = 0;
};
using SeriesPoints = std::array<QList<Point>, valueCount>;

/** The lines of "zamer.ini": every data row with a date (trimmed), 17 fields, no final ";". */
QStringList fileLines(const StringGrid &grid);
/**
 * The data rows of "zamer.ini" lines, fields 0 to 16; a line whose date field is empty is
 * skipped.
 */
QList<QStringList> fileRows(const QStringList &lines);

/** The export: every grid row from the header on, 17 fields each followed by ";". */
QStringList exportLines(const StringGrid &grid);
/**
 * The rows an import puts into the grid, the header first (line i into grid row i); absent
 * when the file holds fewer than two lines.
 */
std::optional<QList<QStringList>> importRows(const QStringList &lines);

/**
 * The sixteen series of the chart: rows from the first down when addToTop, else from the last
 * up; a cell that parses as a number gives a point to its column's series.
 */
SeriesPoints chartPoints(const QList<QStringList> &dataRows, bool addToTop);

} // namespace MeasurementsCore
