#pragma once

#include "app/EditContext.h"

class MainActions;
class MealsPage;
class ProductsPage;
class TForm15;
class TForm16;
class TForm19;
class TForm5;
class StringGrid;

/** What the number, time and text popups write into the meal grid, with their follow-ups. */
class MealCellEdits
{
public:
    /** What the edits write into and follow up with besides the meal grid. */
    struct Links {
        MainActions &main;
        MealsPage &meals;
        const ProductsPage &products;
        TForm5 &waterCounter;
    };

    /** Registers the meal-grid handlers of the three popups. */
    static void install(TForm15 *numberPopup, TForm16 *timePopup, TForm19 *textPopup,
                        const Links &links);

    /** The edit context of the meal grid's current cell, its product's name included. */
    static EditContext context(StringGrid *meals);

    /** New grams of the context's row: the nutrients recomputed, a water row's log entry too. */
    static void setGrams(const Links &links, const EditContext &context, const QString &gramsText);
    /** A new "hh:mm" for the context's row, its selected rows or its whole meal. */
    static void setTime(const Links &links, const EditContext &context, const QString &time,
                        bool wholeMeal);
    /** A comment or extra-field cell of the context's row. */
    static void setText(const Links &links, const EditContext &context, const QString &text);
};
