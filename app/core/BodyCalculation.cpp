/*
 * Turns the profile's text fields into body figures and finished label texts: body mass index,
 * daily energy need, calorie limit, water norm and a body fat estimate. compute checks the fields
 * in a fixed order and returns early with the outcome of the first check that fails; otherwise it
 * fills the Result step by step, with estimateFat last. Nothing is kept between calls, and
 * bodyFat, activityFactor and goalDistance also work on their own.
 */
#include "app/core/BodyCalculation.h"

#include "app/core/Numbers.h"

#include <cmath>

namespace {

// The sex field is compared with these exact words. Other non-empty text gets neither the sex term
// of the energy need nor the 1200 or 1500 floor, and is treated as a man in the fat estimate.
const QString man = QStringLiteral("Мужчина");
const QString woman = QStringLiteral("Женщина");

QString rounded(double value)
{
    return generalText(roundHalfEven(value));
}

// Puts the reason where the energy need would stand and bare captions without figures in the other
// labels.
void reset(BodyCalculation::Result &r, const QString &reason)
{
    r.label24 = reason;
    r.label2 = QStringLiteral("Лимит калорий");
    r.label11 = QStringLiteral("ИМТ");
    r.label43 = QStringLiteral("Норма воды");
}

// The bounds are tested upwards and each one belongs to the next class: exactly 18.5 is already
// normal, and 24.99 already counts as overweight.
QString bmiCategory(double bmi)
{
    if (bmi < 16)
        return QStringLiteral("Выраженный дефицит массы");
    if (bmi < 18.5)
        return QStringLiteral("Недостаточная (дефицит) масса тела");
    if (bmi < 24.99)
        return QStringLiteral("Нормальный вес");
    if (bmi < 30)
        return QStringLiteral("Избыточная масса тела (предожирение)");
    if (bmi < 35)
        return QStringLiteral("Ожирение");
    if (bmi < 40)
        return QStringLiteral("Ожирение резкое");
    return QStringLiteral("Очень резкое ожирение");
}

// The bounds are tested from the top with a strict comparison, so a value on a bound falls into
// the lower class: 25 for a woman reads as 23-25%. Exactly 10 goes to the lowest class for both
// sexes.
QString fatCategory(bool isWoman, double fat)
{
    if (isWoman) {
        if (fat > 31)
            return QStringLiteral("> 31% большой процент жира");
        if (fat > 25)
            return QStringLiteral("25-31% средний процент жира");
        if (fat > 23)
            return QStringLiteral("23-25% хорошо");
        if (fat > 15)
            return QStringLiteral("15-23% очень хорошо");
        if (fat <= 10)
            return QStringLiteral("< 10% недостаток жира");
        return QStringLiteral("10-15% только необходимый жир");
    }
    if (fat > 25)
        return QStringLiteral("> 25% большой процент жира");
    if (fat > 19)
        return QStringLiteral("19-25% удовлетворительно");
    if (fat > 16)
        return QStringLiteral("16-19% хорошо");
    if (fat <= 10)
        return QStringLiteral("< 10% недостаток жира");
    return QStringLiteral("10-16% очень хорошо");
}

// Repeats the classes of fatCategory as text, so a bound changed there has to be changed here too.
QString fatScale(bool isWoman)
{
    if (isWoman)
        return QStringLiteral("> 31% большой процент жира\n25-31% средний процент жира\n"
                              "23-25% хорошо\n15-23% очень хорошо\n"
                              "10-15% только необходимый жир");
    return QStringLiteral("> 25% большой процент жира\n19-25% удовлетворительно\n16-19% хорошо\n"
                          "10-16% очень хорошо");
}

void estimateFat(const BodyCalculation::Input &in, double height, BodyCalculation::Result &r)
{
    // All three girths must be filled in, the hip for a man as well, although his formula does not
    // use it. A hip that is not a number becomes 0, which bodyFat rejects for a woman and ignores
    // for a man.
    if (in.waist.isEmpty() || in.neck.isEmpty() || in.hip.isEmpty())
        return;
    const std::optional<double> waist = parseNumber(in.waist);
    const std::optional<double> neck = parseNumber(in.neck);
    if (!waist || !neck)
        return;
    const bool isWoman = in.sex == woman;
    const std::optional<double> fat =
        BodyCalculation::bodyFat(isWoman, *waist, *neck, parseNumber(in.hip).value_or(0), height);
    if (!fat)
        return;
    r.label68 = QStringLiteral("Приблизительно жира в организме: ") + floatToStrN(1, *fat) +
                QStringLiteral("%\n") + fatCategory(isWoman, *fat);
    r.label68Hint = fatScale(isWoman);
}

} // namespace

