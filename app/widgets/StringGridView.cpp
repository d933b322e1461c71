/*
 * Keeps a table view and its StringGrid in step, in both directions for the current cell. Grid
 * signals lead to the apply methods and showGridCurrent, while the view's own moves reach the grid
 * through takeViewCurrent. m_ignoreViewCurrent breaks the loop between the two and covers resets
 * and row removals, when the view moves its current cell by itself. Grid rows count the header as
 * row 0, so grid row r is model row r - 1.
 */
#include "app/widgets/StringGridView.h"

#include "app/core/StringGrid.h"
#include "app/widgets/WrapHeaderView.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScopedValueRollback>

#include <utility>

StringGridView::StringGridView(QWidget *parent)
    : QTableView(parent)
{
    verticalHeader()->hide();
    // Fixed sizes: nothing is measured per row, so a bulk fill costs one layout.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setupHeader();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void StringGridView::setupHeader()
{
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Without this the header's minimum would widen narrow columns, and a width of 0 could not be
    // shown.
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setHighlightSections(false);
}

void StringGridView::wrapHeader()
{
    // The new header starts with default settings and section sizes, so the setup and the widths
    // must be applied again.
    setHorizontalHeader(new WrapHeaderView(this));
    setupHeader();
    applyColumnWidths();
}

void StringGridView::setGrid(StringGrid *grid)
{
    setModel(grid);
}

StringGrid *StringGridView::grid() const
{
    return m_grid;
}

void StringGridView::setModel(QAbstractItemModel *model)
{
    if (model == QTableView::model())
        return;
    // Drops the links to the old grid and selection model, so neither can move this view any more.
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    // A change of model between the two signals of a row removal would otherwise leave the flag
    // set for good.
    m_ignoreViewCurrent = false;

    QItemSelectionModel *oldSelection = selectionModel();
    m_grid = qobject_cast<StringGrid *>(model);
    QTableView::setModel(model);
    // The view made the old selection model and does not delete it on a model change.
    if (oldSelection && oldSelection != selectionModel() && oldSelection->parent() == this)
        delete oldSelection;

    // QTableView::setModel creates a new selection model, so this connection has to be made afresh
    // after it.
    m_connections << connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
                             &StringGridView::takeViewCurrent);
    if (!m_grid)
        return;
    // Made after QTableView::setModel, so on a reset, insert or removal the view's own slots run
    // first and endStructureChange finds the view up to date.
    m_connections
        << connect(m_grid, &StringGrid::columnWidthsChanged, this,
                   &StringGridView::applyColumnWidths)
        << connect(m_grid, &StringGrid::rowHeightChanged, this, &StringGridView::applyRowHeight)
        << connect(m_grid, &StringGrid::currentChanged, this, &StringGridView::showGridCurrent)
        << connect(m_grid, &StringGrid::modelReset, this, &StringGridView::endStructureChange)
        << connect(m_grid, &StringGrid::rowsInserted, this, &StringGridView::endStructureChange)
        << connect(m_grid, &StringGrid::rowsRemoved, this, &StringGridView::endStructureChange);
    applyColumnWidths();
    applyRowHeight();
    showGridCurrent();
}

void StringGridView::reset()
{
    // The base reset drops the current cell; the guard keeps that from reaching the grid and then
    // restores the flag's earlier value.
    QScopedValueRollback guard(m_ignoreViewCurrent, true);
    QTableView::reset();
}

void StringGridView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    // The view moves its current cell off the removed rows; the grid keeps its current row.
    m_ignoreViewCurrent = true;
    // The flag stays set beyond this call, until rowsRemoved runs endStructureChange.
    QTableView::rowsAboutToBeRemoved(parent, start, end);
}

void StringGridView::endStructureChange()
{
    m_ignoreViewCurrent = false;
    showGridCurrent();
}

