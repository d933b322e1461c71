#include "nutrition/MealCellEdits.h"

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
#include "shell/Program.h"
#include "shell/TForm1.h"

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
StringGrid *mealGrid(const EditContext &context)
{
    TForm1 *form1 = Program::instance()->form1();
    return context.grid == form1->meals->sg ? context.grid.data() : nullptr;
}

} // namespace

void MealCellEdits::install(TForm15 *numberPopup, TForm16 *timePopup, TForm19 *textPopup)
{
    numberPopup->setHandler(EditCode::Meal, [numberPopup](const EditContext &context) {
        setGrams(context, numberPopup->text());
        return true;
    });
    timePopup->setHandler(EditCode::Meal, [timePopup](const EditContext &context) {
        setTime(context, timePopup->timeText(), timePopup->sCheckBox1->isChecked());
        return true;
    });
    textPopup->setHandler(EditCode::Meal, [textPopup](const EditContext &context) {
        setText(context, textPopup->sEdit1->text());
        return true;
    });
}

EditContext MealCellEdits::context(StringGrid *meals)
{
    const QString name = meals->cell(MealColumn::Name, meals->currentRow());
    return EditContext(EditCode::Meal, meals, name, {MealColumn::MealNo, MealColumn::Selected});
}

void MealCellEdits::setGrams(const EditContext &context, const QString &gramsText)
{
    StringGrid *sg = mealGrid(context);
    const int r = context.targetRow();
    if (!sg || r < 1)
        return;
    TForm1 *form1 = Program::instance()->form1();
    const ProductsPage *products = form1->products;
    QStringList row = sg->row(r);
    MealRowEdit::setGrams(
        row, gramsText,
        MealRowEdit::basePer100(*products->StringGrid1, *products->StringGrid4, context.itemName),
        form1->state().settings.breadUnitSize());
    sg->setRow(r, row);

    if (context.itemName == water) {
        TForm5 *form5 = Program::instance()->forms().form5;
        const int logRow = MealRowEdit::waterLogRow(*form5->watersg, row.at(MealColumn::Time));
        if (logRow > 0) {
            // The log counts whole millilitres only.
            const double ml = parseNumber(row.at(MealColumn::Grams)).value_or(0.0);
            form5->watersg->setCell(1, logRow, generalText(roundHalfEven(ml)));
            form5->sButton1Click();
        }
    }
    form1->meals->peresch1();
    form1->C1Click();
}

void MealCellEdits::setTime(const EditContext &context, const QString &time, bool wholeMeal)
{
    StringGrid *sg = mealGrid(context);
    const int r = context.targetRow();
    if (!sg || r < 1)
        return;
    const MealRowEdit::TimeTargets targets = MealRowEdit::timeTargets(*sg, r, wholeMeal);
    StringGrid &log = *Program::instance()->forms().form5->watersg;
    QList<int> movedLogRows;
    for (int row : targets.retimed) {
        // A water row keeps its log entry at the same time, so deleting it later finds it.
        if (sg->cell(MealColumn::Name, row) == water) {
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
    TForm1 *form1 = Program::instance()->form1();
    form1->meals->peresch1();
    form1->C1Click();
}

void MealCellEdits::setText(const EditContext &context, const QString &text)
{
    StringGrid *sg = mealGrid(context);
    const int r = context.targetRow();
    if (!sg || r < 1 || !isTextColumn(context.col))
        return;
    sg->setCell(context.col, r, toField(text));
    TForm1 *form1 = Program::instance()->form1();
    form1->C1Click();
    form1->savetrenka();
}
