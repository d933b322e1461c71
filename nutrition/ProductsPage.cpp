/*
 * Runs the products tab: it fills a general and a user product grid, follows the edits in both and
 * writes the user base back to disk. The constructor builds the widgets without any application
 * state; setupNewProductPanel hands the state in and has to run before loading, editing or saving.
 * loadbase rebuilds both grids from the built-in records and the files of the data folder. Edits
 * and deletions in the user grid raise userBaseModified, which saving and cancelling clear and
 * which leaving the tab asks about. Edits of the general grid are kept apart, as lines in
 * baseEdits laid over the records at each load.
 */
#include "nutrition/ProductsPage.h"

#include "app/TForm35.h"
#include "app/core/AppState.h"
#include "app/core/GridHelpers.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/format/BuiltInBases.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/GridSort.h"
#include "app/widgets/KeyFilter.h"
#include "app/widgets/Named.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/NewProductPanel.h"
#include "nutrition/ProductsCellDelegate.h"
#include "nutrition/core/FoodBase.h"
#include "nutrition/core/ProductsEditing.h"
#include "nutrition/core/RecipeFile.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// Rows between two looks at the message loop while a base loads.
constexpr int progressChunk = 250;

// The user base's free-text column takes every key, as its name does.
constexpr int freeTextColumn = 12;

// The value of the edited column in a changed general product; the cell delegate shades rows by
// the same "1".
const QString markedRow = QStringLiteral("1");
const QString unsavedQuestion =
    QStringLiteral("Вы не сохранили внесенные изменения в базу продуктов, сохранить?");

// Shared by the first setup and H1Click, so leaving the selection mode brings back exactly the
// triggers the grid started with.
constexpr QAbstractItemView::EditTriggers cellEditTriggers = QAbstractItemView::DoubleClicked |
                                                             QAbstractItemView::AnyKeyPressed |
                                                             QAbstractItemView::EditKeyPressed;

void keepLoadingWindowAlive()
{
    // The loading window repaints; clicks wait, so nothing can reach the half-filled bases.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Captions live in grid row 0, so products start at row 1 throughout this page.
void setHeaders(StringGrid &grid, const QStringList &headers)
{
    for (int c = 0; c < headers.size(); ++c)
        grid.setCell(c, 0, headers.at(c));
}

} // namespace

// The order matters: the editing and menu setups connect to the views and delegates made by
// setupGrids, and setupLayout places the widgets that all of them create.
ProductsPage::ProductsPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sTabSheet3"));
    setupGrids();
    setupGeneralEditing();
    setupUserEditing();
    setupUserMenu();
    setupLayout();
}

// Has to be called once the page is built and before anything that uses state(), which has nothing
// to return until then.
void ProductsPage::setupNewProductPanel(AppState &state)
{
    m_state = &state;
    // The panel's client and profile name are handed in by the main window that builds the page.
    newProduct = new NewProductPanel(state, StringGrid1, StringGrid4, StringGrid4View, this);
    setupTools();
}

