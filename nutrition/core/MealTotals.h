#pragma once

#include <QString>
#include <QStringList>

struct AppState;
class StringGrid;

/** The columns of a meal-grid row. */
namespace MealColumn {
constexpr int Time = 0;
constexpr int Name = 1;
constexpr int Grams = 2;
constexpr int Protein = 3;
constexpr int Fat = 4;
constexpr int Carbs = 5;
constexpr int Kcal = 6;
constexpr int Gi = 7;
constexpr int Xe = 8;
constexpr int Gn = 9;
constexpr int MealNo = 10;
constexpr int Comment = 11;
constexpr int Selected = 12;
constexpr int Reminder = 13;
constexpr int Extra1 = 14;
constexpr int Extra2 = 15;
constexpr int Extra3 = 16;
constexpr int ProductId = 17;
constexpr int Animal = 18;
constexpr int ExtraValue = 19;
constexpr int Count = 20;
} // namespace MealColumn

/** What the day recalculation reads besides the grid: the norms, the day's values, options. */
struct MealTotalsInput {
    double kcalNorm = 0;
    double proteinNorm = 0;
    double fatNorm = 0;
    double carbsNorm = 0;
    double burnedKcal = 0;
    int waterMl = 0;
    // A percent whose norm is 0 keeps its previous value.
    int kcalPercent = 0;
    int proteinPercent = 0;
    int fatPercent = 0;
    int carbsPercent = 0;

    bool splitMeals = true;
    bool earlyToLate = false;
    QString mealGap = QStringLiteral("60"); // minutes; not a whole number above 0 counts as 60
    bool breadUnitsOff = false;
    bool animalFats = false;
    double kcalPerGramProtein = 4;
    double kcalPerGramFat = 9;
    double kcalPerGramCarb = 4;
};

/** The day's globals and the texts of the meals tab after a recalculation. */
struct MealTotalsResult {
    /** No food row was left: the grid holds the header and one empty row. */
    bool empty = true;

    double eatenKcal = 0;
    double eatenProtein = 0;
    double eatenFat = 0;
    double eatenCarbs = 0;
    int kcalPercent = 0;
    int proteinPercent = 0;
    int fatPercent = 0;
    int carbsPercent = 0;

    // Gauge positions, before any clamping to a gauge's range.
    int kcalGauge = 0;
    int proteinGauge = 0;
    int fatGauge = 0;
    int carbsGauge = 0;
    int balanceGauge = 0;

    // Eaten against norm ("54/90").
    QString kcalOfNorm;
    QString proteinOfNorm;
    QString fatOfNorm;
    QString carbsOfNorm;
    QString kcalOfNormHint;
    QString macroKcalHint;

    // "112% (402 ккал)" per macro nutrient, and the excess over its norm ("+10").
    QString proteinPercentText;
    QString fatPercentText;
    QString carbsPercentText;
    QString proteinExcess;
    QString fatExcess;
    QString carbsExcess;

    // Energy against the norm: "75%", or "+125 | 106%" while over it.
    QString kcalPercentText;
    bool kcalOver = false;

    QString breadUnits;
    QString glycaemicLoad;
    QString waterHint;
    QString balance;
    QString balanceHint;
    QString animalText;
    bool animalShown = false;
};

/**
 * The recalculation of the meal grid: it drops rows that are not foods (also the subtotal and
 * day-total rows it made before), sorts the foods by time, numbers the meals, inserts a
 * subtotal row after each meal while meals are split, appends the day-total row and computes
 * the day's globals and label texts. Running it again on its own result changes nothing.
 */
class MealTotals
{
public:
    /** The input as the open profile's state and settings give it. */
    static MealTotalsInput inputFrom(const AppState &state);

    static MealTotalsResult recalculate(StringGrid &grid, const MealTotalsInput &input);
    /** Whether the recalculation keeps a row with these cells (a food with a time). */
    static bool keepsRow(const QStringList &cells);
};
