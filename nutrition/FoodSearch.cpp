/*
 * Searches the product bases as a name is typed, lists the hits in a drop-down panel and puts the
 * chosen product's per-100 values into AppState for the entry strip. Typing and picking share one
 * path: a pick sets the name with m_choosing on, Edit2Change searches, showHits fills the list and
 * applyChoice hands over the product. Listed rows are read from the base grids only when shown, so
 * pending ones are read before a base changes. setProducts must come before the first search,
 * since the bases are taken from that page.
 */
#include "nutrition/FoodSearch.h"

#include "app/widgets/DialogService.h"
#include "nutrition/Favourites.h"
#include "nutrition/SearchCellDelegate.h"

#include "app/core/AppState.h"
#include "app/core/GridHelpers.h"
#include "app/core/StringGrid.h"
#include "app/widgets/Named.h"
#include "app/widgets/StringGridView.h"
#include "app/widgets/TwoLineSideTabs.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/WeightSpinEdit.h"
#include "nutrition/core/PortionFiles.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Caption of the name column; showHits appends the number of hits, as in "Найденные продукты
// (12)".
const QString resultsCaption = QStringLiteral("Найденные продукты");

} // namespace

FoodSearch::FoodSearch(AppState &state, QWidget *page)
    : QObject(page)
    , m_state(state)
{
    setObjectName(QStringLiteral("foodSearch"));
    Edit2 = named(new QLineEdit(page), "Edit2");
    Edit2->setToolTip(QStringLiteral(
        "Ввести часть названия и выбрать из списка, можно использовать до 2х слов или частей "
        "слов в поиске (обратить внимание на способ приготовления, некоторые продукты указаны "
        "в сыром виде)"));
    connect(Edit2, &QLineEdit::textChanged, this, &FoodSearch::Edit2Change);
    Edit2->installEventFilter(this);
    store = named(new StringGrid(6, this), "store");
    setupPanel(page);
    // Filtering the application lets wheel events be seen at the window. It stands last because
    // eventFilter uses the views made by setupPanel. The application's filter runs before those on
    // single widgets, so a case that does not return true runs twice for widgets filtered here as
    // well, and must bear repeating.
    qApp->installEventFilter(this);
}

void FoodSearch::setupFavouritesMenu()
{
    poiskView->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(poiskView);
    L2 = named(menu->addAction(QStringLiteral("Добавить в избранное")), "L2");
    N55 = named(menu->addAction(QStringLiteral("Удалить из избранного")), "N55");
    connect(L2, &QAction::triggered, this, [this] { changeFavourite(true); });
    connect(N55, &QAction::triggered, this, [this] { changeFavourite(false); });
    // The actions work on the current row, not on the click position, so the row is made current
    // before the menu opens. popup returns at once, and the choice arrives later through
    // triggered.
    connect(poiskView, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint &at) {
        const QModelIndex index = poiskView->indexAt(at);
        // A right click only makes the row current; the items act on a data row only.
        if (index.isValid())
            poiskView->setCurrentIndex(index);
        L2->setEnabled(index.isValid());
        N55->setEnabled(index.isValid());
        menu->popup(poiskView->viewport()->mapToGlobal(at));
    });
}

void FoodSearch::changeFavourite(bool add)
{
    // View rows start at 0 below the header, while grid rows count the header as row 0. With no
    // current index the view gives -1, which becomes 0 and is refused below.
    const int row = poiskView->currentIndex().row() + 1;
    const QString name = poisk->cell(0, row);
    if (row < 1 || name.isEmpty())
        return;
    if (add) {
        Favourites::add(poiskView, m_state, name);
        return;
    }
    Favourites::remove(poiskView, m_state, name);
    // The row leaves the shown list at once, without a new search.
    GridDeleteRow(row, *poisk);
}

