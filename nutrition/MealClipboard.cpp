/*
 * Moves meal rows between the grid, the system clipboard, the undo log and other days' files,
 * while keeping the water counter's log in step when water rows are pasted or deleted here.
 * Commands that copy collect row numbers and hand them to copyRows; the three pastes differ just
 * in the time they give to paste. Commands that change the grid edit it first, have the water
 * recounted if a water row went, and end in finishChange. install must run before the commands are
 * used, because the water log and the tab callback are reached without a check.
 */
#include "nutrition/MealClipboard.h"

#include "app/MainActions.h"
#include "app/core/AppState.h"
#include "app/core/GridHelpers.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/format/DayFile.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/MealsPage.h"
#include "nutrition/TForm5.h"
#include "nutrition/core/MealGridActions.h"
#include "nutrition/core/MealLines.h"
#include "nutrition/core/MealTotals.h"
#include "nutrition/core/MealUndoLog.h"
#include "nutrition/core/WaterLog.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTabWidget>
#include <QTimeEdit>

#include <algorithm>

namespace {

const QString water = QStringLiteral("Вода");
const QString marked = QStringLiteral("1");

// A filled time is what marks a food row here: subtotals and the empty row have none. The range
// check also lets callers pass the header row or a current row that does not exist.
bool hasTime(const StringGrid &sg, int row)
{
    return row >= 1 && row < sg.RowCount() && !sg.cell(MealColumn::Time, row).isEmpty();
}

} // namespace

MealClipboard::MealClipboard(AppState &state, MealsPage &page, MainActions &main)
    : QObject(&page)
    , m_state(state)
    , m_page(page)
    , m_main(main)
{
    addAction(page.R1, &MealClipboard::R1Click);
    addAction(page.N60, &MealClipboard::N60Click);
    addAction(page.R4, &MealClipboard::R4Click);
    addAction(page.D5, &MealClipboard::D5Click);
    addAction(page.D3, &MealClipboard::D3Click);
    addAction(page.N61, &MealClipboard::N61Click);
    addAction(page.N62, &MealClipboard::N62Click);
    addAction(page.E1, &MealClipboard::E1Click);
    addAction(page.J2, &MealClipboard::J2Click);
    addAction(page.N63, &MealClipboard::N63Click);
}

void MealClipboard::addAction(QAction *action, void (MealClipboard::*handler)())
{
    // The grid's own keys (copy, select all) must not take these shortcuts first.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut of this context fires while the view or one of its children has the focus, which
    // requires the action to belong to the view.
    m_page.sgView->addAction(action);
    connect(action, &QAction::triggered, this, handler);
}

bool MealClipboard::currentHasTime() const
{
    return hasTime(*m_page.sg, m_page.sg->currentRow());
}

void MealClipboard::copyRows(const QList<int> &rows)
{
    // Returning early keeps the clipboard's old content instead of replacing it with an empty
    // text.
    if (rows.isEmpty())
        return;
    QStringList lines;
    for (int r : rows)
        lines.append(MealLines::line(MealLines::Written::Clipboard, *m_page.sg, r));
    QGuiApplication::clipboard()->setText(MealLines::clipboardText(lines));
}

void MealClipboard::R1Click()
{
    StringGrid &sg = *m_page.sg;
    QList<int> rows;
    for (int r = 1; r < sg.RowCount(); ++r) {
        if (sg.cell(MealColumn::Selected, r) == marked)
            rows.append(r);
    }
    if (!rows.isEmpty()) {
        copyRows(rows);
        // The marks go only after the rows were copied, and just the display needs refreshing, as
        // no food changed.
        MealGridActions::clearMarks(sg);
        m_page.sgView->viewport()->update();
        return;
    }
    // A subtotal or the empty row is no food to copy; the clipboard keeps what it had.
    if (currentHasTime())
        copyRows({sg.currentRow()});
}

void MealClipboard::N60Click()
{
    if (!currentHasTime())
        return;
    StringGrid &sg = *m_page.sg;
    const QString meal = sg.cell(MealColumn::MealNo, sg.currentRow());
    QList<int> rows;
    for (int r = 1; r < sg.RowCount(); ++r) {
        // Rows belong to the same meal when their meal numbers are equal as text; the time check
        // keeps rows without food out of the copy.
        if (hasTime(sg, r) && sg.cell(MealColumn::MealNo, r) == meal)
            rows.append(r);
    }
    copyRows(rows);
}

void MealClipboard::R4Click()
{
    StringGrid &sg = *m_page.sg;
    QList<int> rows;
    for (int r = 1; r < sg.RowCount(); ++r) {
        if (hasTime(sg, r))
            rows.append(r);
    }
    copyRows(rows);
}

void MealClipboard::D5Click()
{
    if (!currentHasTime())
        return;
    StringGrid &sg = *m_page.sg;
    const int row = sg.currentRow();
    copyRows({row});
    // The water entry is found by the row's time and grams, so it has to be dropped while the row
    // still exists.
    const bool waterDropped = dropWaterEntry(row);
    GridDeleteRow(row, sg);
    recountWater(waterDropped);
    finishChange();
}

void MealClipboard::D3Click()
{
    paste(QString());
}

void MealClipboard::N61Click()
{
    if (!currentHasTime())
        return;
    paste(m_page.sg->cell(MealColumn::Time, m_page.sg->currentRow()));
}

void MealClipboard::N62Click()
{
    paste(m_page.entry->sTimePicker1->time().toString(QStringLiteral("hh:mm")));
}

