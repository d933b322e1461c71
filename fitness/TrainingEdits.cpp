/*
 * Handles the editing of two training grids, the program's (TrenPlan) and the diary's (trenka),
 * for a TrainingPage. Menu commands, buttons and filtered mouse and key events lead to shared row
 * operations, and rowsChanged() is their usual tail: the page recounts, then the main window
 * saves. Sets and comments take a longer way: a click puts an EditContext into the main window's
 * popup context, a popup opens on it, and a handler registered by install() writes the text back.
 * A technique is chosen in a combo box laid over the cell, whose position is remembered until
 * then.
 */
#include "fitness/TrainingEdits.h"

#include "app/MainActions.h"
#include "app/TForm19.h"
#include "app/TForm29.h"
#include "app/core/AppState.h"
#include "app/core/Clock.h"
#include "app/core/Fields.h"
#include "app/core/FileNames.h"
#include "app/core/GridHelpers.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/Named.h"
#include "app/widgets/StringGridView.h"
#include "app/widgets/TimedHint.h"
#include "fitness/TrainingDelegate.h"
#include "fitness/TrainingPage.h"
#include "fitness/core/TrainingFiles.h"
#include "fitness/core/TrainingRows.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>

#include <utility>

namespace {

// Tab indexes of sPageControl2; they must follow the order of its pages.
constexpr int programPage = 0;
constexpr int statisticsPage = 2;

// Row 0 is the header, and the range is checked before the cell is read. With RowCount 2 only row
// 1 can pass, and only if its exercise cell has text. The row commands rely on this test to do
// nothing on a blank row.
bool hasExercise(const StringGrid *grid, int row)
{
    return row >= 1 && row < grid->RowCount() &&
           !grid->cell(TrainingRows::exerciseColumn, row).isEmpty();
}

} // namespace

