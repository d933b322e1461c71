/*
 * Adds an online search page to the base search's panel and carries a found product into the user
 * base and the meal entry. A query starts from the button, the Enter key or the focus entering the
 * page, and its rows land in poisk2. A click on a row leads through poisk2MouseDown() to pick(),
 * which asks first and then adds, rates and chooses the product. m_searching ties these together:
 * while a request runs, the event loop still delivers clicks, and both a new search and a pick are
 * turned away.
 */
#include "online/OnlineSearch.h"

#include "app/core/GridHelpers.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "app/platform/ServerEndpoints.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/GridDelegate.h"
#include "app/widgets/Named.h"
#include "app/widgets/ShellOpen.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/WeightSpinEdit.h"
#include "online/core/ProductSearch.h"
#include "shell/TForm1.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

// The object is a child of the meals page and is destroyed with it. setupPage() must run before
// setupGrid(), which adds the list to the layout made there.
OnlineSearch::OnlineSearch(TForm1 &form)
    : QObject(form.meals)
    , m_form(form)
    , m_search(form.meals->search)
{
    setObjectName(QStringLiteral("onlineSearch"));
    setupPage();
    setupGrid();
    m_search->setOnlineResults(poisk2, poisk2View);
    connect(m_search->sBitBtn18, &QPushButton::clicked, this, &OnlineSearch::sBitBtn18Click);
    connect(m_search->pc2, &QTabWidget::currentChanged, this, [this](int index) {
        // The panel can change pages while hidden; only a visible one should take the focus.
        if (index == m_search->pc2->indexOf(sTabSheet10) && m_search->pc2->isVisible())
            sTabSheet10Show();
    });
    connect(qApp, &QApplication::focusChanged, this, &OnlineSearch::focusChanged);
}

void OnlineSearch::setupPage()
{
    QTabWidget *pc2 = m_search->pc2;
    sTabSheet10 = named(new QWidget(pc2), "sTabSheet10");
    pc2->addTab(sTabSheet10, QStringLiteral("Найти продукты Онлайн"));

    sEdit32 = named(new QLineEdit(sTabSheet10), "sEdit32");
    connect(sEdit32, &QLineEdit::textChanged, this, &OnlineSearch::sEdit32Change);
    // The filter lets the arrow keys move through the results while the focus stays in the query
    // edit.
    sEdit32->installEventFilter(this);
    sBitBtn51 = named(new QPushButton(QStringLiteral("Поиск"), sTabSheet10), "sBitBtn51");
    sBitBtn51->setEnabled(false);
    connect(sBitBtn51, &QPushButton::clicked, this, &OnlineSearch::sBitBtn51Click);
    sBitBtn9 = named(new QPushButton(QStringLiteral("Google"), sTabSheet10), "sBitBtn9");
    sBitBtn9->setToolTip(QStringLiteral("Если не находит в базе можно поискать в интернете"));
    connect(sBitBtn9, &QPushButton::clicked, this, &OnlineSearch::sBitBtn9Click);
    sEdit32Label =
        named(new QLabel(QStringLiteral(
                             "Вы можете использовать несколько слов для поиска нужного продукта"),
                         sTabSheet10),
              "sEdit32Label");
    sEdit32Label->setTextFormat(Qt::PlainText);

    auto *query = new QHBoxLayout;
    query->addWidget(sEdit32, 1);
    query->addWidget(sBitBtn51);
    query->addWidget(sBitBtn9);
    auto *layout = new QVBoxLayout(sTabSheet10);
    layout->addLayout(query);
    layout->addWidget(sEdit32Label);
}