// Builds both grids with their views, key filters and delegates. The state is not there yet, so
// whatever depends on settings is asked for later, through the callback or by applyExtraColumn.
void ProductsPage::setupGrids()
{
    const QStringList nutrients = {QStringLiteral("Название"), QStringLiteral("Белки"),
                                   QStringLiteral("Жиры"),     QStringLiteral("Углеводы"),
                                   QStringLiteral("ккал"),     QStringLiteral("ГИ")};
    StringGrid1 = named(new StringGrid(FoodBase::generalColumns, this), "StringGrid1");
    setHeaders(*StringGrid1, nutrients);
    StringGrid4 = named(new StringGrid(FoodBase::userColumns, this), "StringGrid4");
    setHeaders(*StringGrid4, nutrients);
    StringGrid4->setCell(8, 0, QStringLiteral("Микс"));
    StringGrid4->setCell(9, 0, QStringLiteral("Уварка"));
    StringGrid4->setCell(10, 0, QStringLiteral("Коммент"));

    const QList<int> widths = {260, 55, 55, 70, 55, 40};
    for (StringGrid *grid : {StringGrid1, StringGrid4}) {
        for (int c = 0; c < widths.size(); ++c)
            grid->setColWidth(c, widths.at(c));
    }
    for (int c = FoodBase::categoryColumn; c <= FoodBase::extraColumn; ++c)
        StringGrid1->setColWidth(c, -1);
    StringGrid4->setColWidth(6, 20);
    for (int c = 7; c <= FoodBase::userExtraColumn; ++c)
        StringGrid4->setColWidth(c, -1);
    // Set after the loop above, so this width holds even if the loop's range reaches column 12.
    StringGrid4->setColWidth(12, 120);
    StringGrid4->setColWidth(FoodBase::deletedColumn, -1);

    StringGrid1View = named(new StringGridView(this), "StringGrid1View");
    StringGrid1View->setGrid(StringGrid1);
    StringGrid4View = named(new StringGridView(this), "StringGrid4View");
    StringGrid4View->setGrid(StringGrid4);
    // A fill or a sort resets the view, which forgets hidden rows.
    connect(StringGrid4, &StringGrid::modelReset, this, &ProductsPage::BaseDisplayChange);

    // One column of category names; loadbase fills it.
    ctg = named(new StringGrid(1, this), "ctg");
    ctg->setDataRows({});

    m_noKeys = new KeyFilter(QString(), this);
    m_numberKeys = new KeyFilter(QStringLiteral("0123456789,"), this);
    // A typed dot is entered as a comma, so 2.5 becomes 2,5. The index filter below has neither
    // sign, as an index is a whole number.
    m_numberKeys->replace(QLatin1Char('.'), QLatin1Char(','));
    m_indexKeys = new KeyFilter(QStringLiteral("0123456789"), this);

    // The state arrives only after the page is built.
    const auto settings = [this]() -> const ProfileSettings * {
        return m_state ? &m_state->settings : nullptr;
    };
    m_generalDelegate =
        new ProductsCellDelegate(ProductsCellDelegate::Base::General, StringGrid1View, settings);
    m_userDelegate =
        new ProductsCellDelegate(ProductsCellDelegate::Base::User, StringGrid4View, settings);
    // The delete column works as a button: its clicks go to StringGrid4MouseDown and must not open
    // an editor.
    m_userDelegate->setReadOnlyColumns({ProductsCellDelegate::deleteColumn});
    for (auto [view, delegate] : {std::pair{StringGrid1View, m_generalDelegate},
                                  std::pair{StringGrid4View, m_userDelegate}}) {
        view->setItemDelegate(delegate);
        view->setEditTriggers(cellEditTriggers);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // Both objects are watched because key presses arrive at the view and mouse presses at its
        // viewport.
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        // A header click sorts; it must not select the column as well.
        QHeaderView *header = view->horizontalHeader();
        // The header reports section presses only while it is clickable, and the sorting hangs on
        // those reports.
        header->setSectionsClickable(true);
        disconnect(header, &QHeaderView::sectionPressed, view, nullptr);
        disconnect(header, &QHeaderView::sectionEntered, view, nullptr);
        // The filter is attached as the editor opens, before the user can type into it. Columns
        // with free text have no filter; the cast then gives null and the editor is left alone.
        connect(delegate, &ProductsCellDelegate::editorOpened, this,
                [this, grid = view->grid()](QLineEdit *editor, int col) {
                    if (auto *keys = qobject_cast<KeyFilter *>(cellKeys(grid, col)))
                        keys->attachTo(editor);
                });
    }
}

void ProductsPage::setupGeneralEditing()
{
    StringGrid1->setEditableFrom(1);
    connect(m_generalDelegate, &ProductsCellDelegate::cellEdited, this,
            &ProductsPage::StringGrid1SetEditText);
    // The pressed signal does not tell the button. eventFilter has stored it in m_pressButton just
    // before, as it sees the press ahead of the view.
    connect(StringGrid1View, &QAbstractItemView::pressed, this, [this](const QModelIndex &index) {
        StringGrid1MouseDown(m_pressButton, index.column(), index.row() + 1);
    });
    // A header press is passed on as grid row 0, which the handler takes as a request to sort.
    connect(StringGrid1View->horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this](int col) { StringGrid1MouseDown(Qt::LeftButton, col, 0); });
    connect(StringGrid1View, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { StringGrid1DblClick(index.row() + 1); });

    StringGrid1Popup = named(new QMenu(this), "StringGrid1Popup");
    N47 = named(StringGrid1Popup->addAction(QStringLiteral("Добавить в избранное")), "N47");
    J4 = named(StringGrid1Popup->addAction(QStringLiteral("Отменить редактирование")), "J4");
    // Off until StringGrid1MouseDown meets a row that carries the edited mark.
    J4->setEnabled(false);
    connect(J4, &QAction::triggered, this, &ProductsPage::J4Click);
    // For a scroll area the requested position is relative to the viewport, so it is mapped
    // through the viewport and not the view.
    connect(StringGrid1View, &QWidget::customContextMenuRequested, this, [this](QPoint pos) {
        StringGrid1Popup->popup(StringGrid1View->viewport()->mapToGlobal(pos));
    });

    sBitBtn10 = named(new QPushButton(QStringLiteral("Микшер продуктов"), this), "sBitBtn10");
    connect(sBitBtn10, &QPushButton::clicked, this, &ProductsPage::sBitBtn10Click);
}

