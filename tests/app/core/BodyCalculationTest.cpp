/*
 * Pins BodyCalculation with tables of people and the label texts expected for them. Most tests
 * fill an Input through person, change the fields they are about, run compute and compare the
 * Result; goalDistance and the activity lists are tested on their own. Guards come first in
 * compute, and a stopped calculation gives no norms. The body fat estimate is a further part that
 * stays empty when the measures do not allow it. Many cases differ only in how a number is
 * shortened, by cutting or by rounding.
 */
#include "app/core/BodyCalculation.h"
#include "app/core/Numbers.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using Goal = BodyCalculation::Goal;
using Input = BodyCalculation::Input;
using Outcome = BodyCalculation::Outcome;

const QString man = QStringLiteral("Мужчина");
const QString woman = QStringLiteral("Женщина");

// Age, height and weight are passed as text, the way they are typed, and may have a decimal comma.
// Activity is an index from 0 to 5, with -1 for none chosen. The goal and the measures keep
// Input's defaults, so a test that depends on them must set them itself. Both automatic norms are
// on so that kcalLimit and waterNorm get filled.
Input person(const QString &sex, const QString &age, const QString &height, const QString &weight,
             int activity)
{
    Input in;
    in.sex = sex;
    in.age = age;
    in.height = height;
    in.weight = weight;
    in.activity = activity;
    in.autoKcalLimit = true;
    in.autoWaterNorm = true;
    return in;
}

QString fat(const QString &percent, const char16_t *category)
{
    return QStringLiteral("Приблизительно жира в организме: ") + percent + QStringLiteral("%\n") +
           QString::fromUtf16(category);
}

} // namespace

