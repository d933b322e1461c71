/*
 * Computes the dish's numbers and formats them as display texts, which are parsed again when a
 * later step needs them. Nothing is kept between calls: callers pass a grid, a row or a list of
 * texts, and the methods share the MixerColumn layout. In the grid, row 0 is the header, the last
 * row holds the totals and the ingredients lie between. totals() sums the ingredient rows and
 * returns texts per 100 g, the cost and the final weight, which are the kind of values portion()
 * takes to work out a serving.
 */
#include "nutrition/core/MixerDish.h"

#include "app/core/Fields.h"
#include "app/core/GridHelpers.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"

#include <cmath>

namespace {

// Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14.
QString rounded(double value)
{
    return generalText(roundHalfEven(value));
}

QString breadUnitsOf(double carbs, double breadUnitGrams)
{
    // Zero carbs are answered before the division, so breadUnitGrams matters only for other
    // amounts, where it must not be 0. For example, 24 g at 12 g a unit is 2 units.
    return carbs != 0 ? floatToStrN(1, carbs / breadUnitGrams) : QStringLiteral("0");
}

double numberOr0(const QString &text)
{
    return parseNumber(text).value_or(0.0);
}

// A number the totals take: one the program writes out in full, of at most 15 integer digits.
// A damaged recipe's longer ones are no amounts, so no sum or cost outgrows a double.
std::optional<double> amountOf(const QString &text)
{
    const std::optional<double> value = parseNumber(text);
    // The comparison is negated so that a NaN, which compares false with everything, is rejected
    // too. fabs() applies the limit to negative numbers as well.
    if (!value || !(std::fabs(*value) < 1e15))
        return std::nullopt;
    return value;
}

bool numbersRead(const StringGrid &sg, int row)
{
    // Relies on Grams to Kcal being the adjacent columns 1 to 5. The glycaemic index lies outside
    // the range, so a row without one still counts.
    for (int c = MixerColumn::Grams; c <= MixerColumn::Kcal; ++c) {
        if (!amountOf(sg.cell(c, row)))
            return false;
    }
    return true;
}

} // namespace

QStringList MixerDish::headers()
{
    // The list starts with Count empty texts, so the columns not named below keep an empty
    // heading.
    QStringList h(MixerColumn::Count);
    h[MixerColumn::Name] = QStringLiteral("Ингредиенты");
    h[MixerColumn::Grams] = QStringLiteral("грамм");
    h[MixerColumn::Protein] = QStringLiteral("Белки");
    h[MixerColumn::Fat] = QStringLiteral("Жиры");
    h[MixerColumn::Carbs] = QStringLiteral("Углеводы");
    h[MixerColumn::Kcal] = QStringLiteral("ккал");
    h[MixerColumn::Gi] = QStringLiteral("ГИ");
    return h;
}

std::optional<MixerDish::Ingredient>
MixerDish::ingredient(const QString &weightText, const Per100 &per100, double breadUnitGrams)
{
    const std::optional<double> grams = parseNumber(weightText);
    if (!grams)
        return std::nullopt;
    const double g = *grams;
    // Kept uncut for the bread units. 50 g of a product with 25.5 g carbs per 100 g gives 12.75:
    // the carbs text is cut to one decimal, but the bread units are still divided from 12.75.
    const double carbs = g * per100.carbs / 100;
    Ingredient i;
    i.protein = floatToStrN(1, g * per100.protein / 100);
    i.fat = floatToStrN(1, g * per100.fat / 100);
    i.carbs = floatToStrN(1, carbs);
    i.kcal = rounded(g * per100.kcal / 100);
    i.breadUnits = breadUnitsOf(carbs, breadUnitGrams);
    return i;
}

QString MixerDish::glycaemicLoad(const QString &gi, const QString &carbs)
{
    const std::optional<int> index = parseInteger(gi);
    if (!index)
        return {};
    // The carbs are a double, so nothing is lost to integer division: index 50 with 20 g gives 10.
    // A carbs text that does not read counts as 0.
    return rounded(*index * numberOr0(carbs) / 100);
}