void OnlineSearch::setupGrid()
{
    poisk2 = named(new StringGrid(ProductSearch::colCount, this), "poisk2");
    // There must be a width for each of the colCount columns, because at() accepts no index
    // outside the list.
    const QList<int> widths = {268, 47, 50, 47, 51, 40, 26};
    for (int c = 0; c < ProductSearch::colCount; ++c)
        poisk2->setColWidth(c, widths.at(c));
    poisk2View = named(new StringGridView(sTabSheet10), "poisk2View");
    poisk2View->setGrid(poisk2);
    auto *delegate = new GridDelegate(poisk2View);
    delegate->setPictureColumn(
        ProductSearch::colRate, [this](int row) { return poisk2DrawCell(row); }, QPoint(4, 4));
    poisk2View->setItemDelegate(delegate);
    // Mouse presses inside a table go to its viewport, so a filter on the view itself would miss
    // them.
    poisk2View->viewport()->installEventFilter(this);
    // Header clicks do not pass through the viewport filter, so they are sent on here with row 0,
    // which stands for the header.
    connect(poisk2View->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int col) { poisk2MouseDown(Qt::LeftButton, col, 0); });
    // The cast relies on setupPage() having given the page a QVBoxLayout.
    static_cast<QVBoxLayout *>(sTabSheet10->layout())->addWidget(poisk2View, 1);
}

QPixmap OnlineSearch::poisk2DrawCell(int row) const
{
    // The rating value stays in its cell for the rating request.
    static const QPixmap icon(QStringLiteral(":/images/search_add.png"));
    return poisk2->cell(ProductSearch::colName, row).isEmpty() ? QPixmap() : icon;
}

void OnlineSearch::sEdit32Change()
{
    sBitBtn51->setEnabled(ProductSearch::queryLengthAllowed(sEdit32->text()));
}