void MealClipboard::paste(const QString &mealTime)
{
    const QList<QStringList> rows =
        MealLines::pastedRows(QGuiApplication::clipboard()->text(), mealTime);
    if (rows.isEmpty())
        return;
    StringGrid &sg = *m_page.sg;
    // Pasting starts at the current row, or at row 1 when the header or no row is current. With
    // row 3 current, two pasted rows land in 3 and 4 and the old row 3 moves down to 5.
    const int at = std::max(1, sg.currentRow());
    for (int i = 0; i < rows.size(); ++i) {
        insertRow(sg, at + i);
        sg.setRow(at + i, rows.at(i));
    }
    // Only water the recount keeps is drunk; its entry is logged as the counter logs it.
    TForm5 *counter = m_waterCounter;
    for (const QStringList &cells : rows) {
        if (cells.at(MealColumn::Name) != water || !MealTotals::keepsRow(cells))
            continue;
        // Grams that give no volume add no log entry; the pasted row itself stays in the grid.
        if (const std::optional<int> ml = WaterLog::volume(cells.at(MealColumn::Grams)))
            counter->logVolume(cells.at(MealColumn::Time), *ml);
    }
    finishChange();
}

void MealClipboard::install(TForm5 *waterCounter, std::function<void()> showMealsTab)
{
    m_waterCounter = waterCounter;
    m_showMealsTab = std::move(showMealsTab);
}

void MealClipboard::E1Click()
{
    StringGrid &sg = *m_page.sg;
    QList<int> rows;
    for (int r = 1; r < sg.RowCount(); ++r) {
        if (sg.cell(MealColumn::Selected, r) == marked)
            rows.append(r);
    }
    // Marks win over the current row: with any row marked, the current row is deleted only if it
    // is marked too. Both cases ask first, and a refusal leaves the grid and the log untouched.
    if (rows.isEmpty()) {
        if (!currentHasTime())
            return;
        const int row = sg.currentRow();
        if (!DialogService::okCancel(m_main.dialogParent(), QStringLiteral("Удалить - ") +
                                                                sg.cell(MealColumn::Name, row) +
                                                                QStringLiteral("?")))
            return;
        rows.append(row);
    } else if (!DialogService::okCancel(m_main.dialogParent(),
                                        QStringLiteral("Удалить выделенные строки?"))) {
        return;
    }
    bool waterDropped = false;
    // Deleting from the bottom keeps the remaining numbers valid. For rows 2 and 5, removing 5
    // first leaves 2 in place, whereas removing 2 first would shift row 5 to 4.
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        // The call stands on the left of the || so that it runs for each row; on the right it
        // would be skipped once one water row had been found.
        waterDropped = dropWaterEntry(rows.at(i)) || waterDropped;
        GridDeleteRow(rows.at(i), sg);
    }
    recountWater(waterDropped);
    finishChange();
}

void MealClipboard::J2Click()
{
    if (!DialogService::okCancel(
            m_main.dialogParent(),
            QStringLiteral("Вы уверены что хотите удалить всё из приемов пищи?")))
        return;
    StringGrid &sg = *m_page.sg;
    bool waterDropped = false;
    // This pass precedes ClearGrid because the names, times and grams that lead to the log entries
    // are gone afterwards.
    for (int r = 1; r < sg.RowCount(); ++r)
        waterDropped = dropWaterEntry(r) || waterDropped;
    ClearGrid(sg);
    recountWater(waterDropped);
    finishChange();
}

void MealClipboard::N63Click()
{
    StringGrid &sg = *m_page.sg;
    // A snapshot taken from the log replaces the data rows, then counts as a change like any
    // other: recounted, saved and repainted.
    if (const std::optional<QList<QStringList>> rows = MealUndoLog::undo(m_page.Memo3)) {
        sg.setDataRows(*rows);
        finishChange();
        return;
    }
    // Nothing older is left: the log starts again from what is shown, and nothing is saved.
    m_page.Memo3 += DayFile::saveSnapshot(sg);
    m_page.peresch1();
    m_page.sgView->viewport()->update();
}

void MealClipboard::fillFromDay(const QString &dayFilePath)
{
    if (!DialogService::okCancel(
            m_main.dialogParent(),
            QStringLiteral("Приемы пищи текущего дня будут полностью заменены. Вы уверены?")))
        return;
    if (!QFileInfo::exists(dayFilePath))
        return;
    QString message;
    const std::optional<QStringList> lines = m_state.unreadFiles.peek(
        dayFilePath, m_state.codePageMode, &message, {DayFile::maxFileBytes, {}});
    // A message and the lines are handled separately, since a read may report something and still
    // deliver the text. Without lines the shown day stays as it was.
    if (!message.isEmpty())
        DialogService::error(m_main.dialogParent(), message);
    if (!lines)
        return;
    m_page.sg->setDataRows(MealLines::dayMealRows(*lines));
    finishChange();
    m_showMealsTab();
}

bool MealClipboard::dropWaterEntry(int row)
{
    StringGrid &sg = *m_page.sg;
    if (!hasTime(sg, row) || sg.cell(MealColumn::Name, row) != water)
        return false;
    StringGrid &log = *m_waterCounter->watersg;
    const int logRow = MealGridActions::waterLogRowFor(log, sg.cell(MealColumn::Time, row),
                                                       sg.cell(MealColumn::Grams, row));
    if (logRow > 0)
        GridDeleteRow(logRow, log);
    // True means the row was water, even if no log entry matched it, so the caller still has the
    // water recounted.
    return true;
}

void MealClipboard::recountWater(bool waterDropped)
{
    // Callers gather the flag over all their rows and call this once, so the counter recounts a
    // single time however many water rows went.
    if (waterDropped)
        m_waterCounter->sButton1Click();
}

void MealClipboard::finishChange()
{
    // The recount comes first so that the saved day is the recounted grid; the repaint then shows
    // the result.
    m_page.peresch1();
    m_main.saveDayNow();
    m_page.sgView->viewport()->update();
}
