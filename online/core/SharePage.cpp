/*
 * Turns ration, program and diary grids into HTML fragments. The public line builders compose one
 * report string from a table and, where needed, a date and progress bars; page() then wraps it as
 * separate list entries, and bytes() joins such a list into file content. Tables are built row by
 * row: a row's position and its empty or filled key cells decide whether it is a heading, a
 * subtotal, a total or plain data, and cell() escapes the text. The ration path also changes the
 * AppState it is given, because drawing a nutrient bar caps its percent there.
 */
#include "online/core/SharePage.h"

#include "app/core/AppState.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "fitness/core/TrainingRows.h"
#include "nutrition/core/MealCellStyle.h"
#include "nutrition/core/MealExport.h"
#include "nutrition/core/MealTotals.h"

#include <algorithm>
#include <optional>

namespace {

const QString tableStart =
    QStringLiteral("<table class=\"simple-little-table\" cellspacing=\"0\">");
const QString tableEnd = QStringLiteral("</table>");
const QString headerRowStart = QStringLiteral("<tr class=\"onerow\">");
const QString oddMealRowStart = QStringLiteral("<tr class=\"even\">");
const QString rowStart = QStringLiteral("<tr>");
const QString rowEnd = QStringLiteral("</tr>");
const QString dayTotalColour = QStringLiteral("yellow");
constexpr int waterNormWhenNone = 1500;

enum class Kind { Plain, Header };

// An empty text is an empty cell whatever its kind; the colour stays.
QString cell(const QString &text, Kind kind, const QString &colour = {})
{
    // The colour goes into the attribute unescaped, so callers must pass fixed colour names, not
    // grid text.
    QString html = colour.isEmpty()
                       ? QStringLiteral("<td>")
                       : QStringLiteral("<td bgcolor=\"") + colour + QStringLiteral("\">");
    if (!text.isEmpty()) {
        const QString escaped = text.toHtmlEscaped();
        html += kind == Kind::Header ? QStringLiteral("<b>") + escaped + QStringLiteral("</b>")
                                     : escaped;
    }
    return html + QStringLiteral("</td>");
}

// Picks the cell background for a glycaemic index, or for a load when load is true. MealCellStyle
// decides the level; no level, or one outside the three below, gives an empty colour, which cell()
// renders as an uncoloured cell.
QString glycaemicColour(const QString &text, bool load)
{
    using Background = MealCellLook::Background;
    if (text.trimmed().isEmpty())
        return {};
    switch (MealCellStyle::glycaemicBackground(text, load).value_or(Background::Grid)) {
    case Background::GiLow:
        return QStringLiteral("lime");
    case Background::GiMiddle:
        return QStringLiteral("yellow");
    case Background::GiHigh:
        return QStringLiteral("#ff6666");
    default:
        return {};
    }
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
QString rounded(double value)
{
    return generalText(roundHalfEven(value));
}

// Nothing is escaped here: callers must pass numbers, fixed markup or text already escaped. The
// percent sets only the width, while eaten and norm are printed in the label as, say, 62/90.
QString bar(const QString &barClass, const QString &extra, const QString &eaten,
            const QString &maximum, qint64 percent, const QString &label, const QString &norm)
{
    return QStringLiteral("<div class=\"progress\"") + extra +
           QStringLiteral("><div class=\"progress-bar ") + barClass +
           QStringLiteral("\" role=\"progressbar\" aria-valuenow=\"") + eaten +
           QStringLiteral("\" aria-valuemin=\"0\" aria-valuemax=\"") + maximum +
           QStringLiteral("\" style=\"width: ") + QString::number(percent) +
           QStringLiteral("%;\">") + label + QStringLiteral("&nbsp;") + eaten + u'/' + norm +
           QStringLiteral("</div></div>");
}

QString nutrientBar(const QString &barClass, const QString &extra, double eaten, double norm,
                    int &percent, const QString &label)
{
    // percent refers to a field of the caller's AppState, so the cap stays there after the page is
    // built: 130 becomes 100. The printed amounts are not capped, so the label can still read
    // 117/90.
    percent = std::min(percent, 100);
    const QString normText = rounded(norm);
    return bar(barClass, extra, rounded(eaten), normText, percent, label, normText);
}

QString waterBar(int waterMl, const QString &waterLimit)
{
    // Text that is no whole number falls back to 1500: 750 ml then gives 50 percent and the label
    // 750/1500. A norm of zero or less is kept, but skips the division and gives a width of 0.
    const int norm = parseInteger(waterLimit).value_or(waterNormWhenNone);
    // Not capped: a huge day value over a tiny norm goes past any int, never past 64 bits.
    const qint64 percent =
        norm > 0 ? static_cast<qint64>(roundHalfEven(waterMl * 100.0 / norm)) : 0;
    return bar(QStringLiteral("progress-bar-water"),
               QStringLiteral(" style=\"width: 100%; margin-left: 0px;\""),
               QString::number(waterMl), waterLimit.toHtmlEscaped(), percent,
               QStringLiteral("Вода"), QString::number(norm));
}

QList<int> rationColumns(const StringGrid &meals, const ProfileSettings &settings)
{
    // The list order is the column order of the table, and each row kind is built from the same
    // list, so the cells line up. n29 drops both Gi and Gn, n28 drops Xe.
    QList<int> columns = {MealColumn::Time,    MealColumn::Name, MealColumn::Grams,
                          MealColumn::Protein, MealColumn::Fat,  MealColumn::Carbs,
                          MealColumn::Kcal};
    if (!settings.n29)
        columns << MealColumn::Gi;
    if (!settings.n28)
        columns << MealColumn::Xe;
    if (!settings.n29)
        columns << MealColumn::Gn;
    if (MealExport::hasComments(meals))
        columns << MealColumn::Comment;
    return columns;
}

QString rationRowStart(const StringGrid &meals, int row)
{
    // An odd meal number takes the "even" row class and an even one the plain row, so consecutive
    // numbers alternate. Without a number, only row 0 can become the header row.
    const QString number = meals.cell(MealColumn::MealNo, row);
    if (const std::optional<int> meal = parseInteger(number))
        return *meal % 2 != 0 ? oddMealRowStart : rowStart;
    return number.isEmpty() && row == 0 ? headerRowStart : rowStart;
}

// The header and the meal subtotals: their captions without what only the grid needs.
QString headerCells(const StringGrid &meals, int row, const QList<int> &columns)
{
    QString html;
    for (int col : columns) {
        QString text = meals.cell(col, row);
        QString colour;
        if (col == MealColumn::Name) {
            text.remove(QStringLiteral("Итого за "));
            text.remove(QStringLiteral(" (выделять через Ctrl + Лкм)"));
        } else if (col == MealColumn::Gn && row > 0) {
            colour = glycaemicColour(text, true);
        }
        html += cell(text, Kind::Header, colour);
    }
    return html;
}

QString dayTotalCells(const StringGrid &meals, int row, const QList<int> &columns)
{
    QString html;
    // The Time cell is emptied but still written, so the yellow band spans the full row and the
    // columns stay aligned.
    for (int col : columns)
        html += cell(col == MealColumn::Time ? QString() : meals.cell(col, row), Kind::Header,
                     dayTotalColour);
    return html;
}

QString foodCells(const StringGrid &meals, int row, const QList<int> &columns, bool timeOnEveryRow)
{
    QString html;
    for (int col : columns) {
        QString text = meals.cell(col, row);
        QString colour;
        // The time is shown once per meal unless timeOnEveryRow is set: three foods of meal 2 in a
        // row show it on the first only. The comparison reads the row above, so row must be at
        // least 1; rationTable() sends row 0 to headerCells().
        if (col == MealColumn::Time) {
            const bool newMeal =
                meals.cell(MealColumn::MealNo, row) != meals.cell(MealColumn::MealNo, row - 1);
            if (!timeOnEveryRow && !newMeal)
                text.clear();
        } else if (col == MealColumn::Gi || col == MealColumn::Gn) {
            colour = glycaemicColour(text, col == MealColumn::Gn);
        }
        html += cell(text, Kind::Plain, colour);
    }
    return html;
}

QString rationTable(const StringGrid &meals, const ProfileSettings &settings)
{
    const QList<int> columns = rationColumns(meals, settings);
    const int last = meals.RowCount() - 1;
    QString html = tableStart;
    for (int r = 0; r <= last; ++r) {
        html += rationRowStart(meals, r);
        // The test order matters. The last row is the day total whatever its Time cell holds, but
        // r > 0 keeps a grid with one row as a header; after that an empty Time marks a subtotal,
        // and anything else is food.
        if (r == last && r > 0)
            html += dayTotalCells(meals, r, columns);
        else if (r == 0 || meals.cell(MealColumn::Time, r).isEmpty())
            html += headerCells(meals, r, columns);
        else
            html += foodCells(meals, r, columns, settings.sCheckBox3);
        html += rowEnd;
    }
    return html + tableEnd;
}

QString trainingTable(const StringGrid &grid, bool commentsOff)
{
    QList<int> columns;
    for (int col = 0; col <= TrainingRows::lastSet; ++col)
        columns << col;
    if (!commentsOff)
        columns << TrainingRows::commentColumn;
    QString html = tableStart;
    for (int r = 0; r < grid.RowCount(); ++r) {
        html += r == 0 ? headerRowStart : rowStart;
        // A row without an exercise name is set in bold like the header, but only row 0 gets the
        // header row class.
        const bool header = r == 0 || grid.cell(TrainingRows::exerciseColumn, r).isEmpty();
        for (int col : columns)
            html += cell(grid.cell(col, r), header ? Kind::Header : Kind::Plain);
        html += rowEnd;
    }
    return html + tableEnd;
}

QString dateDiv(const QString &date)
{
    return QStringLiteral("<div class=\"date-div\">") + date.toHtmlEscaped() +
           QStringLiteral("</div>");
}

QStringList page(const QString &report, const QString &water = {})
{
    QStringList lines = {QStringLiteral("<div class=\"contentall\">"), report};
    if (!water.isEmpty())
        lines << water;
    lines << QStringLiteral("</div>");
    return lines;
}

} // namespace

QStringList SharePage::rationLines(const StringGrid &meals, AppState &state, const QString &date,
                                   const QString &waterLimit)
{
    const QString report =
        dateDiv(date) +
        nutrientBar(QStringLiteral("progress-bar-prot"),
                    QStringLiteral(" style=\"margin-left:0px\""), state.eatenProtein,
                    state.proteinNorm, state.proteinPercent, QStringLiteral("Белки")) +
        nutrientBar(QStringLiteral("progress-bar-fat"), QString(), state.eatenFat, state.fatNorm,
                    state.fatPercent, QStringLiteral("Жиры")) +
        nutrientBar(QStringLiteral("progress-bar-carb"), QString(), state.eatenCarbs,
                    state.carbsNorm, state.carbsPercent, QStringLiteral("Углеводы")) +
        nutrientBar(QStringLiteral("progress-bar-kkal"), QString(), state.eatenKcal, state.kcalNorm,
                    state.kcalPercent, QStringLiteral("Калории")) +
        rationTable(meals, state.settings);
    return page(report, state.waterMl > 0 ? waterBar(state.waterMl, waterLimit) : QString());
}

QStringList SharePage::programLines(const StringGrid &program, bool commentsOff)
{
    return page(trainingTable(program, commentsOff));
}

QStringList SharePage::diaryLines(const StringGrid &diary, bool commentsOff, const QString &date)
{
    return page(dateDiv(date) + trainingTable(diary, commentsOff));
}

QByteArray SharePage::bytes(const QStringList &lines)
{
    QByteArray file;
    for (const QString &line : lines)
        file += line.toUtf8() + "\r\n";
    return file;
}
