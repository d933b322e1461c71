#pragma once

#include "nutrition/core/FoodEntryValues.h"

#include <QString>
#include <QStringList>

#include <optional>

class StringGrid;

/** Columns of the mixer's ingredient grid. */
namespace MixerColumn {
enum : int {
    Name = 0,
    Grams = 1,
    Protein = 2,
    Fat = 3,
    Carbs = 4,
    Kcal = 5,
    Gi = 6,
    Delete = 7,
    BreadUnits = 8,
    Load = 9,
    Comment = 10,
    Count = 11
};
} // namespace MixerColumn

/** The calculations of the products mixer: ingredients, the dish totals and its portions. */
class MixerDish
{
public:
    using Per100 = FoodEntryValues::Per100;

    /** The headers of the ingredient grid. */
    static QStringList headers();

    /** The ingredient being added: nutrients cut to 1 decimal, energy rounded. */
    struct Ingredient {
        QString protein;
        QString fat;
        QString carbs;
        QString kcal;
        QString breadUnits;
    };
    /** Absent when the weight text is empty or not a number. */
    static std::optional<Ingredient> ingredient(const QString &weightText, const Per100 &per100,
                                                double breadUnitGrams);

    /** The glycaemic load of an index and a carbohydrate text; empty without an index. */
    static QString glycaemicLoad(const QString &gi, const QString &carbs);

    /**
     * The grams of a measure or portion times the count: the last line of the measures and
     * then of the portions named so wins; 0 when none is.
     */
    static double measureWeight(const QString &measure, const QString &count,
                                const QStringList &measureList, const QStringList &portionList);

    struct Totals {
        double rawWeight = 0;
        double finalWeight = 0;
        double cost = 0;
        QString protein = QStringLiteral("0"); // per 100 g
        QString fat = QStringLiteral("0");
        QString carbs = QStringLiteral("0");
        QString kcal = QStringLiteral("0");
        QString finalText; // the final weight, rounded; empty without an ingredient
        QString costText;  // "Стоимость блюда: ..." or empty
    };
    /**
     * The totals run: drops ingredient rows whose numbers do not read, writes the totals row
     * and prices the ingredients from "name;price per kg" lines (the first line of a name, its
     * letter case ignored; a price that is not a number counts as none).
     */
    static Totals totals(StringGrid &sg, int weightChange, const QStringList &priceList);

    struct Portion {
        QString protein;
        QString fat;
        QString carbs;
        QString kcal;
        QString breadUnits;
        QString costText; // "Стоимость порции: ..." or empty
    };
    /**
     * One portion of a weight text from the per-100 g texts of the dish; absent when the
     * text is not a number. Texts that are not numbers count as 0.
     */
    static std::optional<Portion> portion(const QString &weightText, const QStringList &per100,
                                          double cost, double finalWeight, double breadUnitGrams);

    /**
     * New grams of an ingredient row from its product's per-100 g values: nutrients (2
     * decimals, cut), energy, bread units and glycaemic load. Without values nothing changes.
     */
    static void setGrams(QStringList &row, const QString &gramsText,
                         const std::optional<Per100> &per100, double breadUnitGrams);

    enum class Fill { Normal, Yellow, Green, Red };
    struct CellStyle {
        bool own = false; // false: the grid's default look
        bool bold = false;
        Fill fill = Fill::Normal;
        bool blackText = false;
        bool deleteIcon = false;
    };
    /** How a cell of the ingredient grid is drawn. */
    static CellStyle cellStyle(const StringGrid &sg, int col, int row, bool selected, bool focused);
};