// Returns true for a key used here, and eventFilter() then keeps it from the edit. Other keys
// return false and type as usual.
bool OnlineSearch::sEdit32KeyDown(int key)
{
    switch (key) {
    case Qt::Key_Escape:
        m_search->pc2->hide();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        FoodSearch::moveCurrent(*poisk2, key == Qt::Key_Down ? 1 : -1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        sBitBtn51Click();
        return true;
    default:
        return false;
    }
}

void OnlineSearch::sBitBtn18Click()
{
    m_search->pc2->setCurrentWidget(sTabSheet10);
    sEdit32->setFocus();
}

void OnlineSearch::sTabSheet10Enter()
{
    // An empty base search leaves the online query and its results as they were.
    const QString text = m_search->Edit2->text();
    if (text.isEmpty())
        return;
    // Setting the text updates the search button through sEdit32Change(). The focus is set last,
    // after the search and its messages are over.
    sEdit32->setText(text);
    sBitBtn51Click();
    sEdit32->setFocus();
}

void OnlineSearch::sTabSheet10Show()
{
    sEdit32->setFocus();
}

void OnlineSearch::sBitBtn9Click()
{
    const QString text = sEdit32->text();
    if (text.isEmpty())
        return;
    const QUrl url = ProductSearch::webSearchUrl(text);
    if (!url.isValid()) {
        qWarning("the web search address \"websearchurl\" is refused: https with a host only");
        return;
    }
    ShellOpen::open(url);
}

void OnlineSearch::sBitBtn51Click()
{
    const QString token = m_form.state().searchToken;
    // The request keeps the event loop running: a second click waits for the first.
    if (token.isEmpty() || m_searching)
        return;
    ProductSearch::Outcome outcome;
    {
        // The rollback ends with this block, so m_searching is false again before a message opens.
        // Typing during the request can enable the button again through sEdit32Change(), so the
        // flag, not the button, keeps out a second search.
        const QScopedValueRollback busy(m_searching, true);
        sBitBtn51->setEnabled(false);
        outcome = ProductSearch::search(*m_form.IdHTTP1, sEdit32->text(), token,
                                        ServerEndpoints::searchKey());
        // The query may have changed while the request ran, so the button follows the text as it
        // is now instead of simply being enabled.
        sEdit32Change();
    }
    // Only Found replaces the list; the other outcomes keep the earlier results. An empty Found
    // clears the way through fillResults() first and then tells the user.
    switch (outcome.kind) {
    case ProductSearch::Outcome::Kind::NotSent:
    case ProductSearch::Outcome::Kind::Silent:
        return;
    case ProductSearch::Outcome::Kind::NoConnection:
        DialogService::information(&m_form, ProductSearch::noConnectionText);
        return;
    case ProductSearch::Outcome::Kind::BadReply:
        DialogService::error(&m_form, ProductSearch::badReplyText);
        return;
    case ProductSearch::Outcome::Kind::Found:
        ProductSearch::fillResults(*poisk2, outcome.rows);
        if (outcome.rows.isEmpty())
            DialogService::information(&m_form, ProductSearch::nothingFoundText);
        return;
    }
}

void OnlineSearch::poisk2MouseDown(Qt::MouseButton button, int col, int row)
{
    if (row == 0) {
        AppState &state = m_form.state();
        // sortToggle lives in the application state, not per column: two header clicks in a row
        // pass opposite values even when they are on different columns.
        sortGrid(*poisk2, col, col == ProductSearch::colName ? 0 : 2, state.sortToggle);
        state.sortToggle = !state.sortToggle;
        return;
    }
    // Rows outside the grid are dropped before setCurrent() is given the number.
    if (row < 1 || row >= poisk2->RowCount())
        return;
    poisk2->setCurrent(poisk2->currentCol(), row);
    // A right click only makes the row current, as in the base search.
    if (button == Qt::LeftButton)
        pick();
}

// Works on the grid's current row, which poisk2MouseDown() sets just before the call. The row's
// texts are copied first, so the steps after the question use the product the user was asked
// about.
void OnlineSearch::pick()
{
    const int row = poisk2->currentRow();
    const QStringList found = poisk2->row(row);
    const QString name = found.value(ProductSearch::colName);
    // An empty row has nothing to add, rate or choose.
    if (row < 1 || name.isEmpty() || m_searching)
        return;
    poisk2->setCurrent(ProductSearch::colName, row);
    // Cancelling ends here, before anything is sent to the server or added to the base.
    if (!DialogService::okCancel(
            &m_form, QStringLiteral("Чтобы использовать данный продукт его нужно добавить в "
                                    "базу.\nДобавить \"") +
                         name + QStringLiteral("\" в базу продуктов?")))
        return;

    // isHidden() tells whether the image itself was hidden; isVisible() would also be false when
    // only a parent is not shown, and the rating would then be skipped.
    if (!m_form.Image16->isHidden())
        m_form.IdHTTP1->getOneWay(ProductSearch::rateUrl(found.value(ProductSearch::colRate)));
    ProductsPage *products = m_form.products;
    // The product enters the user base and the products page is brought up to date before choose()
    // below is given its name.
    ProductSearch::addToUserBase(*products->StringGrid4, found);
    products->BaseDisplayChange();
    products->sBitBtn6Click();

    m_search->pc2->setCurrentIndex(0);
    // The key comes from the found row's kcal text and is set before choose() runs.
    m_form.state().selectionKey = antiDrob(found.value(ProductSearch::colKcal));
    m_search->choose(name);
    FoodEntry *entry = m_form.meals->entry;
    entry->sComboBox12->setEnabled(true);
    entry->gram1->setEnabled(true);
    entry->gram1Change();
    // The panel is hidden before the weight is focused, because hiding a widget that holds the
    // focus makes Qt move it elsewhere.
    m_search->pc2->hide();
    entry->focusWeight();
}

void OnlineSearch::focusChanged(QWidget *, QWidget *now)
{
    // Only moves inside the main window count: a dialog coming and going enters nothing.
    if (!now || now->window() != sTabSheet10->window())
        return;
    const bool inside = sTabSheet10->isAncestorOf(now);
    const bool entered = inside && !m_focusInside;
    // This is stored before sTabSheet10Enter() runs, because that call moves the focus and can
    // bring control back here. The nested call then sees the focus already inside and starts no
    // second search.
    m_focusInside = inside;
    if (entered)
        sTabSheet10Enter();
}

bool OnlineSearch::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: the watched widgets also report their own destruction.
    if (event->type() == QEvent::KeyPress && watched == sEdit32) {
        if (sEdit32KeyDown(static_cast<QKeyEvent *>(event)->key()))
            return true;
    } else if (event->type() == QEvent::MouseButtonPress && watched == poisk2View->viewport()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = poisk2View->indexAt(mouse->position().toPoint());
        if (index.isValid()) {
            // The view's rows start below the header, so view row 0 is grid row 1. Returning true
            // afterwards keeps the view from handling the press as well.
            poisk2MouseDown(mouse->button(), index.column(), index.row() + 1);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