void ProductsPage::setupUserEditing()
{
    StringGrid4->setEditableFrom(0);
    // Allows a block of neighbouring rows to be marked, which MenuItem1Click can delete in one go.
    StringGrid4View->setSelectionMode(QAbstractItemView::ContiguousSelection);
    connect(m_userDelegate, &ProductsCellDelegate::cellEdited, this,
            &ProductsPage::StringGrid4SetEditText);
    connect(StringGrid4View, &QAbstractItemView::pressed, this, [this](const QModelIndex &index) {
        StringGrid4MouseDown(m_pressButton, index.column(), index.row() + 1);
    });
    connect(StringGrid4View->horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this](int col) { StringGrid4MouseDown(Qt::LeftButton, col, 0); });

    BaseDisplay = named(new QComboBox(this), "BaseDisplay");
    BaseDisplay->addItems({QStringLiteral("Показать все"),
                           QStringLiteral("Показать только с рецептом"),
                           QStringLiteral("Показать только без рецепта")});
    BaseDisplay->setCurrentIndex(ProductsEditing::ShowAll);
    // Only the user's choice runs the filter, as the original combo's change did.
    connect(BaseDisplay, &QComboBox::activated, this, &ProductsPage::BaseDisplayChange);

    sBitBtn77 = named(new QPushButton(QStringLiteral("Открыть рецепт выбранного продукта"), this),
                      "sBitBtn77");
    connect(sBitBtn77, &QPushButton::clicked, this, &ProductsPage::V1Click);
    sBitBtn6 = named(new QPushButton(QStringLiteral("Сохранить"), this), "sBitBtn6");
    connect(sBitBtn6, &QPushButton::clicked, this, &ProductsPage::sBitBtn6Click);
    sBitBtn32 = named(new QPushButton(QStringLiteral("Отменить"), this), "sBitBtn32");
    connect(sBitBtn32, &QPushButton::clicked, this, &ProductsPage::sBitBtn32Click);
}

void ProductsPage::setupUserMenu()
{
    PopupMenu2 = named(new QMenu(this), "PopupMenu2");
    // Creates one menu entry and shares it with the grid view. A null slot leaves the entry
    // without a connection here.
    const auto add = [this](const char *name, const QString &caption, void (ProductsPage::*slot)(),
                            const QKeySequence &keys = {}) {
        QAction *action = named(PopupMenu2->addAction(caption), name);
        action->setShortcut(keys);
        // Ties the keys to the grid: Ctrl+C in another field of the page does not copy a grid
        // cell.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The shortcuts work while the grid has the focus, the menu closed.
        StringGrid4View->addAction(action);
        if (slot)
            connect(action, &QAction::triggered, this, slot);
        return action;
    };
    D4 = add("D4", QStringLiteral("Режим выделения"), &ProductsPage::D4Click);
    H1 = add("H1", QStringLiteral("Режим редактирования"), &ProductsPage::H1Click);
    N56 = add("N56", QStringLiteral("Добавить в избранное"), nullptr);
    R2 = add("R2", QStringLiteral("Копировать"), &ProductsPage::R2Click,
             QKeySequence(Qt::CTRL | Qt::Key_C));
    MenuItem1 = add("MenuItem1", QStringLiteral("Удалить"), &ProductsPage::MenuItem1Click,
                    QKeySequence(Qt::CTRL | Qt::Key_Delete));
    J3 = add("J3", QStringLiteral("Очистить все"), &ProductsPage::J3Click);
    V1 = add("V1", QStringLiteral("Редактировать рецепт"), &ProductsPage::V1Click);
    connect(StringGrid4View, &QWidget::customContextMenuRequested, this, [this](QPoint pos) {
        PopupMenu2->popup(StringGrid4View->viewport()->mapToGlobal(pos));
    });
}

void ProductsPage::setupLayout()
{
    // Each half is wrapped in a widget of its own because a QSplitter holds widgets, not layouts.
    auto *general = new QWidget(this);
    auto *generalLayout = new QVBoxLayout(general);
    m_generalLayout = generalLayout;
    generalLayout->setContentsMargins(0, 0, 0, 0);
    generalLayout->addWidget(StringGrid1View);
    auto *generalButtons = new QHBoxLayout;
    generalButtons->addWidget(sBitBtn10);
    generalButtons->addStretch();
    generalLayout->addLayout(generalButtons);

    auto *user = new QWidget(this);
    auto *userLayout = new QVBoxLayout(user);
    m_userLayout = userLayout;
    userLayout->setContentsMargins(0, 0, 0, 0);
    userLayout->addWidget(StringGrid4View);
    auto *userButtons = new QHBoxLayout;
    userButtons->addWidget(BaseDisplay);
    userButtons->addWidget(sBitBtn77);
    userButtons->addStretch();
    userButtons->addWidget(sBitBtn6);
    userButtons->addWidget(sBitBtn32);
    userLayout->addLayout(userButtons);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(general);
    splitter->addWidget(user);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
}

// Valid only after setupNewProductPanel; there is no check for a missing state.
AppState &ProductsPage::state() const
{
    return *m_state;
}