double MixerDish::measureWeight(const QString &measure, const QString &count,
                                const QStringList &measureList, const QStringList &portionList)
{
    const QString m = measure.trimmed();
    const double times = numberOr0(count.trimmed());
    double weight = 0;
    for (const QStringList *list : {&measureList, &portionList}) {
        for (const QString &line : *list) {
            // There is no early exit, so a later match overwrites an earlier one. With count 2, a
            // measure of 200 g gives 400, but a portion of the same name with 250 g then makes it
            // 500. Case matters here, and a weight or count that does not read gives 0.
            if (getparam(line, 0) == m)
                weight = numberOr0(getparam(line, 1)) * times;
        }
    }
    return weight;
}

MixerDish::Totals MixerDish::totals(StringGrid &sg, int weightChange, const QStringList &priceList)
{
    Totals t;
    // A header and a totals row alone mean there is no ingredient. The old totals texts are
    // blanked, and the defaults are returned with an empty finalText.
    if (sg.RowCount() < 3) {
        for (int c = MixerColumn::Name; c <= MixerColumn::Kcal; ++c)
            sg.setCell(c, sg.RowCount() - 1, QString());
        return t;
    }
    for (int r = 1; r < sg.RowCount() - 1;) {
        // r moves on only past a row that is kept, because after a deletion the next row sits at
        // the same index. If no ingredient survives, the code below still runs and writes totals
        // of 0.
        if (numbersRead(sg, r))
            ++r;
        else
            GridDeleteRow(r, sg);
    }

    // Built in step with priceList, so an index found here is also the index of the price line.
    QList<QString> priceNames;
    priceNames.reserve(priceList.size());
    for (const QString &line : priceList)
        priceNames.append(getparam(line, 0).toLower());

    double protein = 0, fat = 0, carbs = 0, kcal = 0, grams = 0;
    // Stops before the last row; otherwise the totals written by an earlier run would be added to
    // the new sums.
    for (int r = 1; r < sg.RowCount() - 1; ++r) {
        const double g = numberOr0(sg.cell(MixerColumn::Grams, r));
        protein += numberOr0(sg.cell(MixerColumn::Protein, r));
        fat += numberOr0(sg.cell(MixerColumn::Fat, r));
        carbs += numberOr0(sg.cell(MixerColumn::Carbs, r));
        kcal += numberOr0(sg.cell(MixerColumn::Kcal, r));
        grams += g;
        const qsizetype at = priceNames.indexOf(sg.cell(MixerColumn::Name, r).toLower());
        if (at >= 0) {
            // Prices are per kilogram and weights in grams: 200 g at 350 adds 70. Without a usable
            // price the ingredient still counts in the weight and nutrients, just not in the cost.
            if (const std::optional<double> price = amountOf(getparam(priceList.at(at), 1)))
                t.cost += g * (*price / 1000);
        }
    }
    t.rawWeight = grams;

    const int last = sg.RowCount() - 1;
    sg.setCell(MixerColumn::Name, last, QStringLiteral("Итого:"));
    sg.setCell(MixerColumn::Grams, last, rounded(grams));
    sg.setCell(MixerColumn::Protein, last, rounded(protein));
    sg.setCell(MixerColumn::Fat, last, rounded(fat));
    sg.setCell(MixerColumn::Carbs, last, rounded(carbs));
    sg.setCell(MixerColumn::Kcal, last, rounded(kcal));

    // A positive weightChange makes the dish lighter and a negative one heavier; rawWeight is
    // unaffected.
    t.finalWeight = grams - weightChange;
    t.finalText = rounded(t.finalWeight);
    // A final weight so small that no double holds the value gives 0, as no final weight does.
    const auto per100 = [&](double sum) {
        // Uses the unrounded sums, not the rounded cells of the totals row. 40 g of protein in a
        // final weight of 400 g gives 10 per 100 g.
        const double value = t.finalWeight > 0 ? sum * 100 / t.finalWeight : 0.0;
        return floatToStrN(1, std::isfinite(value) ? value : 0.0);
    };
    t.protein = per100(protein);
    t.fat = per100(fat);
    t.carbs = per100(carbs);
    t.kcal = per100(kcal);
    if (t.cost > 0)
        t.costText = QStringLiteral("Стоимость блюда: ") + floatToStrN(1, t.cost);
    return t;
}