TrainingEdits::TrainingEdits(TrainingPage *page, MainActions &main)
    : QObject(page)
    , m_page(page)
    , m_main(main)
{
    setupGrid(page->TrenPlanView);
    setupGrid(page->trenkaView);
    // The order must match the items table in makeMenu(), which pairs them by position: N39
    // copies, N44 pastes, N41 copies all, N42 cuts, N38 deletes, N37 clears all and N50
    // duplicates.
    PopupMenu4 = makeMenu(page->TrenPlanView, {&N39, &N44, &N41, &N42, &N38, &N37, &N50});
    PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));
    for (auto [action, name] : {std::pair{N39, "N39"},
                                {N44, "N44"},
                                {N41, "N41"},
                                {N42, "N42"},
                                {N38, "N38"},
                                {N37, "N37"},
                                {N50, "N50"}})
        action->setObjectName(QString::fromLatin1(name));
    // The same order for the diary: MenuItem2 copies, MenuItem6 pastes, MenuItem3 copies all,
    // MenuItem5 cuts, MenuItem8 deletes, MenuItem9 clears all and N49 duplicates.
    PopupMenu9 = makeMenu(page->trenkaView, {&MenuItem2, &MenuItem6, &MenuItem3, &MenuItem5,
                                             &MenuItem8, &MenuItem9, &N49});
    PopupMenu9->setObjectName(QStringLiteral("PopupMenu9"));
    for (auto [action, name] : {std::pair{MenuItem2, "MenuItem2"},
                                {MenuItem6, "MenuItem6"},
                                {MenuItem3, "MenuItem3"},
                                {MenuItem5, "MenuItem5"},
                                {MenuItem8, "MenuItem8"},
                                {MenuItem9, "MenuItem9"},
                                {N49, "N49"}})
        action->setObjectName(QString::fromLatin1(name));
    // No row has been chosen yet, so the commands that need an exercise start disabled; paste,
    // copy all and clear all stay enabled.
    enableRowItems(page->TrenPlan, false);
    enableRowItems(page->trenka, false);

    // Children of the viewport, so that the cell rectangles from visualRect() can be used as their
    // geometry unchanged.
    sComboBox9 = named(new QComboBox(page->TrenPlanView->viewport()), "sComboBox9");
    sComboBox10 = named(new QComboBox(page->trenkaView->viewport()), "sComboBox10");
    setupTechniqueList(sComboBox9, page->TrenPlanView);
    setupTechniqueList(sComboBox10, page->trenkaView);

    const QString newHint = QStringLiteral(
        "Добавить новую программу тренировок. Введите название и добавьте хотя бы одно "
        "упражнение, тогда тренировка сохранится и появится в списке.");
    for (QPushButton *button : {page->sBitBtn34, page->sBitBtn63}) {
        button->setToolTip(newHint);
        connect(button, &QPushButton::clicked, this, &TrainingEdits::newProgram);
    }
    // Wrapped in a lambda because clicked carries no position, and the popup needs the cursor's.
    connect(page->sBitBtn79, &QPushButton::clicked, this,
            [this] { sBitBtn79Click(QCursor::pos()); });
    connect(page->sBitBtn70, &QPushButton::clicked, this, &TrainingEdits::sBitBtn70Click);
    for (auto [edit, button, grid] : {std::tuple{page->sEdit8, page->sBitBtn55, page->TrenPlan},
                                      {page->sEdit12, page->sBitBtn60, page->trenka}}) {
        button->setEnabled(false);
        // The init captures copy the pointers; before C++20 a lambda cannot capture a structured
        // binding by its name.
        connect(edit, &QLineEdit::textChanged, button,
                [b = button](const QString &text) { b->setEnabled(!text.isEmpty()); });
        connect(button, &QPushButton::clicked, this, [this, g = grid] { addExercise(g); });
    }

    for (QTimeEdit *picker : {page->sTimePicker4, page->sTimePicker5}) {
        picker->setToolTip(QStringLiteral("Двойной клик чтобы установить текущее время"));
        picker->installEventFilter(this);
        // A double click on the digits lands on the picker's inner line edit, not on the picker,
        // so both are watched.
        if (auto *edit = picker->findChild<QLineEdit *>())
            edit->installEventFilter(this);
    }
    // Left header controls save at once: a day switch from another tab saves the day file only.
    for (QWidget *control :
         {static_cast<QWidget *>(page->sComboBox5), static_cast<QWidget *>(page->sComboBox33),
          static_cast<QWidget *>(page->sMemo1)})
        control->installEventFilter(this);
    for (QComboBox *combo : {page->sComboBox5, page->sComboBox33}) {
        // lineEdit() is null unless the combo box is editable.
        if (combo->lineEdit())
            combo->lineEdit()->installEventFilter(this);
    }
}

// Registers what happens to a popup's text, by edit code. For sets the grid column number itself
// is the code, and openSetPopup() makes the same cast, so the set columns must stay valid EditCode
// values. The handlers capture this object, which therefore has to live as long as a popup can
// call them.
void TrainingEdits::install(TForm19 *text, TForm29 *set)
{
    m_textPopup = text;
    m_setPopup = set;
    for (int col = TrainingRows::firstSet; col <= TrainingRows::lastSet; ++col) {
        set->setHandler(static_cast<EditCode>(col), [this, set](const EditContext &context) {
            return writeSet(context, set->cellText());
        });
    }
    for (EditCode code : {EditCode::DiaryComment, EditCode::ProgramComment}) {
        text->setHandler(code, [this, text](const EditContext &context) {
            writeComment(context, text->sEdit1->text());
            return true;
        });
    }
    text->setHandler(EditCode::RenameProgram, [this, text](const EditContext &) {
        const QString name = safeFileName(text->sEdit1->text());
        // Put back into the line so that the user sees the name really used, also when the rename
        // fails and the text has to be changed.
        text->sEdit1->setText(name);
        return writeProgramName(name);
    });
}