// Takes the caption and visibility of the extra column from the settings and applies them to both
// grids, where the column has different numbers. loadbase calls it at the end of each load.
void ProductsPage::applyExtraColumn()
{
    const ProfileSettings &settings = state().settings;
    const int width = settings.sCheckBox24 ? 50 : -1;
    StringGrid1->setCell(FoodBase::extraColumn, 0, settings.extraColumnName);
    StringGrid1->setColWidth(FoodBase::extraColumn, width);
    StringGrid4->setCell(FoodBase::userExtraColumn, 0, settings.extraColumnName);
    StringGrid4->setColWidth(FoodBase::userExtraColumn, width);
}

void ProductsPage::installLoadingWindow(TForm35 *loadingWindow)
{
    m_loadingWindow = loadingWindow;
}

// Without a loading window this does nothing, so loading works the same with or without one. A
// negative maximum leaves the bar's range as it is.
void ProductsPage::setProgress(int value, int maximum)
{
    TForm35 *form35 = m_loadingWindow;
    if (!form35)
        return;
    // The range goes first, because the value is judged against the range in force.
    if (maximum >= 0)
        form35->sGauge1->setMaximum(maximum);
    form35->sGauge1->setValue(value);
}

// Reloads everything and replaces the contents of both grids. It does not look at
// userBaseModified, so callers settle unsaved changes first, as J4Click and sBitBtn32Click do. The
// recipe names are read before the user rows, which need them, and the edits before the general
// rows they are applied to.
void ProductsPage::loadbase()
{
    AppState &s = state();
    setProgress(0);
    s.generalBaseLines.clear();
    s.generalBaseNames.clear();
    s.userBaseNames.clear();
    s.recipeNames = FoodBase::recipeNames(s.dataRoot);
    StringGrid1->setDataRows({});
    StringGrid4->setDataRows({});

    if (s.settings.base_ru)
        s.generalBaseLines << BuiltInBases::records(BuiltInBases::russian());
    if (s.settings.base_usda)
        s.generalBaseLines << BuiltInBases::records(BuiltInBases::english());

    // Counts the edits that came from the file, so that StringGrid1SetEditText can weigh the
    // present list against it. A file with 3 lines gives 3; it stays 0 when no lines are returned.
    s.baseEditsAtLoad = 0;
    QString message;
    if (const std::optional<QStringList> lines = s.unreadFiles.load(
            s.dataRoot + QStringLiteral("data/redact.csv"), s.codePageMode, &message)) {
        s.baseEdits = *lines;
        s.baseEditsAtLoad = s.baseEdits.size();
    }
    if (!message.isEmpty())
        DialogService::error(this, message);
    // The lines are replaced only when the load returns some; otherwise those already held fill
    // the grid.
    if (const std::optional<QStringList> lines = s.unreadFiles.load(
            s.dataRoot + QStringLiteral("userbase.csv"), s.codePageMode, &message))
        s.userBaseLines = *lines;
    if (!message.isEmpty())
        DialogService::error(this, message);

    // Sorted before the rows are built, so the grid rows come from the records in their sorted
    // order.
    FoodBase::sortRecords(s.generalBaseLines);
    loadUserBase(s);
    QStringList categories;
    loadGeneralBase(s, &categories);
    // The fixed categories come first, followed by those collected while the general rows were
    // built.
    QList<QStringList> items;
    for (const QString &item : FoodBase::fixedCategories() + categories)
        items.append({item});
    ctg->setDataRows(items);
    applyExtraColumn();
    // Set last, when both grids and the category list are filled.
    s.generalBaseLoaded = true;
}

// Turns the file's lines into grid rows. A line that gives no row is kept aside unless it is
// blank, and saveUserBase hands it back to the file, so saving does not lose what could not be
// shown.
void ProductsPage::loadUserBase(AppState &s)
{
    QList<QStringList> rows;
    s.userBaseKept.clear();
    // Built once for the whole loop, as each line is checked against the recipe names.
    const RecipeNameSet recipes(s.recipeNames);
    for (qsizetype i = 0; i < s.userBaseLines.size(); ++i) {
        const QString &line = s.userBaseLines.at(i);
        const std::optional<QStringList> row = FoodBase::userRow(line, recipes);
        if (row) {
            rows.append(*row);
            s.userBaseNames.append(row->at(0));
        } else if (!line.trimmed().isEmpty()) {
            s.userBaseKept.append(line);
        }
        if ((i + 1) % progressChunk == 0)
            keepLoadingWindowAlive();
    }
    // Filling the grid in one step resets the model once, and that reset runs BaseDisplayChange,
    // which hides rows by the current filter again.
    StringGrid4->setDataRows(rows);
}

void ProductsPage::loadGeneralBase(AppState &s, QStringList *categories)
{
    // The extra step stands for filling the grid: with 1000 records the bar runs to 1001 and gets
    // there only after setDataRows.
    const int total = static_cast<int>(s.generalBaseLines.size()) + 1;
    setProgress(0, total);
    QList<QStringList> rows =
        FoodBase::generalRows(s.generalBaseLines, &s.generalBaseNames, categories, [&](int done) {
            setProgress(done);
            keepLoadingWindowAlive();
        });
    // Applied to the plain rows before the grid takes them, so the edited values appear with the
    // first fill.
    if (!s.baseEdits.isEmpty())
        FoodBase::applyEdits(rows, s.baseEdits);
    StringGrid1->setDataRows(rows);
    setProgress(total);
}

