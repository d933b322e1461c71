/*
 * Converts typed water volumes to whole numbers, logs them as rows of time and volume, sums the
 * log and traces an entry back to its meal row. total() reads the cells back through volume(), so
 * a logged cell and an input field follow the same rounding. Row 0 of both grids is skipped as the
 * header.
 */
#include "nutrition/core/WaterLog.h"

#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "nutrition/core/MealTotals.h"

#include <limits>

std::optional<int> WaterLog::volume(const QString &fieldText)
{
    if (fieldText.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> value = parseNumber(fieldText);
    if (!value)
        return std::nullopt;
    // A volume no int holds is as unreadable as one that is no number.
    return truncatedInt(roundHalfEven(*value));
}

void WaterLog::add(StringGrid &log, const QString &time, int ml)
{
    // A last row without a time is filled in place. With 4 rows and a time in row 3, the count
    // becomes 5 and the entry goes to row 4.
    if (!log.cell(0, log.RowCount() - 1).isEmpty())
        log.setRowCount(log.RowCount() + 1);
    const int row = log.RowCount() - 1;
    log.setCell(0, row, time);
    log.setCell(1, row, QString::number(ml));
}

int WaterLog::total(const StringGrid &log)
{
    // The sum is 64-bit so that adding rows cannot overflow an int; two rows of 2000000000 end as
    // 2147483647 after the clamp below.
    qint64 sum = 0;
    for (int r = 1; r < log.RowCount(); ++r)
        sum += volume(log.cell(1, r)).value_or(0);
    constexpr qint64 low = std::numeric_limits<int>::min();
    constexpr qint64 high = std::numeric_limits<int>::max();
    return static_cast<int>(qBound(low, sum, high));
}

int WaterLog::mealRowFor(const StringGrid &meals, const QString &time, int ml)
{
    for (int r = 1; r < meals.RowCount(); ++r) {
        if (meals.cell(MealColumn::Name, r) != QStringLiteral("Вода") ||
            meals.cell(MealColumn::Time, r) != time)
            continue;
        // Rows with unreadable grams cannot match; 250.4 grams match an entry of 250.
        const std::optional<double> grams = parseNumber(meals.cell(MealColumn::Grams, r));
        if (grams && roundHalfEven(*grams) == ml)
            return r;
    }
    return -1;
}

QString WaterLog::statusText(int waterMl, int limit)
{
    return QStringLiteral("Вода: %1 мл.\nЛимит: %2").arg(waterMl).arg(limit);
}

QString WaterLog::gaugeHint(int waterMl, int limit)
{
    return QStringLiteral("Вода: %1 мл. \nЛимит: %2").arg(waterMl).arg(limit);
}
