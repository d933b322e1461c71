/*
 * Checks the arithmetic and grid handling of a dish mixed from ingredients. Ingredient rows sit
 * between the header row 0 and a last row kept for totals; the totals call drops unreadable rows,
 * writes that last row and returns sums, values per 100 g of the finished dish and its cost. Those
 * returned texts and numbers are then fed to the portion calculation, so cutting done in the first
 * step carries into the second. Single ingredients, measure weights, gram changes and cell styles
 * are checked apart from that chain.
 */
#include "nutrition/core/MixerDish.h"

#include "app/core/StringGrid.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// An ingredient row as the mixer adds it.
QStringList ingredientRow(const QString &name, const QString &grams, const QString &protein,
                          const QString &fat, const QString &carbs, const QString &kcal,
                          const QString &gi = {})
{
    // Columns not set below, such as bread units and load, stay empty.
    QStringList row(MixerColumn::Count);
    row[MixerColumn::Name] = name;
    row[MixerColumn::Grams] = grams;
    row[MixerColumn::Protein] = protein;
    row[MixerColumn::Fat] = fat;
    row[MixerColumn::Carbs] = carbs;
    row[MixerColumn::Kcal] = kcal;
    row[MixerColumn::Gi] = gi;
    return row;
}

// The grid as "Добавить" leaves it: the ingredients, then the (not yet written) totals row.
void fill(StringGrid &sg, const QList<QStringList> &ingredients)
{
    // The extra blank row matters: the last row is taken as the totals row, so without it the last
    // ingredient would be overwritten.
    QList<QStringList> rows = ingredients;
    rows.append(QStringList(MixerColumn::Count));
    sg.setDataRows(rows);
}

QStringList totalsRow(const StringGrid &sg)
{
    // The first six columns run from the name to the energy; the later ones are left out of the
    // comparison.
    return sg.row(sg.RowCount() - 1).mid(0, 6);
}

} // namespace

TEST(MixerDish, IngredientValuesAreCutAndEnergyRoundedHalfToEven)
{
    struct Case {
        const char16_t *grams;
        MixerDish::Per100 per100;
        const char16_t *protein;
        const char16_t *kcal;
        const char16_t *breadUnits;
    };
    // Protein 150 × 52.3 / 100 = 78.45 is cut to 78,4, not rounded to 78,5. Energy of 82.5 goes to
    // 82 and 87.5 to 88, the even neighbour each time. With 12 g of carbs to a bread unit, 10 g
    // give 0.83, cut to 0,8, and 20 g give 1.67, cut to 1,6.
    const Case cases[] = {
        {u"150", {52.3, 0, 0, 0, 0}, u"78,4", u"0", u"0"},
        {u"50", {0, 0, 20, 165, 0}, u"0", u"82", u"0,8"},
        {u"50", {0, 0, 0, 175, 0}, u"0", u"88", u"0"},
        {u"100", {10, 5, 20, 165, 0}, u"10", u"165", u"1,6"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.grams).toStdString());
        const auto values = MixerDish::ingredient(QString::fromUtf16(c.grams), c.per100, 12);
        ASSERT_TRUE(values);
        EXPECT_EQ(values->protein, QString::fromUtf16(c.protein));
        EXPECT_EQ(values->kcal, QString::fromUtf16(c.kcal));
        EXPECT_EQ(values->breadUnits, QString::fromUtf16(c.breadUnits));
    }
    // Empty grams and a decimal point instead of a comma both give no value, rather than a zero
    // result.
    EXPECT_FALSE(MixerDish::ingredient(QString(), {}, 12));
    EXPECT_FALSE(MixerDish::ingredient(QStringLiteral("12.5"), {}, 12));
}

