/*
 * Calculates the texts shown for a food entry and assembles them into a meal row. measureWeight
 * gives grams for a named measure, portion scales values per 100 g to a weight, and breadUnits and
 * handKcal serve values typed by hand. mealRow takes such texts and places them in the grid's
 * columns. The functions keep no state, and both bread unit calculations divide by breadUnitGrams,
 * which must not be zero.
 */
#include "nutrition/core/FoodEntryValues.h"

#include "app/core/Fields.h"
#include "app/core/Numbers.h"
#include "nutrition/core/MealTotals.h"

std::optional<FoodEntryValues::Portion>
FoodEntryValues::portion(const QString &weightText, const Per100 &per100, double breadUnitGrams)
{
    const std::optional<double> grams = parseNumber(weightText);
    if (weightText.isEmpty() || !grams)
        return std::nullopt;
    const double g = *grams;
    // Kept unrounded so that bread units are not derived from the rounded text: 50 g at 60 per 100
    // g gives 30, and with 12 g to a unit 2.5.
    const double carbs = g * per100.carbs / 100;
    Portion p;
    p.protein = floatToStrN(2, g * per100.protein / 100);
    p.fat = floatToStrN(2, g * per100.fat / 100);
    p.carbs = floatToStrN(2, carbs);
    // Energy is rounded to a whole number with halves going to the even one: 150 g at 83 kcal is
    // 124.5 and becomes 124.
    p.kcal = generalText(roundHalfEven(g * per100.kcal / 100));
    const double extra = g * per100.extra / 100;
    if (extra > 0)
        p.extra = floatToStrN(2, extra);
    p.breadUnits = carbs != 0 ? floatToStrN(2, carbs / breadUnitGrams) : QStringLiteral("0");
    return p;
}

QString FoodEntryValues::breadUnits(const QString &carbsText, double breadUnitGrams)
{
    const double carbs = parseNumber(carbsText).value_or(0.0);
    if (carbs == 0)
        return QStringLiteral("0");
    return floatToStrN(2, carbs / breadUnitGrams);
}

QString FoodEntryValues::handKcal(const QString &protein, const QString &fat, const QString &carbs,
                                  double perProtein, double perFat, double perCarb)
{
    // For example, protein 10.5 at 4, fat 0.5 at 9 and no carbohydrate sum to 46.5, which rounds
    // to 46.
    const double kcal = parseNumber(protein).value_or(0.0) * perProtein +
                        parseNumber(fat).value_or(0.0) * perFat +
                        parseNumber(carbs).value_or(0.0) * perCarb;
    return generalText(roundHalfEven(kcal));
}

QStringList FoodEntryValues::mealRow(Meal meal)
{
    // `meal` is a copy, so the caller's values stay as they were. Filling comes first because the
    // bread unit cell below compares the carbohydrate text with "0".
    for (QString *value : {&meal.protein, &meal.fat, &meal.carbs, &meal.breadUnits, &meal.kcal}) {
        if (value->isEmpty())
            *value = QStringLiteral("0");
    }
    QStringList cells(MealColumn::Count);
    cells[MealColumn::Time] = meal.time;
    cells[MealColumn::Name] = meal.name;
    cells[MealColumn::Grams] = meal.grams;
    cells[MealColumn::Protein] = meal.protein;
    cells[MealColumn::Fat] = meal.fat;
    cells[MealColumn::Carbs] = meal.carbs;
    cells[MealColumn::Kcal] = meal.kcal;
    cells[MealColumn::Gi] = meal.gi;
    cells[MealColumn::ProductId] = meal.productId;
    cells[MealColumn::ExtraValue] = meal.extraValue;
    if (meal.animalFat)
        cells[MealColumn::Animal] = QStringLiteral("1");
    // Without a GI the cell stays empty rather than showing 0. GI 50 with 30 g of carbohydrate
    // gives 15.
    if (!meal.gi.isEmpty()) {
        const double gi = parseNumber(meal.gi).value_or(0.0);
        cells[MealColumn::Gn] = generalText(gi * parseNumber(meal.carbs).value_or(0.0) / 100);
    }
    // A carbohydrate text of exactly "0" forces "0" here, whatever bread units were passed in.
    cells[MealColumn::Xe] =
        meal.carbs != QStringLiteral("0") ? meal.breadUnits : QStringLiteral("0");
    return cells;
}

std::optional<double> FoodEntryValues::measureWeight(const QString &measure, const QString &count,
                                                     const QStringList &measureList,
                                                     const QStringList &portionList)
{
    const QString m = measure.trimmed();
    QString c = count.trimmed();
    // An empty count or "0" means one piece, while other text that is not a number counts as 0 and
    // makes the weight 0.
    if (c.isEmpty() || c == QStringLiteral("0"))
        c = QStringLiteral("1");
    const double times = parseNumber(c).value_or(0.0);
    auto grams = [](const QString &line) { return parseNumber(getparam(line, 1)).value_or(0.0); };
    if (m.isEmpty()) {
        if (portionList.isEmpty())
            return std::nullopt;
        return grams(portionList.first()) * times;
    }
    double w = 0;
    // The search does not stop at a match, so the last one wins and a portion overrides a measure
    // of the same name. A line "cup;200" with count 2 gives 400; a name found in neither list
    // gives 0, not an absent value.
    for (const QStringList *list : {&measureList, &portionList}) {
        for (const QString &line : *list) {
            if (getparam(line, 0) == m)
                w = grams(line) * times;
        }
    }
    return w;
}
