/*
 * Edits two three-column grids in a modal dialog, general weight measures and the portions of one
 * product, and stores both through PortionFiles. An opener fills the grids and then runs the
 * dialog; changing the product text reloads the portions grid alone. Adding or deleting a portion
 * saves at once, while changed measures wait for the next save, at the latest the one run when the
 * dialog finishes. That save writes both grids together, so each must hold current rows before the
 * dialog is shown. After it the meals tab reloads its measures and portionsSaved is emitted.
 */
#include "nutrition/TForm17.h"

#include "app/MainActions.h"
#include "app/core/AppState.h"
#include "app/core/Fields.h"
#include "app/core/GridHelpers.h"
#include "app/core/StringGrid.h"
#include "app/widgets/DecimalSpinEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/GridDelegate.h"
#include "app/widgets/KeyFilter.h"
#include "app/widgets/Named.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealsPage.h"
#include "nutrition/core/PortionFiles.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Both grids share one column layout: 0 holds the name, 1 the weight, and this one takes the
// delete click.
constexpr int deleteColumn = 2;

// The product text is what PortionFiles derives a file name from. The key filter blocks these
// characters as they are typed, and cleanedProduct drops them from text that arrives another way.
const QString refusedInProduct = QStringLiteral("*/:<>?\\`|");

// Cells typed in place reach the grid with every key, so any way of closing keeps them; the
// weight column takes digits and one comma.
class PortionCellDelegate : public GridDelegate
{
public:
    explicit PortionCellDelegate(StringGridView *view)
        : GridDelegate(view)
    {
    }

    // Adds the key filter and the live commit to the line edit the base class builds; an editor of
    // another type, or none, is passed back unchanged.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = GridDelegate::createEditor(parent, option, index);
        auto *edit = qobject_cast<QLineEdit *>(editor);
        if (!edit)
            return editor;
        if (index.column() == 1)
            KeyFilter::decimal(edit);
        // createEditor is const but emitting commitData needs a non-const delegate. As the
        // connection's context object, the delegate also ends the connection when it is destroyed.
        auto *self = const_cast<PortionCellDelegate *>(this);
        QObject::connect(edit, &QLineEdit::textEdited, self,
                         [self, edit] { Q_EMIT self->commitData(edit); });
        return editor;
    }
};

DecimalSpinEdit *weightEdit(QWidget *parent, const char *name)
{
    auto *edit = named(new DecimalSpinEdit(parent), name);
    edit->setValue(100);
    return edit;
}

// Drops the refused characters and turns ё into е, so both spellings lead to the same name: "мёд:
// 1/2" becomes "мед 12".
QString cleanedProduct(const QString &text)
{
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        if (!refusedInProduct.contains(c))
            clean.append(c == u'ё' ? QChar(u'е') : c);
    }
    return clean;
}

} // namespace

