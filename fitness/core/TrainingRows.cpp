/*
 * Converts grid rows to and from clipboard text, edits rows in place and gives the colour of a
 * technique cell. Copied text is built by joinFields or TrainingFiles::programLines; pasted text
 * becomes rows in pastedRows, which insertRows or appendRows can then put into a grid. Row 0 of a
 * grid is its header, so data starts at row 1.
 */
#include "fitness/core/TrainingRows.h"

#include "app/core/Fields.h"
#include "app/core/GridHelpers.h"
#include "app/core/StringGrid.h"
#include "fitness/core/TrainingFiles.h"

#include <array>
#include <utility>

namespace {

struct Technique {
    const char16_t *name;
    unsigned color;
};

// The position in this table links a name to its colour: techniqueNames lists the names in this
// order and techniqueColor uses the index found there to come back here.
constexpr std::array<Technique, 10> techniques{{
    {u"DS Дроп-сеты", 0xFFDFDF},
    {u"SS Суперсеты", 0xFFE6CC},
    {u"TS Трисеты", 0xFFFFDD},
    {u"Пред. утомление", 0xD9FFD9},
    {u"Сжигания", 0xDFFFFF},
    {u"Частичные повторения", 0xCEE7FF},
    {u"Негативы", 0xD7D7FF},
    {u"Пиковое сокращение", 0xFFB0B0},
    {u"Форсированные повторения", 0xC1FFC1},
    {u"Анаболическая растяжка", 0xFFFFB7},
}};

// Joins exactly count fields, missing cells counting as empty. For count 11 there are 10
// separators, or 11 with trailing.
QString joinFields(const QStringList &cells, int count, bool trailing)
{
    QString line;
    for (int c = 0; c < count; ++c) {
        if (c > 0 && !trailing)
            line += QLatin1Char(';');
        line += toField(c < cells.size() ? cells.at(c) : QString());
        if (trailing)
            line += QLatin1Char(';');
    }
    return line;
}

} // namespace

const QStringList &TrainingRows::techniqueNames()
{
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const QStringList names = [] {
        QStringList list;
        for (const Technique &t : techniques)
            list << QString::fromUtf16(t.name);
        return list;
    }();
    return names;
}

std::optional<unsigned> TrainingRows::techniqueColor(const QString &text)
{
    // The match is exact, case included; an empty cell is not in the list and gets no colour.
    const qsizetype i = techniqueNames().indexOf(text);
    if (i < 0)
        return std::nullopt;
    return techniques.at(static_cast<size_t>(i)).color;
}

QString TrainingRows::copyLine(const QStringList &cells, bool trailing)
{
    return joinFields(cells, TrainingFiles::columns, trailing);
}

QString TrainingRows::cutLine(const QStringList &cells)
{
    return joinFields(cells, TrainingFiles::builtInFields, true);
}

QString TrainingRows::copyAll(const StringGrid &grid)
{
    return TrainingFiles::programLines(grid).join(QLatin1Char('\n'));
}

QList<QStringList> TrainingRows::pastedRows(const QString &text)
{
    QList<QStringList> rows;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A text ending in a line feed splits into one more, empty, line, which is no row.
        if (line.isEmpty())
            continue;
        const QStringList cells = splitToArray(line, TrainingFiles::columns);
        if (!cells.at(exerciseColumn).isEmpty())
            rows.append(cells);
    }
    return rows;
}

int TrainingRows::insertRows(StringGrid &grid, int index, const QList<QStringList> &rows)
{
    // Keeps the header at row 0 and lets an index past the end mean "append".
    index = qBound(1, index, grid.RowCount());
    for (const QStringList &cells : rows) {
        insertRow(grid, index);
        grid.setRow(index, cells);
        // Moving on after each insertion keeps the order: two rows inserted at 3 land in 3 and 4,
        // and 5 is returned.
        ++index;
    }
    const int last = grid.RowCount() - 1;
    // Row 1 stays even when it is empty, so the deletion doesn't leave a grid with a header alone.
    if (last > 1 && grid.cell(exerciseColumn, last).isEmpty())
        GridDeleteRow(last, grid);
    return index;
}

void TrainingRows::appendRows(StringGrid &grid, const QList<QStringList> &rows)
{
    for (const QStringList &cells : rows) {
        // In a grid with one empty data row, the first row given fills it; once row 1 has an
        // exercise, each further row makes the grid one longer.
        if (!grid.cell(exerciseColumn, 1).isEmpty())
            grid.setRowCount(grid.RowCount() + 1);
        grid.setRow(grid.RowCount() - 1, cells);
    }
}

bool TrainingRows::moveRow(StringGrid &grid, int from, int to)
{
    return moveGridRow(grid, from, to);
}
