/*
 * Turns a calorie limit and three relative weights into gram norms, and builds the texts and gauge
 * ranges shown with them. The methods are static and share nothing but the constant preset list.
 * Numbers come in as text and are parsed here; fromRatio() answers bad input with an empty result
 * and an optional message, while the gauge methods fall back to a fixed range.
 */
#include "nutrition/core/MacroNorms.h"

#include "app/core/Numbers.h"

#include <cmath>
#include <limits>

namespace {

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Only the proportion of the three parts matters, which is why the last preset can use
// 20, 30 and 50 beside entries built on 1.
const QList<MacroNorms::Preset> &MacroNorms::presets()
{
    // The list items keep the blanks they were written with.
    static const QList<Preset> list = {
        {QStringLiteral("16/16/66  1   : 1   : 4"), QStringLiteral("1"), QStringLiteral("1"),
         QStringLiteral("4")},
        {QStringLiteral("16/19/64  1   : 1,2 : 4 "), QStringLiteral("1"), QStringLiteral("1,2"),
         QStringLiteral("4")},
        {QStringLiteral("15/17/67  1   : 1,2 : 4,6 "), QStringLiteral("1"), QStringLiteral("1,2"),
         QStringLiteral("4,6")},
        {QStringLiteral("17/14/68  1   : 0,8 : 4 "), QStringLiteral("1"), QStringLiteral("0,8"),
         QStringLiteral("4")},
        {QStringLiteral("16/15/68  1   : 0,9 : 4,2 "), QStringLiteral("1"), QStringLiteral("0,9"),
         QStringLiteral("4,2")},
        {QStringLiteral("14/16/70  1   : 1,1 : 4,8 "), QStringLiteral("1"), QStringLiteral("1,1"),
         QStringLiteral("4,8")},
        {QStringLiteral("13/17/70  1   : 1,3 : 5,1 "), QStringLiteral("1"), QStringLiteral("1,3"),
         QStringLiteral("5,1")},
        {QStringLiteral("30/20/50  1,9 : 1,3 : 3,2 "), QStringLiteral("1,9"), QStringLiteral("1,3"),
         QStringLiteral("3,2")},
        {QStringLiteral("18/27/55  1,4 : 2,1 : 4,3 "), QStringLiteral("1,4"), QStringLiteral("2,1"),
         QStringLiteral("4,3")},
        {QStringLiteral("24/27/49  1,5 : 1,7 : 3 "), QStringLiteral("1,5"), QStringLiteral("1,7"),
         QStringLiteral("3")},
        {QStringLiteral("30/30/40  3   : 3   : 4 "), QStringLiteral("3"), QStringLiteral("3"),
         QStringLiteral("4")},
        {QStringLiteral("20/30/50  - для похудения"), QStringLiteral("20"), QStringLiteral("30"),
         QStringLiteral("50")},
    };
    return list;
}

// The item stays empty because these parts are not picked from the list; they equal those of the
// last preset.
MacroNorms::Preset MacroNorms::defaultParts()
{
    return {{}, QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("50")};
}

QString MacroNorms::notANumber(const QString &text)
{
    return QStringLiteral("\"%1\" не является правильным числом").arg(text);
}

std::optional<MacroGrams> MacroNorms::fromRatio(const QString &limit, const QString &protein,
                                                const QString &fat, const QString &carbs,
                                                const EnergyFactors &factors, QString *error)
{
    double values[4] = {};
    // The order here sets both the meaning of each index (0 the limit, 1 to 3 the parts) and which
    // bad text is reported first.
    const QString *texts[4] = {&limit, &protein, &fat, &carbs};
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> value = parseNumber(*texts[i]);
        if (!value) {
            if (error)
                *error = notANumber(*texts[i]);
            return std::nullopt;
        }
        values[i] = *value;
    }
    // Parts that are all 0 would make the division below meaningless, so they are refused with
    // their own message.
    const double parts = values[1] + values[2] + values[3];
    if (parts == 0) {
        if (error)
            *error = QStringLiteral("Сумма долей белков, жиров и углеводов равна 0");
        return std::nullopt;
    }
    // A limit of 2000 with parts 20, 30 and 50 gives 20 per part; with factors 4, 9 and 4 that is
    // 100 g of protein, 67 g of fat (66.67 rounded) and 250 g of carbohydrate.
    const double perPart = values[0] / parts;
    const MacroGrams grams{roundHalfEven(perPart * values[1] / factors.protein),
                           roundHalfEven(perPart * values[2] / factors.fat),
                           roundHalfEven(perPart * values[3] / factors.carb)};
    // A factor of 0 yields infinity or NaN above, not an exception, so the results are tested
    // before they are handed out.
    if (!std::isfinite(grams.protein) || !std::isfinite(grams.fat) || !std::isfinite(grams.carbs)) {
        if (error)
            *error = QStringLiteral("Нормы БЖУ не удалось рассчитать");
        return std::nullopt;
    }
    return grams;
}

QString MacroNorms::factorLabel(double factor, std::optional<double> energy)
{
    QString text = QStringLiteral("x ") + floatToStrN(1, factor) + QStringLiteral(" = ");
    if (energy)
        text += floatToStrN(1, *energy) + QStringLiteral(" ккал");
    return text;
}

QString MacroNorms::energySum(double kcal, bool afterCarbs)
{
    return (afterCarbs ? QStringLiteral("Суммарно: ") : QStringLiteral("Сумарно: ")) +
           floatToStrN(1, kcal) + QStringLiteral(" ккал");
}

int MacroNorms::limitGaugeMaximum(const QString &limit)
{
    const std::optional<int> value = parseInteger(limit);
    // The fallback depends on whether a number was read, not on its size: "0" gives a range of 0,
    // and "-1800" gives 1800.
    return value ? static_cast<int>(std::abs(*value)) : 1200;
}

int MacroNorms::waterGaugeMaximum(const QString &limit)
{
    if (limit.isEmpty())
        return 1500;
    // A decimal comma is let through by the key filter; its fraction is dropped.
    return parseInteger(antiDrob(limit)).value_or(1500);
}