TEST(BodyCalculation, NeedLimitsIndexAndWaterOfThePerson)
{
    // The first man traced: losing takes 80% of 2761,48, which is 2209,184 and shown as 2209;
    // gaining takes 120%, 3313,776, cut to 3313,7 in the label and rounded to 3314 in the edit.
    // His index, 80 / (1,8 × 1,8) = 24,69, is cut to 24,6. Water is 21 ml per kg for both sexes:
    // 80 × 21 = 1680.
    const struct {
        const char *name;
        Input in;
        Goal goal;
        // The man's activity rows share one resting figure, 1781,6: times 1,38 it gives 2458,608,
        // times 1,55 it gives 2761,48 and times 1,73 it gives 3082,168.
        QString need;
        // For losing, the label shows a whole number; for keeping and gaining, one cut decimal.
        // Losing also has a floor, 1200 for a woman and 1500 for a man: 1012 × 0,8 is about 810
        // and is raised to 1200, while keeping leaves 1012 as it is.
        QString limitLabel;
        QString limitEdit;
        QString bmi;
        QString bmiCategory;
        QString water;
    } cases[] = {
        {"man, moderate, lose", person(man, u"30"_s, u"180"_s, u"80"_s, 3), Goal::Lose,
         u"2761 ккал"_s, u"2209 ккал"_s, u"2209"_s, u"ИМТ: 24,6"_s, u"Нормальный вес"_s,
         u"1680 мл"_s},
        {"man, moderate, keep", person(man, u"30"_s, u"180"_s, u"80"_s, 3), Goal::Keep,
         u"2761 ккал"_s, u"2761,4 ккал"_s, u"2761"_s, u"ИМТ: 24,6"_s, u"Нормальный вес"_s,
         u"1680 мл"_s},
        {"man, moderate, gain", person(man, u"30"_s, u"180"_s, u"80"_s, 3), Goal::Gain,
         u"2761 ккал"_s, u"3313,7 ккал"_s, u"3314"_s, u"ИМТ: 24,6"_s, u"Нормальный вес"_s,
         u"1680 мл"_s},
        {"man, small activity is 1.38", person(man, u"30"_s, u"180"_s, u"80"_s, 2), Goal::Keep,
         u"2459 ккал"_s, u"2458,6 ккал"_s, u"2459"_s, u"ИМТ: 24,6"_s, u"Нормальный вес"_s,
         u"1680 мл"_s},
        {"man, high activity is 1.73", person(man, u"30"_s, u"180"_s, u"80"_s, 4), Goal::Keep,
         u"3082 ккал"_s, u"3082,1 ккал"_s, u"3082"_s, u"ИМТ: 24,6"_s, u"Нормальный вес"_s,
         u"1680 мл"_s},
        {"woman, no activity, lose raised to 1200", person(woman, u"60"_s, u"155"_s, u"50"_s, 0),
         Goal::Lose, u"1012 ккал"_s, u"1200 ккал"_s, u"1200"_s, u"ИМТ: 20,8"_s, u"Нормальный вес"_s,
         u"1050 мл"_s},
        {"woman, no activity, keep", person(woman, u"60"_s, u"155"_s, u"50"_s, 0), Goal::Keep,
         u"1012 ккал"_s, u"1012 ккал"_s, u"1012"_s, u"ИМТ: 20,8"_s, u"Нормальный вес"_s,
         u"1050 мл"_s},
        {"woman, no activity, gain", person(woman, u"60"_s, u"155"_s, u"50"_s, 0), Goal::Gain,
         u"1012 ккал"_s, u"1214,4 ккал"_s, u"1214"_s, u"ИМТ: 20,8"_s, u"Нормальный вес"_s,
         u"1050 мл"_s},
        // 1988,6835 is cut in the label and rounded in the edit; 1522,5 ml rounds to even.
        {"woman, comma weight, keep", person(woman, u"35"_s, u"168"_s, u"72,5"_s, 2), Goal::Keep,
         u"1989 ккал"_s, u"1988,6 ккал"_s, u"1989"_s, u"ИМТ: 25,6"_s,
         u"Избыточная масса тела (предожирение)"_s, u"1522 мл"_s},
        {"man, lose raised to 1500", person(man, u"70"_s, u"165"_s, u"60"_s, 0), Goal::Lose,
         u"1291 ккал"_s, u"1500 ккал"_s, u"1500"_s, u"ИМТ: 22"_s, u"Нормальный вес"_s,
         u"1260 мл"_s},
        // 1347,84 is above a woman's floor but would be below a man's.
        {"woman, lose kept above her floor", person(woman, u"40"_s, u"170"_s, u"70"_s, 1),
         Goal::Lose, u"1685 ккал"_s, u"1348 ккал"_s, u"1348"_s, u"ИМТ: 24,2"_s, u"Нормальный вес"_s,
         u"1470 мл"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The table is const and person sets no goal, so the case's goal goes into a copy.
        Input in = c.in;
        in.goal = c.goal;
        const BodyCalculation::Result r = BodyCalculation::compute(in);
        ASSERT_EQ(r.outcome, Outcome::Done);
        EXPECT_EQ(r.label24, c.need);
        EXPECT_EQ(r.sLabel49, u"Суточная норма калорий"_s);
        EXPECT_EQ(r.label2, c.limitLabel);
        EXPECT_EQ(r.sLabel51, u"Рекомендуемый лимит"_s);
        EXPECT_EQ(r.kcalLimit, c.limitEdit);
        EXPECT_EQ(r.label11, c.bmi);
        EXPECT_EQ(r.sLabel48, c.bmiCategory);
        EXPECT_TRUE(r.bmiShown);
        EXPECT_EQ(r.label43, c.water);
        // The edit gets the label's number without its unit: chopping the three characters of the
        // blank and мл turns 1680 мл into 1680.
        EXPECT_EQ(r.waterNorm, c.water.chopped(3));
        EXPECT_EQ(r.sLabel50, u"Норма чистой воды"_s);
        EXPECT_EQ(r.bodyWeight, parseNumber(in.weight));
    }
}

TEST(BodyCalculation, ExpenditureAndWeightAreTheUnroundedValues)
{
    const BodyCalculation::Result r =
        BodyCalculation::compute(person(man, u"30"_s, u"180"_s, u"80"_s, 3));
    ASSERT_TRUE(r.dailyExpenditure);
    // The labels show 2761, but the Result also carries the full number, 1781,6 × 1,55 = 2761,48.
    // It is compared with a tolerance because such fractions are not exact in binary, whereas 80
    // is.
    EXPECT_NEAR(*r.dailyExpenditure, 2761.48, 1e-9);
    EXPECT_EQ(r.bodyWeight, 80);
}

// Each bound belongs to the category above it: 18,5 is already normal and 40 already the highest.
// The index is compared before it is shortened, since 24,98 and 24,99 would both be cut to 24,9
// and yet fall into different categories.
TEST(BodyCalculation, BodyMassIndexCategoriesAndTheirBounds)
{
    // At 100 cm the index is the weight itself.
    const struct {
        QString weight;
        QString category;
    } cases[] = {
        {u"15,9"_s, u"Выраженный дефицит массы"_s},
        {u"16"_s, u"Недостаточная (дефицит) масса тела"_s},
        {u"18,4"_s, u"Недостаточная (дефицит) масса тела"_s},
        {u"18,5"_s, u"Нормальный вес"_s},
        {u"24,98"_s, u"Нормальный вес"_s},
        {u"24,99"_s, u"Избыточная масса тела (предожирение)"_s},
        {u"30"_s, u"Ожирение"_s},
        {u"35"_s, u"Ожирение резкое"_s},
        {u"39,9"_s, u"Ожирение резкое"_s},
        {u"40"_s, u"Очень резкое ожирение"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.weight.toStdString());
        const BodyCalculation::Result r =
            BodyCalculation::compute(person(man, u"30"_s, u"100"_s, c.weight, 0));
        EXPECT_EQ(r.sLabel48, c.category);
    }
}

// Age decides here only whether the index is shown; the need is still worked out with the real
// age, 2861 at 17 against 2761 for the same man at 30.
TEST(BodyCalculation, UnderEighteenTheIndexIsHiddenAndTheRestComputed)
{
    const BodyCalculation::Result r =
        BodyCalculation::compute(person(man, u"17"_s, u"180"_s, u"80"_s, 3));
    ASSERT_EQ(r.outcome, Outcome::Done);
    EXPECT_FALSE(r.bmiShown);
    EXPECT_EQ(r.label24, u"2861 ккал"_s);
}

// A missing field is Incomplete, an unreadable one NotANumber. The stops up to the weight limit
// leave bodyWeight unset; age 151 and height 301 stop after the weight was accepted, so its 80
// stays in the Result. No stop may leave a norm or an expenditure behind.
TEST(BodyCalculation, GuardsStopInTheirOrder)
{
    const struct {
        const char *name;
        Input in;
        Outcome outcome;
        QString reason;
        std::optional<double> bodyWeight;
    } cases[] = {
        {"weight 0",
         person(man, u"30"_s, u"180"_s, u"0"_s, 3),
         Outcome::Incomplete,
         u"Заполните профиль"_s,
         {}},
        {"no age",
         person(man, u""_s, u"180"_s, u"80"_s, 3),
         Outcome::Incomplete,
         u"Заполните профиль"_s,
         {}},
        {"no height",
         person(man, u"30"_s, u""_s, u"80"_s, 3),
         Outcome::Incomplete,
         u"Заполните профиль"_s,
         {}},
        // A zero height would divide by zero.
        {"height 0",
         person(man, u"30"_s, u"0"_s, u"80"_s, 3),
         Outcome::Incomplete,
         u"Заполните профиль"_s,
         {}},
        {"height 00",
         person(man, u"30"_s, u"00"_s, u"80"_s, 3),
         Outcome::Incomplete,
         u"Заполните профиль"_s,
         {}},
        {"no sex",
         person(u""_s, u"30"_s, u"180"_s, u"80"_s, 3),
         Outcome::Incomplete,
         u"Заполните профиль"_s,
         {}},
        {"no activity",
         person(man, u"30"_s, u"180"_s, u"80"_s, -1),
         Outcome::Incomplete,
         u"Заполните профиль"_s,
         {}},
        {"weight a lone comma",
         person(man, u"30"_s, u"180"_s, u","_s, 3),
         Outcome::NotANumber,
         u"Ошибка в данных"_s,
         {}},
        {"age not a number",
         person(man, u"3a"_s, u"180"_s, u"80"_s, 3),
         Outcome::NotANumber,
         u"Ошибка в данных"_s,
         {}},
        {"weight 600",
         person(man, u"30"_s, u"180"_s, u"600"_s, 3),
         Outcome::WeightTooHigh,
         u"Укажите вес в (кг.)"_s,
         {}},
        {"age 151", person(man, u"151"_s, u"180"_s, u"80"_s, 3), Outcome::AgeTooHigh, {}, 80},
        {"height 301", person(man, u"30"_s, u"301"_s, u"80"_s, 3), Outcome::HeightTooHigh, {}, 80},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const BodyCalculation::Result r = BodyCalculation::compute(c.in);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.bodyWeight, c.bodyWeight);
        EXPECT_FALSE(r.kcalLimit);
        EXPECT_FALSE(r.waterNorm);
        EXPECT_FALSE(r.dailyExpenditure);
        // The age and height limits have no reason text in the table, so their labels are not
        // compared. The other stops put the reason into label24 and leave bare captions in the
        // remaining labels.
        if (c.reason.isEmpty())
            continue;
        EXPECT_EQ(r.label24, c.reason);
        EXPECT_EQ(r.label2, u"Лимит калорий"_s);
        EXPECT_EQ(r.label11, u"ИМТ"_s);
        EXPECT_EQ(r.label43, u"Норма воды"_s);
        EXPECT_EQ(r.sLabel48 + r.sLabel49 + r.sLabel50 + r.sLabel51, QString());
    }
}