void FoodSearch::setupPanel(QWidget *page)
{
    pc2 = named(new TwoLineSideTabs(page), "pc2");
    auto *tab = named(new QWidget(pc2), "TabSheet1");
    pc2->addTab(tab, QStringLiteral("Поиск по базе"));

    poisk = named(new StringGrid(BaseSearch::resultColumns, this), "poisk");
    const QStringList headers = {resultsCaption,      QStringLiteral("Б"),    QStringLiteral("Ж"),
                                 QStringLiteral("У"), QStringLiteral("ккал"), QString(),
                                 QStringLiteral("ГИ")};
    const QList<int> widths = {268, 47, 50, 47, 51, -1, -1};
    for (int c = 0; c < BaseSearch::resultColumns; ++c) {
        poisk->setCell(c, 0, headers.at(c));
        poisk->setColWidth(c, widths.at(c));
    }
    poiskView = named(new StringGridView(tab), "poiskView");
    poiskView->setGrid(poisk);
    poiskView->setItemDelegate(new SearchCellDelegate(poiskView));
    setupFavouritesMenu();
    // m_shownHits tells showHits which rows it may leave in place, so it is valid only while the
    // grid still shows exactly those hits. Sorting, deleting or listing a category voids it;
    // m_filling exempts the filling done by showHits itself.
    auto forgetHits = [this] {
        if (!m_filling)
            m_shownHits.reset();
    };
    connect(poisk, &QAbstractItemModel::modelAboutToBeReset, this, forgetHits);
    connect(poisk, &QAbstractItemModel::rowsAboutToBeInserted, this, forgetHits);
    connect(poisk, &QAbstractItemModel::rowsAboutToBeRemoved, this, forgetHits);
    connect(poisk, &QAbstractItemModel::layoutAboutToBeChanged, this, forgetHits);
    connect(poisk, &QAbstractItemModel::dataChanged, this, forgetHits);
    // Mouse presses arrive at the viewport and key presses at the view, so each needs the filter.
    poiskView->viewport()->installEventFilter(this);
    poiskView->installEventFilter(this);
    connect(poiskView->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FoodSearch::sortByColumn);

    ctgView = named(new StringGridView(tab), "ctgView");
    ctgView->setStretchColumn(0);
    ctgView->installEventFilter(this);
    ctgView->viewport()->installEventFilter(this);

    sBitBtn7 = named(new QPushButton(QStringLiteral("Добавить новый продукт"), tab), "sBitBtn7");
    sBitBtn18 = named(new QPushButton(QStringLiteral("Поиск онлайн"), tab), "sBitBtn18");

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(sBitBtn7);
    buttons->addWidget(sBitBtn18);
    buttons->addStretch(1);
    auto *layout = new QHBoxLayout(tab);
    layout->addWidget(poiskView, 3);
    layout->addLayout(buttons);
    layout->addWidget(ctgView, 1);
    pc2->hide();
}

void FoodSearch::setProducts(ProductsPage *products)
{
    m_products = products;
}

ProductsPage *FoodSearch::products() const
{
    return m_products;
}

// Every user of the base grids comes through here, which makes this the place where they begin to
// be watched.
BaseSearch::Bases FoodSearch::bases()
{
    ProductsPage *products = m_products;
    watchBases();
    return {products->StringGrid4, products->StringGrid1, store, &m_state.historyNames,
            !m_state.settings.sCheckBox5};
}

// Connects on first use, since the products page is not known yet in the constructor. The flag
// keeps later calls from connecting everything again.
void FoodSearch::watchBases()
{
    if (m_basesWatched)
        return;
    m_basesWatched = true;
    ProductsPage *products = m_products;
    // The grid has to be set before the connection below: a view gets a new selection model along
    // with its model.
    ctgView->setGrid(products->ctg);
    connect(ctgView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FoodSearch::ctgClick);
    for (StringGrid *grid : {products->StringGrid1, products->StringGrid4}) {
        connect(grid, &QAbstractItemModel::modelReset, this, [this] { m_search.invalidate(); });
        connect(grid, &QAbstractItemModel::rowsInserted, this, [this] { m_search.invalidate(); });
        connect(grid, &QAbstractItemModel::rowsRemoved, this, [this] { m_search.invalidate(); });
        // Only a change that begins in the name column invalidates the search; an edit of the
        // nutrient values alone leaves it valid.
        connect(grid, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &topLeft) {
            if (topLeft.column() == 0)
                m_search.invalidate();
        });
    }
    // The listed rows still unread are read before their rows move or change.
    auto readListed = [this] {
        poisk->readPendingRows();
        m_shownHits.reset();
    };
    // The store grid is included here, unlike in the loop above, because listed rows can come from
    // it too.
    for (StringGrid *grid : {products->StringGrid1, products->StringGrid4, store}) {
        connect(grid, &QAbstractItemModel::modelAboutToBeReset, this, readListed);
        connect(grid, &QAbstractItemModel::rowsAboutToBeInserted, this, readListed);
        connect(grid, &QAbstractItemModel::rowsAboutToBeRemoved, this, readListed);
        connect(grid, &QAbstractItemModel::layoutAboutToBeChanged, this, readListed);
        connect(grid, &QAbstractItemModel::dataChanged, this, readListed);
    }
}