// Hides the user rows that the chosen filter excludes. Nothing leaves the grid, so hidden products
// are still passed on when the base is saved.
void ProductsPage::BaseDisplayChange()
{
    // The grid's reset is connected before the combo box is created; until then all rows count as
    // shown.
    const int filter = BaseDisplay ? BaseDisplay->currentIndex() : ProductsEditing::ShowAll;
    for (int r = 1; r < StringGrid4->RowCount(); ++r) {
        // Grid row r is view row r - 1, because the view does not count the header as a row.
        const bool hidden =
            !ProductsEditing::userRowShown(filter, StringGrid4->cellRef(FoodBase::mixColumn, r),
                                           StringGrid4->cellRef(FoodBase::deletedColumn, r));
        // Touch only what changes: a pass over a large base stays one quick walk.
        if (StringGrid4View->isRowHidden(r - 1) != hidden)
            StringGrid4View->setRowHidden(r - 1, hidden);
    }
}

// Writes the grid's rows, hidden ones included, together with the lines kept aside at load.
// Returns an empty string on success and otherwise the text of the error, for the caller to show.
QString ProductsPage::saveUserBase()
{
    QList<QStringList> rows;
    rows.reserve(StringGrid4->RowCount() - 1);
    for (int r = 1; r < StringGrid4->RowCount(); ++r)
        rows.append(StringGrid4->row(r));
    AppState &s = state();
    const QStringList lines = FoodBase::userFileLines(rows, s.userBaseKept);
    const QString error = TextFile::writeLines(s.dataRoot + QStringLiteral("userbase.csv"), lines);
    // The lines in memory change only after a successful write, so after a failure they still
    // match the last good state.
    if (error.isEmpty())
        s.userBaseLines = lines;
    return error;
}

// A repaint is enough: the delegates ask for the settings each time they style a cell.
void ProductsPage::giColoursChanged()
{
    StringGrid1View->viewport()->update();
    StringGrid4View->viewport()->update();
}

// Picks the key rules of a column; null means that any key may be typed. Column 5 takes digits in
// both grids. Column 0 has the no-keys filter in the general grid and no filter in the user grid,
// where column 12 is free as well.
QObject *ProductsPage::cellKeys(const StringGrid *grid, int col) const
{
    if (grid == StringGrid1)
        return col == 0                                ? m_noKeys
               : col == ProductsCellDelegate::giColumn ? m_indexKeys
                                                       : m_numberKeys;
    if (col == 0 || col == freeTextColumn)
        return nullptr;
    return col == ProductsCellDelegate::giColumn ? m_indexKeys : m_numberKeys;
}

bool ProductsPage::cellKeyFiltered(QObject *watched, QEvent *event)
{
    const StringGrid *grid = watched == StringGrid1View   ? StringGrid1
                             : watched == StringGrid4View ? StringGrid4
                                                          : nullptr;
    if (!grid)
        return false;
    // The key that opens an editor reaches the grid first; it gets the rules of its column.
    QObject *keys = cellKeys(grid, grid->currentCol());
    // True means the filter has consumed the key, and eventFilter then keeps it from the grid.
    return keys && keys->eventFilter(watched, event);
}

// Serves two ends: it notes input that may switch the tab, for the save question in
// watchPageChanges, and it feeds keys and mouse presses of the grids to their handlers. Only a
// filtered key is held back; other events go on to their widget.
bool ProductsPage::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // m_pages is null until watchPageChanges has been called, so it is tested before the
        // comparison. Keys can reach either the tab widget or its bar.
        if (m_pages && (watched == m_pages || watched == m_pages->tabBar()))
            markUserPageInput();
        else if (cellKeyFiltered(watched, event))
            return true;
        break;
    case QEvent::Wheel:
        // Turning the wheel over the tab bar can switch tabs too, so it counts as user input.
        if (m_pages && watched == m_pages->tabBar())
            markUserPageInput();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (m_pages && watched == m_pages->tabBar()) {
            markUserPageInput();
        } else if (watched == StringGrid1View->viewport() ||
                   watched == StringGrid4View->viewport()) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Stored for the views' pressed signals, which come after this filter and carry only
            // the index.
            m_pressButton = mouse->button();
            const bool general = watched == StringGrid1View->viewport();
            StringGridView *view = general ? StringGrid1View : StringGrid4View;
            // The view sends no pressed signal for a press beside or below its cells, so it is
            // reported from here as column and row -1. The handlers then switch off the row
            // commands.
            if (event->type() == QEvent::MouseButtonPress &&
                !view->indexAt(mouse->position().toPoint()).isValid()) {
                if (general)
                    StringGrid1MouseDown(m_pressButton, -1, -1);
                else
                    StringGrid4MouseDown(m_pressButton, -1, -1);
            }
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Makes the given grid cell both current and selected. A right click needs this because the menu
// commands work on the current row.
void ProductsPage::selectCell(StringGridView *view, int col, int row)
{
    const QModelIndex index = view->model()->index(row - 1, col);
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    // The selection model does not know the view's behaviour, so in row mode the whole row has to
    // be asked for explicitly.
    if (view->selectionBehavior() == QAbstractItemView::SelectRows)
        flags |= QItemSelectionModel::Rows;
    view->selectionModel()->setCurrentIndex(index, flags);
}

