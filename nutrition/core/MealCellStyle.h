#pragma once

#include <QString>

#include <optional>

class StringGrid;

/** How a cell of the meal grid is drawn; the painter turns the kinds into colours and icons. */
struct MealCellLook {
    enum class Background { Grid, Shaded, DayTotal, GiLow, GiMiddle, GiHigh, Selected };
    enum class Icon { None, Delete, Reminder, ReminderHeader, AnimalFat };

    Background background = Background::Grid;
    bool bold = false;
    bool blackText = false;
    QString text;
    Icon icon = Icon::None;
};

/** What the look of a meal cell depends on besides the grid. */
struct MealCellOptions {
    bool timeOnEveryRow = false; // "Отображать время добавления каждого продукта"
};

/** The look of the meal grid's cells, from the cells of the grid alone. */
class MealCellStyle
{
public:
    /**
     * The look of cell (col, row). Row 0 gives only the header icons. On a data row the
     * background follows, a later rule winning: the meal number's parity, the day-total row,
     * the glycaemic index and load thresholds, the selection mark.
     */
    static MealCellLook look(const StringGrid &grid, int col, int row,
                             const MealCellOptions &options);

    /**
     * The colour class of a glycaemic index cell (below 30, below 60, else) or, with load, of a
     * glycaemic load cell (below 10, below 20, else); none for a cell that is no number.
     */
    static std::optional<MealCellLook::Background> glycaemicBackground(const QString &cell,
                                                                       bool load);

    /** The text a data cell shows. */
    static QString shownText(const StringGrid &grid, int col, int row,
                             const MealCellOptions &options);
};