void FoodSearch::showPanel(bool shown)
{
    if (shown) {
        pc2->show();
        // Puts the panel above the sibling widgets of the page that would otherwise cover it.
        pc2->raise();
    } else {
        pc2->hide();
    }
}

// Runs on each change of the name, whether typed, picked or cleared. The hits are shown before the
// choice is applied, as applyChoice finishes reading the listed rows before the product is taken.
void FoodSearch::Edit2Change()
{
    const QString text = Edit2->text();
    if (m_entry)
        m_entry->showEntryEdits(!text.isEmpty());
    // One or two typed characters keep the present list: "мо" stops here, "мол" searches. An empty
    // text goes on, and so does a picked product with a name that short.
    if (!m_choosing && !text.isEmpty() && text.size() <= 2)
        return;
    if (!pc2->isHidden())
        pc2->setCurrentIndex(0);
    if (m_entry)
        m_entry->clearEntryEdits();
    // Data of the former product must not reach a meal added under the new name; a choice below
    // fills these again.
    m_state.chosenGi.clear();
    m_state.chosenProductId.clear();
    m_state.portionExtraValue.clear();

    const BaseSearch::Bases b = bases();
    const BaseSearch::Result result =
        m_search.search(b, text, m_state.selectionKey,
                        m_choosing ? BaseSearch::Source::Picked : BaseSearch::Source::Typed);
    showHits(result.hits);
    // A text that leads to no product becomes a hand entry: with the key empty, gram1Change leaves
    // the typed values alone.
    if (result.choice)
        applyChoice(*result.choice);
    else if (!text.isEmpty())
        m_state.selectionKey.clear();
    // Without the focus check, a name set by code while the user works elsewhere would open the
    // panel.
    if (!text.isEmpty() && Edit2->hasFocus())
        showPanel(true);
}

// Replaces only the rows after the part shared with the present list. If A, B, C are shown and A,
// B, D, E are found, kept is 2, and the list is filled from the third hit on to a total of four.
void FoodSearch::showHits(const QList<BaseSearch::Hit> &hits)
{
    qsizetype kept = 0;
    if (m_shownHits) {
        const qsizetype common = qMin(m_shownHits->size(), hits.size());
        while (kept < common && m_shownHits->at(kept) == hits.at(kept))
            ++kept;
    }
    const BaseSearch::Bases b = bases();
    // The rows are read when shown: the bases may be gone by then, at the end of the program.
    auto source = [user = QPointer(b.user), general = QPointer(b.general),
                   found = QPointer(b.store), hits](int index) -> QStringList {
        // The lambda holds its own copy of the hits, so a later search cannot change what a
        // pending row reads.
        if (!user || !general || !found)
            return {};
        return BaseSearch::resultRow({user, general, found}, hits.at(index));
    };
    {
        // Keeps the signals of this filling from discarding m_shownHits.
        const QScopedValueRollback filling(m_filling, true);
        poisk->setDataRowsFrom(static_cast<int>(kept), static_cast<int>(hits.size()), source);
    }
    m_shownHits = hits;
    // The first hit becomes current, so Enter in the search field picks it without any arrow key.
    poisk->setCurrent(poisk->currentCol(), 1);
    // As after a new list: the current row is scrolled to even when it stayed current.
    poiskView->scrollTo(poiskView->currentIndex());
    // Tested by the name in row 1, since the row count alone does not tell an empty result.
    const bool found = !poisk->cell(0, 1).isEmpty();
    poisk->setCell(0, 0,
                   found ? resultsCaption + QStringLiteral(" (%1)").arg(poisk->RowCount() - 1)
                         : resultsCaption);
    // Adding a product and searching online are offered only when the bases have no hit.
    sBitBtn7->setVisible(!found);
    sBitBtn18->setVisible(!found);
}

