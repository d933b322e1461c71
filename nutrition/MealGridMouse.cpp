/*
 * Takes mouse presses away from the grid view and its header and turns them into actions on the
 * meal grid. The event filter translates a press into a grid column and row, and sgMouseDown
 * settles the current cell, the marks and the open popups. After that a header press sorts or
 * recounts, while a cell press opens an editor, deletes the row or flips a flag. install must have
 * supplied the popups before a cell is pressed. Deletions and flips are recounted first and saved
 * afterwards.
 */
#include "nutrition/MealGridMouse.h"

#include "app/EditContext.h"
#include "app/MainActions.h"
#include "app/TForm15.h"
#include "app/TForm16.h"
#include "app/TForm19.h"
#include "app/TForm29.h"
#include "app/core/AppState.h"
#include "app/core/GridHelpers.h"
#include "app/core/StringGrid.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealCellEdits.h"
#include "nutrition/MealsPage.h"
#include "nutrition/TForm5.h"
#include "nutrition/core/MealGridActions.h"
#include "nutrition/core/MealTotals.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QString water = QStringLiteral("Вода");

bool isTextColumn(int col)
{
    using namespace MealColumn;
    return col == Comment || col == Extra1 || col == Extra2 || col == Extra3;
}

} // namespace

MealGridMouse::MealGridMouse(AppState &state, MealsPage &page, MainActions &main)
    : QObject(&page)
    , m_state(state)
    , m_page(page)
    , m_main(main)
{
    // The view must already have its final header: the second filter sits on that header's
    // viewport, and a header set later would go unfiltered.
    page.sgView->viewport()->installEventFilter(this);
    page.sgView->horizontalHeader()->viewport()->installEventFilter(this);
}

bool MealGridMouse::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *cells = m_page.sgView->viewport();
    QHeaderView *header = m_page.sgView->horizontalHeader();
    if (watched != cells && watched != header->viewport())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint pos = mouse->position().toPoint();
        int col = -1;
        int row = -1;
        if (watched == cells) {
            const QModelIndex index = m_page.sgView->indexAt(pos);
            if (index.isValid()) {
                col = index.column();
                // The view counts data rows from 0, the grid from 1 with the captions in row 0: a
                // press on the first meal arrives as index 0 and becomes row 1.
                row = index.row() + 1;
            }
        } else if (const int section = header->logicalIndexAt(pos); section >= 0) {
            col = section;
            row = 0;
        }
        sgMouseDown(mouse->button(), mouse->modifiers(), col, row,
                    mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseButtonDblClick:
        // The second press has come already; the view would take it as a press of its own.
        return true;
    case QEvent::MouseMove:
        // Dragging would move the current cell away from the clicked one.
        return static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton;
    default:
        return QObject::eventFilter(watched, event);
    }
}

void MealGridMouse::sgMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int col,
                                int row, const QPoint &globalPos)
{
    StringGrid &sg = *m_page.sg;
    const bool onCell = col >= 0 && row >= 0;
    if (button == Qt::RightButton) {
        // A right press returns early, so it leaves the marks, the open editors and the edit
        // context as they were.
        if (onCell && row > 0)
            sg.setCurrent(col, row);
        m_page.PopupMenu1->popup(globalPos);
        return;
    }

    const bool left = button == Qt::LeftButton;
    // The cell moves before the marks change, because toggleMark below is given the current row.
    if (left && onCell && row > 0)
        sg.setCurrent(col, row);
    // A plain left press in the Time column keeps the marks.
    if (modifiers & (Qt::ControlModifier | Qt::ShiftModifier))
        MealGridActions::toggleMark(sg, sg.currentRow());
    else if (left && col != MealColumn::Time)
        MealGridActions::clearMarks(sg);
    m_page.sgView->viewport()->update();

    m_page.search->pc2->hide();
    closeEditPopups();
    // Closing the text popup resets the code; this click's code is the meal grid's.
    m_main.popupContext() = EditContext(EditCode::Meal);

    // A row without a time counts as unused. For row 0 this reads the Time caption, which is
    // filled, so header presses go on.
    if (!onCell || sg.cell(MealColumn::Time, row).isEmpty()) {
        setMenuEnabled(false);
        return;
    }
    setMenuEnabled(true);
    if (row == 0) {
        // Only the column follows a header press; the current row stays.
        sg.setCurrent(col, sg.currentRow());
        headerClick(col);
        return;
    }
    // A middle press has not moved the cell yet, and cellAction builds its edit context from the
    // grid alone, without col and row, so the current cell must be right by now.
    sg.setCurrent(col, row);
    cellAction(button, col, row, globalPos);
}

