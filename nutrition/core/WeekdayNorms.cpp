/*
 * Holds the norms of the seven weekdays in a grid and moves them between the grid, the lines of a
 * file and a norm for a given date. Row 0 is the header and column 0 the day name, so line i
 * belongs to row i + 1 and field n to column n + 1. fill() copies texts unchecked, while
 * readable() tests the same lines and fields without touching a table.
 */
#include "nutrition/core/WeekdayNorms.h"

#include "app/core/Fields.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"

#include <array>
#include <limits>

namespace {

// The order must stay Monday first: setUpTable() writes entry i into row i + 1, and rowOf() finds
// rows by the weekday number.
constexpr std::array<const char16_t *, WeekdayNorms::days> dayNames = {
    u"Понедельник", u"Вторник", u"Среда", u"Четверг", u"Пятница", u"Суббота", u"Воскресенье"};

} // namespace

void WeekdayNorms::setUpTable(StringGrid &table)
{
    table.setColCount(columns);
    table.setRowCount(days + 1);
    table.setRow(0, {QString(), QStringLiteral("Белки"), QStringLiteral("Жиры"),
                     QStringLiteral("Углеводы"), QStringLiteral("Лимит")});
    for (int day = 0; day < days; ++day)
        table.setCell(0, day + 1, QString::fromUtf16(dayNames[day]));
}

QStringList WeekdayNorms::fileLines(const StringGrid &table)
{
    QStringList lines;
    for (int row = 1; row <= days; ++row) {
        QStringList fields;
        for (int col = 1; col < columns; ++col)
            fields << table.cell(col, row);
        lines << fields.join(QLatin1Char(';'));
    }
    return lines;
}

void WeekdayNorms::fill(StringGrid &table, const QStringList &lines)
{
    // Both bounds are needed: a short list leaves the later rows untouched, and a long one must
    // not write past Sunday.
    for (int i = 0; i < days && i < lines.size(); ++i) {
        for (int col = 1; col < columns; ++col)
            table.setCell(col, i + 1, getparam(lines.at(i), col - 1));
    }
}

bool WeekdayNorms::readable(const QStringList &lines)
{
    for (int i = 0; i < days && i < lines.size(); ++i) {
        for (int field = 0; field < columns - 1; ++field) {
            const QString text = getparam(lines.at(i), field);
            if (!text.isEmpty() && !parseInteger(text, false))
                return false;
        }
    }
    return true;
}

void WeekdayNorms::recomputeLimits(StringGrid &table, const EnergyFactors &factors)
{
    const double perGram[3] = {factors.protein, factors.fat, factors.carb};
    for (int row = 1; row <= days; ++row) {
        double kcal = 0;
        // One unreadable cell clears this for the whole row, so a limit is not written from
        // partial grams. Grams of 100, 50 and 200 with factors 4, 9 and 4 give 400 + 450 + 800 =
        // 1650.
        bool whole = true;
        for (int col = 1; col <= 3; ++col) {
            const QString text = table.cell(col, row);
            if (text.isEmpty())
                continue;
            const std::optional<int> grams = parseInteger(text, false);
            whole = whole && grams.has_value();
            kcal += grams.value_or(0) * perGram[col - 1];
        }
        if (whole)
            table.setCell(4, row, generalText(roundHalfEven(kcal)));
    }
}

int WeekdayNorms::rowOf(const QDate &day)
{
    return day.dayOfWeek();
}

std::optional<WeekdayNorms::DayNorm> WeekdayNorms::normFor(const StringGrid &table,
                                                           const QDate &day)
{
    // Qt gives weekday 0 for an invalid date, which would select the header row.
    if (!day.isValid())
        return std::nullopt;
    const int row = rowOf(day);
    double values[4] = {};
    for (int col = 1; col < columns; ++col) {
        const std::optional<double> value = parseNumber(table.cell(col, row));
        if (!value)
            return std::nullopt;
        values[col - 1] = *value;
    }
    // The limit is returned both as the cell's own text and as the parsed number, then the three
    // grams in column order.
    return DayNorm{table.cell(4, row), values[3], {values[0], values[1], values[2]}};
}