// Order matters: the measures are listed, the per-100 values stored, the weight preset, and only
// then is the portion calculated from all of it.
void FoodSearch::applyChoice(const BaseSearch::Choice &choice)
{
    const BaseSearch::Bases b = bases();
    const QString name = (choice.user ? b.user : b.general)->cell(0, choice.row);
    if (m_entry) {
        if (!PortionFiles::existingPortionFile(m_state.dataRoot, name).isEmpty()) {
            m_entry->loadmeri(name);
        } else {
            // Without a portion file the measures already in memory are enough, and the files are
            // not read again. Clearing portionList drops the portions of the product before.
            m_entry->sComboBox12->clear();
            m_state.portionList.clear();
            for (const QString &line : m_state.measureList)
                m_entry->sComboBox12->addItem(line.section(u';', 0, 0));
        }
        if (choice.user)
            m_entry->sComboBox11->setEnabled(true);
        m_entry->sComboBox12->setEnabled(true);
        m_entry->gram1->setEnabled(true);
    }

    // The choice may write its empty cells: the list shows them as found.
    poisk->readPendingRows();
    const BaseSearch::Product p = BaseSearch::choose(b, choice);
    m_state.per100Protein = p.protein;
    m_state.per100Fat = p.fat;
    m_state.per100Carbs = p.carbs;
    m_state.per100Kcal = p.kcal;
    m_state.per100Extra = p.extra;
    m_state.chosenGi = p.gi;
    m_state.chosenProductId = p.id;

    if (m_entry) {
        const QString text = Edit2->text();
        qsizetype index = -1;
        for (qsizetype i = 0; i < m_state.historyNames.size() && index < 0; ++i) {
            if (m_state.historyNames.at(i).compare(text, Qt::CaseInsensitive) == 0)
                index = i;
        }
        // The weights may be fewer than the names, so the index found among the names is checked
        // against their size too.
        if (m_state.presetHistoryGrams && index >= 0 && index < m_state.historyGrams.size()) {
            const QString grams = m_state.historyGrams.at(index);
            m_entry->sComboBox31->setCurrentText(grams);
            // Set directly as well, because the combo passes its text on only when that text
            // changes.
            m_entry->gram1->edit()->setText(grams);
        }
        // Covers a weight that stayed the same: the new product's values still need calculating
        // although no change signal came.
        m_entry->gram1Change();
    }
    if (!Edit2->hasFocus())
        showPanel(false);
}

void FoodSearch::pick()
{
    const int row = poisk->currentRow();
    // Row 0 is the header and cannot be picked.
    if (row < 1 || row >= poisk->RowCount())
        return;
    // The energy cell serves as the selection key. It is stored before choose, because the search
    // started there receives it.
    m_state.selectionKey = poisk->cell(4, row);
    const QString name = poisk->cell(0, row);
    if (!name.isEmpty())
        choose(name);
    // Must follow choose: Edit2Change opens the panel again while the search field has the focus.
    showPanel(false);
    if (m_entry)
        m_entry->focusWeight();
}

void FoodSearch::choose(const QString &name)
{
    // While set, short names are searched too and the source is passed as Picked. The old value
    // comes back on every way out of the function.
    const QScopedValueRollback choosing(m_choosing, true);
    // Setting the same text would not run the search that chooses the product.
    if (Edit2->text() == name)
        Edit2Change();
    else
        Edit2->setText(name);
}

void FoodSearch::ctgClick()
{
    const StringGrid *ctg = ctgView->grid();
    if (!ctg)
        return;
    const QModelIndex current = ctgView->currentIndex();
    if (!current.isValid())
        return;
    const QString caption = ctg->cell(0, current.row() + 1);
    // m_filling is off here, so the grid's signals discard the remembered hits, and the next
    // search fills the list from its first row.
    poisk->setDataRows(BaseSearch::category(bases(), caption, m_state.favourites));
    poisk->setCell(0, 0, resultsCaption);
}