void MealGridMouse::install(TForm15 *numberPopup, TForm16 *timePopup, TForm19 *textPopup,
                            TForm29 *setPopup, TForm5 *waterCounter)
{
    m_numberPopup = numberPopup;
    m_timePopup = timePopup;
    m_textPopup = textPopup;
    m_setPopup = setPopup;
    m_waterCounter = waterCounter;
}

void MealGridMouse::closeEditPopups()
{
    m_main.closeEditPopups();
    // Null before install and after the popup has been destroyed.
    TForm29 *form29 = m_setPopup;
    if (form29 && form29->isVisible())
        form29->reject();
}

void MealGridMouse::setMenuEnabled(bool enabled)
{
    for (QAction *item : {m_page.N60, m_page.N61, m_page.D5})
        item->setEnabled(enabled);
}

void MealGridMouse::cellAction(Qt::MouseButton button, int col, int row, const QPoint &globalPos)
{
    StringGrid &sg = *m_page.sg;
    const bool left = button == Qt::LeftButton;
    // The editors open on any button that gets this far, left or middle; deleting and flag flips
    // need the left one.
    if (col == MealColumn::Grams) {
        m_main.popupContext() = MealCellEdits::context(&sg);
        m_numberPopup->sBitBtn2->setEnabled(true);
        m_numberPopup->open(m_main.popupContext(), sg.cell(col, row), globalPos);
    } else if (col == MealColumn::Time) {
        m_main.popupContext() = MealCellEdits::context(&sg);
        m_timePopup->open(m_main.popupContext(), sg.cell(col, row), globalPos);
    } else if (isTextColumn(col)) {
        m_main.popupContext() = MealCellEdits::context(&sg);
        m_textPopup->open(m_main.popupContext(), sg.cell(col, row), globalPos,
                          PopupBase::Anchor::RightEdge);
    } else if (col == MealColumn::MealNo && left) {
        deleteRow(row);
    } else if ((col == MealColumn::Reminder || col == MealColumn::Animal) && left) {
        toggleFlag(col, row);
    }
}

void MealGridMouse::deleteRow(int row)
{
    StringGrid &sg = *m_page.sg;
    sg.setCurrent(MealColumn::Name, row);
    const QString name = sg.cell(MealColumn::Name, row);
    if (!DialogService::okCancel(m_main.dialogParent(),
                                 QStringLiteral("Удалить \"") + name + QStringLiteral("\"?")))
        return;
    if (name == water) {
        TForm5 *form5 = m_waterCounter;
        // The log entry is looked up by the row's time and grams, so this has to run before the
        // row is deleted; a result of 0 or less means there is no log row to remove.
        const int logRow = MealGridActions::waterLogRowFor(
            *form5->watersg, sg.cell(MealColumn::Time, row), sg.cell(MealColumn::Grams, row));
        if (logRow > 0)
            GridDeleteRow(logRow, *form5->watersg);
        form5->sButton1Click();
    }
    GridDeleteRow(row, sg);
    m_page.peresch1();
    m_main.saveDayNow();
    m_page.sgView->viewport()->update();
}

void MealGridMouse::toggleFlag(int col, int row)
{
    StringGrid &sg = *m_page.sg;
    const bool on = MealGridActions::toggleFlag(sg, col, row);
    // The animal flag belongs to the food name as well: the name list is brought in line with it,
    // and is noted as changed only when markAnimalFat returns true.
    if (col == MealColumn::Animal &&
        MealGridActions::markAnimalFat(m_state.animalFatNames, sg.cell(MealColumn::Name, row), on))
        m_state.animalFatNamesChanged = true;
    m_page.sgView->viewport()->update();
    m_page.peresch1();
    m_main.saveDayNow();
}

void MealGridMouse::headerClick(int col)
{
    if (col == MealColumn::Time)
        m_page.peresch1();
    else
        MealGridActions::sortByHeader(*m_page.sg, col, m_state.sortToggle);
}