void StringGridView::applyColumnWidths()
{
    if (!m_grid)
        return;
    for (int c = 0; c < m_grid->ColCount(); ++c) {
        const int width = m_grid->colWidth(c);
        if (width < 0) {
            setColumnHidden(c, true);
        } else {
            setColumnHidden(c, false);
            setColumnWidth(c, width);
        }
    }
    // Must come last, since the loop has just put the stretched column back to its own width.
    applyStretch();
}

void StringGridView::setStretchColumn(int col)
{
    m_stretchColumn = col;
    // Goes through all columns, so the column stretched before returns to the grid's width.
    applyColumnWidths();
}

bool StringGridView::viewportEvent(QEvent *event)
{
    const bool handled = QTableView::viewportEvent(event);
    if (event->type() == QEvent::Resize)
        applyStretch();
    return handled;
}

QModelIndex StringGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex from = currentIndex();
    const QModelIndex to = QTableView::moveCursor(cursorAction, modifiers);
    if (!from.isValid() || !to.isValid() ||
        (cursorAction != MoveNext && cursorAction != MovePrevious))
        return to;
    // Pairs compare by row, then column, as placed on screen. With 3 rows and 2 columns, Tab from
    // (2, 1) comes back to (0, 0), which is not further on, so the move counts as wrapped and an
    // invalid index is returned. In a grid of one cell the places are equal, which counts too.
    const auto place = [this](const QModelIndex &index) {
        return std::pair(verticalHeader()->visualIndex(index.row()),
                         horizontalHeader()->visualIndex(index.column()));
    };
    const bool wrapped =
        cursorAction == MoveNext ? place(to) <= place(from) : place(to) >= place(from);
    return wrapped ? QModelIndex() : to;
}

void StringGridView::applyStretch()
{
    if (!m_grid || m_stretchColumn < 0 || m_stretchColumn >= m_grid->ColCount())
        return;
    // Starts from the grid's width, not the view's, so the column can shrink again after an
    // earlier stretch. A hidden or zero-width column is not stretched.
    const int own = m_grid->colWidth(m_stretchColumn);
    if (own <= 0)
        return;
    int others = 0;
    for (int c = 0; c < m_grid->ColCount(); ++c) {
        if (c != m_stretchColumn)
            others += qMax(0, m_grid->colWidth(c));
    }
    // With an own width of 100 and others of 100 in all, a viewport of 300 gives 200; at 150 the
    // column stays at 100 and the view scrolls.
    setColumnWidth(m_stretchColumn, qMax(own, viewport()->width() - others));
}

void StringGridView::applyRowHeight()
{
    if (!m_grid)
        return;
    const int height = m_grid->defaultRowHeight();
    QHeaderView *rows = verticalHeader();
    // The minimum is lowered first, as the header would otherwise hold the rows at its old
    // minimum; it is never raised here.
    rows->setMinimumSectionSize(qMin(rows->minimumSectionSize(), height));
    rows->setDefaultSectionSize(height);
}

void StringGridView::showGridCurrent()
{
    if (!m_grid || !selectionModel())
        return;
    const int row = m_grid->currentRow();
    // Grid row 3 is model row 2. A grid row below 1 has no cell in the view, so the view's current
    // cell is cleared.
    const QModelIndex wanted =
        row >= 1 ? m_grid->index(row - 1, m_grid->currentCol()) : QModelIndex();
    // Ends the round trip when the change came from the view itself.
    if (wanted == currentIndex())
        return;
    QScopedValueRollback guard(m_ignoreViewCurrent, true);
    if (wanted.isValid())
        setCurrentIndex(wanted);
    else
        selectionModel()->clearCurrentIndex();
}

void StringGridView::takeViewCurrent(const QModelIndex &current)
{
    // An invalid index means the view lost its current cell; the grid keeps its own.
    if (m_ignoreViewCurrent || !m_grid || !current.isValid())
        return;
    m_grid->setCurrent(current.column(), current.row() + 1);
}