// Only the text 0 meets the guard; 0,0 gets past it, reads as zero and is replaced by 70, so the
// water is 70 × 21 = 1470.
TEST(BodyCalculation, AWeightThatReadsZeroButIsNotTheTextZeroCountsAsSeventy)
{
    const BodyCalculation::Result r =
        BodyCalculation::compute(person(man, u"30"_s, u"180"_s, u"0,0"_s, 3));
    ASSERT_EQ(r.outcome, Outcome::Done);
    EXPECT_EQ(r.bodyWeight, 70);
    EXPECT_EQ(r.label43, u"1470 мл"_s);
}

// The labels show both norms in any case; the switches decide only whether a value for the edit is
// given, each for its own norm. The 2209 is the losing figure, so Lose is the goal of an untouched
// Input.
TEST(BodyCalculation, NormEditsAreFilledOnlyWhenAutomatic)
{
    Input in = person(man, u"30"_s, u"180"_s, u"80"_s, 3);
    in.autoKcalLimit = false;
    in.autoWaterNorm = false;
    BodyCalculation::Result r = BodyCalculation::compute(in);
    EXPECT_EQ(r.label2, u"2209 ккал"_s);
    EXPECT_FALSE(r.kcalLimit);
    EXPECT_EQ(r.label43, u"1680 мл"_s);
    EXPECT_FALSE(r.waterNorm);

    in.autoWaterNorm = true;
    r = BodyCalculation::compute(in);
    EXPECT_FALSE(r.kcalLimit);
    EXPECT_EQ(r.waterNorm, u"1680"_s);
}