TEST(MixerDish, TotalsOfTwoProductsWithAWeightChange)
{
    StringGrid sg(MixerColumn::Count);
    fill(sg, {ingredientRow(QStringLiteral("А"), u"100"_s, u"10"_s, u"5"_s, u"20"_s, u"165"_s),
              ingredientRow(QStringLiteral("Б"), u"50"_s, u"1"_s, u"0"_s, u"10"_s, u"45"_s)});
    // The second argument is the weight lost in cooking: 150 g raw less 50 leaves 100 g, so here
    // the values per 100 g equal the sums in the totals row.
    const MixerDish::Totals t = MixerDish::totals(sg, 50, {});
    EXPECT_EQ(totalsRow(sg),
              (QStringList{u"Итого:"_s, u"150"_s, u"11"_s, u"5"_s, u"30"_s, u"210"_s}));
    EXPECT_EQ(t.rawWeight, 150);
    EXPECT_EQ(t.finalWeight, 100);
    EXPECT_EQ(t.finalText, u"100"_s);
    EXPECT_EQ((QStringList{t.protein, t.fat, t.carbs, t.kcal}),
              (QStringList{u"11"_s, u"5"_s, u"30"_s, u"210"_s}));
    EXPECT_TRUE(t.costText.isEmpty());

    const auto p =
        MixerDish::portion(u"50"_s, {t.protein, t.fat, t.carbs, t.kcal}, t.cost, t.finalWeight, 12);
    ASSERT_TRUE(p);
    // Half of the values per 100 g; 15 g of carbs over 12 is 1.25 bread units, cut to 1,2.
    EXPECT_EQ((QStringList{p->protein, p->fat, p->carbs, p->kcal, p->breadUnits}),
              (QStringList{u"5,5"_s, u"2,5"_s, u"15"_s, u"105"_s, u"1,2"_s}));
}

TEST(MixerDish, PortionsUseTheCutPer100Texts)
{
    StringGrid sg(MixerColumn::Count);
    fill(sg, {ingredientRow(u"А"_s, u"100"_s, u"10"_s, u"0"_s, u"0"_s, u"40"_s)});
    // Only 30 g remain of 100, so 10 g of protein become 33.33 per 100 g, cut to 33,3, and 40 kcal
    // become 133,3.
    const MixerDish::Totals t = MixerDish::totals(sg, 70, {});
    EXPECT_EQ(t.protein, u"33,3"_s);
    EXPECT_EQ(t.kcal, u"133,3"_s);
    const auto p =
        MixerDish::portion(u"30"_s, {t.protein, t.fat, t.carbs, t.kcal}, 0, t.finalWeight, 12);
    ASSERT_TRUE(p);
    // The portion is the whole dish, yet it shows 9,9 and not 10: 33.3 × 0.3 = 9.99 is cut. Energy
    // is rounded instead, so 39.99 comes back as 40.
    EXPECT_EQ(p->protein, u"9,9"_s);
    EXPECT_EQ(p->kcal, u"40"_s);
    EXPECT_EQ(p->breadUnits, u"0"_s);
    EXPECT_FALSE(MixerDish::portion(u"abc"_s, {}, 0, 30, 12));
}

