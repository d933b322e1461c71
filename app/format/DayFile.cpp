/*
 * Turns one day's grids into the lines of its day file and back, with smaller readers and writers
 * for readings, training days and undo snapshots. build writes the comment, the meals and then six
 * marked sections; parse looks for the markers in that order, so the order of the sections is part
 * of the format. losesLines repeats the boundaries of parse and the skip rules of build, so a
 * change to either has to be made there too. Nothing is kept between calls, and reading or writing
 * the file itself is left to the caller.
 */
#include "app/format/DayFile.h"

#include "app/core/Fields.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"

#include <array>

namespace {

// Meal-line field N comes from meal-grid column mealFieldColumns[N].
constexpr std::array<int, 18> mealFieldColumns = {1, 2,  3,  4,  5,  6,  9,  8,  7,
                                                  0, 11, 13, 14, 15, 16, 17, 18, 19};
// Written by build from column 9 but passed over on load, where mealRowFromLine calculates the
// value again from columns 7 and 5.
constexpr int glycaemicLoadField = 6;

const QStringList sectionMarkers = {QStringLiteral("1%%"), QStringLiteral("2%%"),
                                    QStringLiteral("3%%"), QStringLiteral("4%%"),
                                    QStringLiteral("5%%"), QStringLiteral("6%%")};

bool isMarker(const QString &line)
{
    return sectionMarkers.contains(line.trimmed());
}

qsizetype findMarker(const QStringList &lines, const QString &marker, qsizetype from)
{
    for (qsizetype i = qMax<qsizetype>(from, 0); i < lines.size(); ++i) {
        if (lines.at(i).trimmed() == marker)
            return i;
    }
    return -1;
}

QString joinFields(const QStringList &fields)
{
    QStringList safe;
    safe.reserve(fields.size());
    for (const QString &f : fields)
        safe.append(toField(f));
    return safe.join(QLatin1Char(';'));
}

QString orZero(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("0") : text;
}

QStringList fieldsOf(const QString &line, int count)
{
    QStringList fields;
    fields.reserve(count);
    for (int i = 0; i < count; ++i)
        fields.append(getparam(line, i));
    return fields;
}

QStringList mealRowFromLine(const QString &line)
{
    // Columns 10 and 12 have no field in the file, so they stay empty here.
    QStringList row(DayFile::mealColumns, QString());
    for (int f = 0; f < int(mealFieldColumns.size()); ++f) {
        if (f != glycaemicLoadField)
            row[mealFieldColumns[f]] = getparam(line, f).trimmed();
    }
    // Column 7 is not among them: an empty index has to stay empty, because the test below uses
    // that to tell "no index" from 0.
    for (int c : {2, 3, 4, 5, 6, 8})
        row[c] = orZero(row[c]);
    // An index of 50 with 30 of carbohydrates gives 50 * 30 / 100 = 15; text that is no number
    // counts as 0. Without an index, column 9 stays empty too.
    if (!row[7].isEmpty()) {
        const double gi = parseNumber(row[7]).value_or(0);
        const double carbs = parseNumber(row[5]).value_or(0);
        row[9] = generalText(gi * carbs / 100);
    }
    return row;
}

} // namespace

QStringList DayFile::build(const QString &comment, const StringGrid &meals, const QString &weight,
                           const DayTotals &totals, const StringGrid &activities,
                           const StringGrid &water)
{
    QStringList lines;
    // 14 lines come on top of the rows: the comment, six markers, five values under "1%%" and two
    // under "3%%".
    lines.reserve(meals.RowCount() + activities.RowCount() + water.RowCount() + 14);
    lines.append(toLine(comment)); // a whole line: only its breaks could harm it
    for (int r = 1; r < meals.RowCount(); ++r) {
        if (meals.cell(0, r).isEmpty())
            continue; // subtotal and day-total rows have no time
        QStringList fields;
        fields.reserve(int(mealFieldColumns.size()));
        for (int c : mealFieldColumns)
            fields.append(meals.cell(c, r));
        lines.append(joinFields(fields));
    }
    // The order is fixed: parse takes the weight from the second line after this marker, and
    // losesLines counts five values here.
    lines.append(QStringLiteral("1%%"));
    lines.append(generalText(roundHalfEven(totals.eatenKcal)));
    lines.append(toField(weight));
    lines.append(floatToStrN(2, totals.eatenProtein));
    lines.append(floatToStrN(2, totals.eatenFat));
    lines.append(floatToStrN(2, totals.eatenCarbs));
    lines.append(QStringLiteral("2%%"));
    for (int r = 1; r < activities.RowCount(); ++r) {
        if (activities.cell(0, r).isEmpty())
            continue;
        // Columns 4 and 5 are not stored, so column 6 becomes the fifth field; parse puts it back
        // in column 6.
        lines.append(
            joinFields({activities.cell(0, r), activities.cell(1, r), activities.cell(2, r),
                        activities.cell(3, r), activities.cell(6, r)}));
    }
    lines.append(QStringLiteral("3%%"));
    lines.append(floatToStrN(2, totals.burnedKcal));
    lines.append(QString::number(totals.waterMl));
    lines.append(QStringLiteral("4%%"));
    lines.append(QStringLiteral("5%%"));
    for (int r = 1; r < water.RowCount(); ++r) {
        if (water.cell(0, r).isEmpty())
            continue;
        lines.append(toField(water.cell(0, r)) + QLatin1Char(';') + toField(water.cell(1, r)) +
                     QLatin1Char(';'));
    }
    // Closes the water log: parse takes water rows only when it finds this marker after "5%%".
    lines.append(QStringLiteral("6%%"));
    return lines;
}

