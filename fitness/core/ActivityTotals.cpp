/*
 * Cleans the activity grid, sums it and formats the day's totals and energy balance. recalculate
 * changes the grid it is given: unusable rows are deleted first, and the sums are then taken over
 * what is left. The texts and the gauge all derive from those sums and are rounded only for
 * output.
 */
#include "fitness/core/ActivityTotals.h"

#include "app/core/GridHelpers.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"

#include <climits>
#include <optional>

namespace {

QString rounded(double value)
{
    return generalText(roundHalfEven(value));
}

// Converting a double outside the int range is undefined, so the value is clamped first. NaN fails
// the first comparison and ends up as INT_MIN.
int gaugeValue(double value)
{
    const double r = roundHalfEven(value);
    if (!(r >= double(INT_MIN)))
        return r > 0 ? INT_MAX : INT_MIN;
    return r > double(INT_MAX) ? INT_MAX : static_cast<int>(r);
}

bool wholeNumber(const QString &text)
{
    return parseInteger(text).has_value();
}

} // namespace

ActivityTotals ActivityTotals::recalculate(StringGrid &grid, double bodyWeight, double eatenKcal,
                                           double kcalNorm)
{
    using namespace ActivityColumn;
    // r stays put after a deletion because the next row has moved into its place. The bound leaves
    // out the last row, which survives even when it is blank or half filled.
    for (int r = 1; r < grid.RowCount() - 1;) {
        if (wholeNumber(grid.cell(Minutes, r)) && wholeNumber(grid.cell(Kcal, r)))
            ++r;
        else
            GridDeleteRow(r, grid);
    }

    ActivityTotals t;
    for (int r = 1; r < grid.RowCount(); ++r) {
        // The surviving last row may hold no number, and it then adds 0.
        t.burnedKcal += parseInteger(grid.cell(Kcal, r)).value_or(0);
        t.minutes += parseInteger(grid.cell(Minutes, r)).value_or(0);
    }
    t.burned = QStringLiteral("Вы примерно сожгли: ") + rounded(t.burnedKcal) +
               QStringLiteral(" ккал | ") +
               (t.minutes > 60 ? QString::number(t.minutes / 60) + QStringLiteral(" часов, ") +
                                     QString::number(t.minutes % 60) + QStringLiteral(" минут.")
                               : QString::number(t.minutes) + QStringLiteral(" минут."));
    t.weightLine = QStringLiteral("Расчет для указаного веса (") + rounded(bodyWeight) +
                   QStringLiteral(" кг)");
    // The difference is taken from unrounded values and feeds both gauge and text: 2000 eaten, 350
    // burned and a norm of 2200 give "1650/2200".
    const double balance = eatenKcal - t.burnedKcal;
    t.balanceGauge = gaugeValue(balance);
    t.balance = rounded(balance) + u'/' + rounded(kcalNorm);
    t.balanceHint = t.burnedKcal > 0 ? rounded(eatenKcal) + QStringLiteral(" ккал с едой - ") +
                                           rounded(t.burnedKcal) + QStringLiteral(" ккал сожжено")
                                     : rounded(eatenKcal);
    return t;
}
