#pragma once

#include <QString>

#include <optional>

class StringGrid;

/**
 * The checks of a new product of the user's base and its values per 100 g: the nutrients are
 * typed for a weight in grams and stored for 100 g, rounded half to even.
 */
class NewUserProduct
{
public:
    /** The edits of the new-product panel, as typed. */
    struct Typed {
        QString name;
        QString protein;
        QString fat;
        QString carbs;
        QString kcal;
        QString gi;
        QString grams; // empty reads as 100
    };

    /** The edit a refusal puts the focus on. */
    enum class Field { Name, Protein, Fat, Carbs, Kcal, Grams };

    struct Problem {
        QString message;
        Field focus = Field::Name;
    };

    /** The product as stored: number texts with the decimal comma, kcal an integer. */
    struct Values {
        QString name;
        QString protein;
        QString fat;
        QString carbs;
        QString kcal;
        QString gi;
    };

    struct Outcome {
        std::optional<Values> values;
        Problem problem; // when there are no values
    };

    /** Protein, fat and carbohydrate are all zero: the user is asked before going on. */
    static bool nutrientsEmpty(const Typed &typed);

    /**
     * The checks in their order (the limits of 100 g as typed, a name already in either base,
     * the weight, the limits again per 100 g), then the values per 100 g.
     */
    static Outcome check(const Typed &typed, const StringGrid &generalBase,
                         const StringGrid &userBase);

    /** The name as it is stored and compared: trimmed, made safe for one field. */
    static QString storedName(const QString &typed);
    /** A product of either base has this name, ignoring case. */
    static bool nameTaken(const QString &name, const StringGrid &generalBase,
                          const StringGrid &userBase);
};
