/*
 * Checks how daily norms for protein, fat and carbohydrates are derived from an energy limit, and
 * how the related labels and gauge ranges are worded or sized. A ratio is turned into grams by
 * sharing the limit out by parts and dividing each share by its kcal per gram. Inputs are the raw
 * texts of the fields, so each test also covers text that is no number: the ratio reports an
 * error, while the gauges fall back to a default.
 */
#include "nutrition/core/MacroNorms.h"

#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace {

// Kcal per gram of protein, fat and carbohydrates, in that order; both sets are used so that the
// results show which factors were applied.
const EnergyFactors exact{4.1, 9.3, 4.1};
const EnergyFactors rounded{4, 9, 4};

} // namespace

TEST(MacroNorms, RatioSharesTheLimitOutInWholeGrams)
{
    // Taking the parts from the preset list means the expected grams also pin the preset: 62, 28
    // and 250 g need parts in the proportion 1 : 1 : 4.
    const MacroNorms::Preset first = MacroNorms::presets().at(0);
    // Grams are limit * part / sum of parts / factor. For 20/30/50 of 1500 that is 300 / 4.1 =
    // 73.2, 450 / 9.3 = 48.4 and 750 / 4.1 = 182.9, giving 73, 48 and 183. The parts need not add
    // up to 100. A limit of 1850,5 shows that its fraction counts: 370.1 / 4 = 92.525 rounds to
    // 93, whereas 1850 would give 92.5 and round to the even 92.
    const struct {
        const char *name;
        QString limit, protein, fat, carbs;
        EnergyFactors factors;
        MacroGrams grams;
    } cases[] = {
        {"parts 20/30/50",
         QStringLiteral("1500"),
         QStringLiteral("20"),
         QStringLiteral("30"),
         QStringLiteral("50"),
         exact,
         {73, 48, 183}},
        // 62,5 g of protein rounds half to even.
        {"first preset",
         QStringLiteral("1500"),
         first.protein,
         first.fat,
         first.carbs,
         rounded,
         {62, 28, 250}},
        {"decimal parts",
         QStringLiteral("1500"),
         QStringLiteral("1"),
         QStringLiteral("1,2"),
         QStringLiteral("4"),
         exact,
         {59, 31, 236}},
        {"decimal parts, 4/9/4",
         QStringLiteral("1500"),
         QStringLiteral("1"),
         QStringLiteral("1,2"),
         QStringLiteral("4"),
         rounded,
         {60, 32, 242}},
        {"limit 2000, 4/9/4",
         QStringLiteral("2000"),
         QStringLiteral("20"),
         QStringLiteral("30"),
         QStringLiteral("50"),
         rounded,
         {100, 67, 250}},
        {"limit with a fraction",
         QStringLiteral("1850,5"),
         QStringLiteral("20"),
         QStringLiteral("30"),
         QStringLiteral("50"),
         rounded,
         {93, 62, 231}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const std::optional<MacroGrams> grams =
            MacroNorms::fromRatio(c.limit, c.protein, c.fat, c.carbs, c.factors, &error);
        ASSERT_TRUE(grams.has_value());
        EXPECT_EQ(grams->protein, c.grams.protein);
        EXPECT_EQ(grams->fat, c.grams.fat);
        EXPECT_EQ(grams->carbs, c.grams.carbs);
        // A successful call leaves the message empty.
        EXPECT_EQ(error, QString());
    }
}

TEST(MacroNorms, RatioThatCannotBeComputedGivesNoNormsAndSaysWhy)
{
    // Parts that sum to 0 cannot be shared out, since the sum is the divisor. For a bad number the
    // message quotes the text as entered, whichever of the four fields it came from.
    const struct {
        const char *name;
        QString limit, protein, fat, carbs;
        QString message;
    } cases[] = {
        {"parts sum to 0", QStringLiteral("1500"), QStringLiteral("0"), QStringLiteral("0"),
         QStringLiteral("0,0"), QStringLiteral("Сумма долей белков, жиров и углеводов равна 0")},
        {"a lone comma", QStringLiteral("1500"), QStringLiteral("20"), QStringLiteral(","),
         QStringLiteral("50"), QStringLiteral("\",\" не является правильным числом")},
        {"a limit that is no number", QStringLiteral("15a"), QStringLiteral("20"),
         QStringLiteral("30"), QStringLiteral("50"),
         QStringLiteral("\"15a\" не является правильным числом")},
        {"a decimal point", QStringLiteral("1500"), QStringLiteral("2.5"), QStringLiteral("30"),
         QStringLiteral("50"), QStringLiteral("\"2.5\" не является правильным числом")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(MacroNorms::fromRatio(c.limit, c.protein, c.fat, c.carbs, exact, &error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(MacroNorms, FactorLabelsWriteTheLatinXAndTheDecimalComma)
{
    // 4.1 has no exact binary form, so neither has the product; the label must still read 28,7,
    // and 451 with no decimals in the next check.
    EXPECT_EQ(MacroNorms::factorLabel(4.1, 7 * 4.1), QStringLiteral("x 4,1 = 28,7 ккал"));
    EXPECT_EQ(MacroNorms::factorLabel(4.1, 110 * 4.1), QStringLiteral("x 4,1 = 451 ккал"));
    // Without a sum the label stops after the equals sign.
    EXPECT_EQ(MacroNorms::factorLabel(9.3, std::nullopt), QStringLiteral("x 9,3 = "));
    EXPECT_EQ(MacroNorms::factorLabel(4, 100 * 4.0), QStringLiteral("x 4 = 400 ккал"));
    // The sum is cut to one decimal, and spelt differently after a carbohydrate edit.
    EXPECT_EQ(MacroNorms::energySum(1694.96, false), QStringLiteral("Сумарно: 1694,9 ккал"));
    EXPECT_EQ(MacroNorms::energySum(1695, true), QStringLiteral("Суммарно: 1695 ккал"));
}

TEST(MacroNorms, GaugeRangesFollowTheLimitTexts)
{
    // The two gauges read the same text differently. The kcal gauge drops the minus sign and falls
    // back to 1200 for anything but a whole number, so 1850,5 gives 1200. The water gauge keeps
    // the sign, cuts the fraction to 1850, and falls back to 1500.
    const struct {
        QString text;
        int kcal;
        int water;
    } cases[] = {
        {QStringLiteral("2000"), 2000, 2000},
        {QStringLiteral("-1500"), 1500, -1500},
        {QStringLiteral("1850,5"), 1200, 1850},
        {QStringLiteral(" 1700"), 1700, 1700},
        {QStringLiteral("abc"), 1200, 1500},
        {QStringLiteral(","), 1200, 1500},
        {QString(), 1200, 1500},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(MacroNorms::limitGaugeMaximum(c.text), c.kcal);
        EXPECT_EQ(MacroNorms::waterGaugeMaximum(c.text), c.water);
    }
}