const QStringList &BodyCalculation::activityCaptions()
{
    // The position in this list is the item number that activityFactor takes, so both must keep
    // the same order and length.
    static const QStringList captions = {
        QStringLiteral("Без учета физической нагрузки"),
        QStringLiteral("Сидячий образ жизни = ООВ х 1.2 (мало или совсем не делаете упражнения, "
                       "сидячая работа)"),
        QStringLiteral("Небольшая активность = ООВ х 1.375 (небольшая физическая нагрузка / "
                       "занятия спортом 1-3 раза в неделю)"),
        QStringLiteral("Умеренная активность = ООВ х 1.55 (достаточно большая физическая нагрузка "
                       "/ занятия спортом 3-5 раз в неделю)"),
        QStringLiteral("Высокая активность = ООВ х 1.725 (большая физическая нагрузка / занятия "
                       "спортом 6-7 раз в неделю)"),
        QStringLiteral("Очень высокая активность = ООВ х 1.9 (очень большая ежедневная физическая "
                       "нагрузка / занятия спортом и физическая работа или тренировки 2 раза в "
                       "день, например, марафон, соревнования) "),
    };
    return captions;
}

double BodyCalculation::activityFactor(int item)
{
    // Not the captions' 1.375 and 1.725: these are the factors the need has always used.
    static constexpr double factors[] = {1, 1.2, 1.38, 1.55, 1.73, 1.9};
    // An item outside 0 to 5 gets the factor 1, which leaves the basal need unchanged.
    return item >= 0 && item < 6 ? factors[item] : 1;
}

// Estimates body density from the logarithms of girth and height, then converts it to a
// percentage. A man with waist 90, neck 40 and height 180 has a girth of 50 and a density of about
// 1.0569, which gives about 18.4 % fat.
std::optional<double> BodyCalculation::bodyFat(bool isWoman, double waist, double neck, double hip,
                                               double height)
{
    if (waist < 45 || waist > height || neck < 20 || neck > 60)
        return std::nullopt;
    if (isWoman && (hip < 45 || hip > 200))
        return std::nullopt;
    // The ranges above still allow a man's waist of 45 with a neck of 60, a girth of -15, hence
    // the check that follows.
    const double girth = isWoman ? waist + hip - neck : waist - neck;
    // No logarithm of a girth that is not positive: no estimate rather than a wrong one.
    if (!(girth > 0) || !(height > 0))
        return std::nullopt;
    const double density =
        isWoman ? 1.29579 - 0.35004 * std::log10(girth) + 0.221 * std::log10(height)
                : 1.0324 - 0.19077 * std::log10(girth) + 0.15456 * std::log10(height);
    const double fat = 495 / density - 450;
    if (!std::isfinite(fat))
        return std::nullopt;
    return fat;
}

