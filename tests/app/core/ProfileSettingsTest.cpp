/*
 * Checks how two settings kept as typed text become numbers, and that text which gives no usable
 * number falls back to a default, 12 or 60, instead of failing.
 */
#include "app/core/ProfileSettings.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

TEST(ProfileSettings, BreadUnitIsTwelveUnlessANumberAboveZero)
{
    // The decimal sign is the comma, so "10,5" is 10.5 while "1.5" counts as no number and gives
    // 12. Blanks around a number are ignored.
    const std::pair<QString, double> cases[] = {
        {QStringLiteral("12"), 12},   {QStringLiteral("10"), 10},  {QStringLiteral("10,5"), 10.5},
        {QStringLiteral(" 15 "), 15}, {QStringLiteral("0"), 12},   {QStringLiteral("0,0"), 12},
        {QStringLiteral(","), 12},    {QStringLiteral(""), 12},    {QStringLiteral("-5"), 12},
        {QStringLiteral("1.5"), 12},  {QStringLiteral("abc"), 12},
    };
    ProfileSettings s;
    for (const auto &[text, grams] : cases) {
        SCOPED_TRACE(text.toStdString());
        s.breadUnitGrams = text;
        EXPECT_EQ(s.breadUnitSize(), grams);
    }
}

TEST(ProfileSettings, MealGapIsSixtyUnlessAWholeNumberAboveZero)
{
    // Stricter than the bread unit: a fraction or even a plus sign gives 60. 99999999999 does not
    // fit a 32-bit int and must fall back, not overflow.
    const std::pair<QString, int> cases[] = {
        {QStringLiteral("60"), 60},
        {QStringLiteral("1"), 1},
        {QStringLiteral("45"), 45},
        {QStringLiteral("0"), 60},
        {QStringLiteral(""), 60},
        {QStringLiteral("1,5"), 60},
        {QStringLiteral("-5"), 60},
        {QStringLiteral("+5"), 60},
        {QStringLiteral("99999999999"), 60},
        {QStringLiteral("abc"), 60},
    };
    ProfileSettings s;
    for (const auto &[text, minutes] : cases) {
        SCOPED_TRACE(text.toStdString());
        s.mealGap = text;
        EXPECT_EQ(s.mealGapMinutes(), minutes);
    }
}
