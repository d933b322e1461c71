/*
 * Checks the arithmetic and texts behind a food entry: scaling values per 100 g to a portion,
 * working out kcal and bread units for values typed by hand, filling the cells of a meal row, and
 * turning a household measure into grams. Input and output are mostly texts with a decimal comma.
 * Text that is no number is handled differently by method: a portion is refused, while the
 * hand-entry methods count it as 0.
 */
#include "nutrition/core/FoodEntryValues.h"

#include "tests/support/Printers.h"

#include <gtest/gtest.h>

TEST(FoodEntryValues, PortionOfAPickedProduct)
{
    struct Case {
        const char16_t *weight;
        // The initialisers below give protein, fat, carbohydrates, kcal and the extra value, in
        // that order.
        FoodEntryValues::Per100 per100;
        double breadUnit;
        const char16_t *protein, *fat, *carbs, *kcal, *xe, *extra;
    };
    // Each value is multiplied by weight / 100. Kcal round to whole numbers with halves going to
    // even: 159 * 1.5 = 238.5 gives 238, 313 * 1.5 = 469.5 gives 470. Bread units are the
    // portion's carbohydrates over breadUnit, cut to two decimals: 85.65 / 12 = 7.1375 gives 7,13.
    // An extra value of 0 gives an empty text, not "0".
    const Case cases[] = {
        {u"15", {8.2, 0, 0, 0, 0}, 12, u"1,23", u"0", u"0", u"0", u"0", u""},
        {u"150", {0, 0, 0, 159, 0}, 12, u"0", u"0", u"0", u"238", u"0", u""},
        {u"150", {52.3, 1, 20, 230, 2}, 12, u"78,45", u"1,5", u"30", u"345", u"2,5", u"3"},
        {u"100", {0, 0, 30, 0, 0}, 10, u"0", u"0", u"30", u"0", u"3", u""},
        {u"150", {12.6, 3.3, 57.1, 313, 0}, 12, u"18,9", u"4,95", u"85,65", u"470", u"7,13", u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.weight).toStdString());
        const auto p =
            FoodEntryValues::portion(QString::fromUtf16(c.weight), c.per100, c.breadUnit);
        // Stops here when there is no portion, as the lines below dereference it.
        ASSERT_TRUE(p);
        EXPECT_EQ(p->protein, QString::fromUtf16(c.protein));
        EXPECT_EQ(p->fat, QString::fromUtf16(c.fat));
        EXPECT_EQ(p->carbs, QString::fromUtf16(c.carbs));
        EXPECT_EQ(p->kcal, QString::fromUtf16(c.kcal));
        EXPECT_EQ(p->breadUnits, QString::fromUtf16(c.xe));
        EXPECT_EQ(p->extra, QString::fromUtf16(c.extra));
    }
    for (const QString &bad : {QString(), QStringLiteral("abc"), QStringLiteral("1.5")})
        EXPECT_FALSE(FoodEntryValues::portion(bad, {1, 1, 1, 1, 0}, 12)) << bad.toStdString();
}

TEST(FoodEntryValues, HandEntry)
{
    // 10 * 4 + 5 * 9 + 20 * 4 = 165; the factors follow the order of the nutrients.
    EXPECT_EQ(FoodEntryValues::handKcal(QStringLiteral("10"), QStringLiteral("5"),
                                        QStringLiteral("20"), 4, 9, 4),
              QStringLiteral("165"));
    // "x" and the empty text count as 0, so only 2.5 * 4.1 = 10.25 is left, shown as a whole
    // number.
    EXPECT_EQ(FoodEntryValues::handKcal(QStringLiteral("x"), QString(), QStringLiteral("2,5"), 4.1,
                                        9.3, 4.1),
              QStringLiteral("10"));
    EXPECT_EQ(FoodEntryValues::breadUnits(QStringLiteral("30"), 12), QStringLiteral("2,5"));
    for (const QString &none : {QString(), QStringLiteral("0"), QStringLiteral("?")})
        EXPECT_EQ(FoodEntryValues::breadUnits(none, 12), QStringLiteral("0"));
}

TEST(FoodEntryValues, MealRowCells)
{
    FoodEntryValues::Meal meal;
    meal.name = QStringLiteral("Гречка ядрица");
    meal.grams = QStringLiteral("150");
    meal.protein = QStringLiteral("18,9");
    meal.fat = QStringLiteral("4,95");
    meal.carbs = QStringLiteral("85,65");
    meal.kcal = QStringLiteral("470");
    meal.breadUnits = QStringLiteral("7,13");
    meal.gi = QStringLiteral("50");
    meal.productId = QStringLiteral("1234");
    meal.time = QStringLiteral("08:30");
    const QStringList row = FoodEntryValues::mealRow(meal);
    // Glycaemic load is carbohydrates * index / 100, here 85.65 * 50 / 100, stored unrounded.
    EXPECT_EQ(row.at(9), QStringLiteral("42,825"));
    EXPECT_EQ(row.at(8), QStringLiteral("7,13"));
    EXPECT_EQ(row.at(17), QStringLiteral("1234"));
    EXPECT_EQ(row.at(18), QString());

    FoodEntryValues::Meal hand;
    hand.name = QStringLiteral("Суп");
    hand.breadUnits = QStringLiteral("3");
    hand.animalFat = true;
    const QStringList handRow = FoodEntryValues::mealRow(hand);
    // Empty nutrient texts become "0", while the index and the load stay empty. The bread units
    // given as 3 come out as "0" in this meal without carbohydrates.
    EXPECT_EQ(handRow.mid(3, 7),
              QStringList({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                           QStringLiteral("0"), QString(), QStringLiteral("0"), QString()}));
    EXPECT_EQ(handRow.at(18), QStringLiteral("1"));
}

TEST(FoodEntryValues, MeasureWeight)
{
    const QStringList measures = {QStringLiteral("стакан;200"), QStringLiteral("ложка;15")};
    const QStringList portions = {QStringLiteral("кусок;40,5"), QStringLiteral("ложка;18")};
    struct Case {
        const char16_t *measure, *count;
        QStringList portions;
        std::optional<double> weight;
    };
    // A count of 0 is taken as one glass, and blanks around a measure are ignored. "ложка" is in
    // both lists, and the product's own 18 g beats the general 15 g. An empty measure uses the
    // first portion, 2 * 40.5 = 81, or gives no value when there are none; an unknown measure
    // gives 0.
    const Case cases[] = {
        {u"стакан", u"2", {}, 400}, {u" стакан ", u"0", {}, 200},  {u"ложка", u"1", portions, 18},
        {u"", u"2", portions, 81},  {u"", u"2", {}, std::nullopt}, {u"нет", u"1", {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.measure).toStdString());
        EXPECT_EQ(FoodEntryValues::measureWeight(QString::fromUtf16(c.measure),
                                                 QString::fromUtf16(c.count), measures, c.portions),
                  c.weight);
    }
}
