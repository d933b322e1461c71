/*
 * Works out how one meal grid cell is drawn, purely from the grid's texts and the options, with no
 * state kept between calls. look() deals with the header first, then lets later background tests
 * overwrite earlier ones, and finally fetches the text and the icon. Subtotal and day-total rows
 * are recognised by their empty Time cell, so a food row must have a time to be styled as one.
 */
#include "nutrition/core/MealCellStyle.h"

#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "nutrition/core/MealTotals.h"

#include <optional>

namespace {

using Background = MealCellLook::Background;
using Icon = MealCellLook::Icon;

const QString marked = QStringLiteral("1");

Icon headerIcon(int col)
{
    if (col == MealColumn::Reminder)
        return Icon::ReminderHeader;
    if (col == MealColumn::Animal)
        return Icon::AnimalFat;
    return Icon::None;
}

Icon dataIcon(const StringGrid &grid, int col, int row)
{
    switch (col) {
    case MealColumn::MealNo:
        // A derived row has no time and therefore gets no delete icon.
        return grid.cell(MealColumn::Time, row).isEmpty() ? Icon::None : Icon::Delete;
    case MealColumn::Reminder:
        return grid.cell(col, row) == marked ? Icon::Reminder : Icon::None;
    case MealColumn::Animal:
        return grid.cell(col, row) == marked ? Icon::AnimalFat : Icon::None;
    default:
        return Icon::None;
    }
}

QString oneDecimal(const QString &text)
{
    const std::optional<double> value = parseNumber(text);
    return value ? generalText(roundHalfEven(*value, 1)) : text;
}

// A food row shows its load as a whole number, a derived row with one decimal: 4.6 becomes 5 on
// the first and keeps its decimal on the second. Text that is no number passes through unchanged.
QString loadText(const QString &text, bool foodRow)
{
    const std::optional<double> value = parseNumber(text);
    if (!value)
        return text;
    return foodRow ? generalText(roundHalfEven(*value)) : floatToStrN(1, *value);
}

} // namespace

MealCellLook MealCellStyle::look(const StringGrid &grid, int col, int row,
                                 const MealCellOptions &options)
{
    MealCellLook look;
    if (row < 1) {
        look.icon = headerIcon(col);
        return look;
    }
    const bool lastRow = row == grid.RowCount() - 1;
    const bool derived = grid.cell(MealColumn::Time, row).isEmpty();

    // A meal number that does not parse counts as 0 and is shaded like the even meals; meal 1
    // keeps the grid background, meal 2 is shaded.
    const int meal = parseInteger(grid.cell(MealColumn::MealNo, row)).value_or(0);
    look.background = meal % 2 == 0 ? Background::Shaded : Background::Grid;
    if (derived) {
        look.bold = true;
        // Being last is not enough: a last row that has a time is a food row and keeps its meal's
        // background.
        if (lastRow) {
            look.background = Background::DayTotal;
            look.blackText = true;
        }
    }
    if (col == MealColumn::Gi) {
        if (const std::optional<Background> gi = glycaemicBackground(grid.cell(col, row), false)) {
            look.background = *gi;
            look.blackText = true;
        }
    }
    // Unlike the index above, the load is not classified on the last row, so the day total keeps
    // its background there.
    if (col == MealColumn::Gn && !lastRow) {
        if (const std::optional<Background> gn = glycaemicBackground(grid.cell(col, row), true)) {
            look.background = *gn;
            look.blackText = true;
        }
    }
    // Tested last so that the selection shows over every other background; bold and black text set
    // earlier stay in force.
    if (grid.cell(MealColumn::Selected, row) == marked)
        look.background = Background::Selected;

    look.text = shownText(grid, col, row, options);
    look.icon = dataIcon(grid, col, row);
    return look;
}

std::optional<Background> MealCellStyle::glycaemicBackground(const QString &cell, bool load)
{
    const std::optional<double> value = parseNumber(cell);
    if (!value)
        return std::nullopt;
    // The limits are exclusive: an index of 30 is already middle and 60 high, as are loads of 10
    // and 20.
    if (*value < (load ? 10 : 30))
        return Background::GiLow;
    if (*value < (load ? 20 : 60))
        return Background::GiMiddle;
    return Background::GiHigh;
}

QString MealCellStyle::shownText(const StringGrid &grid, int col, int row,
                                 const MealCellOptions &options)
{
    using namespace MealColumn;
    const QString cell = grid.cell(col, row);
    switch (col) {
    case Time:
        // The first data row always starts a meal, whatever the header holds.
        if (options.timeOnEveryRow || row == 1 ||
            grid.cell(MealNo, row) != grid.cell(MealNo, row - 1))
            return cell;
        return {};
    case Protein:
    case Fat:
    case Carbs:
        return oneDecimal(cell.trimmed());
    case Name:
    case Grams:
    case Kcal:
    case Xe:
        return cell.trimmed();
    case Gi:
    case Comment:
    case Extra1:
    case Extra2:
    case Extra3:
    case ExtraValue:
        return cell;
    case Gn:
        return cell.isEmpty() ? QString()
                              : loadText(cell.trimmed(), !grid.cell(Time, row).isEmpty());
    // Columns not named above show no text; some of them, such as the reminder and animal-fat
    // columns, speak through their icon instead.
    default:
        return {};
    }
}
