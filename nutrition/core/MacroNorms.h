#pragma once

#include <QList>
#include <QString>

#include <optional>

/** Energy per gram of protein, fat and carbohydrate. */
struct EnergyFactors {
    double protein = 4;
    double fat = 9;
    double carb = 4;
};

/** Grams of protein, fat and carbohydrate. */
struct MacroGrams {
    double protein = 0;
    double fat = 0;
    double carbs = 0;
};

/**
 * The macro norms: the ratio of protein, fat and carbohydrate applied to a calorie limit, the
 * energy texts of hand-set grams, and the gauge ranges that follow from the limits.
 */
class MacroNorms
{
public:
    /** A ratio preset of the norm window: the list item and the three parts it writes. */
    struct Preset {
        QString item;
        QString protein;
        QString fat;
        QString carbs;
    };
    static const QList<Preset> &presets();

    /** The parts put in when the protein part is empty. */
    static Preset defaultParts();

    /**
     * The limit shared out by the parts (relative weights) and turned into whole grams by the
     * factors, each rounded half to even. Absent when a text is not a number or the parts sum to
     * 0; error then gets the message to show.
     */
    static std::optional<MacroGrams> fromRatio(const QString &limit, const QString &protein,
                                               const QString &fat, const QString &carbs,
                                               const EnergyFactors &factors,
                                               QString *error = nullptr);

    /** The message for a text that should be a number and is not. */
    static QString notANumber(const QString &text);

    /** "x 4,1 = 28,7 ккал" for an energy, "x 4,1 = " without one (the x is Latin). */
    static QString factorLabel(double factor, std::optional<double> energy);
    /** The energy sum of the hand-set grams; the carbohydrate edit spells it "Суммарно". */
    static QString energySum(double kcal, bool afterCarbs);

    /** The calorie gauges' range for a limit text: its whole number without sign, else 1200. */
    static int limitGaugeMaximum(const QString &limit);
    /** The water gauge's range: the whole part of the water limit, 1500 when it has none. */
    static int waterGaugeMaximum(const QString &limit);
};