// Builds one grid's menu and stores each new action through the address at the same position in
// actions, so that list must not be longer than the items table. The grid is taken from the view
// once and bound to the commands, which lets both menus share the same methods. The actions belong
// to the menu and the menu to the view.
QMenu *TrainingEdits::makeMenu(StringGridView *view, const QList<QAction **> &actions)
{
    StringGrid *grid = view->grid();
    auto *menu = new QMenu(view);
    struct Item {
        const char16_t *caption;
        QKeySequence keys;
        void (TrainingEdits::*command)(StringGrid *);
    };
    const Item items[] = {
        {u"Копировать", QKeySequence(Qt::CTRL | Qt::Key_C), &TrainingEdits::copyRow},
        {u"Вставить", QKeySequence(Qt::CTRL | Qt::Key_V), &TrainingEdits::pasteRows},
        {u"Копировать все", QKeySequence(Qt::CTRL | Qt::Key_A), &TrainingEdits::copyAll},
        {u"Вырезать", QKeySequence(Qt::CTRL | Qt::Key_X), &TrainingEdits::cutRow},
        {u"Удалить", QKeySequence(Qt::Key_Delete), &TrainingEdits::deleteRow},
        {u"Очистить все", QKeySequence(Qt::CTRL | Qt::Key_Delete), &TrainingEdits::clearAll},
        {u"Дублировать", QKeySequence(Qt::CTRL | Qt::Key_D), &TrainingEdits::duplicateRow},
    };
    for (int i = 0; i < actions.size(); ++i) {
        const Item &item = items[i];
        auto *action = new QAction(QString::fromUtf16(item.caption), menu);
        action->setShortcut(item.keys);
        // Active while the grid has the focus, so the shortcuts of the other grid stay its own.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this,
                [this, grid, command = item.command] { (this->*command)(grid); });
        menu->addAction(action);
        // The shortcut is matched against the focused widget, so the view must hold the action as
        // well; in the closed menu alone the key would not work.
        view->addAction(action);
        *actions.at(i) = action;
    }
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as this view the signal's position is in viewport coordinates, hence
    // the mapping through the viewport.
    connect(view, &QWidget::customContextMenuRequested, menu,
            [menu, view](const QPoint &pos) { menu->popup(view->viewport()->mapToGlobal(pos)); });
    return menu;
}

// Mouse events arrive at the viewport and key events at the view, so the filter goes on both. The
// currentChanged connection keeps the row commands in step when the current row moves without a
// click.
void TrainingEdits::setupGrid(StringGridView *view)
{
    view->setItemDelegate(new TrainingDelegate(view));
    view->viewport()->installEventFilter(this);
    view->installEventFilter(this);
    StringGrid *grid = view->grid();
    connect(grid, &StringGrid::currentChanged, this,
            [this, grid](int, int row) { enableRowItems(grid, hasExercise(grid, row)); });
}

void TrainingEdits::setupTechniqueList(QComboBox *list, StringGridView *view)
{
    // Index 0 is the empty choice: it clears a technique, and gridMouseDown() falls back to it for
    // text that is not in the list.
    list->addItem(QString());
    list->addItems(TrainingRows::techniqueNames());
    list->hide();
    list->installEventFilter(this);
    QAbstractItemView *dropDown = list->view();
    // Both lists are assigned before this runs, so the comparison holds; slot 0 is the program's
    // and slot 1 the diary's, the order eventFilter() reads them in.
    m_techniqueViews[list == sComboBox9 ? 0 : 1] = dropDown;
    dropDown->installEventFilter(this);
    // activated comes only from the user's choice, so setCurrentIndex() in gridMouseDown() does
    // not write to the cell.
    connect(list, &QComboBox::activated, this, [this, list] { techniqueChosen(list); });
    // The list stands over a cell of this grid and hides with its drop-down.
    Q_UNUSED(view)
}

// Anything but TrenPlan counts as the diary, a null pointer included, so writeSet() and
// writeComment() check the grid before they ask.
bool TrainingEdits::isProgram(const StringGrid *grid) const
{
    return grid == m_page->TrenPlan;
}

StringGridView *TrainingEdits::viewOf(const StringGrid *grid) const
{
    return isProgram(grid) ? m_page->TrenPlanView : m_page->trenkaView;
}