std::optional<MixerDish::Portion> MixerDish::portion(const QString &weightText,
                                                     const QStringList &per100, double cost,
                                                     double finalWeight, double breadUnitGrams)
{
    const std::optional<double> grams = parseNumber(weightText);
    if (!grams)
        return std::nullopt;
    const double a = *grams;
    // The list is read by position: protein, fat, carbs, kcal. QStringList::value() returns an
    // empty text past the end, so a short list counts as zeros.
    const auto value = [&](int i) { return numberOr0(per100.value(i)); };
    Portion p;
    // A cost of 70 for a 400 g dish makes a 200 g portion cost 35. Without a positive final weight
    // there is nothing to divide by, and the text stays empty.
    if (cost != 0 && finalWeight > 0)
        p.costText = QStringLiteral("Стоимость порции: ") + floatToStrN(1, cost / finalWeight * a);
    const double carbs = value(2) * a / 100;
    p.protein = floatToStrN(1, value(0) * a / 100);
    p.fat = floatToStrN(1, value(1) * a / 100);
    p.carbs = floatToStrN(1, carbs);
    p.kcal = rounded(a * value(3) / 100);
    p.breadUnits = breadUnitsOf(carbs, breadUnitGrams);
    return p;
}

void MixerDish::setGrams(QStringList &row, const QString &gramsText,
                         const std::optional<Per100> &per100, double breadUnitGrams)
{
    if (!per100)
        return;
    // The row is padded first because the assignments below need existing elements, up to the Load
    // column.
    while (row.size() < MixerColumn::Count)
        row.append(QString());
    const double v = numberOr0(gramsText);
    const double carbs = v * per100->carbs / 100;
    // The text is stored as given even if it is not a number; the nutrients are then computed from
    // 0 g.
    row[MixerColumn::Grams] = gramsText;
    row[MixerColumn::Protein] = floatToStrN(2, v * per100->protein / 100);
    row[MixerColumn::Fat] = floatToStrN(2, v * per100->fat / 100);
    row[MixerColumn::Carbs] = floatToStrN(2, carbs);
    row[MixerColumn::Kcal] = rounded(v * per100->kcal / 100);
    row[MixerColumn::BreadUnits] = breadUnitsOf(carbs, breadUnitGrams);
    // Without an integer index the Load cell keeps its previous text.
    if (const std::optional<int> gi = parseInteger(row.at(MixerColumn::Gi)))
        row[MixerColumn::Load] = rounded(*gi * carbs / 100);
}

MixerDish::CellStyle MixerDish::cellStyle(const StringGrid &sg, int col, int row, bool selected,
                                          bool focused)
{
    CellStyle s;
    if (row < 1 || sg.cell(MixerColumn::Name, row).isEmpty())
        return s;
    // In an unfocused grid a selected cell falls back to the default look, the totals row
    // included. The Delete column is exempt so that its icon stays visible.
    if (selected && !focused && col != MixerColumn::Delete)
        return s;
    s.own = true;
    const bool totalsRow = row == sg.RowCount() - 1;
    // Tested before the columns, so the totals row gets neither a delete icon nor an index colour.
    if (totalsRow) {
        s.bold = true;
        s.fill = Fill::Yellow;
        return s;
    }
    if (col == MixerColumn::Delete) {
        s.deleteIcon = true;
        return s;
    }
    if (col == MixerColumn::Gi) {
        if (const std::optional<int> gi = parseInteger(sg.cell(col, row))) {
            s.blackText = true;
            // The limits belong to the higher band: 29 is green, 30 and 59 are yellow, 60 is red.
            s.fill = *gi < 30 ? Fill::Green : *gi < 60 ? Fill::Yellow : Fill::Red;
        }
    }
    return s;
}