TEST(BodyCalculation, BodyFatEstimateAndItsScale)
{
    // The scale depends on the sex alone, not on the result. The category below 10% is a possible
    // estimate for both sexes but has no line on either scale.
    const QString manScale = u"> 25% большой процент жира\n19-25% удовлетворительно\n"
                             u"16-19% хорошо\n10-16% очень хорошо"_s;
    const QString womanScale = u"> 31% большой процент жира\n25-31% средний процент жира\n"
                               u"23-25% хорошо\n15-23% очень хорошо\n"
                               u"10-15% только необходимый жир"_s;
    const struct {
        const char *name;
        Input in;
        // A man's hip is given as 0 and not left out: an empty hip suppresses the estimate for him
        // too, as the range test below shows.
        QString waist, neck, hip;
        // The percentage is cut to one decimal and a trailing zero is dropped, so 23,02 reads 23
        // and falls into the band that begins at 23.
        QString estimate;
    } cases[] = {
        // 12,05 cut to one decimal drops its zero.
        {"man 12,05", person(man, u"30"_s, u"180"_s, u"80"_s, 3), u"80"_s, u"38"_s, u"0"_s,
         fat(u"12"_s, u"10-16% очень хорошо")},
        {"man 16,1", person(man, u"30"_s, u"180"_s, u"80"_s, 3), u"85"_s, u"38"_s, u"0"_s,
         fat(u"16,1"_s, u"16-19% хорошо")},
        {"man 19,8", person(man, u"30"_s, u"180"_s, u"80"_s, 3), u"90"_s, u"38"_s, u"0"_s,
         fat(u"19,8"_s, u"19-25% удовлетворительно")},
        {"man 26,4", person(man, u"30"_s, u"180"_s, u"80"_s, 3), u"100"_s, u"38"_s, u"0"_s,
         fat(u"26,4"_s, u"> 25% большой процент жира")},
        {"man 2,5", person(man, u"30"_s, u"180"_s, u"80"_s, 3), u"70"_s, u"38"_s, u"0"_s,
         fat(u"2,5"_s, u"< 10% недостаток жира")},
        {"man, waist equal to the height", person(man, u"30"_s, u"180"_s, u"80"_s, 3), u"180"_s,
         u"38"_s, u"0"_s, fat(u"60,1"_s, u"> 25% большой процент жира")},
        {"woman 30,2", person(woman, u"60"_s, u"155"_s, u"50"_s, 0), u"75"_s, u"32"_s, u"95"_s,
         fat(u"30,2"_s, u"25-31% средний процент жира")},
        // 30,595 is cut, not rounded.
        {"woman 30,59", person(woman, u"35"_s, u"168"_s, u"72,5"_s, 2), u"80"_s, u"34"_s, u"100"_s,
         fat(u"30,5"_s, u"25-31% средний процент жира")},
        {"woman 44,2", person(woman, u"35"_s, u"168"_s, u"72,5"_s, 2), u"100"_s, u"34"_s, u"110"_s,
         fat(u"44,2"_s, u"> 31% большой процент жира")},
        {"woman 23,02", person(woman, u"35"_s, u"168"_s, u"72,5"_s, 2), u"70"_s, u"34"_s, u"95"_s,
         fat(u"23"_s, u"23-25% хорошо")},
        {"woman 17,6", person(woman, u"35"_s, u"168"_s, u"72,5"_s, 2), u"65"_s, u"34"_s, u"90"_s,
         fat(u"17,6"_s, u"15-23% очень хорошо")},
        {"woman 14,8", person(woman, u"35"_s, u"168"_s, u"72,5"_s, 2), u"60"_s, u"34"_s, u"90"_s,
         fat(u"14,8"_s, u"10-15% только необходимый жир")},
        {"woman 8,9", person(woman, u"35"_s, u"168"_s, u"72,5"_s, 2), u"60"_s, u"34"_s, u"80"_s,
         fat(u"8,9"_s, u"< 10% недостаток жира")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Input in = c.in;
        in.waist = c.waist;
        in.neck = c.neck;
        in.hip = c.hip;
        const BodyCalculation::Result r = BodyCalculation::compute(in);
        EXPECT_EQ(r.label68, c.estimate);
        EXPECT_EQ(r.label68Hint, in.sex == woman ? womanScale : manScale);
    }
}

// The accepted ranges include their ends: the waist from 45 up to the height, the neck from 20 to
// 60 and a woman's hip from 45 to 200. Done is expected in every case, since an unusable measure
// drops only the estimate and its scale, not the calculation.
TEST(BodyCalculation, NoEstimateOutsideTheMeasureRanges)
{
    const struct {
        const char *name;
        QString sex, waist, neck, hip;
        bool estimate;
    } cases[] = {
        {"waist 44", man, u"44"_s, u"38"_s, u"0"_s, false},
        {"waist 45", man, u"45"_s, u"20"_s, u"0"_s, true},
        {"waist above the height", man, u"180,5"_s, u"38"_s, u"0"_s, false},
        {"neck 19", man, u"80"_s, u"19"_s, u"0"_s, false},
        {"neck 60", man, u"80"_s, u"60"_s, u"0"_s, true},
        {"neck 61", man, u"80"_s, u"61"_s, u"0"_s, false},
        // No logarithm of a waist not larger than the neck: no estimate and no error.
        {"man's waist below the neck", man, u"50"_s, u"55"_s, u"0"_s, false},
        {"man's waist equal to the neck", man, u"50"_s, u"50"_s, u"0"_s, false},
        {"no waist", man, u""_s, u"38"_s, u"0"_s, false},
        {"waist not a number", man, u"8,0,"_s, u"38"_s, u"0"_s, false},
        {"a man's hip is not looked at", man, u"80"_s, u"38"_s, u"абв"_s, true},
        {"a man with an empty hip", man, u"80"_s, u"38"_s, u""_s, false},
        {"woman without a hip", woman, u"80"_s, u"38"_s, u""_s, false},
        {"woman's hip 44", woman, u"80"_s, u"38"_s, u"44"_s, false},
        {"woman's hip 45", woman, u"80"_s, u"38"_s, u"45"_s, true},
        {"woman's hip 200", woman, u"80"_s, u"38"_s, u"200"_s, true},
        {"woman's hip 201", woman, u"80"_s, u"38"_s, u"201"_s, false},
        {"woman's hip not a number reads 0", woman, u"80"_s, u"38"_s, u","_s, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Input in = person(c.sex, u"30"_s, u"180"_s, u"80"_s, 3);
        in.waist = c.waist;
        in.neck = c.neck;
        in.hip = c.hip;
        const BodyCalculation::Result r = BodyCalculation::compute(in);
        ASSERT_EQ(r.outcome, Outcome::Done);
        EXPECT_EQ(!r.label68.isEmpty(), c.estimate) << r.label68.toStdString();
        EXPECT_EQ(!r.label68Hint.isEmpty(), c.estimate);
    }
}

TEST(BodyCalculation, DistanceToTheGoalWeight)
{
    const struct {
        QString weight, goal;
        // Three results are told apart: a distance, an empty text when either weight is missing,
        // and no value at all when one cannot be read. The distance has no sign, so 80,3 to 75 and
        // 75 to 80,3 both give 5,3; 80 - 72,456 = 7,544 is shown as 7,54.
        std::optional<QString> text;
    } cases[] = {
        {u"80,3"_s, u"75"_s, u"До цели: 5,3 кг | "_s},
        {u"75"_s, u"80,3"_s, u"До цели: 5,3 кг | "_s},
        {u"80"_s, u"72,456"_s, u"До цели: 7,54 кг | "_s},
        {u"80"_s, u"80"_s, u"До цели: 0 кг | "_s},
        {u"80"_s, u""_s, QString()},
        {u""_s, u"75"_s, QString()},
        // Not a number: the status stays as it was, so no text at all.
        {u"80"_s, u"абв"_s, std::nullopt},
        {u","_s, u"75"_s, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.weight + u" / "_s + c.goal).toStdString());
        // An optional holding an empty string is not equal to nullopt, which is what keeps a
        // missing weight apart from an unreadable one.
        EXPECT_EQ(BodyCalculation::goalDistance(c.weight, c.goal), c.text);
    }
}

TEST(BodyCalculation, ActivityCaptionsAndFactors)
{
    const QStringList &captions = BodyCalculation::activityCaptions();
    ASSERT_EQ(captions.size(), 6);
    EXPECT_EQ(captions.at(0), u"Без учета физической нагрузки"_s);
    EXPECT_TRUE(captions.at(2).contains(u"ООВ х 1.375"_s)) << "the caption keeps its own number";
    EXPECT_TRUE(captions.at(5).endsWith(u"соревнования) "_s)) << "the last one ends with a blank";
    // Factors stand in the order of the captions, by the same index that Input.activity holds.
    // Index 2 calculates with 1.38 while its caption names 1.375; for a resting figure of 1781,6
    // that makes 2458,6 and not 2449,7. The comparison is exact, without a tolerance.
    const double factors[] = {1, 1.2, 1.38, 1.55, 1.73, 1.9};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(BodyCalculation::activityFactor(i), factors[i]) << i;
}