QComboBox *TrainingEdits::techniqueListOf(const StringGrid *grid) const
{
    return isProgram(grid) ? sComboBox9 : sComboBox10;
}

// Switches copy, cut, delete and duplicate, the commands that work on the current row's exercise.
void TrainingEdits::enableRowItems(StringGrid *grid, bool on)
{
    const QList<QAction *> items = isProgram(grid)
                                       ? QList<QAction *>{N39, N42, N38, N50}
                                       : QList<QAction *>{MenuItem2, MenuItem5, MenuItem8, N49};
    for (QAction *item : items) {
        // A grid can report a new current row before makeMenu() has created the actions.
        if (item)
            item->setEnabled(on);
    }
}

// One filter serves the grids, technique lists, time pickers and header controls, tried in that
// order; a match in one of the first three returns there. True swallows the event, false lets the
// widget handle it too.
bool TrainingEdits::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    for (StringGridView *view : {m_page->TrenPlanView, m_page->trenkaView}) {
        StringGrid *grid = view->grid();
        if (watched == view->viewport()) {
            if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
                type != QEvent::MouseButtonDblClick)
                return false;
            auto *mouse = static_cast<QMouseEvent *>(event);
            const QModelIndex index = view->indexAt(mouse->position().toPoint());
            // Outside the cells this gives column -1 and row 0, which hasExercise() rejects; a
            // valid index gets 1 added because the model does not count the header.
            const int col = index.isValid() ? index.column() : -1;
            const int row = index.isValid() ? index.row() + 1 : 0;
            if (type == QEvent::MouseButtonPress) {
                // Remembered because gridMouseDown() may delete the row after a question; a
                // changed count then stops the press from reaching the view.
                const int rowsBefore = grid->RowCount();
                gridMouseDown(grid, col, row, mouse->button(), mouse->globalPosition().toPoint());
                // A drag can start only in column 0 of a row with an exercise. The press just
                // notes grid and row; the release decides whether anything moves.
                if (mouse->button() == Qt::LeftButton && col == 0 && hasExercise(grid, row)) {
                    m_dragGrid = grid;
                    m_dragRow = row;
                }
                // A deleted row must not be selected by the view afterwards.
                return grid->RowCount() != rowsBefore;
            }
            if (type == QEvent::MouseButtonRelease) {
                // The pointer is cleared as it is taken, so one press opens the list at most once.
                // A list hidden in the meantime, for example by losing the focus, stays closed.
                if (QComboBox *list = std::exchange(m_dropDown, nullptr); list && list->isVisible())
                    list->showPopup();
                // Pressed on row 2 and released on row 5, this calls rowMoved(grid, 2, 5). A
                // release on the same row or outside the rows moves nothing, and the drag is
                // forgotten either way.
                if (m_dragGrid == grid && row >= 1 && row != m_dragRow)
                    rowMoved(grid, m_dragRow, row);
                m_dragGrid = nullptr;
                m_dragRow = -1;
                return false;
            }
            if (grid == m_page->trenka && index.isValid()) {
                // trenkaDblClick() reads the current cell, so the clicked one must be made current
                // first.
                grid->setCurrent(col, row);
                trenkaDblClick();
            }
            return false;
        }
        if (watched == view && type == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            const QString text = key->text();
            // One printable character without Ctrl or Alt: "5" opens the set popup, while Enter
            // and Ctrl+C go on to the view and the shortcuts.
            const bool character = text.size() == 1 && text.at(0).isPrint() &&
                                   !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            if (character && grid->currentCol() >= TrainingRows::firstSet &&
                grid->currentCol() <= TrainingRows::lastSet &&
                hasExercise(grid, grid->currentRow())) {
                gridKeyPress(grid);
                return true;
            }
            return false;
        }
    }
    for (int i = 0; i < 2; ++i) {
        QComboBox *list = i == 0 ? sComboBox9 : sComboBox10;
        // Events come while the lists are still being made.
        if (!list)
            continue;
        // The drop-down closes on a choice and on Esc alike; the box over the cell goes with it.
        if (watched == m_techniqueViews.at(i) && type == QEvent::Hide) {
            list->hide();
            return false;
        }
        // Opening the drop-down takes the focus away with the popup reason; without this exception
        // the list would hide as it opens.
        if (watched == list && type == QEvent::FocusOut &&
            static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            list->hide();
            return false;
        }
    }
    for (QTimeEdit *picker : {m_page->sTimePicker4, m_page->sTimePicker5}) {
        // The parent test matches the inner line edit, which the constructor also put under this
        // filter.
        if (watched == picker || watched->parent() == picker) {
            if (type == QEvent::MouseButtonDblClick) {
                timePickerDblClick(picker);
                return true;
            }
            if (type == QEvent::FocusOut && watched == picker)
                save();
            return false;
        }
    }
    // Leaving one of these controls saves, but opening a combo box's own drop-down does not count
    // as leaving.
    const bool header = watched == m_page->sComboBox5 || watched == m_page->sComboBox33 ||
                        watched == m_page->sMemo1 || watched == m_page->sComboBox5->lineEdit() ||
                        watched == m_page->sComboBox33->lineEdit();
    if (header && type == QEvent::FocusOut &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        save();
    return false;
}