bool DayFile::isSectionMarker(const QString &line)
{
    return isMarker(line);
}

DayContent DayFile::parse(const QStringList &lines)
{
    DayContent day;
    if (lines.size() < 2)
        return day;
    day.comment = lines.at(0);

    qsizetype i = 1;
    for (; i < lines.size() && !isMarker(lines.at(i)); ++i)
        day.meals.append(mealRowFromLine(lines.at(i)));
    const qsizetype mealEnd = i;

    // The weight is the second line after the marker, below the eaten energy; a file cut off
    // before it leaves the weight unset.
    if (mealEnd < lines.size() && lines.at(mealEnd) == QStringLiteral("1%%") &&
        mealEnd + 2 < lines.size())
        day.weight = lines.at(mealEnd + 2);

    // A missing "2%%" must not hide the later sections, so the search for "3%%" then starts at the
    // end of the meals. Rows are taken only between two markers that were both found.
    const qsizetype two = findMarker(lines, QStringLiteral("2%%"), mealEnd);
    const qsizetype three = findMarker(lines, QStringLiteral("3%%"), two < 0 ? mealEnd : two + 1);
    if (two >= 0 && three > two) {
        for (qsizetype k = two + 1; k < three; ++k) {
            const QString &line = lines.at(k);
            QStringList row(activityColumns, QString());
            row[0] = getparam(line, 0);
            row[1] = orZero(getparam(line, 1).trimmed());
            row[2] = orZero(getparam(line, 2).trimmed());
            row[3] = getparam(line, 3);
            row[6] = getparam(line, 4);
            day.activities.append(row);
        }
    }
    // Water is the second value under "3%%", after the burned energy, and it is read even when
    // "2%%" is missing.
    if (three >= 0 && three + 2 < lines.size()) {
        const QString water = lines.at(three + 2).trimmed();
        if (!water.isEmpty()) {
            bool ok = false;
            const int ml = water.toInt(&ok);
            // A damaged water line must not stop the rest of the day from loading; a number
            // no int holds is as damaged as one that is no number.
            day.waterMl = ok ? ml : truncatedInt(parseNumber(water).value_or(0)).value_or(0);
        }
    }

    const qsizetype four = findMarker(lines, QStringLiteral("4%%"), mealEnd);
    const qsizetype five = findMarker(lines, QStringLiteral("5%%"), four < 0 ? mealEnd : four + 1);
    if (four >= 0 && five > four) {
        for (qsizetype k = four + 1; k < five; ++k)
            day.oldReadings.append(fieldsOf(lines.at(k), 5));
    }
    const qsizetype six = findMarker(lines, QStringLiteral("6%%"), five < 0 ? mealEnd : five + 1);
    if (five >= 0 && six > five) {
        for (qsizetype k = five + 1; k < six; ++k)
            day.water.append(fieldsOf(lines.at(k), 2));
    }
    return day;
}

bool DayFile::losesLines(const QStringList &lines)
{
    const qsizetype n = lines.size();
    // Too short to be read at all: it shows as an empty day, as the format says.
    if (n < 2)
        return false;
    QList<bool> kept(n, false);
    kept[0] = true;
    // Assigns the flag instead of adding to it, so for a section it has to run after the
    // keepValues call of the section before. When "1%%" holds fewer than five values, keepValues
    // also marks the first activities, and this then judges them by their own key field.
    const auto keepIfField = [&](qsizetype from, qsizetype to, int field) {
        for (qsizetype k = from; k < to; ++k)
            kept[k] = !getparam(lines.at(k), field).trimmed().isEmpty();
    };
    qsizetype mealEnd = 1;
    while (mealEnd < n && !isMarker(lines.at(mealEnd)))
        ++mealEnd;
    // Meal field 9 is column 0, the time, and build skips a row without it.
    keepIfField(1, mealEnd, 9);
    for (qsizetype k = mealEnd; k < n; ++k)
        kept[k] = kept[k] || isMarker(lines.at(k));
    // A marker of -1 marks nothing, so a section that was not found needs no test at the call.
    const auto keepValues = [&](qsizetype marker, qsizetype count) {
        for (qsizetype k = marker + 1; marker >= 0 && k <= marker + count && k < n; ++k)
            kept[k] = true;
    };
    if (mealEnd < n && lines.at(mealEnd) == QStringLiteral("1%%"))
        keepValues(mealEnd, 5);

    const qsizetype two = findMarker(lines, QStringLiteral("2%%"), mealEnd);
    const qsizetype three = findMarker(lines, QStringLiteral("3%%"), two < 0 ? mealEnd : two + 1);
    if (two >= 0 && three > two)
        keepIfField(two + 1, three, 0);
    keepValues(three, 2);
    const qsizetype four = findMarker(lines, QStringLiteral("4%%"), mealEnd);
    const qsizetype five = findMarker(lines, QStringLiteral("5%%"), four < 0 ? mealEnd : four + 1);
    if (four >= 0 && five > four)
        keepIfField(four + 1, five, 0);
    const qsizetype six = findMarker(lines, QStringLiteral("6%%"), five < 0 ? mealEnd : five + 1);
    if (five >= 0 && six > five)
        keepIfField(five + 1, six, 0);

    for (qsizetype k = 0; k < n; ++k) {
        if (!kept.at(k) && !lines.at(k).trimmed().isEmpty())
            return true;
    }
    return false;
}