void FoodSearch::sortByColumn(int col)
{
    // The direction flips with every click, whichever column it falls on, so a click on another
    // column continues the alternation instead of starting anew.
    sortGrid(*poisk, col, col == 0 ? 0 : 2, m_state.sortToggle);
    m_state.sortToggle = !m_state.sortToggle;
}

// Until both are set, wheel does nothing for the second tab.
void FoodSearch::setOnlineResults(StringGrid *grid, StringGridView *view)
{
    m_onlineGrid = grid;
    m_onlineView = view;
}

void FoodSearch::moveCurrent(StringGrid &grid, int delta)
{
    const int row = grid.currentRow() + delta;
    // Stops at the first and last data rows; a step beyond them is ignored rather than wrapped
    // round.
    if (row >= 1 && row < grid.RowCount())
        grid.setCurrent(grid.currentCol(), row);
}

// Lets the wheel move through the results while the focus is elsewhere, for example in the search
// field. The event is not consumed and travels on to the widget under the cursor.
bool FoodSearch::wheel(QEvent *event)
{
    // The window gets every wheel event once, before it travels through the widgets.
    const auto *w = static_cast<QWheelEvent *>(event);
    if (pc2->isHidden())
        return false;
    StringGrid *grid = nullptr;
    const StringGridView *view = nullptr;
    if (pc2->currentIndex() == 0) {
        grid = poisk;
        view = poiskView;
    } else if (pc2->currentIndex() == 1 && m_onlineGrid && m_onlineView) {
        grid = m_onlineGrid;
        view = m_onlineView;
    }
    // A view that has the focus is left to deal with the wheel itself.
    if (!grid || view->hasFocus())
        return false;
    const int delta = w->angleDelta().y();
    // A downward event moves one row whatever its size: -240 is still a single step.
    if (delta < 0)
        moveCurrent(*grid, 1);
    else if (delta == 120 && w->buttons() == Qt::NoButton && w->modifiers() == Qt::NoModifier)
        moveCurrent(*grid, -1);
    return false;
}

bool FoodSearch::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Wheel:
        if (watched->isWindowType())
            wheel(event);
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == Edit2) {
            if (key == Qt::Key_Escape) {
                showPanel(false);
                return true;
            }
            if (key == Qt::Key_Down || key == Qt::Key_Up) {
                // The arrows move through the list while the typing focus stays in the search
                // field.
                moveCurrent(*poisk, key == Qt::Key_Down ? 1 : -1);
                return true;
            }
            if (enter) {
                pick();
                Edit2->selectAll();
                return true;
            }
        } else if (watched == poiskView && enter) {
            pick();
            return true;
        } else if (watched == ctgView && key == Qt::Key_Escape) {
            showPanel(false);
            return true;
        }
        break;
    }
    case QEvent::KeyRelease:
        // A key released in the search field drops the picked product, so an edited name does not
        // keep its key. Enter does not undo its own pick: focusWeight has moved the focus by then,
        // and the release goes to the weight field.
        if (watched == Edit2)
            m_state.selectionKey.clear();
        break;
    case QEvent::MouseButtonPress:
        if (watched == Edit2) {
            showPanel(true);
            // With no text yet, the search for an empty name fills the list, so the panel does not
            // open with old contents.
            if (Edit2->text().isEmpty())
                Edit2Change();
        } else if (watched == ctgView->viewport()) {
            // A click on the current category changes no row, yet lists it again.
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QModelIndex index = ctgView->indexAt(mouse->position().toPoint());
            // The filter runs before the view handles the press, so currentIndex is still the
            // former category. A click on another one is listed through currentChanged instead.
            if (index.isValid() && index.row() == ctgView->currentIndex().row())
                ctgClick();
        } else if (watched == poiskView->viewport()) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QModelIndex index = poiskView->indexAt(mouse->position().toPoint());
            if (!index.isValid())
                break;
            // pick reads the current row, so it is set first. Any other button stops at that,
            // which leaves the row ready for the context menu.
            poisk->setCurrent(poisk->currentCol(), index.row() + 1);
            if (mouse->button() == Qt::LeftButton) {
                pick();
                // The view does not get this press: the pick has already closed the panel and
                // moved the focus.
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