// Serves a press of any button. The row commands and the popup context are updated first, since
// they apply to the right button too; only the left one goes on to delete or edit. On a row
// without an exercise the method ends early, so no popup opens there.
void TrainingEdits::gridMouseDown(StringGrid *grid, int col, int row, Qt::MouseButton button,
                                  const QPoint &at)
{
    const bool program = isProgram(grid);
    (program ? m_page->sPanel7 : m_page->sPanel20)->hide();
    if (!hasExercise(grid, row)) {
        enableRowItems(grid, false);
        return;
    }
    enableRowItems(grid, true);
    m_main.closeEditPopups();
    // Replaces the target of an earlier popup, so that a click which opens none leaves no old cell
    // behind.
    m_main.popupContext() = EditContext(EditCode::TrainingClick);
    QString preset = grid->cell(col, row);
    // An empty set offers the one to its left: with "80" in the first set, a click on the empty
    // second one opens the popup with "80". The first set is left out because its neighbour is not
    // a set.
    if (preset.isEmpty() && col > TrainingRows::firstSet)
        preset = grid->cell(col - 1, row);
    const QString exercise = grid->cell(TrainingRows::exerciseColumn, row);

    if (button == Qt::RightButton) {
        // Outside the columns col is -1, which becomes 0 here.
        grid->setCurrent(qMax(col, 0), row);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    if (col == TrainingRows::deleteColumn) {
        // When the question is refused the press goes on as a plain click and makes the cell
        // current.
        if (DialogService::okCancel(m_page, QStringLiteral("Удалить \"%1\"?").arg(exercise))) {
            GridDeleteRow(row, *grid);
            rowsChanged(grid);
            return;
        }
    }
    if (m_setPopup)
        m_setPopup->clearEdits();
    // Also enables sBitBtn55 through the line's textChanged, so the clicked exercise can be added
    // again at once.
    if (program)
        m_page->sEdit8->setText(exercise);
    grid->setCurrent(col, row);
    if (col >= TrainingRows::firstSet && col <= TrainingRows::lastSet) {
        openSetPopup(grid, col, row, preset, at);
    } else if (col == TrainingRows::commentColumn) {
        if (!m_textPopup)
            return;
        EditContext &context = m_main.popupContext();
        context = EditContext(program ? EditCode::ProgramComment : EditCode::DiaryComment, grid);
        m_textPopup->open(context, grid->cell(col, row), at, PopupBase::Anchor::RightEdge);
    } else if (col == TrainingRows::techniqueColumn) {
        QComboBox *list = techniqueListOf(grid);
        StringGridView *view = viewOf(grid);
        const QRect cell = view->visualRect(grid->index(row - 1, col));
        // findText() gives -1 for text that is not in the list.
        const int found = list->findText(grid->cell(col, row));
        list->setCurrentIndex(found < 0 ? 0 : found);
        list->setGeometry(cell.left() + 2, cell.top() + 2, qMax(cell.width() - 2, 20),
                          list->sizeHint().height());
        list->show();
        list->raise();
        list->setFocus();
        // techniqueChosen() runs later, so it needs the cell kept here.
        techniqueCellCol = col;
        techniqueCellRow = row;
        // Dropped down when the button is up: the release would choose an item otherwise.
        m_dropDown = list;
    }
}

void TrainingEdits::openSetPopup(StringGrid *grid, int col, int row, const QString &preset,
                                 const QPoint &at)
{
    if (!m_setPopup)
        return;
    // Neither the context nor open() is given the row, so the grid's current cell must be set
    // before both.
    grid->setCurrent(col, row);
    EditContext &context = m_main.popupContext();
    context = EditContext(static_cast<EditCode>(col), grid);
    m_setPopup->open(context, preset, at);
}

// Opens the popup at the cell's top left corner, as there is no mouse position to use. Unlike a
// click, it offers only the cell's own text, never the set to the left.
void TrainingEdits::gridKeyPress(StringGrid *grid)
{
    const int col = grid->currentCol();
    const int row = grid->currentRow();
    StringGridView *view = viewOf(grid);
    const QRect cell = view->visualRect(grid->index(row - 1, col));
    m_main.closeEditPopups();
    openSetPopup(grid, col, row, grid->cell(col, row),
                 view->viewport()->mapToGlobal(cell.topLeft()));
}

// Only the exercise column reacts. The statistics tab is shown before the callback, which may be
// unset, gets the exercise's name.
void TrainingEdits::trenkaDblClick()
{
    StringGrid *grid = m_page->trenka;
    const int row = grid->currentRow();
    if (grid->currentCol() != TrainingRows::exerciseColumn || !hasExercise(grid, row))
        return;
    m_page->sPageControl2->setCurrentIndex(statisticsPage);
    if (showExerciseStatistics)
        showExerciseStatistics(grid->cell(TrainingRows::exerciseColumn, row));
}

void TrainingEdits::rowMoved(StringGrid *grid, int from, int to)
{
    // A refused move leaves the grid as it was, so there is nothing to recount or save.
    if (!TrainingRows::moveRow(*grid, from, to))
        return;
    grid->setCurrent(grid->currentCol(), to);
    rowsChanged(grid);
}

void TrainingEdits::copyRow(StringGrid *grid)
{
    const int row = grid->currentRow();
    if (!hasExercise(grid, row))
        return;
    QGuiApplication::clipboard()->setText(TrainingRows::copyLine(grid->row(row), !isProgram(grid)));
}

void TrainingEdits::copyAll(StringGrid *grid)
{
    QGuiApplication::clipboard()->setText(TrainingRows::copyAll(*grid));
}

// Asks nothing, unlike deleteRow(), since the row stays on the clipboard; it is copied there
// before the deletion.
void TrainingEdits::cutRow(StringGrid *grid)
{
    const int row = grid->currentRow();
    if (!hasExercise(grid, row))
        return;
    QGuiApplication::clipboard()->setText(TrainingRows::cutLine(grid->row(row)));
    GridDeleteRow(row, *grid);
    rowsChanged(grid);
}

void TrainingEdits::pasteRows(StringGrid *grid)
{
    const QList<QStringList> rows = TrainingRows::pastedRows(QGuiApplication::clipboard()->text());
    // A current row of 0 would be the header, so the paste goes to row 1 at the earliest.
    const int at = qMax(grid->currentRow(), 1);
    // After a paste at the end, next can lie past the last row: with RowCount 5 a value of 5 is
    // cut to 4 below.
    const int next = TrainingRows::insertRows(*grid, at, rows);
    // The program's paste leaves the row after the pasted ones current, the diary's the first.
    if (isProgram(grid))
        grid->setCurrent(grid->currentCol(), qMin(next, grid->RowCount() - 1));
    rowsChanged(grid);
}

void TrainingEdits::deleteRow(StringGrid *grid)
{
    const int row = grid->currentRow();
    if (!hasExercise(grid, row))
        return;
    const QString exercise = grid->cell(TrainingRows::exerciseColumn, row);
    if (!DialogService::okCancel(m_page, QStringLiteral("Удалить - %1?").arg(exercise)))
        return;
    GridDeleteRow(row, *grid);
    rowsChanged(grid);
}

// The diary is handed over to the page's own command; the question and the clearing below concern
// the program alone.
void TrainingEdits::clearAll(StringGrid *grid)
{
    if (!isProgram(grid)) {
        m_page->sBitBtn67Click();
        return;
    }
    if (!DialogService::okCancel(
            m_page,
            QStringLiteral("Вы уверены что хотите удалить всё из текущего тренировочного плана?")))
        return;
    grid->setDataRows({});
    save();
    m_page->peresch5();
}

void TrainingEdits::duplicateRow(StringGrid *grid)
{
    // Tested here as well: copyRow() would silently return on a blank row, and pasteRows() would
    // then insert whatever the clipboard held before. A successful duplicate replaces the
    // clipboard's text.
    if (!hasExercise(grid, grid->currentRow()))
        return;
    copyRow(grid);
    pasteRows(grid);
}

// Call this after rows were added, removed or moved. The diary recounts and reports the changed
// day score before it saves.
void TrainingEdits::rowsChanged(StringGrid *grid)
{
    if (isProgram(grid)) {
        // Numbered first: the file gets the numbers the grid shows.
        m_page->peresch5();
        save();
        return;
    }
    m_page->peresch6();
    if (dayScoreChanged)
        dayScoreChanged();
    save();
}

void TrainingEdits::save()
{
    m_main.saveTrainingDay();
}

void TrainingEdits::addExercise(StringGrid *grid)
{
    const bool program = isProgram(grid);
    QLineEdit *edit = program ? m_page->sEdit8 : m_page->sEdit12;
    const QString exercise = toField(edit->text()).trimmed();
    if (exercise.isEmpty())
        return;
    // A blank first row is filled before the grid grows. With exercises in rows 1 to 3 the count
    // goes from 4 to 5 and the new one takes row 4.
    if (!grid->cell(TrainingRows::exerciseColumn, 1).isEmpty())
        grid->setRowCount(grid->RowCount() + 1);
    const int last = grid->RowCount() - 1;
    grid->setCell(TrainingRows::exerciseColumn, last, exercise);
    (program ? m_page->sPanel7 : m_page->sPanel20)->hide();
    if (program) {
        m_page->peresch5();
        save();
    } else {
        rowsChanged(grid);
    }
    edit->clear();
    edit->setFocus();
    // The new row becomes current last, when its exercise is in place, so that currentChanged
    // finds it and enables the row commands.
    grid->setCurrent(grid->currentCol(), last);
}

void TrainingEdits::newProgram()
{
    m_page->sPageControl2->setCurrentIndex(programPage);
    // Must come before the name and rows are cleared, while the page still shows the program being
    // left.
    save();
    {
        // Keeps the combo box from announcing the empty name while the old rows are still in the
        // grid. The block ends with these braces.
        const QSignalBlocker blocker(m_page->sComboBox7);
        m_page->sComboBox7->setEditText(QString());
    }
    m_page->sComboBox7->setFocus();
    m_page->TrenPlan->setDataRows({});
    m_page->peresch5();
    showTimedHint(m_page->sComboBox7, QStringLiteral("Введите название тренировки"));
}

void TrainingEdits::sBitBtn79Click(const QPoint &at)
{
    if (!m_textPopup)
        return;
    EditContext &context = m_main.popupContext();
    context = EditContext(EditCode::RenameProgram);
    m_textPopup->open(context, m_page->sComboBox7->currentText(), at, PopupBase::Anchor::RightEdge);
}

// Appends the rows of the program chosen in sComboBox33 to the diary. The user's own file is
// looked up first, so it wins over a built-in program of the same name; the two kinds differ in
// the number of fields per row and in how they are read.
void TrainingEdits::sBitBtn70Click()
{
    const QString name = m_page->sComboBox33->currentText();
    if (name.isEmpty()) {
        showTimedHint(m_page->sComboBox33, QStringLiteral("Сперва выберите программу тренировок"));
        m_page->sComboBox33->showPopup();
        return;
    }
    QString path = m_page->programPath(name, false);
    const bool own = !path.isEmpty();
    int fields = TrainingFiles::columns;
    if (!own) {
        path = m_page->programPath(name, true);
        fields = TrainingFiles::builtInFields;
    }
    if (path.isEmpty())
        return;
    AppState &state = m_main.appState();
    QString message;
    const std::optional<QStringList> lines =
        own ? state.unreadFiles.peek(path, state.codePageMode, &message)
            : TextFile::loadReadOnly(path, state.codePageMode, &message);
    // A message alone does not stop the import; only missing lines do, in the next test.
    if (!message.isEmpty())
        DialogService::error(m_page, message);
    if (!lines)
        return;
    TrainingRows::appendRows(*m_page->trenka, TrainingFiles::programRows(*lines, fields));
    rowsChanged(m_page->trenka);
}

// Works as a toggle at minute precision. At 14:05:40 a picker showing 09:30 goes to 14:05, and a
// second double click within that minute sets it to 00:00.
void TrainingEdits::timePickerDblClick(QTimeEdit *picker)
{
    const QTime now = Clock::time();
    const QString format = QStringLiteral("hh:mm");
    if (picker->time().toString(format) != now.toString(format))
        picker->setTime(QTime(now.hour(), now.minute()));
    else
        picker->setTime(QTime(0, 0));
}

bool TrainingEdits::writeSet(const EditContext &context, const QString &text)
{
    StringGrid *grid = context.grid;
    const int row = context.targetRow();
    // The context is checked in full before use: another grid, the header row or a column outside
    // the sets writes nothing and still returns true.
    if (!grid || (grid != m_page->TrenPlan && grid != m_page->trenka) || row < 1 ||
        context.col < TrainingRows::firstSet || context.col > TrainingRows::lastSet)
        return true;
    // The program keeps the text as typed; the diary drops spaces at both ends.
    grid->setCell(context.col, row, isProgram(grid) ? text : text.trimmed());
    save();
    if (dayScoreChanged)
        dayScoreChanged();
    return true;
}

void TrainingEdits::writeComment(const EditContext &context, const QString &text)
{
    StringGrid *grid = context.grid;
    const int row = context.targetRow();
    if (!grid || (grid != m_page->TrenPlan && grid != m_page->trenka) || row < 1)
        return;
    grid->setCell(TrainingRows::commentColumn, row, toField(text));
    m_main.saveDayNow();
    save();
}

// An empty name leaves the program as it is and counts as done. After a failed rename the reason
// is shown over the popup, false goes back to it, and nothing is saved.
bool TrainingEdits::writeProgramName(const QString &text)
{
    if (text.isEmpty())
        return true;
    const QString error = m_page->renameProgram(text);
    if (!error.isEmpty()) {
        DialogService::information(m_textPopup, error);
        return false;
    }
    m_main.saveDayNow();
    save();
    return true;
}

void TrainingEdits::hideTechniqueLists()
{
    for (QComboBox *list : {sComboBox9, sComboBox10}) {
        if (list)
            list->hide();
    }
}

void TrainingEdits::techniqueChosen(QComboBox *list)
{
    StringGrid *grid = list == sComboBox9 ? m_page->TrenPlan : m_page->trenka;
    // Rows may have gone since the list was opened: a remembered row 4 is ignored once RowCount is
    // 4.
    if (techniqueCellRow >= 1 && techniqueCellRow < grid->RowCount() && techniqueCellCol >= 0)
        grid->setCell(techniqueCellCol, techniqueCellRow, list->currentText());
    list->hide();
    // The menu shortcuts work only while the grid has the focus, so it is given back after the
    // choice.
    viewOf(grid)->setFocus();
    save();
}