BodyCalculation::Result BodyCalculation::compute(const Input &in)
{
    Result r;
    const std::optional<double> height = parseNumber(in.height);
    // Emptiness is tested on the text itself, so a blank field is Incomplete while unreadable text
    // becomes NotANumber below. A zero height is refused here because the body mass index divides
    // by its square.
    if (in.height.isEmpty() || in.weight.isEmpty() || in.sex.isEmpty() || in.age.isEmpty() ||
        in.activity < 0 || in.weight == u"0" || (height && *height == 0)) {
        r.outcome = Outcome::Incomplete;
        reset(r, QStringLiteral("Заполните профиль"));
        return r;
    }
    const std::optional<double> weight = parseNumber(in.weight);
    const std::optional<double> age = parseNumber(in.age);
    if (!height || !weight || !age) {
        r.outcome = Outcome::NotANumber;
        reset(r, QStringLiteral("Ошибка в данных"));
        return r;
    }
    if (*weight > 500) {
        r.outcome = Outcome::WeightTooHigh;
        reset(r, QStringLiteral("Укажите вес в (кг.)"));
        return r;
    }
    // A plain "0" was refused above, so this catches only a weight that parses to zero from
    // another spelling. 70 is also the starting body weight in AppState.
    const double bodyWeight = *weight == 0 ? 70 : *weight;
    r.bodyWeight = bodyWeight;
    // From here on an early return leaves the labels at their defaults in Result, but bodyWeight
    // is already set.
    if (*age > 150) {
        r.outcome = Outcome::AgeTooHigh;
        return r;
    }
    if (*height > 300) {
        r.outcome = Outcome::HeightTooHigh;
        return r;
    }
    r.outcome = Outcome::Done;

    // The height is in centimetres: 80 kg at 180 cm gives 80 / 3.24, about 24.69, which is in the
    // normal class.
    const double metres = *height / 100;
    const double bmi = bodyWeight / (metres * metres);
    // The index and its class are filled in at any age; only this flag differs below 18.
    r.bmiShown = *age >= 18;
    r.label11 = QStringLiteral("ИМТ: ") + floatToStrN(1, bmi);
    r.sLabel48 = bmiCategory(bmi);

    // A man of 80 kg, 180 cm and 30 years gets 799.2 + 1125 - 147.6 + 5 = 1781.6; activity item 1
    // multiplies that by 1.2, so the need is 2137.92.
    double basal = 9.99 * bodyWeight + 6.25 * *height - 4.92 * *age;
    if (in.sex == man)
        basal += 5;
    else if (in.sex == woman)
        basal -= 161;
    const double need = basal * activityFactor(in.activity);
    r.dailyExpenditure = need;
    r.label24 = rounded(need) + QStringLiteral(" ккал");
    r.sLabel49 = QStringLiteral("Суточная норма калорий");

    // Only the losing limit has a floor: a woman with a need of 1400 would get 1120 and is raised
    // to 1200. Keeping and gaining use the need and 120 % of it unchanged.
    double lose = need * 80 / 100;
    const double gain = need * 120 / 100;
    if (in.sex == woman && lose < 1200)
        lose = 1200;
    else if (in.sex == man && lose < 1500)
        lose = 1500;
    r.sLabel51 = QStringLiteral("Рекомендуемый лимит");
    // Holds the number behind label2, because kcalLimit is rounded from it whichever way the label
    // is formatted.
    double limit = lose;
    switch (in.goal) {
    case Goal::Lose:
        r.label2 = rounded(lose) + QStringLiteral(" ккал");
        break;
    case Goal::Keep:
        r.label2 = floatToStrN(1, need) + QStringLiteral(" ккал");
        limit = need;
        break;
    case Goal::Gain:
        r.label2 = floatToStrN(1, gain) + QStringLiteral(" ккал");
        limit = gain;
        break;
    }
    // kcalLimit here and waterNorm below are set only when the input asks for automatic values;
    // the labels are filled in either way.
    if (in.autoKcalLimit)
        r.kcalLimit = rounded(limit);

    // 35 ml per kg, of which 60 % is to be drunk as water.
    const double water = bodyWeight * 35 * 60 / 100;
    // At 80 kg the total is 2800 ml, and 60 % of it is 1680 ml.
    if (in.autoWaterNorm)
        r.waterNorm = rounded(water);
    r.label43 = rounded(water) + QStringLiteral(" мл");
    r.sLabel50 = QStringLiteral("Норма чистой воды");

    // Adds only label68 and its hint, so a missing estimate leaves the other figures as they are.
    estimateFat(in, *height, r);
    return r;
}

// An empty field gives an empty string, while text that is not a number gives nullopt, so a caller
// can tell the two apart. The distance has no sign: 80 to 75 and 75 to 80 both give 5. The text
// ends in a separator, ready for more to follow.
std::optional<QString> BodyCalculation::goalDistance(const QString &weight,
                                                     const QString &goalWeight)
{
    if (weight.isEmpty() || goalWeight.isEmpty())
        return QString();
    const std::optional<double> w = parseNumber(weight);
    const std::optional<double> g = parseNumber(goalWeight);
    if (!w || !g)
        return std::nullopt;
    return QStringLiteral("До цели: ") + floatToStrN(2, std::abs(*w - *g)) +
           QStringLiteral(" кг | ");
}