// ---- The general base -------------------------------------------------------------------

void ProductsPage::StringGrid1SetEditText(int col, int row)
{
    AppState &s = state();
    // Tested before the mark is set and the edit recorded, so a refused edit leaves no trace in
    // the list.
    if (!ProductsEditing::editAllowed(s.baseEdits, s.baseEditsAtLoad)) {
        DialogService::error(this,
                             QStringLiteral("Ошибка! Вы редактируете слишком много продуктов."));
        return;
    }
    // The name identifies an edited product, as J4Click removes edits by it, so a change of the
    // name column is not recorded as an edit.
    if (col == 0 || row < 1)
        return;
    StringGrid1->setCell(FoodBase::editedColumn, row, QStringLiteral("1"));
    // The line is made from the whole row as it stands now. This runs with each typed change, so
    // the list follows the typing.
    ProductsEditing::recordEdit(s.baseEdits, ProductsEditing::editLine(StringGrid1->row(row)));
    // The edited mark shades the whole row, not just the changed cell, so more than that cell has
    // to be redrawn.
    StringGrid1View->viewport()->update();
}

// Row -1 is a press outside the cells, 0 the header and 1 the first product. The menu entries are
// set here, on the press, so they are right by the time the menu opens.
void ProductsPage::StringGrid1MouseDown(Qt::MouseButton button, int col, int row)
{
    N47->setEnabled(row >= 0);
    J4->setEnabled(row >= 1 && StringGrid1->cell(FoodBase::editedColumn, row) == markedRow);
    if (row == 0) {
        AppState &s = state();
        // The toggle gives the direction and is flipped afterwards, so repeated presses alternate.
        // It lives in the state and is shared with the user grid.
        sortGridShowingErrors(this, *StringGrid1, col, ProductsEditing::generalSortKind(col),
                              s.sortToggle);
        s.sortToggle = !s.sortToggle;
    } else if (row >= 1 && button == Qt::RightButton) {
        selectCell(StringGrid1View, col, row);
    }
}

void ProductsPage::StringGrid1DblClick(int row)
{
    // Nothing happens before setupNewProductPanel has created the panel.
    if (newProduct && row >= 1)
        newProduct->Edit5->setText(StringGrid1->cell(0, row));
}

// Takes back the edits of the current general product: its lines leave baseEdits, the file is
// rewritten and both bases are loaded again, which brings the built-in values back. Each step that
// fails ends the method before the reload.
void ProductsPage::J4Click()
{
    const int row = StringGrid1->currentRow();
    const QString name = StringGrid1->cell(0, row);
    if (name.isEmpty() || StringGrid1->cell(FoodBase::editedColumn, row) != markedRow)
        return;
    AppState &s = state();
    // The reload below would drop unsaved edits of the user base.
    if (s.userBaseModified) {
        // OK saves first, and a failed save stops here with the changes still in the grid. Cancel
        // gives the changes up, and the reload then replaces them.
        if (DialogService::okCancel(this, unsavedQuestion)) {
            if (!sBitBtn6Click())
                return;
        } else {
            s.userBaseModified = false;
        }
    }
    const QString path = s.dataRoot + QStringLiteral("data/redact.csv");
    // The edits that could not be read would be lost with the rest.
    if (s.unreadFiles.contains(path)) {
        DialogService::error(this, UnreadFiles::notSavedMessage(QStringLiteral("redact.csv")));
        return;
    }
    // Kept to restore the list if the write fails; otherwise memory would lack edits that the file
    // still holds.
    const QStringList before = s.baseEdits;
    ProductsEditing::removeEdits(s.baseEdits, name);
    TextFile::makeFolder(QFileInfo(path).absolutePath());
    // Writes the whole remaining list, so edits of other products made since the last load are
    // stored along with it.
    const QString error = TextFile::writeLines(path, s.baseEdits);
    if (!error.isEmpty()) {
        s.baseEdits = before;
        DialogService::error(this, error);
        return;
    }
    loadbase();
    // Stays off until the next press looks at the row under it.
    J4->setEnabled(false);
}

void ProductsPage::sBitBtn10Click()
{
    Q_EMIT newDishRequested();
}

// ---- The user base ----------------------------------------------------------------------

void ProductsPage::StringGrid4SetEditText()
{
    // The typed text is already in the grid; only the flag is needed for the save question and the
    // later save.
    state().userBaseModified = true;
}