QStringList DayFile::readingLines(const StringGrid &readings)
{
    QStringList lines;
    for (int r = 1; r < readings.RowCount(); ++r) {
        if (readings.cell(0, r).isEmpty())
            continue;
        lines.append(toField(readings.cell(0, r)) + QLatin1Char(';') +
                     toField(readings.cell(1, r)) + QLatin1Char(';') +
                     toField(readings.cell(2, r).trimmed()) + QLatin1Char(';') +
                     toField(readings.cell(3, r).trimmed()) + QLatin1Char(';'));
    }
    return lines;
}

QList<QStringList> DayFile::parseReadings(const QStringList &lines)
{
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (const QString &line : lines)
        rows.append(fieldsOf(line, 5));
    return rows;
}

TrainingDay DayFile::parseTraining(const QStringList &lines)
{
    TrainingDay day;
    if (lines.isEmpty())
        return day;
    const QString &header = lines.at(0);
    day.program = getparam(header, 0);
    day.start = getparam(header, 1);
    day.end = getparam(header, 2);
    day.mood = getparam(header, 3);
    // The notes run from the fifth field to the line's last ";", which may lie on a later line:
    // older files kept the memo's line breaks, so its lines followed the header.
    qsizetype notesAt = 0;
    // Steps past the first four separators. In "P;8;9;3;note;" notesAt ends at 8, where "note"
    // starts; with fewer separators it becomes -1 and there are no notes.
    for (int f = 0; f < 4 && notesAt >= 0; ++f) {
        notesAt = header.indexOf(QLatin1Char(';'), notesAt);
        if (notesAt >= 0)
            ++notesAt;
    }
    qsizetype firstRow = 1;
    if (notesAt >= 0) {
        // Five separators or more, with one at the very end, close the notes on the header itself.
        // "P;8;9;3;" has only four, so its notes start empty and go on with the next line.
        const bool whole = header.endsWith(QLatin1Char(';')) && header.count(QLatin1Char(';')) >= 5;
        QStringList notes{header.mid(notesAt)};
        while (!whole && firstRow < lines.size() && !notes.constLast().endsWith(QLatin1Char(';')))
            notes.append(lines.at(firstRow++));
        // Only the closing separator goes; a ";" inside the notes stays. "felt" followed by
        // "fine;" becomes two lines of notes, and the rows then start at index 2.
        if (notes.constLast().endsWith(QLatin1Char(';')))
            notes.last().chop(1);
        day.notes = notes.join(QLatin1Char('\n'));
        // A single blank stands for no notes.
        if (day.notes == QLatin1String(" "))
            day.notes.clear();
    }
    for (qsizetype i = firstRow; i < lines.size(); ++i) {
        QStringList row(11, QString());
        for (int f = 1; f <= 10; ++f)
            row[f] = getparam(lines.at(i), f);
        day.rows.append(row);
    }
    return day;
}

QStringList DayFile::saveSnapshot(const StringGrid &meals)
{
    QStringList lines{QStringLiteral(">>")};
    for (int r = 1; r < meals.RowCount(); ++r) {
        if (meals.cell(0, r).isEmpty())
            continue;
        QStringList cells;
        // A row gives 19 cells in grid order, not in the field order of the day file. Leaving out
        // column 12 moves the later ones down: column 13 is field 12 and column 19 is field 18.
        for (int c = 0; c < mealColumns; ++c) {
            if (c != 12)
                cells.append(meals.cell(c, r));
        }
        lines.append(cells.join(QLatin1Char(';')));
    }
    if (meals.cell(1, 1).isEmpty())
        lines.append(QStringLiteral("clr"));
    return lines;
}

QStringList DayFile::loadSnapshot(const StringGrid &meals)
{
    // Undo restores every column from either snapshot, so both keep the same fields.
    return saveSnapshot(meals);
}