TEST(MixerDish, NoFinalWeightGivesZeroPer100AndNoPortionCost)
{
    StringGrid sg(MixerColumn::Count);
    fill(sg, {ingredientRow(u"гречка"_s, u"250"_s, u"10"_s, u"0"_s, u"0"_s, u"40"_s)});
    // The loss equals the raw weight, so the final weight is 0 and nothing can be divided by it.
    // The cost does not depend on it: 250 g at 120 per 1000 g is 30.
    const MixerDish::Totals t = MixerDish::totals(sg, 250, {u"Гречка;120"_s});
    EXPECT_EQ((QStringList{t.protein, t.fat, t.carbs, t.kcal}),
              (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(t.finalText, u"0"_s);
    EXPECT_EQ(t.costText, u"Стоимость блюда: 30"_s);
    // The portion itself is still valid; just its cost text is empty, as a share of a zero weight
    // does not exist.
    const auto p = MixerDish::portion(u"50"_s, {}, t.cost, t.finalWeight, 12);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->costText.isEmpty());

    // Water taken up makes the dish heavier than its ingredients.
    EXPECT_EQ(MixerDish::totals(sg, -250, {}).finalText, u"500"_s);
}

TEST(MixerDish, CostTakesTheFirstPriceOfANameInAnyCase)
{
    StringGrid sg(MixerColumn::Count);
    fill(sg, {ingredientRow(u"гречка"_s, u"250"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s),
              ingredientRow(u"X"_s, u"100"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s)});
    // The first matching line wins, giving 250 × 120 / 1000 = 30, where the second would give 50.
    // The unreadable price of X adds nothing.
    const MixerDish::Totals t =
        MixerDish::totals(sg, 0, {u"Гречка;120"_s, u"гречка;200"_s, u"X;abc"_s});
    EXPECT_EQ(t.cost, 30);
    EXPECT_EQ(t.costText, u"Стоимость блюда: 30"_s);
    const auto p = MixerDish::portion(u"70"_s, {}, t.cost, t.finalWeight, 12);
    ASSERT_TRUE(p);
    // The dish weighs 350 g, so 70 g cost 30 × 70 / 350 = 6.
    EXPECT_EQ(p->costText, u"Стоимость порции: 6"_s);
}

TEST(MixerDish, RowsWhoseNumbersDoNotReadVanish)
{
    StringGrid sg(MixerColumn::Count);
    fill(sg, {ingredientRow(u"Плохой"_s, u"abc"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s),
              ingredientRow(u"Пустой"_s, u"10"_s, u"1"_s, QString(), u"1"_s, u"1"_s),
              ingredientRow(u"Хороший"_s, u"10"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s)});
    // Called for its effect on the grid: the row with unreadable grams and the row with an empty
    // fat cell are removed, leaving the header, one ingredient and the totals.
    MixerDish::totals(sg, 0, {});
    ASSERT_EQ(sg.RowCount(), 3);
    EXPECT_EQ(sg.cell(MixerColumn::Name, 1), u"Хороший"_s);
    EXPECT_EQ(totalsRow(sg), (QStringList{u"Итого:"_s, u"10"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
}

TEST(MixerDish, ADamagedRecipeNeverTotalsBeyondNumbers)
{
    const QString sixteenDigits(16, u'9');
    StringGrid sg(MixerColumn::Count);
    // Amounts of more digits than the program writes vanish like the rows that do not read.
    fill(sg, {ingredientRow(u"А"_s, sixteenDigits, u"1"_s, u"1"_s, u"1"_s, u"1"_s),
              ingredientRow(u"Б"_s, u"1"_s, u"-"_s + sixteenDigits, u"1"_s, u"1"_s, u"1"_s),
              ingredientRow(u"В"_s, u"10"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s)});
    // The price name differs from the remaining ingredient in case alone, so the zero cost comes
    // from the sixteen-digit price being refused.
    MixerDish::Totals t = MixerDish::totals(sg, 0, {u"в;"_s + sixteenDigits});
    ASSERT_EQ(sg.RowCount(), 3);
    EXPECT_EQ(totalsRow(sg), (QStringList{u"Итого:"_s, u"10"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    EXPECT_EQ(t.cost, 0);

    // A final weight next to nothing gives no value per 100 g that no double holds.
    const QString most(15, u'9');
    // The grams are 1e-301 and the other amounts just under 1e15, the longest that still read. Per
    // 100 g that would be about 1e318, beyond the largest double of about 1.8e308, so the texts
    // fall back to 0 although the weight stays above zero.
    fill(sg,
         {ingredientRow(u"Г"_s, u"0,"_s + QString(300, u'0') + u'1', most, u"0"_s, u"0"_s, most)});
    t = MixerDish::totals(sg, 0, {});
    EXPECT_EQ((QStringList{t.protein, t.fat, t.carbs, t.kcal}),
              (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    EXPECT_GT(t.finalWeight, 0);
}

TEST(MixerDish, WithoutIngredientsTheTotalsRowIsEmptied)
{
    StringGrid sg(MixerColumn::Count);
    // Row 1 is the last row, so it counts as the totals row, not as an ingredient. Its old numbers
    // are wiped, and a price under its label is not charged.
    sg.setRow(1, {u"Итого:"_s, u"5"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s});
    const MixerDish::Totals t = MixerDish::totals(sg, 0, {u"Итого:;100"_s});
    EXPECT_EQ(totalsRow(sg), QStringList(6));
    EXPECT_EQ(t.cost, 0);
    // Empty here, unlike the 0 shown when ingredients exist but lose all their weight.
    EXPECT_TRUE(t.finalText.isEmpty());
}

TEST(MixerDish, MeasureWeightTakesTheLastLineNamedSoTimesTheCount)
{
    const QStringList measures = {u"стакан;200"_s, u"ложка;15"_s};
    const QStringList portions = {u"стакан;250"_s};
    EXPECT_EQ(MixerDish::measureWeight(u"стакан"_s, u"1"_s, measures, {}), 200);
    // Spaces around the name are ignored, and the portions list is read after the measures, so 250
    // replaces 200 and two of them weigh 500. An unknown name weighs 0.
    EXPECT_EQ(MixerDish::measureWeight(u" стакан "_s, u"2"_s, measures, portions), 500);
    EXPECT_EQ(MixerDish::measureWeight(u"тарелка"_s, u"2"_s, measures, portions), 0);
}

TEST(MixerDish, PopupGramsRenewNutrientsBreadUnitsAndLoad)
{
    QStringList row = ingredientRow(u"Сок"_s, u"100"_s, u"0"_s, u"0"_s, u"20"_s, u"80"_s, u"50"_s);
    // Carbs become 40 g, so bread units are 40 / 12 = 3.33, cut to 3,3, and the load is the row's
    // index of 50 × 40 / 100 = 20.
    MixerDish::setGrams(row, u"200"_s, MixerDish::Per100{0, 0, 20, 80, 0}, 12);
    EXPECT_EQ(row.mid(0, 6), (QStringList{u"Сок"_s, u"200"_s, u"0"_s, u"0"_s, u"40"_s, u"160"_s}));
    EXPECT_EQ(row.at(MixerColumn::BreadUnits), u"3,3"_s);
    EXPECT_EQ(row.at(MixerColumn::Load), u"20"_s);

    // Without values per 100 g the row is left as it was, so the grams cannot drift apart from the
    // nutrients.
    MixerDish::setGrams(row, u"300"_s, std::nullopt, 12);
    EXPECT_EQ(row.at(MixerColumn::Grams), u"200"_s);

    QStringList plain =
        ingredientRow(u"Мясо"_s, u"100"_s, u"20"_s, u"5"_s, u"0"_s, u"130"_s, u"4,5"_s);
    // Protein keeps two decimals here, 25,57 from 25.575, while a newly computed ingredient has
    // one; energy is 246.45, rounded to 246.
    MixerDish::setGrams(plain, u"155"_s, MixerDish::Per100{16.5, 9, 0, 159, 0}, 12);
    EXPECT_EQ(plain.at(MixerColumn::Protein), u"25,57"_s);
    EXPECT_EQ(plain.at(MixerColumn::Kcal), u"246"_s);
    EXPECT_EQ(plain.at(MixerColumn::BreadUnits), u"0"_s);
    EXPECT_TRUE(plain.at(MixerColumn::Load).isEmpty());
}

TEST(MixerDish, CellStyles)
{
    StringGrid sg(MixerColumn::Count);
    fill(sg, {ingredientRow(u"А"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"29"_s),
              ingredientRow(u"Б"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"30"_s),
              ingredientRow(u"В"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"60"_s),
              ingredientRow(u"Г"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"4,5"_s)});
    MixerDish::totals(sg, 0, {});
    using Fill = MixerDish::Fill;
    // The limits belong to the higher band: 29 is green, 30 already yellow and 60 red. The text
    // 4,5 gets no colour, although it is below 30.
    EXPECT_EQ(MixerDish::cellStyle(sg, MixerColumn::Gi, 1, false, false).fill, Fill::Green);
    EXPECT_EQ(MixerDish::cellStyle(sg, MixerColumn::Gi, 2, false, false).fill, Fill::Yellow);
    EXPECT_EQ(MixerDish::cellStyle(sg, MixerColumn::Gi, 3, false, false).fill, Fill::Red);
    EXPECT_EQ(MixerDish::cellStyle(sg, MixerColumn::Gi, 4, false, false).fill, Fill::Normal);
    EXPECT_TRUE(MixerDish::cellStyle(sg, MixerColumn::Delete, 1, false, false).deleteIcon);

    // Row 5 is the last one, after the header and four ingredients. The totals look wins over the
    // delete column, so no icon appears there.
    const MixerDish::CellStyle totals =
        MixerDish::cellStyle(sg, MixerColumn::Delete, 5, false, false);
    EXPECT_TRUE(totals.bold);
    EXPECT_EQ(totals.fill, Fill::Yellow);
    EXPECT_FALSE(totals.deleteIcon);

    // A selected cell of an unfocused grid keeps the default look, but the delete icon stays.
    EXPECT_FALSE(MixerDish::cellStyle(sg, MixerColumn::Gi, 1, true, false).own);
    EXPECT_TRUE(MixerDish::cellStyle(sg, MixerColumn::Gi, 1, true, true).own);
    EXPECT_TRUE(MixerDish::cellStyle(sg, MixerColumn::Delete, 1, true, false).deleteIcon);
}