// Compares the topmost and lowest selected row over all ranges. Several cells of one row give
// equal values and count as one row; rows 4 and 6 give 6 > 4. An empty selection leaves both at -1
// and gives false.
bool ProductsPage::severalRowsSelected() const
{
    const QItemSelection selection = StringGrid4View->selectionModel()->selection();
    int top = -1;
    int bottom = -1;
    for (const QItemSelectionRange &range : selection) {
        top = top < 0 ? range.top() : qMin(top, range.top());
        bottom = qMax(bottom, range.bottom());
    }
    return bottom > top;
}

// Returns grid rows, one above the view's. With view rows 2 to 4 selected and 3 hidden by the
// filter, the result is 3 and 5. Each row is listed once even if several ranges touch it, which
// deleteUserRows relies on.
QList<int> ProductsPage::selectedShownRows() const
{
    QList<int> rows;
    const QItemSelection selection = StringGrid4View->selectionModel()->selection();
    for (const QItemSelectionRange &range : selection) {
        for (int r = range.top(); r <= range.bottom(); ++r) {
            if (!StringGrid4View->isRowHidden(r) && !rows.contains(r + 1))
                rows.append(r + 1);
        }
    }
    return rows;
}

// The recipe button runs the same V1Click as the menu entry, so both are switched together.
void ProductsPage::userRowActions(bool enabled)
{
    for (QAction *action : {MenuItem1, N56, V1, R2})
        action->setEnabled(enabled);
    sBitBtn77->setEnabled(enabled);
}

void ProductsPage::StringGrid4MouseDown(Qt::MouseButton button, int col, int row)
{
    // A press that leaves several rows selected must not reduce them to one cell, or the menu
    // could not act on the block.
    if (severalRowsSelected())
        return;
    if (row == 0) {
        const int dataRows = StringGrid4->RowCount() - 1;
        // No sort kind means this column is not sorted at this number of rows; the toggle then
        // keeps its direction.
        if (const std::optional<int> kind = ProductsEditing::userSortKind(col, dataRows)) {
            AppState &s = state();
            sortGridShowingErrors(this, *StringGrid4, col, *kind, s.sortToggle);
            s.sortToggle = !s.sortToggle;
        }
    }
    userRowActions(row >= 1);
    if (row < 1)
        return;
    if (button == Qt::RightButton)
        selectCell(StringGrid4View, col, row);
    else if (button == Qt::LeftButton && col == ProductsCellDelegate::deleteColumn &&
             !StringGrid4->cell(0, row).isEmpty())
        deleteWithIcon(row);
}

// Deletes a product together with its recipe file, after a warning. The file goes first: if it
// cannot be removed, the product stays in the grid. The row itself leaves userbase.csv only with
// the next save.
void ProductsPage::deleteWithIcon(int row)
{
    const QString name = StringGrid4->cell(0, row);
    if (!DialogService::okCancel(
            this, QStringLiteral("Если вы уже использовали этот продукт в приемах пищи или "
                                 "шаблонах,\nего удаление приведет к невозможности "
                                 "редактирования.\n\nУдалить продукт - %1?")
                      .arg(name)))
        return;
    AppState &s = state();
    const QString recipe = FoodBase::recipeFile(s.dataRoot, name);
    if (!recipe.isEmpty()) {
        QFile file(recipe);
        if (!file.remove()) {
            DialogService::error(this,
                                 QStringLiteral("Не удалось удалить файл %1: %2")
                                     .arg(QDir::toNativeSeparators(recipe), file.errorString()));
            return;
        }
        // Keeps the list of recipe names in step with the files on disk.
        s.recipeNames.removeAll(QFileInfo(recipe).completeBaseName());
    }
    deleteUserRows({row});
}

// Takes grid rows in any order but without repeats, since a repeated number would remove the row
// that moved up into its place. Working from the bottom up keeps the numbers still to come valid.
void ProductsPage::deleteUserRows(QList<int> rows)
{
    std::sort(rows.begin(), rows.end(), std::greater<>());
    // Neighbouring rows go in one step: a long range stays one quick move of the rows below.
    for (qsizetype i = 0; i < rows.size();) {
        // Finds a run of neighbours: 3, 7, 6, 5 is sorted to 7, 6, 5, 3 and goes as three rows
        // from row 5, then row 3 alone.
        qsizetype j = i + 1;
        while (j < rows.size() && rows.at(j) == rows.at(j - 1) - 1)
            ++j;
        const int first = rows.at(j - 1);
        const int count = static_cast<int>(j - i);
        if (count == 1)
            GridDeleteRow(first, *StringGrid4);
        else
            StringGrid4->removeGridRows(first, count);
        i = j;
    }
    // Deleting changes the file as much as an edit: the save questions must cover it.
    state().userBaseModified = true;
    // The rows below have moved up, so the filter is applied again to the new numbering.
    BaseDisplayChange();
}

