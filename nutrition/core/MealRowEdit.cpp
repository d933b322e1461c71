/*
 * Recalculates a meal row when its grams change and finds the rows that a change of time touches.
 * basePer100() gathers values per 100 g from the two food bases, and setGrams() scales them, or
 * the row's own proportions, to the new weight. timeTargets() and waterLogRow() only search and
 * report row numbers; they change nothing.
 */
#include "nutrition/core/MealRowEdit.h"

#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "nutrition/core/FoodBase.h"
#include "nutrition/core/MealTotals.h"

namespace {

// The caller must pass the name already in lower case. The first matching row wins, and a cell
// that is no number leaves the value it was given untouched, which lets one base be laid over
// another.
bool lookUp(const StringGrid &base, const QString &lowerName, int extraColumn,
            FoodEntryValues::Per100 &values)
{
    for (int r = 1; r < base.RowCount(); ++r) {
        if (base.cell(0, r).toLower() != lowerName)
            continue;
        for (auto [col, value] : {std::pair{1, &values.protein}, std::pair{2, &values.fat},
                                  std::pair{3, &values.carbs}, std::pair{4, &values.kcal}}) {
            if (const std::optional<double> number = parseNumber(base.cell(col, r)))
                *value = *number;
        }
        // Unlike the four values above, this one is always overwritten, with 0 if the cell is no
        // number.
        values.extra = parseNumber(base.cell(extraColumn, r)).value_or(0.0);
        return true;
    }
    return false;
}

// An index of 50 with 30 g of carbohydrate gives a load of 15. An index that is no whole number
// gives an empty text.
QString glycaemicLoad(const QString &gi, double carbs)
{
    const std::optional<int> index = parseInteger(gi);
    if (!index)
        return {};
    return generalText(roundHalfEven(*index * carbs / 100));
}

} // namespace

std::optional<FoodEntryValues::Per100>
MealRowEdit::basePer100(const StringGrid &general, const StringGrid &user, const QString &name)
{
    const QString lower = name.toLower();
    FoodEntryValues::Per100 values;
    const bool inGeneral = lookUp(general, lower, FoodBase::extraColumn, values);
    // Runs after the general base, so the user's numbers replace the general ones. If the user's
    // row gives protein 12 but no kcal, the general kcal remains.
    const bool inUser = lookUp(user, lower, FoodBase::userExtraColumn, values);
    if (!inGeneral && !inUser)
        return std::nullopt;
    return values;
}

void MealRowEdit::setGrams(QStringList &row, const QString &gramsText,
                           const std::optional<FoodEntryValues::Per100> &per100,
                           double breadUnitGrams)
{
    using namespace MealColumn;
    const std::optional<double> parsed = parseNumber(gramsText);
    const double grams = parsed.value_or(0.0);
    // Has to be read before the next line overwrites the cell, as the old weight is needed for the
    // proportions.
    const double oldGrams = parseNumber(row.at(Grams)).value_or(0.0);
    row[Grams] = parsed ? gramsText : QStringLiteral("0");

    FoodEntryValues::Per100 values;
    if (per100) {
        values = *per100;
    } else if (oldGrams > 0) {
        // A food typed by hand keeps its own proportions.
        auto per100Of = [&](int col) {
            // 10 g of protein in 50 g makes 20 per 100 g, so a new weight of 75 g gets 15 g. The
            // branch guarantees that the divisor is above 0.
            return parseNumber(row.at(col)).value_or(0.0) * 100 / oldGrams;
        };
        values = {per100Of(Protein), per100Of(Fat), per100Of(Carbs), per100Of(Kcal),
                  per100Of(ExtraValue)};
    } else {
        // Without base values or an old weight there is nothing to scale, so only the grams cell
        // changes.
        return;
    }
    const double carbs = grams * values.carbs / 100;
    row[Protein] = floatToStrN(2, grams * values.protein / 100);
    row[Fat] = floatToStrN(2, grams * values.fat / 100);
    row[Carbs] = floatToStrN(2, carbs);
    row[Kcal] = generalText(roundHalfEven(grams * values.kcal / 100));
    const double extra = grams * values.extra / 100;
    row[ExtraValue] = extra > 0 ? floatToStrN(2, extra) : QString();
    const QString load = glycaemicLoad(row.at(Gi), carbs);
    // Without a usable index the load already in the row is kept.
    if (!load.isEmpty())
        row[Gn] = load;
    // With 12 g to a bread unit, 36 g of carbohydrate make 3 units.
    row[Xe] = values.carbs == 0 ? QStringLiteral("0") : floatToStrN(2, carbs / breadUnitGrams);
}

MealRowEdit::TimeTargets MealRowEdit::timeTargets(const StringGrid &meals, int current,
                                                  bool wholeMeal)
{
    using namespace MealColumn;
    TimeTargets targets;
    if (wholeMeal) {
        const QString meal = meals.cell(MealNo, current);
        for (int r = 1; r < meals.RowCount(); ++r) {
            if (meals.cell(MealNo, r) != meal)
                continue;
            if (!meals.cell(Time, r).isEmpty())
                targets.retimed.append(r);
            // Derived rows of the meal land in this list too, though they have no time to change.
            targets.unmarked.append(r);
        }
        return targets;
    }
    for (int r = 1; r < meals.RowCount(); ++r) {
        if (meals.cell(Selected, r) != QStringLiteral("1"))
            continue;
        if (!meals.cell(Time, r).isEmpty())
            targets.retimed.append(r);
        targets.unmarked.append(r);
    }
    // Marked rows take precedence; the current row is used only when none is marked.
    if (targets.unmarked.isEmpty())
        targets.retimed.append(current);
    return targets;
}

// Passing the rows already found in `taken` gives each of several entries at the same time its own
// log row: with rows 3 and 5 matching and 3 taken, the result is 5.
int MealRowEdit::waterLogRow(const StringGrid &log, const QString &time, const QList<int> &taken)
{
    for (int r = 1; r < log.RowCount(); ++r) {
        if (log.cell(0, r) == time && !taken.contains(r))
            return r;
    }
    return -1;
}