// setupLayout comes last because it places widgets that the two other setup methods create.
TForm17::TForm17(QWidget *parent, MainActions &main, MealsPage &meals)
    : QDialog(parent)
    , m_main(main)
    , m_meals(meals)
{
    setObjectName(QStringLiteral("Form17"));
    setWindowTitle(QStringLiteral("Порции"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setupMeasures();
    setupPortions();
    setupLayout();
    // Esc, the window's close button and every other way out save.
    connect(this, &QDialog::finished, this, &TForm17::Button1Click);
}

// Builds the view for either grid, so the measures and the portions behave alike. The view's
// viewport is filtered by this dialog, which is how presses reach gridMouseDown.
StringGridView *TForm17::makeGridView(StringGrid *grid, const char *name)
{
    grid->setColWidth(0, 150);
    grid->setColWidth(1, 55);
    grid->setColWidth(deleteColumn, 25);
    grid->setEditableFrom(0);
    auto *view = named(new StringGridView(this), name);
    view->setGrid(grid);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    auto *delegate = new PortionCellDelegate(view);
    // Only a row with a name counts as deletable, the same condition gridMouseDown checks before
    // it asks.
    delegate->setDeleteColumn(deleteColumn,
                              [grid](int row) { return !grid->cell(0, row).isEmpty(); });
    view->setItemDelegate(delegate);
    view->viewport()->installEventFilter(this);
    // The first three terms repeat the column widths set above and have to change with them; the
    // sum is 254.
    view->setMinimumSize(150 + 55 + 25 + 24, 200);
    return view;
}

void TForm17::setupMeasures()
{
    sg = named(new StringGrid(3, this), "sg");
    resetGrid(sg, QStringLiteral("Мера"));
    sgView = makeGridView(sg, "sgView");
    sEdit1 = named(new QLineEdit(this), "sEdit1");
    sEdit1->setToolTip(QStringLiteral("Например стакан 200 гр."));
    gram2 = weightEdit(this, "gram2");
    sButton1 = named(new QPushButton(QStringLiteral("Добавить"), this), "sButton1");
    // Matches the empty edit at the start. The handler below then enables the button for any text,
    // spaces included, which is why the click handler trims and tests again.
    sButton1->setEnabled(false);
    connect(sEdit1, &QLineEdit::textChanged, this,
            [this](const QString &text) { sButton1->setEnabled(!text.isEmpty()); });
    connect(sButton1, &QPushButton::clicked, this, &TForm17::sButton1Click);
}

void TForm17::setupPortions()
{
    sComboBox1 = named(new QComboBox(this), "sComboBox1");
    // The combo box has a line edit only once it is editable, so this must precede the connection
    // to lineEdit() below.
    sComboBox1->setEditable(true);
    sComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // Typed keys reach the focused combo box, which hands them to its edit past any filter.
    sComboBox1->installEventFilter(this);
    // Runs on each change of the text, not just on a pick from the list, so the portions grid
    // follows the name while it is being typed.
    connect(sComboBox1, &QComboBox::editTextChanged, this, &TForm17::sComboBox1Change);
    connect(sComboBox1->lineEdit(), &QLineEdit::textEdited, this, &TForm17::cleanProductText);
    sg2 = named(new StringGrid(3, this), "sg2");
    resetGrid(sg2, QStringLiteral("Порция"));
    sg2View = makeGridView(sg2, "sg2View");
    sEdit3 = named(new QLineEdit(this), "sEdit3");
    sEdit3->setToolTip(QStringLiteral("Например квадратик шоколадки 5 гр."));
    gram1 = weightEdit(this, "gram1");
    sButton2 = named(new QPushButton(QStringLiteral("Добавить"), this), "sButton2");
    sButton2->setEnabled(false);
    connect(sEdit3, &QLineEdit::textChanged, this,
            [this](const QString &text) { sButton2->setEnabled(!text.isEmpty()); });
    connect(sButton2, &QPushButton::clicked, this, &TForm17::sButton2Click);
    Button1 = named(new QPushButton(QStringLiteral("Сохранить"), this), "Button1");
    connect(Button1, &QPushButton::clicked, this, &TForm17::Button1Click);
    // Enter in an edit adds or saves nothing by itself.
    for (QPushButton *button : {sButton1, sButton2, Button1})
        button->setAutoDefault(false);
}

void TForm17::setupLayout()
{
    sLabel1 = named(new QLabel(this), "sLabel1");
    sLabel1->setTextFormat(Qt::PlainText);
    sLabel1->setWordWrap(true);
    sLabel1->setText(
        QStringLiteral("Здесь Вы можете настроить порции для каждого продукта или общие меры "
                       "веса.\n\nВы можете воспользоваться ими при выборе нужного продукта в "
                       "приемах пищи выбрав кол-во и меру/порцию. Вес продукта пересчитается "
                       "автоматически. \n\nЕсли мера не выбрана, вес берется по первой порции "
                       "продукта, умноженной на количество."));

    auto *measures = new QVBoxLayout;
    measures->addWidget(new QLabel(QStringLiteral("Общие меры"), this));
    measures->addWidget(sgView, 1);
    auto *measureEntry = new QHBoxLayout;
    measureEntry->addWidget(sEdit1, 1);
    measureEntry->addWidget(gram2);
    measureEntry->addWidget(sButton1);
    measures->addLayout(measureEntry);

    auto *portions = new QVBoxLayout;
    portions->addWidget(new QLabel(QStringLiteral("Продукт или блюдо"), this));
    portions->addWidget(sComboBox1);
    portions->addWidget(sg2View, 1);
    portions->addWidget(new QLabel(QStringLiteral("Название порции"), this));
    auto *portionEntry = new QHBoxLayout;
    portionEntry->addWidget(sEdit3, 1);
    portionEntry->addWidget(gram1);
    portionEntry->addWidget(sButton2);
    portions->addLayout(portionEntry);

    auto *columns = new QHBoxLayout;
    columns->addLayout(measures, 1);
    columns->addLayout(portions, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sLabel1);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    setMaximumWidth(710);
}

// Leaves row 0 with the captions and one blank row 1. addRow relies on that blank row: it fills it
// first instead of appending.
void TForm17::resetGrid(StringGrid *grid, const QString &nameCaption)
{
    ClearGrid(*grid);
    grid->setRowCount(2);
    grid->setCell(0, 0, nameCaption);
    grid->setCell(1, 0, QStringLiteral("Вес"));
}

// Starts from the product in the meals tab's search box and reads the measures from their file,
// then blocks in exec until the dialog is closed.
void TForm17::openFromMeals()
{
    AppState &state = m_main.appState();
    resetGrid(sg, QStringLiteral("Мера"));
    resetGrid(sg2, QStringLiteral("Порция"));
    QString message;
    // A load that yields nothing leaves the grid blank. The reason, if one is given, is shown over
    // the main window because this dialog is not visible yet.
    if (const std::optional<QStringList> lines = state.unreadFiles.loadTellingOnce(
            PortionFiles::measureFile(state.dataRoot), state.codePageMode, &message))
        sg->setDataRows(PortionFiles::gridRows(*lines));
    if (!message.isEmpty())
        DialogService::error(m_main.dialogParent(), message);
    {
        // With the signal blocked, the explicit call below is the single load. It also runs when
        // the text equals the previous one, a case in which no change signal would come.
        const QSignalBlocker blocker(sComboBox1);
        sComboBox1->setEditText(m_meals.search->Edit2->text());
    }
    sComboBox1Change();
    sEdit3->setText(QStringLiteral("1 шт."));
    exec();
}

// Takes the measures from the list held in AppState instead of reading the file, and keeps the
// product name left in the box from the last use.
void TForm17::openFromMixer()
{
    resetGrid(sg, QStringLiteral("Мера"));
    sg->setDataRows(PortionFiles::gridRows(m_main.appState().measureList));
    // Rows of a product shown before would be written over its newer file at the close.
    sComboBox1Change();
    exec();
}

// Refreshes the product list at each showing, since saves may have added files. Clearing and
// refilling disturb the edit text, so it is put back afterwards; the blocked signals keep the
// portions just loaded by the opener from being loaded again.
void TForm17::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QString text = sComboBox1->currentText();
    const QSignalBlocker blocker(sComboBox1);
    sComboBox1->clear();
    sComboBox1->addItems(PortionFiles::products(m_main.appState().dataRoot));
    sComboBox1->setEditText(text);
}

// Empties the portions first, so a name without a file shows none instead of the rows of the
// previous product.
void TForm17::sComboBox1Change()
{
    ClearGrid(*sg2);
    AppState &state = m_main.appState();
    const QString file =
        PortionFiles::existingPortionFile(state.dataRoot, sComboBox1->currentText());
    if (file.isEmpty())
        return;
    QString message;
    // A failed read counts as an empty list: the grid stays cleared and the message, if set, tells
    // why.
    const QStringList lines = state.unreadFiles.loadTellingOnce(file, state.codePageMode, &message)
                                  .value_or(QStringList());
    if (!message.isEmpty())
        DialogService::error(this, message);
    if (!lines.isEmpty())
        sg2->setDataRows(PortionFiles::gridRows(lines));
}

// Moves one name and weight from the entry fields into the grid and returns whether it did. A
// refused weight leaves both fields as typed. After success both are cleared, and clearing the
// name disables the add button through its textChanged handler. The caller checks the name
// beforehand.
bool TForm17::addRow(StringGrid *grid, QLineEdit *nameEdit, DecimalSpinEdit *weight)
{
    QString grams = weight->edit()->text().trimmed();
    // A weight left unfinished, such as "12,", is stored as "12".
    if (grams.endsWith(u','))
        grams.chop(1);
    if (!PortionFiles::hasWeight(grams)) {
        DialogService::information(this, QStringLiteral("Сперва нужно заполнить вес."));
        weight->setFocus();
        return false;
    }
    // Row 1 is the first data row. In a fresh grid of two rows it is blank and gets the entry; the
    // next entry finds it taken, grows the grid to three rows and lands in row 2.
    if (!grid->cell(0, 1).isEmpty())
        grid->setRowCount(grid->RowCount() + 1);
    const int row = grid->RowCount() - 1;
    grid->setCell(0, row, toField(nameEdit->text()));
    grid->setCell(1, row, grams);
    nameEdit->clear();
    weight->edit()->clear();
    return true;
}

// Adds the measure to the grid without writing it; the save button or closing the dialog does
// that.
void TForm17::sButton1Click()
{
    sEdit1->setText(sEdit1->text().trimmed());
    if (sEdit1->text().isEmpty())
        return;
    addRow(sg, sEdit1, gram2);
}

// Checks the portion's name, then the product, then the weight inside addRow, moving the focus to
// the field that stopped it. A row that was added is saved immediately.
void TForm17::sButton2Click()
{
    sEdit3->setText(sEdit3->text().trimmed());
    if (sEdit3->text().isEmpty()) {
        DialogService::information(this, QStringLiteral("Сперва нужно дать название порции."));
        sEdit3->setFocus();
        return;
    }
    // A name that leaves no file name has nowhere to keep its portions.
    if (PortionFiles::fileName(sComboBox1->currentText()).isEmpty()) {
        DialogService::information(
            this, QStringLiteral("Не выбран продукт для которого добавляется порция."));
        sComboBox1->setFocus();
        return;
    }
    if (addRow(sg2, sEdit3, gram1))
        Button1Click();
}

// The one place that writes, reached from the save button, from finished, and after a portion is
// added or deleted. It does not close the dialog, so it can run several times during one showing
// and must not depend on being the last step.
void TForm17::Button1Click()
{
    const AppState &state = m_main.appState();
    const PortionFiles::SaveResult result =
        PortionFiles::save(state.dataRoot, *sg, sComboBox1->currentText(), *sg2, state.unreadFiles);
    // Problems are reported one by one and do not end the method, so the meals tab is refreshed in
    // either case.
    for (const QString &name : result.notSaved)
        DialogService::error(this, UnreadFiles::notSavedMessage(name));
    if (!result.error.isEmpty())
        DialogService::error(this, result.error);
    // The measures changed also when no product is named: the combos must show them.
    m_meals.entry->loadmeri(m_meals.search->Edit2->text());
    Q_EMIT portionsSaved();
}

// Takes grid rows, where 0 is the caption row, and ignores presses on it or past the end.
void TForm17::gridMouseDown(StringGrid *grid, Qt::MouseButton button, int col, int row)
{
    if (row < 1 || row >= grid->RowCount())
        return;
    // A right press moves only the row and keeps the current column, so it can never start a
    // deletion.
    if (button == Qt::RightButton) {
        grid->setCurrent(grid->currentCol(), row);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    grid->setCurrent(col, row);
    const QString name = grid->cell(0, row);
    if (col != deleteColumn || name.isEmpty())
        return;
    const QString question =
        (grid == sg ? QStringLiteral("Удалить меру \"") : QStringLiteral("Удалить порцию \"")) +
        name + QStringLiteral("\"?");
    if (!DialogService::okCancel(this, question))
        return;
    // A deleted portion is written out at once below, whereas a deleted measure stays in the file
    // until the next save.
    GridDeleteRow(row, *grid);
    if (grid == sg2)
        Button1Click();
}

// Handles what the key filter cannot see, such as pasted text. setText does not emit textEdited,
// so the correction does not call this method again.
void TForm17::cleanProductText(const QString &text)
{
    const QString clean = cleanedProduct(text);
    if (clean == text)
        return;
    QLineEdit *edit = sComboBox1->lineEdit();
    // Moves the cursor back by the number of dropped characters, counting them as left of it, as
    // after a paste: "a*b" with the cursor at 3 becomes "ab" with it at 2. Replacing ё keeps the
    // length and so the position.
    const int cursor = edit->cursorPosition() - static_cast<int>(text.size() - clean.size());
    edit->setText(clean);
    edit->setCursorPosition(qMax(0, cursor));
}

bool TForm17::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is tested first because makeGridView installs this filter before its result
    // is stored in sgView or sg2View; events arriving during setup must not get as far as those
    // pointers.
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == sgView->viewport() || watched == sg2View->viewport())) {
        StringGridView *view = watched == sgView->viewport() ? sgView : sg2View;
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = view->indexAt(mouse->position().toPoint());
        // Other presses go on to the view, which needs them for selecting and for starting an
        // edit. Those taken here are consumed, and the view's row gets 1 added because the view
        // does not count the caption row.
        if (index.isValid() &&
            (index.column() == deleteColumn || mouse->button() == Qt::RightButton)) {
            // An edit still open in the grid ends before its row may go.
            view->setFocus();
            gridMouseDown(view->grid(), mouse->button(), index.column(), index.row() + 1);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && watched == sComboBox1) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Only plain single characters are judged here. Keys with Ctrl or Alt pass on, so
        // shortcuts such as paste keep working and cleanProductText deals with their result.
        if (text.size() == 1 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (refusedInProduct.contains(text.front()))
                return true;
            if (text.front() == u'ё') {
                sComboBox1->lineEdit()->insert(QStringLiteral("е"));
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