// Deletes the current product or, when the selection spans rows, the selected rows that are shown.
// Unlike deleteWithIcon it leaves recipe files alone. A current row without a name stops both
// ways.
void ProductsPage::MenuItem1Click()
{
    const int row = StringGrid4->currentRow();
    const QString name = StringGrid4->cell(0, row);
    if (name.isEmpty())
        return;
    if (!severalRowsSelected()) {
        if (DialogService::okCancel(this, QStringLiteral("Удалить - %1?").arg(name)))
            deleteUserRows({row});
        return;
    }
    // Rows the filter hides stay: the user cannot see them.
    const QList<int> rows = selectedShownRows();
    if (DialogService::okCancel(this, QStringLiteral("Удалить выделенные строки?")))
        deleteUserRows(rows);
}

// Empties the grid only; the file keeps its products until the user saves, and cancelling loads
// them again.
void ProductsPage::J3Click()
{
    if (!DialogService::okCancel(this, QStringLiteral("Вы уверены что хотите удалить все?")))
        return;
    ClearGrid(*StringGrid4);
    state().userBaseModified = true;
}

// With the editors off, clicks and keys only select, and they select whole rows. H1Click undoes
// both settings.
void ProductsPage::D4Click()
{
    StringGrid4View->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid4View->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void ProductsPage::H1Click()
{
    StringGrid4View->setEditTriggers(cellEditTriggers);
    StringGrid4View->setSelectionBehavior(QAbstractItemView::SelectItems);
}

// Copies the current cell alone, even when a block is selected.
void ProductsPage::R2Click()
{
    QGuiApplication::clipboard()->setText(
        StringGrid4->cell(StringGrid4->currentCol(), StringGrid4->currentRow()));
}

// Serves the menu entry and the button; a row without a name asks for no recipe.
void ProductsPage::V1Click()
{
    const QString name = StringGrid4->cell(0, StringGrid4->currentRow());
    if (!name.isEmpty())
        Q_EMIT recipeRequested(ProductsEditing::dishName(name));
}

// ---- Save, cancel and leaving the tab ---------------------------------------------------

QString ProductsPage::copyUserBase() const
{
    // Returns an empty string on success and the error text otherwise. A missing source counts as
    // success, since there is nothing to back up yet. The bytes are copied as they are, without
    // decoding, so the text encoding cannot change.
    const QString root = state().dataRoot;
    const QString source = root + QStringLiteral("userbase.csv");
    if (!QFileInfo::exists(source))
        return {};
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Не удалось прочитать файл %1: %2")
            .arg(QDir::toNativeSeparators(source), file.errorString());
    const QByteArray bytes = file.readAll();
    // readAll has no failure result of its own; without this test a partly read file would replace
    // the previous backup.
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("Не удалось прочитать файл %1: %2")
            .arg(QDir::toNativeSeparators(source), file.errorString());
    return TextFile::writeBytes(root + QStringLiteral("copy_userbase.csv"), bytes);
}

// Saves the user base, first copying the old file aside. The result tells whether the data reached
// the disk, and J4Click goes on only if it did.
bool ProductsPage::sBitBtn6Click()
{
    AppState &s = state();
    s.userBaseModified = false;
    // Without its backup the old file is not replaced.
    QString error = copyUserBase();
    if (error.isEmpty())
        error = saveUserBase();
    if (error.isEmpty())
        return true;
    // The changes are still only in the grid, so the flag returns and the save question will come
    // up again.
    s.userBaseModified = true;
    DialogService::error(this, error);
    return false;
}

// Drops the changes by loading again; the flag is cleared first because loadbase leaves it alone.
void ProductsPage::sBitBtn32Click()
{
    state().userBaseModified = false;
    loadbase();
}

// The tab has already changed when this runs, so the question offers saving or discarding, not
// staying.
void ProductsPage::sPageControl1Change()
{
    if (!state().userBaseModified)
        return;
    if (DialogService::okCancel(this, unsavedQuestion))
        sBitBtn6Click();
    else
        sBitBtn32Click();
}

// Asks about unsaved changes only when the user switches tabs. currentChanged also fires for
// changes made by the program, so the input mark set in eventFilter tells the two apart.
void ProductsPage::watchPageChanges(QTabWidget *pages)
{
    m_pages = pages;
    pages->installEventFilter(this);
    pages->tabBar()->installEventFilter(this);
    connect(pages, &QTabWidget::currentChanged, this, [this] {
        if (!m_userPageInput)
            return;
        // Cleared before the question opens, so a further change during the same input does not
        // ask twice.
        m_userPageInput = false;
        sPageControl1Change();
    });
}

void ProductsPage::markUserPageInput()
{
    // A change while this input is handled is the user's; the program's own changes come later.
    m_userPageInput = true;
    // A zero timer fires once control is back in the event loop, that is, after the current input
    // has been handled. Input that switched no tab therefore leaves no mark behind.
    QTimer::singleShot(0, this, [this] { m_userPageInput = false; });
}
