#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/**
 * What the profile tab derives from the person's data: the daily energy need, the body mass
 * index, the calorie limit for the goal, the water norm and an estimate of body fat. Works on
 * the tab's texts as typed, so the guards see exactly what the user sees.
 */
class BodyCalculation
{
public:
    enum class Goal { Lose = 0, Keep = 1, Gain = 2 };

    struct Input {
        QString age;
        QString height;    // cm
        QString weight;    // kg
        QString sex;       // the sex list's text: "Мужчина", "Женщина", or empty
        int activity = -1; // item of the activity list; -1 when none is chosen
        Goal goal = Goal::Lose;
        QString waist;
        QString neck;
        QString hip;
        bool autoKcalLimit = false; // the limit edit takes the recommended limit
        bool autoWaterNorm = false; // the water norm edit takes the recommended norm
    };

    enum class Outcome {
        Incomplete,    // "Заполните профиль"
        NotANumber,    // "Ошибка в данных"
        WeightTooHigh, // "Укажите вес в (кг.)"
        AgeTooHigh,    // the message "Введите правильный возраст."
        HeightTooHigh, // the message "Введите правильный рост."
        Done,
    };

    /**
     * The texts of the result labels. For Incomplete, NotANumber and WeightTooHigh they are
     * the reset texts with the reason in label24; for the two messages they are not used.
     */
    struct Result {
        Outcome outcome = Outcome::Incomplete;
        QString label24; // the energy need, or the reason it could not be computed
        QString sLabel49;
        QString label11; // body mass index
        QString sLabel48;
        bool bmiShown = false; // from the age of 18
        QString label2;        // recommended limit
        QString sLabel51;
        QString label43; // water norm
        QString sLabel50;
        /** The limit and water norm edits' new texts, when they are filled automatically. */
        std::optional<QString> kcalLimit;
        std::optional<QString> waterNorm;
        /** The body-fat estimate, two lines; empty when it cannot be estimated. */
        QString label68;
        QString label68Hint;
        /** Set from the weight guard on (also for the two messages). */
        std::optional<double> bodyWeight;
        std::optional<double> dailyExpenditure;
    };

    /** The whole calculation, from the guards to the body-fat estimate. */
    static Result compute(const Input &input);

    /** The activity factor of an item of the activity list (1 for an unknown item). */
    static double activityFactor(int item);

    /**
     * The body-fat percentage by the circumference method, absent when the measures are out of
     * range or give no finite result.
     */
    static std::optional<double> bodyFat(bool woman, double waist, double neck, double hip,
                                         double height);

    /**
     * The status text of the distance to the goal weight: empty when either text is empty,
     * absent when one of them is not a number.
     */
    static std::optional<QString> goalDistance(const QString &weight, const QString &goalWeight);

    /** The six captions of the activity list. */
    static const QStringList &activityCaptions();
};
