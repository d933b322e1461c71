/*
 * Keeps a list of product prices per kilogram in a grid and edits it in a modal window. Opening
 * refills the grid from priceList, and from then on additions, popup edits and deletions touch the
 * grid alone. The save button writes the grid to prices.ini and then to priceList, so leaving in
 * another way drops the changes. New rows come from a name search, a price and a weight that are
 * turned into a price per kilogram. Price cells are edited through a number popup borrowed from
 * the main window: installPopup has to run first, and done gives the popup back.
 */
#include "nutrition/TForm30.h"

#include "app/MainActions.h"
#include "app/TForm15.h"
#include "app/core/AppState.h"
#include "app/core/Fields.h"
#include "app/core/GridHelpers.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/GridDelegate.h"
#include "app/widgets/KeyFilter.h"
#include "app/widgets/Named.h"
#include "app/widgets/StringGridView.h"
#include "app/widgets/TextContrast.h"
#include "nutrition/core/ProductCosts.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Column 0 holds the name, which also marks a row as used: rows without one cannot be priced or
// deleted.
constexpr int priceColumn = 1;
constexpr int deleteColumn = 2;

} // namespace

// The two setup calls come first because the layout places the widgets they create. ListBox1 stays
// out of the layout: showList positions it by hand, so it can cover the grid without pushing it
// down.
TForm30::TForm30(QWidget *parent, MainActions &main)
    : QDialog(parent)
    , m_main(main)
{
    setObjectName(QStringLiteral("Form30"));
    setWindowTitle(QStringLiteral("Стоимость продуктов"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setupGrid();
    setupEntry();

    auto *entry = new QHBoxLayout;
    entry->addWidget(Edit2, 1);
    entry->addWidget(new QLabel(QStringLiteral("Цена"), this));
    entry->addWidget(sEdit1);
    entry->addWidget(new QLabel(QStringLiteral("Грамм"), this));
    entry->addWidget(sComboBox1);
    entry->addWidget(add_item);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(sBitBtn3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addWidget(StringGrid1View, 1);
    layout->addLayout(buttons);
    // The list drops over the grid below the name edit.
    ListBox1->raise();
}

// Grid row 0 carries the captions and products start at row 1. The view counts from the first
// product, which is why eventFilter adds 1 to its row.
void TForm30::setupGrid()
{
    StringGrid1 = named(new StringGrid(3, this), "StringGrid1");
    StringGrid1->setCell(0, 0, QStringLiteral("Название продукта"));
    StringGrid1->setCell(priceColumn, 0, QStringLiteral("Цена за 1кг"));
    StringGrid1->setColWidth(0, 300);
    StringGrid1->setColWidth(priceColumn, 90);
    StringGrid1->setColWidth(deleteColumn, 25);
    StringGrid1View = named(new StringGridView(this), "StringGrid1View");
    StringGrid1View->setGrid(StringGrid1);
    StringGrid1View->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *delegate = new GridDelegate(StringGrid1View);
    delegate->setDeleteColumn(deleteColumn,
                              [this](int row) { return !StringGrid1->cell(0, row).isEmpty(); });
    StringGrid1View->setItemDelegate(delegate);
    // An item view receives its mouse presses on the viewport, so the filter has to sit there and
    // not on the view.
    StringGrid1View->viewport()->installEventFilter(this);
    // The three column widths make 415; the further 24 leave room beside them, 439 in all.
    StringGrid1View->setMinimumSize(300 + 90 + 25 + 24, 240);
}

// Builds the search edit, its drop list, the price and weight fields and the two buttons. The list
// gets the dialog as its event filter so that Enter can pick from the keyboard.
void TForm30::setupEntry()
{
    Edit2 = named(new QLineEdit(this), "Edit2");
    Edit2->setToolTip(QStringLiteral(
        "Ввести часть названия и выбрать из списка (обратить внимание на способ приготовления, "
        "некоторые продукты указаны в сыром виде)"));
    Edit2->setMinimumWidth(200);
    connect(Edit2, &QLineEdit::textChanged, this, &TForm30::Edit2Change);
    Edit2->installEventFilter(this);

    ListBox1 = named(new QListWidget(this), "ListBox1");
    ListBox1->hide();
    ListBox1->installEventFilter(this);
    // A click moves on to the price field; Enter in the list picks without moving the focus there.
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { pick(true); });

    sEdit1 = named(new QLineEdit(this), "sEdit1");
    sEdit1->setMaximumWidth(80);
    (new KeyFilter(QStringLiteral("0123456789,"), sEdit1))->attachTo(sEdit1);
    sComboBox1 = named(new QComboBox(this), "sComboBox1");
    sComboBox1->setEditable(true);
    // A typed weight is used as it stands but does not become another entry of the list.
    sComboBox1->setInsertPolicy(QComboBox::NoInsert);
    for (int g = 100; g <= 1000; g += 100)
        sComboBox1->addItem(QString::number(g));
    // 1000 grams is one kilogram, so with the preset weight the price is entered per kilogram
    // directly.
    sComboBox1->setCurrentText(QStringLiteral("1000"));
    (new KeyFilter(QStringLiteral("0123456789"), sComboBox1))->attachTo(sComboBox1);

    add_item = named(new QPushButton(QStringLiteral("Добавить"), this), "add_item");
    sBitBtn3 = named(new QPushButton(QStringLiteral("Сохранить изменения"), this), "sBitBtn3");
    // Push buttons in a dialog are auto-default, so Enter in an edit would press one of them and
    // add or save by accident.
    for (QPushButton *button : {add_item, sBitBtn3})
        button->setAutoDefault(false);
    connect(add_item, &QPushButton::clicked, this, &TForm30::add_itemClick);
    connect(sBitBtn3, &QPushButton::clicked, this, &TForm30::sBitBtn3Click);
}

// Registers the handler that receives the popup's number. The popup is shared with other windows,
// so the handler has to tell its own calls apart by the grid in the context.
void TForm30::installPopup(TForm15 *numberPopup)
{
    m_numberPopup = numberPopup;
    numberPopup->setHandler(EditCode::MixerOrReading, [this, numberPopup](const EditContext &c) {
        // Only the price grid's context; the mixer's grams are not this window's to write.
        if (c.grid != StringGrid1 || !isVisible())
            return true;
        const int row = c.targetRow();
        // Row 0 is the caption row and must not be overwritten by a price.
        if (row >= 1)
            StringGrid1->setCell(priceColumn, row, numberPopup->text());
        return true;
    });
}

// Popups left open elsewhere are closed before the modal loop starts. The grid is cleared and
// refilled at each opening, so unsaved rows of an earlier visit do not return. exec blocks until
// done runs.
void TForm30::openFromMixer()
{
    m_main.closeEditPopups();
    ClearGrid(*StringGrid1);
    StringGrid1->setDataRows(ProductCosts::priceRows(m_main.appState().priceList));
    ListBox1->hide();
    exec();
}

// Runs at each change of the name text and rebuilds the drop list. No result at all leaves the
// list as it is, while an empty result hides it.
void TForm30::Edit2Change()
{
    const AppState &state = m_main.appState();
    const std::optional<QList<ProductCosts::Hit>> hits = ProductCosts::search(
        Edit2->text(), state.generalBaseNames, state.userBaseNames, state.settings.sCheckBox5);
    if (!hits)
        return;
    ListBox1->clear();
    // General products keep the list's own text colour, which reads under every skin.
    ListBox1->ensurePolished();
    // User products are shown in red, adjusted to the list's background. The palette is read after
    // the polish above, when the style has been applied to it.
    const QColor userColor =
        TextContrast::readable(QColor(255, 0, 0), ListBox1->palette().color(QPalette::Base));
    for (const ProductCosts::Hit &hit : *hits) {
        auto *item = new QListWidgetItem(hit.name, ListBox1);
        if (hit.user)
            item->setForeground(userColor);
    }
    if (ListBox1->count() == 0) {
        ListBox1->hide();
        return;
    }
    // With the first hit made current, Enter in the list has something to pick at once.
    ListBox1->setCurrentRow(0);
    showList();
}

// Places the list under the name edit in the dialog's own coordinates. Its height is the room left
// below minus 8, held between 60 and 220: in a dialog 400 high with the edit ending at 40, 352 are
// free and 220 are used; with 52 free it still gets 60.
void TForm30::showList()
{
    const QPoint corner = Edit2->mapTo(this, QPoint(0, Edit2->height()));
    const int height = qMin(220, qMax(60, this->height() - corner.y() - 8));
    ListBox1->setGeometry(corner.x(), corner.y(), qMax(Edit2->width(), 300), height);
    ListBox1->show();
    ListBox1->raise();
}

void TForm30::pick(bool focusPrice)
{
    // An empty list has no current item, and then the name edit stays untouched.
    const QListWidgetItem *item = ListBox1->currentItem();
    if (!item)
        return;
    {
        // The picked name is no new search.
        const QSignalBlocker blocker(Edit2);
        Edit2->setText(item->text());
    }
    ListBox1->hide();
    if (focusPrice)
        sEdit1->setFocus();
}

// Adds one product row at the end of the grid. The name is taken as typed, whether or not it came
// from the list, and a name already in the grid gets a second row, since none is looked up here.
void TForm30::add_itemClick()
{
    const QString name = Edit2->text().trimmed();
    const QString price = sEdit1->text().trimmed();
    const QString grams = sComboBox1->currentText().trimmed();
    if (name.isEmpty() || price.isEmpty() || grams.isEmpty())
        return;
    QString error;
    // The conversion works on the texts. If it refuses them, its message is shown and the fields
    // keep their contents for correction.
    const std::optional<QString> perKg = ProductCosts::pricePerKg(price, grams, &error);
    if (!perKg) {
        DialogService::error(this, error);
        return;
    }
    // A blank first row is filled before the grid grows. With the caption and one blank row the
    // count is 2 and the product goes to row 1; the next one raises the count to 3 and goes to row
    // 2.
    if (!StringGrid1->cell(0, 1).isEmpty())
        StringGrid1->setRowCount(StringGrid1->RowCount() + 1);
    const int row = StringGrid1->RowCount() - 1;
    StringGrid1->setCell(0, row, toField(name));
    StringGrid1->setCell(priceColumn, row, *perKg);
    ListBox1->hide();
}

void TForm30::sBitBtn3Click()
{
    AppState &state = m_main.appState();
    // The path is joined without a separator, so dataRoot has to bring its own.
    const QString path = state.dataRoot + QStringLiteral("data/prices.ini");
    // The prices of a file that could not be read are not in the grid: they would be lost.
    if (state.unreadFiles.contains(path)) {
        DialogService::error(this, UnreadFiles::notSavedMessage(QStringLiteral("prices.ini")));
        return;
    }
    const QStringList lines = ProductCosts::priceLines(*StringGrid1);
    TextFile::makeFolder(state.dataRoot + QStringLiteral("data"));
    const QString error = TextFile::writeLines(path, lines);
    if (!error.isEmpty()) {
        // The window stays open with the prices, so nothing typed is lost.
        DialogService::error(this, error);
        return;
    }
    // Taken over after the write has succeeded, so priceList does not get ahead of the file.
    state.priceList = lines;
    accept();
}

// Hides the list and closes popups for any press, then acts by button and column: a left click
// asks before deleting or opens the number popup on the price, a right click just selects the row.
void TForm30::StringGrid1MouseDown(Qt::MouseButton button, int col, int row, const QPoint &at)
{
    ListBox1->hide();
    m_main.closeEditPopups();
    if (row < 1 || row >= StringGrid1->RowCount())
        return;
    if (button == Qt::RightButton) {
        // The current column is kept; only the row follows the click.
        StringGrid1->setCurrent(StringGrid1->currentCol(), row);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    StringGrid1->setCurrent(col, row);
    const QString name = StringGrid1->cell(0, row);
    if (name.isEmpty())
        return;
    if (col == deleteColumn) {
        if (DialogService::okCancel(this,
                                    QStringLiteral("Удалить - ") + name + QStringLiteral("?")))
            GridDeleteRow(row, *StringGrid1);
        return;
    }
    if (col != priceColumn || !m_numberPopup)
        return;
    // A modal window lets only its own children take input: the popup becomes one meanwhile.
    if (m_numberPopup->parentWidget() != this)
        m_numberPopup->setParent(this, m_numberPopup->windowFlags());
    // The context lives in MainActions and is what the handler from installPopup compares with
    // StringGrid1, so it must be set before the popup opens.
    m_main.popupContext() = EditContext(EditCode::MixerOrReading, StringGrid1);
    m_numberPopup->sBitBtn2->setEnabled(true);
    m_numberPopup->open(m_main.popupContext(), StringGrid1->cell(priceColumn, row), at);
}

// Accepting, rejecting and closing all pass through here, which makes it the place to return the
// popup. Left as a child of this dialog, it would be destroyed together with it.
void TForm30::done(int result)
{
    ListBox1->hide();
    if (m_numberPopup && m_numberPopup->parentWidget() == this) {
        if (m_numberPopup->isVisible())
            m_numberPopup->reject();
        // Passing the window flags along keeps the popup a window of its own; a change of parent
        // would otherwise turn it into an embedded widget.
        m_numberPopup->setParent(m_main.dialogParent(), m_numberPopup->windowFlags());
    }
    QDialog::done(result);
}

// A press on a free spot of the dialog dismisses the drop list.
void TForm30::mousePressEvent(QMouseEvent *event)
{
    ListBox1->hide();
    QDialog::mousePressEvent(event);
}

bool TForm30::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == StringGrid1View->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = StringGrid1View->indexAt(mouse->position().toPoint());
        if (!index.isValid()) {
            ListBox1->hide();
            // The press is consumed even beside the cells, so the view does not change the
            // selection by itself; StringGrid1MouseDown sets the current cell.
            return true;
        }
        StringGrid1MouseDown(mouse->button(), index.column(), index.row() + 1,
                             mouse->globalPosition().toPoint());
        return true;
    }
    // Entering an empty name edit runs the search without typing. The event still goes on, so the
    // edit takes the focus normally.
    if (watched == Edit2 && event->type() == QEvent::FocusIn && Edit2->text().isEmpty())
        Edit2Change();
    if (watched == ListBox1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pick(false);
            // Consumed, so Enter does not travel on to the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
