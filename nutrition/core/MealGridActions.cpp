/*
 * Applies clicks on the meal grid to its rows and to the animal-fat list. Flags are cells holding
 * "1" or nothing, and any other content counts as off. A header sort leaves only the rows that
 * have a time, so the derived rows must be rebuilt afterwards if they are to be seen again.
 */
#include "nutrition/core/MealGridActions.h"

#include "app/core/GridHelpers.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "nutrition/core/MealTotals.h"

#include <algorithm>
#include <optional>

namespace {

const QString marked = QStringLiteral("1");

} // namespace

void MealGridActions::toggleMark(StringGrid &meals, int row)
{
    // Row 0 is the header and must not receive a mark.
    if (row < 1 || row >= meals.RowCount())
        return;
    toggleFlag(meals, MealColumn::Selected, row);
}

void MealGridActions::clearMarks(StringGrid &meals)
{
    for (int r = 1; r < meals.RowCount(); ++r) {
        if (!meals.cell(MealColumn::Selected, r).isEmpty())
            meals.setCell(MealColumn::Selected, r, QString());
    }
}

bool MealGridActions::toggleFlag(StringGrid &meals, int col, int row)
{
    const bool on = meals.cell(col, row) != marked;
    meals.setCell(col, row, on ? marked : QString());
    return on;
}

// The parameter hides the file's constant of the same name, so `marked` is a bool in here.
bool MealGridActions::markAnimalFat(QStringList &names, const QString &name, bool marked)
{
    const auto same = [&name](const QString &entry) {
        return entry.compare(name, Qt::CaseInsensitive) == 0;
    };
    const bool present = std::any_of(names.cbegin(), names.cend(), same);
    if (marked && !present) {
        names.append(name);
        return true;
    }
    if (!marked && present) {
        // Takes out every spelling that differs only in case, so no duplicate keeps the product
        // listed.
        names.removeIf(same);
        return true;
    }
    return false;
}

int MealGridActions::waterLogRowFor(const StringGrid &log, const QString &time,
                                    const QString &grams)
{
    // If the grams are no number, no volume can match and the first row at that time is returned.
    // Grams of 250.5 round to 250 and match a volume of 250.
    const std::optional<double> ml = parseNumber(grams);
    int first = -1;
    for (int r = 1; r < log.RowCount(); ++r) {
        if (log.cell(0, r) != time)
            continue;
        if (first < 0)
            first = r;
        const std::optional<double> volume = parseNumber(log.cell(1, r));
        if (ml && volume && *volume == roundHalfEven(*ml))
            return r;
    }
    return first;
}

void MealGridActions::sortByHeader(StringGrid &meals, int col, bool &sortToggle)
{
    if (col < 1)
        return;
    // The sort needs the toggle's old value, so the inversion follows it. Sorting scatters the
    // derived rows among the food rows, where their position means nothing, hence the drop at the
    // end.
    sortGrid(meals, col, col == MealColumn::Name ? 0 : 2, sortToggle);
    sortToggle = !sortToggle;
    dropDerivedRows(meals);
}

void MealGridActions::dropDerivedRows(StringGrid &meals)
{
    QList<QStringList> kept;
    bool dropped = false;
    for (int r = 1; r < meals.RowCount(); ++r) {
        if (meals.cell(MealColumn::Time, r).isEmpty())
            dropped = true;
        else
            kept.append(meals.row(r));
    }
    // The grid is rewritten only when a row was really dropped.
    if (dropped)
        meals.setDataRows(kept);
}
