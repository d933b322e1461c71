#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/** The values of the food strip: a portion of a chosen product, a hand entry, the meal row. */
class FoodEntryValues
{
public:
    struct Per100 {
        double protein = 0;
        double fat = 0;
        double carbs = 0;
        double kcal = 0;
        double extra = 0;
    };

    struct Portion {
        QString protein;
        QString fat;
        QString carbs;
        QString kcal;
        QString breadUnits;
        QString extra; // empty unless above 0
    };

    /** A portion of the weight text; absent when the text is empty or not a number. */
    static std::optional<Portion> portion(const QString &weightText, const Per100 &per100,
                                          double breadUnitGrams);

    /** Bread units of a carbohydrate text: "0" for an empty, non-numeric or zero text. */
    static QString breadUnits(const QString &carbsText, double breadUnitGrams);

    /** The energy of typed protein, fat and carbohydrate, rounded; non-numbers count as 0. */
    static QString handKcal(const QString &protein, const QString &fat, const QString &carbs,
                            double perProtein, double perFat, double perCarb);

    /** What "Съесть" puts into a new meal row. */
    struct Meal {
        QString name;
        QString grams;
        QString protein;
        QString fat;
        QString carbs;
        QString kcal;
        QString breadUnits;
        QString gi;
        QString productId;
        QString extraValue;
        QString time; // "hh:mm"
        bool animalFat = false;
    };

    /** The 20 cells of a meal-grid row; empty entry values become "0". */
    static QStringList mealRow(Meal meal);

    /** The weight of a measure or portion times the count; absent when nothing applies. */
    static std::optional<double> measureWeight(const QString &measure, const QString &count,
                                               const QStringList &measureList,
                                               const QStringList &portionList);
};
