/*
 * Carries a value confirmed in a popup into the meal grid and then into whatever depends on it.
 * context records which cell is being edited, install ties each popup to its setter, and the
 * setter checks the grid and the row again, because the edit is applied later than it was opened.
 * Grams and times also go to the water counter's log when the row is water, after which the meals
 * are recounted and the day is saved, in that order.
 */
#include "nutrition/MealCellEdits.h"

#include "app/MainActions.h"
#include "app/TForm15.h"
#include "app/TForm16.h"
#include "app/TForm19.h"
#include "app/core/AppState.h"
#include "app/core/Fields.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/TForm5.h"
#include "nutrition/core/MealRowEdit.h"
#include "nutrition/core/MealTotals.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

const QString water = QStringLiteral("Вода");

bool isTextColumn(int col)
{
    using namespace MealColumn;
    return col == Comment || col == Extra1 || col == Extra2 || col == Extra3;
}

// The meal grid, when the context names it; other grids are not this unit's to write.
StringGrid *mealGrid(const MealCellEdits::Links &links, const EditContext &context)
{
    return context.grid == links.meals.sg ? context.grid.data() : nullptr;
}

} // namespace

// The handlers copy links, but its members are references, so the objects behind them must outlive
// the handlers.
void MealCellEdits::install(TForm15 *numberPopup, TForm16 *timePopup, TForm19 *textPopup,
                            const Links &links)
{
    numberPopup->setHandler(EditCode::Meal, [numberPopup, links](const EditContext &context) {
        setGrams(links, context, numberPopup->text());
        return true;
    });
    timePopup->setHandler(EditCode::Meal, [timePopup, links](const EditContext &context) {
        setTime(links, context, timePopup->timeText(), timePopup->sCheckBox1->isChecked());
        return true;
    });
    textPopup->setHandler(EditCode::Meal, [textPopup, links](const EditContext &context) {
        setText(links, context, textPopup->sEdit1->text());
        return true;
    });
}

EditContext MealCellEdits::context(StringGrid *meals)
{
    const QString name = meals->cell(MealColumn::Name, meals->currentRow());
    return EditContext(EditCode::Meal, meals, name, {MealColumn::MealNo, MealColumn::Selected});
}

void MealCellEdits::setGrams(const Links &links, const EditContext &context,
                             const QString &gramsText)
{
    StringGrid *sg = mealGrid(links, context);
    const int r = context.targetRow();
    if (!sg || r < 1)
        return;
    const ProductsPage *products = &links.products;
    // The row is edited as a copy and written back whole, so the new grams and the nutrients
    // computed from them reach the grid together.
    QStringList row = sg->row(r);
    MealRowEdit::setGrams(
        row, gramsText,
        MealRowEdit::basePer100(*products->StringGrid1, *products->StringGrid4, context.itemName),
        links.main.appState().settings.breadUnitSize());
    sg->setRow(r, row);

    if (context.itemName == water) {
        TForm5 *form5 = &links.waterCounter;
        const int logRow = MealRowEdit::waterLogRow(*form5->watersg, row.at(MealColumn::Time));
        if (logRow > 0) {
            // The log counts whole millilitres only.
            const double ml = parseNumber(row.at(MealColumn::Grams)).value_or(0.0);
            // A half goes to the even neighbour: 250.5 is logged as 250 and 251.5 as 252. Grams
            // that do not parse are logged as 0.
            form5->watersg->setCell(1, logRow, generalText(roundHalfEven(ml)));
            form5->sButton1Click();
        }
    }
    links.meals.peresch1();
    links.main.saveDayNow();
}

void MealCellEdits::setTime(const Links &links, const EditContext &context, const QString &time,
                            bool wholeMeal)
{
    StringGrid *sg = mealGrid(links, context);
    const int r = context.targetRow();
    if (!sg || r < 1)
        return;
    const MealRowEdit::TimeTargets targets = MealRowEdit::timeTargets(*sg, r, wholeMeal);
    StringGrid &log = *links.waterCounter.watersg;
    QList<int> movedLogRows;
    for (int row : targets.retimed) {
        // A water row keeps its log entry at the same time, so deleting it later finds it.
        if (sg->cell(MealColumn::Name, row) == water) {
            // The entry is looked up by the row's old time, so this must come before the row's own
            // time is set. Entries already moved are passed along to be left out: when water at
            // 08:00 and at 09:00 both go to 09:00, the second row must not take the entry the
            // first has just moved there.
            const int logRow =
                MealRowEdit::waterLogRow(log, sg->cell(MealColumn::Time, row), movedLogRows);
            if (logRow > 0) {
                log.setCell(0, logRow, time);
                movedLogRows.append(logRow);
            }
        }
        sg->setCell(MealColumn::Time, row, time);
    }
    for (int row : targets.unmarked)
        sg->setCell(MealColumn::Selected, row, QString());
    // The recount waits until both loops are done, since targets holds row numbers and a recount
    // can reorder the rows.
    links.meals.peresch1();
    links.main.saveDayNow();
}

void MealCellEdits::setText(const Links &links, const EditContext &context, const QString &text)
{
    StringGrid *sg = mealGrid(links, context);
    const int r = context.targetRow();
    if (!sg || r < 1 || !isTextColumn(context.col))
        return;
    // A text needs no recount, so the cell is written and the two saves follow directly.
    sg->setCell(context.col, r, toField(text));
    links.main.saveDayNow();
    links.main.saveTrainingDay();
}
