/*
 * Builds the dish mixer window: products found in the two food bases are weighed and collected in
 * a grid, and the resulting dish is totalled, split into portions and saved as a recipe file plus
 * a product in the user base. Edit2Change() searches and choose() takes the per-100 values,
 * gram1Change() scales them to the weight, and add_itemClick() turns them into a grid row. Code
 * that changes the ingredient rows then calls peresch3(), which refreshes weights, cost and
 * per-100 fields and passes on to the portion fields. Fields the program fills are mostly set
 * through setQuietly(), so that their change signals do not start the calculation again from
 * inside itself. Event filters route keys and mouse presses to keyFilter(), the grid handlers and
 * the drop-down list.
 */
#include "nutrition/TForm10.h"

#include "app/MainActions.h"
#include "app/TForm15.h"
#include "app/core/AppState.h"
#include "app/core/Fields.h"
#include "app/core/FileNames.h"
#include "app/core/GridHelpers.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/platform/ServerEndpoints.h"
#include "app/widgets/ClickLabel.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/Named.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/MealsPage.h"
#include "nutrition/MixerCellDelegate.h"
#include "nutrition/MixerExports.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/WeightSpinEdit.h"
#include "nutrition/core/FoodBase.h"
#include "nutrition/core/MacroNorms.h"
#include "nutrition/core/MealRowEdit.h"
#include "nutrition/core/MixerDish.h"
#include "nutrition/core/PortionFiles.h"

#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Windows found files without letter case: the portion file of a product is looked up so too.
QString portionFile(const QString &dataRoot, const QString &productName)
{
    // Quotes are dropped before the name becomes a file name; openRecipe() treats a product name
    // the same way.
    QString name = productName;
    name.remove(u'"');
    // No separator is added between the root and "porcii", so dataRoot has to end with one.
    const QString wanted = safeFileName(name) + QStringLiteral(".csv");
    const QDir folder(dataRoot + QStringLiteral("porcii"));
    // ".csv" alone is 4 characters, so a length of 4 or less means that nothing was left of the
    // product name. That case and a missing folder both return an empty path, which fillMeasures()
    // reads as "no portions of its own".
    if (wanted.size() <= 4 || !folder.exists())
        return {};
    // The folder is listed and compared name by name because a direct open would miss "Milk.csv"
    // for "milk" on a file system that tells letter case apart. The path returned carries the
    // spelling found on disk.
    const QStringList files = folder.entryList({QStringLiteral("*.csv")}, QDir::Files);
    for (const QString &file : files) {
        if (file.compare(wanted, Qt::CaseInsensitive) == 0)
            return folder.filePath(file);
    }
    return {};
}

// Makes the narrow fields used both for results (read-only) and for input. No validator is set
// here: which characters may be typed is decided in keyFilter(), for the fields that have the
// event filter installed.
QLineEdit *numberEdit(QWidget *parent, const char *name, bool readOnly)
{
    auto *edit = named(new QLineEdit(parent), name);
    edit->setReadOnly(readOnly);
    edit->setMaximumWidth(64);
    return edit;
}

// Qt reports the main Enter key and the one on the number pad as two different keys; both have to
// count.
bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

// The setup calls come in a fixed order: setupLayout() places widgets that the three calls before
// it create, and applyOptions() hides two of them. The ingredient controls start disabled because
// nothing is chosen yet; choose() enables the weight and measure fields, and gram1Change() enables
// the add button once the weight gives valid values.
TForm10::TForm10(QWidget *parent, MixerLinks links)
    : QDialog(parent)
    , m_state(links.main.appState())
    , m_links(std::move(links))
{
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Микшер продуктов"));
    setMinimumSize(695, 415);
    setupSearch();
    setupGrid();
    setupDish();
    setupLayout();
    exports = new MixerExports(this, m_state);
    applyOptions();
    gram1->setEnabled(false);
    sComboBox12->setEnabled(false);
    sComboBox11->setEnabled(false);
    add_item->setEnabled(false);
}

// Creates the search row and the fields of the ingredient being added. ListBox1 is a child of the
// dialog and not of sPanel1, because it has to lie over the grid below and a child is clipped to
// its parent's area.
void TForm10::setupSearch()
{
    sPanel1 = named(new QWidget(this), "sPanel1");
    Edit2 = named(new QLineEdit(sPanel1), "Edit2");
    Edit2->setToolTip(QStringLiteral(
        "Ввести часть названия и выбрать из списка (обратить внимание на способ приготовления, "
        "некоторые продукты указаны в сыром виде)"));
    connect(Edit2, &QLineEdit::textChanged, this, &TForm10::Edit2Change);

    // A child list, not a window: the typing stays in Edit2.
    ListBox1 = named(new QListView(this), "ListBox1");
    ListBox1Items = new QStringListModel(this);
    ListBox1->setModel(ListBox1Items);
    // Without focus of its own the list cannot take the keyboard away from Edit2; the arrow keys
    // reach it through keyFilter() and moveListSelection().
    ListBox1->setFocusPolicy(Qt::NoFocus);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox1->setUniformItemSizes(true);
    ListBox1->hide();
    connect(ListBox1, &QListView::clicked, this, [this](const QModelIndex &index) {
        ListBox1->setCurrentIndex(index);
        pickListEntry();
    });

    sBitBtn1 = named(new QPushButton(QStringLiteral("X"), sPanel1), "sBitBtn1");
    sBitBtn1->setToolTip(QStringLiteral("Очистить"));
    // Clearing a non-empty Edit2 emits textChanged, so Edit2Change() runs with an empty text,
    // resets the chosen product and shows the list. The setFocus() after it carries a focus reason
    // that eventFilter() does not count as entering the field, so no second search follows.
    connect(sBitBtn1, &QPushButton::clicked, this, [this] {
        Edit2->clear();
        Edit2->setFocus();
    });

    gram1 = named(new WeightSpinEdit(sPanel1), "gram1");
    gram1->setToolTip(QStringLiteral(
        "Вес еды в граммах. Используйте колесико мыши чтобы быстро менять значение"));
    // textChanged also fires when the program or a spin step changes the weight. Code that sets
    // the weight and then calculates by itself therefore uses setQuietly() and calls gram1Change()
    // once.
    connect(gram1->edit(), &QLineEdit::textChanged, this, &TForm10::gram1Change);

    sComboBox12 = named(new QComboBox(sPanel1), "sComboBox12");
    sComboBox12->setToolTip(
        QStringLiteral("Порции, к примеру тарелка или стакан (заранее взвесить и добавить)"));
    sComboBox12->setMinimumContentsLength(8);
    // activated comes from a choice by the user, not from clear() or addItem(), so fillMeasures()
    // can refill the box without overwriting the weight.
    connect(sComboBox12, &QComboBox::activated, this, &TForm10::sComboBox12Change);
    sComboBox11 = named(new QComboBox(sPanel1), "sComboBox11");
    sComboBox11->setEditable(true);
    for (int n = 0; n <= 10; ++n)
        sComboBox11->addItem(QString::number(n));
    sComboBox11->setCurrentText(QStringLiteral("0"));
    sComboBox11->setToolTip(QStringLiteral("Сколько порций (к примеру 2 стакана)"));
    sBitBtn13 = named(new QPushButton(QStringLiteral("+"), sPanel1), "sBitBtn13");
    sBitBtn13->setToolTip(QStringLiteral("Добавить новую порцию"));

    bel1 = numberEdit(sPanel1, "bel1", true);
    jir1 = numberEdit(sPanel1, "jir1", true);
    ugl1 = numberEdit(sPanel1, "ugl1", true);
    cal1 = numberEdit(sPanel1, "cal1", true);
    sEdit25 = numberEdit(sPanel1, "sEdit25", true);
    Label60 = named(new QLabel(QStringLiteral("ХЕ"), sPanel1), "Label60");
    add_item = named(new QPushButton(QStringLiteral("Добавить"), sPanel1), "add_item");
    connect(add_item, &QPushButton::clicked, this, &TForm10::add_itemClick);
    auto *weightMeasures = named(new ClickLabel(sPanel1), "lbl1");
    weightMeasures->setText(QStringLiteral("Меры веса продуктов"));
    connect(weightMeasures, &ClickLabel::clicked, this, [this] { m_links.showWeightMeasures(); });
    lbl1 = weightMeasures;

    // Keys reach the focused spin or combo box, which hands them on to its edit past any filter.
    for (QObject *o : std::initializer_list<QObject *>{Edit2, gram1, sComboBox12, sComboBox11})
        o->installEventFilter(this);
}

// Creates the ingredient grid and its tool buttons. Row 0 of sg holds the headers and the last row
// the totals; ingredients are the rows from 1 to RowCount() - 2, and the code that edits rows
// keeps to that range.
void TForm10::setupGrid()
{
    sPanel2 = named(new QWidget(this), "sPanel2");
    Label1 =
        named(new QLabel(QStringLiteral(
                             "Жаришь? Не забудь учесть масло!  Варишь? Не забудь записать воду!"),
                         sPanel2),
              "Label1");
    sg = named(new StringGrid(MixerColumn::Count, this), "sg");
    // The loop below reads a width for each column up to MixerColumn::Count, so a column added to
    // the enum needs an entry here, or widths.at() goes out of range.
    const QList<int> widths = {200, 50, 50, 50, 60, 45, 35, 22, -1, -1, -1};
    for (int c = 0; c < MixerColumn::Count; ++c)
        sg->setColWidth(c, widths.at(c));
    sg->setRow(0, MixerDish::headers());
    sgView = named(new StringGridView(sPanel2), "sgView");
    sgView->setGrid(sg);
    sgView->setItemDelegate(new MixerCellDelegate(sgView));
    sgView->setSelectionMode(QAbstractItemView::SingleSelection);
    sgView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Mouse events of an item view arrive at its viewport, so a filter on sgView itself would miss
    // the clicks that gridMousePress() and gridDoubleClick() need.
    sgView->viewport()->installEventFilter(this);

    sBitBtn9 = named(new QPushButton(QStringLiteral("Меню"), sPanel2), "sBitBtn9");
    sBitBtn9->setToolTip(QStringLiteral("Меню"));
    gridMenu = named(new QMenu(this), "PopupMenu1");
    r1 = named(gridMenu->addAction(QStringLiteral("Копировать в буфер обмена")), "r1");
    R2 = named(gridMenu->addAction(QStringLiteral("Копировать рецепт для форума")), "R2");
    connect(sBitBtn9, &QPushButton::clicked, this, [this] { gridMenu->popup(QCursor::pos()); });
    sBitBtn23 = named(new QPushButton(QStringLiteral("Экспорт"), sPanel2), "sBitBtn23");
    sBitBtn23->setToolTip(QStringLiteral("Экспортировать"));
    sBitBtn12 = named(new QPushButton(QStringLiteral("Печать"), sPanel2), "sBitBtn12");
    sBitBtn12->setToolTip(QStringLiteral("Печать"));
    sBitBtn78 = named(new QPushButton(QStringLiteral("Скриншот"), sPanel2), "sBitBtn78");
    sBitBtn78->setToolTip(QStringLiteral("Сделать скриншот окна"));
}

// Creates the fields of the finished dish: its name, the per-100 values, the weight change with
// its slider, the final weight and the portions. Weight change, slider and final weight are three
// ways to enter one quantity; the value that counts is the text of sComboBox2, into which the
// other two are converted.
void TForm10::setupDish()
{
    sPanel3 = named(new QWidget(this), "sPanel3");
    sComboBox1 = named(new QComboBox(sPanel3), "sComboBox1");
    sComboBox1->setEditable(true);
    sComboBox1->setMinimumContentsLength(20);
    // Enter must not add the typed text to the recipe list.
    sComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // A completed name would load its recipe over the dish being composed.
    sComboBox1->setCompleter(nullptr);
    // Typed and pasted text alike; names the program sets keep their letters.
    connect(sComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        // textEdited is not emitted by setText(), so correcting the name here does not call this
        // lambda again. setText() moves the cursor to the end, which is why typedName() gets the
        // cursor position to adjust and it is set back afterwards. Without that, a correction in
        // the middle of a name would throw the typing to its end.
        QLineEdit *edit = sComboBox1->lineEdit();
        int cursor = edit->cursorPosition();
        const QString name = RecipeFile::typedName(text, &cursor);
        if (name == text)
            return;
        edit->setText(name);
        edit->setCursorPosition(cursor);
    });
    // Only a dish picked from the list, or a full name confirmed with Enter, loads its recipe.
    connect(sComboBox1, &QComboBox::activated, this, &TForm10::loadChosenRecipe);

    Edit6 = numberEdit(sPanel3, "Edit6", false);
    Edit7 = numberEdit(sPanel3, "Edit7", false);
    Edit8 = numberEdit(sPanel3, "Edit8", false);
    Edit9 = numberEdit(sPanel3, "Edit9", false);
    for (QLineEdit *e : {Edit6, Edit7, Edit8, Edit9})
        e->setText(QStringLiteral("0"));
    sEdit1 = numberEdit(sPanel3, "sEdit1", false);
    sEdit1->setToolTip(QStringLiteral(
        "На самом деле ГИ составного продукта очень сильно зависит от способа приготовления, и "
        "рассчитать его не представляется возможным"));

    sComboBox2 = named(new QComboBox(sPanel3), "sComboBox2");
    sComboBox2->setEditable(true);
    for (int g : {0, 25, 50, 75, 100, 200, 300, 400, 500})
        sComboBox2->addItem(QString::number(g));
    sComboBox2->setCurrentText(QStringLiteral("0"));
    // "2" typed would become 25 or 200.
    sComboBox2->setCompleter(nullptr);
    sComboBox2->setToolTip(
        QStringLiteral("На сколько изменился вес в процессе готовки (уварка/ужарка)") +
        QLatin1Char('\n') +
        QStringLiteral("Целое число (положительное если вес уменьшился, отрицательное если "
                       "увеличился) "));
    // Fires for typed text as well as for a picked entry. peresch3() and the handlers of the
    // slider and the final weight write this box through setQuietly(), otherwise each write would
    // start another calculation.
    connect(sComboBox2, &QComboBox::currentTextChanged, this, &TForm10::sComboBox2Change);
    sTrackBar1 = named(new QSlider(Qt::Horizontal, sPanel3), "sTrackBar1");
    // The slider stands for percent of the raw weight, 0 to 100, so it can express a loss only; a
    // gain in weight has to be typed as a negative number in sComboBox2 or as a larger final
    // weight.
    sTrackBar1->setRange(0, 100);
    sTrackBar1->setSingleStep(1);
    connect(sTrackBar1, &QSlider::valueChanged, this, &TForm10::sTrackBar1Change);
    Label7 = named(new QLabel(QStringLiteral("0%"), sPanel3), "Label7");
    MixWeightEdit = numberEdit(sPanel3, "MixWeightEdit", false);
    // textEdited and not textChanged: peresch3() writes the calculated weight into this field, and
    // only typing by the user may be turned back into a weight change.
    connect(MixWeightEdit, &QLineEdit::textEdited, this, &TForm10::MixWeightEditChange);
    zametka = named(new QLineEdit(sPanel3), "zametka");
    zametka->setToolTip(QStringLiteral("Поле для заметок"));

    sComboBox3 = named(new QComboBox(sPanel3), "sComboBox3");
    sComboBox3->setEditable(true);
    for (int n = 1; n <= 10; ++n)
        sComboBox3->addItem(QString::number(n));
    sComboBox3->setCurrentText(QStringLiteral("1"));
    sComboBox3->setCompleter(nullptr);
    connect(sComboBox3, &QComboBox::currentTextChanged, this, &TForm10::sComboBox3Change);
    gramm1 = numberEdit(sPanel3, "gramm1", false);
    connect(gramm1, &QLineEdit::textEdited, this, &TForm10::calcPortion);
    sEdit3 = numberEdit(sPanel3, "sEdit3", true);
    sEdit4 = numberEdit(sPanel3, "sEdit4", true);
    sEdit5 = numberEdit(sPanel3, "sEdit5", true);
    sEdit6 = numberEdit(sPanel3, "sEdit6", true);
    sEdit7 = numberEdit(sPanel3, "sEdit7", true);
    sLabel3 = named(new QLabel(sPanel3), "sLabel3");
    sLabel4 = named(new QLabel(sPanel3), "sLabel4");
    // Plain text keeps Qt from interpreting a label text that happens to look like markup.
    for (QLabel *label : {sLabel3, sLabel4})
        label->setTextFormat(Qt::PlainText);

    sButton1 = named(new QPushButton(QStringLiteral("Стоимость продуктов"), sPanel3), "sButton1");
    sBitBtn2 = named(new QPushButton(QStringLiteral("Очистить все"), sPanel3), "sBitBtn2");
    connect(sBitBtn2, &QPushButton::clicked, this, &TForm10::sBitBtn2Click);
    sBitBtn6 = named(new QPushButton(QStringLiteral("Сохранить блюдо "), sPanel3), "sBitBtn6");
    connect(sBitBtn6, &QPushButton::clicked, this, &TForm10::sBitBtn6Click);

    // The number fields are watched for the characters typed into them, sComboBox1 for Enter, and
    // the three panels for clicks on empty space, which close the search list.
    for (QObject *o : std::initializer_list<QObject *>{Edit6, Edit7, Edit8, Edit9, MixWeightEdit,
                                                       gramm1, sComboBox1, sComboBox2, sComboBox3,
                                                       sPanel1, sPanel2, sPanel3})
        o->installEventFilter(this);
}

// Only arranges widgets that exist already. The number fields are added from caption and field
// pairs, so the order of a list is the order on screen. Label texts are created here as children
// of the panel they stand in.
void TForm10::setupLayout()
{
    auto label = [](const QString &text, QWidget *parent) { return new QLabel(text, parent); };

    auto *search = new QHBoxLayout;
    search->addWidget(Edit2, 1);
    search->addWidget(sBitBtn1);
    search->addWidget(gram1);
    search->addWidget(sComboBox12);
    search->addWidget(sComboBox11);
    search->addWidget(sBitBtn13);
    auto *values = new QHBoxLayout;
    const QList<std::pair<const char16_t *, QLineEdit *>> ingredient = {
        {u"Б", bel1}, {u"Ж", jir1}, {u"У", ugl1}, {u"ккал", cal1}};
    for (const auto &[caption, edit] : ingredient) {
        values->addWidget(label(QString::fromUtf16(caption), sPanel1));
        values->addWidget(edit);
    }
    values->addWidget(Label60);
    values->addWidget(sEdit25);
    values->addWidget(add_item);
    values->addStretch(1);
    values->addWidget(lbl1);
    auto *top = new QVBoxLayout(sPanel1);
    top->setContentsMargins(0, 0, 0, 0);
    top->addLayout(search);
    top->addLayout(values);

    auto *tools = new QVBoxLayout;
    for (QPushButton *b : {sBitBtn9, sBitBtn23, sBitBtn12, sBitBtn78})
        tools->addWidget(b);
    tools->addStretch(1);
    auto *gridRow = new QHBoxLayout;
    gridRow->addWidget(sgView, 1);
    gridRow->addLayout(tools);
    auto *middle = new QVBoxLayout(sPanel2);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->addWidget(Label1);
    middle->addLayout(gridRow, 1);

    auto *dish = new QGridLayout(sPanel3);
    dish->setContentsMargins(0, 0, 0, 0);
    auto *name = new QHBoxLayout;
    name->addWidget(label(QStringLiteral("Название блюда"), sPanel3));
    name->addWidget(sComboBox1, 1);
    name->addWidget(sBitBtn6);
    name->addWidget(sBitBtn2);
    dish->addLayout(name, 0, 0);
    auto *per100 = new QHBoxLayout;
    per100->addWidget(label(QStringLiteral("На 100 грамм:"), sPanel3));
    const QList<std::pair<const char16_t *, QLineEdit *>> dishValues = {{u"Белки", Edit6},
                                                                        {u"Жиры", Edit7},
                                                                        {u"Углеводы", Edit8},
                                                                        {u"ккал", Edit9},
                                                                        {u"ГИ", sEdit1}};
    for (const auto &[caption, edit] : dishValues) {
        per100->addWidget(label(QString::fromUtf16(caption), sPanel3));
        per100->addWidget(edit);
    }
    per100->addStretch(1);
    dish->addLayout(per100, 1, 0);
    auto *weight = new QHBoxLayout;
    weight->addWidget(label(QStringLiteral("Измение веса (при готовке)"), sPanel3));
    weight->addWidget(sComboBox2);
    weight->addWidget(sTrackBar1, 1);
    weight->addWidget(Label7);
    weight->addWidget(label(QStringLiteral("Вес блюда (грамм)"), sPanel3));
    weight->addWidget(MixWeightEdit);
    dish->addLayout(weight, 2, 0);
    auto *note = new QHBoxLayout;
    note->addWidget(label(QStringLiteral("Заметка"), sPanel3));
    note->addWidget(zametka, 1);
    dish->addLayout(note, 3, 0);
    auto *portions = new QHBoxLayout;
    portions->addWidget(label(QStringLiteral("Разбить на порции"), sPanel3));
    portions->addWidget(sComboBox3);
    portions->addWidget(label(QStringLiteral("В 1й порции (грамм)"), sPanel3));
    portions->addWidget(gramm1);
    const QList<std::pair<const char16_t *, QLineEdit *>> portionValues = {
        {u"Б", sEdit3}, {u"Ж", sEdit4}, {u"У", sEdit5}, {u"ккал", sEdit6}, {u"ХЕ", sEdit7}};
    for (const auto &[caption, edit] : portionValues) {
        portions->addWidget(label(QString::fromUtf16(caption), sPanel3));
        portions->addWidget(edit);
    }
    portions->addStretch(1);
    dish->addLayout(portions, 4, 0);
    auto *cost = new QHBoxLayout;
    cost->addWidget(sLabel3);
    cost->addWidget(sLabel4);
    cost->addStretch(1);
    cost->addWidget(sButton1);
    dish->addLayout(cost, 5, 0);

    // The grid panel alone has a stretch, so it takes the height gained when the window grows.
    // ListBox1 is left out of every layout on purpose of its use: showList() places it by hand
    // over these rows.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sPanel1);
    layout->addWidget(sPanel2, 1);
    layout->addWidget(sPanel3);
}

// Setting n28 hides the bread unit field and its label. The hidden field is still filled by
// gram1Change() and copied into the new row by add_itemClick(), so the grid gets its bread units
// either way.
void TForm10::applyOptions()
{
    const bool shown = !m_state.settings.n28;
    sEdit25->setVisible(shown);
    Label60->setVisible(shown);
}

void TForm10::showEvent(QShowEvent *event)
{
    // The rows follow the main window's font.
    const int height = m_links.meals.sg->defaultRowHeight();
    // The height is given to the grid model and to the view's header, and is taken anew at each
    // showing, so a font changed while the mixer was closed takes effect.
    sg->setDefaultRowHeight(height);
    sgView->verticalHeader()->setDefaultSectionSize(height);
    QDialog::showEvent(event);
}

void TForm10::hideEvent(QHideEvent *event)
{
    // The grams popup of a closed mixer has nothing left to edit.
    if (m_popup && m_popup->parentWidget() == this) {
        // reject() makes the popup emit finished, and the handler from installPopup() then gives
        // it back to the main window. A popup that is already hidden emits nothing, so it has to
        // be handed back directly.
        if (m_popup->isVisible())
            m_popup->reject();
        else
            m_popup->setParent(m_links.main.dialogParent(), m_popup->windowFlags());
    }
    QDialog::hideEvent(event);
}

// Sets a text without emitting the field's signals. When the text is the same already nothing is
// touched, which keeps the cursor in place if a calculation writes back what the user is just
// typing. A caller that needs the follow-up calculation has to start it itself.
void TForm10::setQuietly(QLineEdit *edit, const QString &text)
{
    if (edit->text() == text)
        return;
    const QSignalBlocker blocker(edit);
    edit->setText(text);
}

// The same for a combo box: only signals of the box are blocked. For an editable box the text may
// be one that is not in its list.
void TForm10::setQuietly(QComboBox *combo, const QString &text)
{
    if (combo->currentText() == text)
        return;
    const QSignalBlocker blocker(combo);
    combo->setCurrentText(text);
}

// ---- Search -----------------------------------------------------------------------------

void TForm10::watchBases()
{
    // Called at every search, but connects once: a second round of connections would run each
    // invalidation twice.
    if (m_basesWatched)
        return;
    m_basesWatched = true;
    ProductsPage *products = &m_links.products;
    // The search keeps data derived from the product names in both bases. Rows added, removed or
    // reset make it stale, and so does a change that begins in column 0, the name. Edits that
    // begin further right need no invalidation, because choose() reads the numbers from the grid
    // at the moment of choice.
    for (StringGrid *grid : {products->StringGrid1, products->StringGrid4}) {
        connect(grid, &QAbstractItemModel::modelReset, this, [this] { m_search.invalidate(); });
        connect(grid, &QAbstractItemModel::rowsInserted, this, [this] { m_search.invalidate(); });
        connect(grid, &QAbstractItemModel::rowsRemoved, this, [this] { m_search.invalidate(); });
        connect(grid, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &topLeft) {
            if (topLeft.column() == 0)
                m_search.invalidate();
        });
    }
}

// Runs the search for the text in Edit2 and resets the ingredient being added, so values of the
// product chosen before cannot be added under a new name. Afterwards the list is always open;
// pickListEntry(), gridDoubleClick() and others that do not want it close it after this call, not
// before.
void TForm10::Edit2Change()
{
    const QString text = Edit2->text();
    // An empty text searches, and so do three characters or more; one or two do not.
    if (text.size() == 1 || text.size() == 2)
        return;
    gram1->setEnabled(false);
    for (QLineEdit *edit : {bel1, jir1, ugl1, cal1})
        edit->clear();
    // Has to be reset before choose() runs: that method writes only the values it can parse and
    // leaves the rest as they are here.
    per100 = {};
    chosenGi.clear();
    chosen = false;
    add_item->setEnabled(false);

    watchBases();
    const ProductsPage *products = &m_links.products;
    const MixerSearch::Result result = m_search.search(
        *products->StringGrid4, *products->StringGrid1, text, m_state.settings.sCheckBox5);
    ListBox1Items->setStringList(result.names);
    for (const MixerSearch::Row &row : result.matches)
        choose(row);
    // Called directly because the weight itself has not changed, so its textChanged signal would
    // not come.
    if (!result.matches.isEmpty())
        gram1Change();
    // The first entry is made current so that Enter in Edit2 has something to pick without using
    // the arrow keys.
    if (!result.names.isEmpty())
        ListBox1->setCurrentIndex(ListBox1Items->index(0));
    showList(true);
}

// Takes a found product as the ingredient being added. The flag row.user tells which grid the row
// number belongs to: StringGrid4 is the user base, StringGrid1 the common one. The row number is
// used at once and not stored, since it loses its meaning when rows of the base are inserted or
// removed.
void TForm10::choose(const MixerSearch::Row &row)
{
    const ProductsPage *products = &m_links.products;
    const StringGrid &base = row.user ? *products->StringGrid4 : *products->StringGrid1;
    for (QWidget *w : std::initializer_list<QWidget *>{gram1, sComboBox12, sComboBox11})
        w->setEnabled(true);
    // Columns 1 to 4 hold protein, fat, carbohydrates and kcal per 100 g. A cell that is no number
    // leaves the value Edit2Change() has reset.
    for (auto [col, value] : {std::pair{1, &per100.protein}, std::pair{2, &per100.fat},
                              std::pair{3, &per100.carbs}, std::pair{4, &per100.kcal}}) {
        if (const std::optional<double> number = parseNumber(base.cell(col, row.row)))
            *value = *number;
    }
    const QString gi = base.cell(5, row.row).trimmed();
    // The index is kept as text and only if it is a whole number; otherwise chosenGi stays as it
    // was, and it goes into the grid and into glycaemicLoad() in that form.
    if (parseInteger(gi))
        chosenGi = gi;
    // gridDoubleClick() reads this flag after its search to learn whether the product was found in
    // a base.
    chosen = true;
    fillMeasures(base.cell(0, row.row));
}

// Fills the measure box for a product. With a portion file the general measures are read again
// from disk and the product's own portions follow them; without one the measures in memory are
// used and portionList is emptied, so portions of the product before cannot be used for this one.
void TForm10::fillMeasures(const QString &name)
{
    sComboBox12->clear();
    const QString portions = portionFile(m_state.dataRoot, name);
    if (portions.isEmpty()) {
        portionList.clear();
        for (const QString &line : m_state.measureList)
            sComboBox12->addItem(getparam(line, 0));
        return;
    }
    QString message;
    const QString meri = PortionFiles::measureFile(m_state.dataRoot);
    // Three outcomes: a file that was read replaces the list, one recorded as unreadable empties
    // it, and when there are neither lines nor such a record the list in memory stays.
    if (const std::optional<QStringList> lines =
            m_state.unreadFiles.loadTellingOnce(meri, m_state.codePageMode, &message))
        m_state.measureList = *lines;
    else if (m_state.unreadFiles.contains(meri))
        m_state.measureList.clear();
    if (!message.isEmpty())
        DialogService::error(this, message);
    for (const QString &line : m_state.measureList)
        sComboBox12->addItem(getparam(line, 0));
    // A portion file that cannot be read gives an empty list, and the product is then offered with
    // the general measures alone.
    portionList = m_state.unreadFiles.loadTellingOnce(portions, m_state.codePageMode, &message)
                      .value_or(QStringList());
    if (!message.isEmpty())
        DialogService::error(this, message);
    for (const QString &line : portionList)
        sComboBox12->addItem(getparam(line, 0));
}

// Shows the list right under Edit2, or hides it. The position is calculated in dialog coordinates
// because the dialog is the list's parent.
void TForm10::showList(bool shown)
{
    if (!shown) {
        ListBox1->hide();
        return;
    }
    const QPoint at = Edit2->mapTo(this, QPoint(0, Edit2->height()));
    const int bottom = height() - 4;
    // At least 300 wide, and as high as the room down to 4 pixels above the window's bottom
    // allows, within 60 to 240. In a window 415 high, a list starting at 40 would have 371 and
    // gets 240; starting at 200 it gets 211; starting at 380 only 31 are left and it gets 60.
    ListBox1->setGeometry(at.x(), at.y(), qMax(Edit2->width(), 300),
                          qMax(60, qMin(240, bottom - at.y())));
    ListBox1->show();
    ListBox1->raise();
}

void TForm10::moveListSelection(int delta)
{
    // Without a current entry row() is -1, so Down selects the first entry and Up does nothing. At
    // both ends the selection stops and does not wrap round.
    const int row = ListBox1->currentIndex().row() + delta;
    if (row >= 0 && row < ListBox1Items->rowCount())
        ListBox1->setCurrentIndex(ListBox1Items->index(row));
}

// Puts the current entry into Edit2 and lets the search for that full name choose the product, so
// picking and typing a name go the same way.
void TForm10::pickListEntry()
{
    const QModelIndex current = ListBox1->currentIndex();
    if (!current.isValid())
        return;
    const QString name = current.data().toString();
    // setText() emits textChanged only for a different text. If the name stands there already, the
    // search has to be called directly, or the product would not be chosen again.
    if (Edit2->text() == name)
        Edit2Change();
    else
        Edit2->setText(name);
    // With the name selected, the next typing in Edit2 replaces it. The list is closed only now
    // because the search just opened it.
    Edit2->selectAll();
    showList(false);
    gram1->setFocus();
    // The weight shown is replaced by what is typed next.
    gram1->selectAll();
}

// ---- The ingredient being added ---------------------------------------------------------

void TForm10::gram1Change()
{
    // Recalculates the ingredient's values for the weight typed. No result means that the text
    // gives no usable weight; the add button is then off, which also stops Enter in keyFilter().
    const auto values =
        MixerDish::ingredient(gram1->edit()->text(), per100, m_state.settings.breadUnitSize());
    if (!values) {
        add_item->setEnabled(false);
        for (QLineEdit *edit : {bel1, jir1, ugl1, cal1})
            edit->clear();
        return;
    }
    add_item->setEnabled(true);
    bel1->setText(values->protein);
    jir1->setText(values->fat);
    ugl1->setText(values->carbs);
    cal1->setText(values->kcal);
    sEdit25->setText(values->breadUnits);
}

// Turns a measure and a count into grams, say two glasses into the weight of both. The weight is
// looked up among the general measures and the portions of the chosen product, which
// fillMeasures() has loaded.
void TForm10::sComboBox12Change()
{
    const QString measure = sComboBox12->currentText().trimmed();
    const QString count = sComboBox11->currentText().trimmed();
    // A measure picked while the count is still empty or "0" would weigh nothing, so it counts
    // once.
    if (count.isEmpty() || count == QStringLiteral("0"))
        sComboBox11->setCurrentText(QStringLiteral("1"));
    if (measure.isEmpty()) {
        gram1Change();
        return;
    }
    sComboBox11->setEnabled(true);
    // The count is read from the box again: the variable above still holds the text from before it
    // was set to "1".
    const double weight = MixerDish::measureWeight(measure, sComboBox11->currentText(),
                                                   m_state.measureList, portionList);
    // Set quietly and followed by one direct call, so the values are calculated exactly once, also
    // when the new weight equals the old one.
    setQuietly(gram1->edit(), floatToStrN(2, weight));
    gram1Change();
}

// Appends the ingredient to the dish. The new row takes the place of the totals row, and the row
// added below becomes the last one. In an empty mixer with 2 rows totalsRow is 1: the grid grows
// to 3, the ingredient is written into row 1, and peresch3() calculates the totals after that.
void TForm10::add_itemClick()
{
    const int totalsRow = sg->RowCount() - 1;
    sg->setRowCount(sg->RowCount() + 1);
    QStringList cells(MixerColumn::Count);
    cells[MixerColumn::Name] = toField(Edit2->text());
    cells[MixerColumn::Grams] = gram1->edit()->text();
    cells[MixerColumn::Protein] = bel1->text();
    cells[MixerColumn::Fat] = jir1->text();
    cells[MixerColumn::Carbs] = ugl1->text();
    cells[MixerColumn::Kcal] = cal1->text();
    cells[MixerColumn::Gi] = chosenGi;
    cells[MixerColumn::BreadUnits] = sEdit25->text();
    // The load is calculated from the carbohydrates of this weight, not from those per 100 g, and
    // so it has to be taken before the fields are reset below.
    cells[MixerColumn::Load] = MixerDish::glycaemicLoad(chosenGi, ugl1->text());
    sg->setRow(totalsRow, cells);

    chosenGi.clear();
    chosen = false;
    showList(false);
    // Emptied without a new search: the full list would drop open over the grid.
    setQuietly(Edit2, QString());
    for (QLineEdit *edit : {bel1, jir1, ugl1, cal1})
        edit->setText(QStringLiteral("0"));
    for (QWidget *w : std::initializer_list<QWidget *>{add_item, gram1, sComboBox12, sComboBox11})
        w->setEnabled(false);
    sComboBox12->clear();
    sComboBox11->setCurrentText(QStringLiteral("0"));
    // Makes loadChosenRecipe() ask before a recipe replaces the dish.
    m_dishChanged = true;
    peresch3();
}

// ---- Totals, weight change and portions -------------------------------------------------

void TForm10::peresch3()
{
    // Fewer than 3 rows means a header and a totals row without an ingredient. The totals call is
    // made for its effect on the grid; weights and cost become 0, so the slider handler divides
    // nothing up and the portion shows an empty dish.
    if (sg->RowCount() < 3) {
        MixerDish::totals(*sg, 0, m_state.priceList);
        mixRawWeight = 0;
        mixFinalWeight = 0;
        dishCost = 0;
        for (QLineEdit *e : {Edit6, Edit7, Edit8, Edit9})
            e->setText(QStringLiteral("0"));
        setQuietly(MixWeightEdit, QString());
        sLabel3->clear();
        sLabel4->clear();
        calcPortion();
        return;
    }
    // The change is in grams, positive for weight lost. Text that is no whole number becomes "0"
    // in the box too, so the number shown is the one used.
    std::optional<int> change = parseInteger(sComboBox2->currentText());
    if (!change) {
        setQuietly(sComboBox2, QStringLiteral("0"));
        change = 0;
    }
    const MixerDish::Totals t = MixerDish::totals(*sg, *change, m_state.priceList);
    mixRawWeight = t.rawWeight;
    mixFinalWeight = t.finalWeight;
    dishCost = t.cost;
    Label7->setText(QString::number(sTrackBar1->value()) + QLatin1Char('%'));
    // While the user types in this field the result often equals the typed text; setQuietly() then
    // leaves the field and its cursor alone.
    setQuietly(MixWeightEdit, t.finalText);
    Edit6->setText(t.protein);
    Edit7->setText(t.fat);
    Edit8->setText(t.carbs);
    Edit9->setText(t.kcal);
    sgView->viewport()->update();
    sLabel3->setText(t.costText);
    // Carries the new final weight into the portions: the weight of one portion is set first, then
    // its values are calculated.
    sComboBox3Change();
}

void TForm10::sComboBox2Change()
{
    // Half-typed input such as a lone "-" is passed over here. Calling peresch3() with it would
    // put "0" in the box and make a negative number impossible to type.
    if (parseInteger(sComboBox2->currentText()))
        peresch3();
}

// Converts percent of the raw weight into whole grams. With 850 g raw and the slider at 15 the
// change is 8.5 * 15 = 127.5, rounded to 128. With no ingredients, or the slider at 0, the change
// is 0.
void TForm10::sTrackBar1Change()
{
    const int position = sTrackBar1->value();
    Label7->setText(QString::number(position) + QLatin1Char('%'));
    const double change =
        mixRawWeight > 0 && position > 0 ? roundHalfEven(mixRawWeight / 100 * position) : 0.0;
    setQuietly(sComboBox2, generalText(change));
    sComboBox2Change();
}

// Converts a typed final weight into the weight change. With 812.4 g raw and 700 typed the change
// is 812 - 700 = 112; with 900 typed it is -88, a gain.
void TForm10::MixWeightEditChange()
{
    const std::optional<int> finalWeight = parseInteger(MixWeightEdit->text());
    if (!finalWeight)
        return;
    // The raw weight is rounded first so that the difference is a whole number: sComboBox2Change()
    // ignores any other text.
    setQuietly(sComboBox2, generalText(roundHalfEven(mixRawWeight) - *finalWeight));
    sComboBox2Change();
}

void TForm10::sComboBox3Change()
{
    // A count that is no number, zero or negative is passed over, which also keeps the division
    // below from a zero. With 1200 g and 4 portions the field gets 300 g.
    const std::optional<int> count = parseInteger(sComboBox3->currentText(), false);
    if (!count || *count <= 0)
        return;
    setQuietly(gramm1, floatToStrN(1, mixFinalWeight / *count));
    calcPortion();
}

// Calculates values and cost of one portion from its weight. The per-100 values are read from the
// edit fields, so a value the user corrected there counts, until peresch3() overwrites it with the
// calculated one.
void TForm10::calcPortion()
{
    if (gramm1->text().isEmpty())
        return;
    const auto p = MixerDish::portion(gramm1->text(),
                                      {Edit6->text(), Edit7->text(), Edit8->text(), Edit9->text()},
                                      dishCost, mixFinalWeight, m_state.settings.breadUnitSize());
    // A portion weight that cannot be used empties the five result fields instead of leaving the
    // values of the weight before.
    if (!p) {
        for (QLineEdit *e : {sEdit3, sEdit4, sEdit5, sEdit6, sEdit7})
            e->clear();
        return;
    }
    sLabel4->setText(p->costText);
    sEdit3->setText(p->protein);
    sEdit4->setText(p->fat);
    sEdit5->setText(p->carbs);
    sEdit6->setText(p->kcal);
    sEdit7->setText(p->breadUnits);
}

// ---- Clearing and the openers -----------------------------------------------------------

void TForm10::clearMixer()
{
    sg->setRow(0, MixerDish::headers());
    QStringList recipes = FoodBase::recipeNames(m_state.dataRoot);
    std::sort(recipes.begin(), recipes.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    {
        const QSignalBlocker blocker(sComboBox1);
        // clear() would empty the edit field along with the list, so the name is kept aside and
        // put back after the names are added.
        const QString dish = sComboBox1->currentText();
        sComboBox1->clear();
        sComboBox1->addItems(recipes);
        sComboBox1->setCurrentText(dish);
    }
    sComboBox12->clear();
    const QComboBox *measures = m_links.meals.entry->sComboBox12;
    for (int i = 0; i < measures->count(); ++i)
        sComboBox12->addItem(measures->itemText(i));
    ClearGrid(*sg);
    for (QLineEdit *e : {Edit6, Edit7, Edit8, Edit9})
        e->setText(QStringLiteral("0"));
    setQuietly(sComboBox2, QStringLiteral("0"));
    for (QLineEdit *e :
         {sEdit1, gramm1, sEdit3, sEdit4, sEdit5, sEdit6, sEdit7, MixWeightEdit, zametka})
        e->clear();
    m_dishChanged = false;
}

// Empties the dish but leaves its name in sComboBox1. Being finished with peresch3(), it also
// resets the weights and the cost.
void TForm10::sBitBtn2Click()
{
    ClearGrid(*sg);
    for (QLineEdit *e : {Edit6, Edit7, Edit8, Edit9})
        e->setText(QStringLiteral("0"));
    setQuietly(sComboBox2, QStringLiteral("0"));
    zametka->clear();
    m_dishChanged = false;
    peresch3();
}

// Loads a recipe at the user's request. A name without a recipe is no error, since a new dish is
// named in the same box. The question comes only when ingredients would be lost: the dish must
// have been changed since it was loaded, saved or cleared, and must have at least one row between
// header and totals.
void TForm10::loadChosenRecipe()
{
    const QString dish = sComboBox1->currentText();
    if (m_recipes.find(m_state.dataRoot, dish).isEmpty())
        return;
    // Ingredients stand between the header and the totals row.
    if (m_dishChanged && sg->RowCount() > 2 &&
        !DialogService::okCancel(this, QStringLiteral("Заменить несохранённое блюдо рецептом \"") +
                                           dish + QStringLiteral("\"?")))
        return;
    sComboBox1Change();
}

// Loads the recipe named in sComboBox1 without asking; the question is put by loadChosenRecipe(),
// while the openers call this directly after emptying the mixer. The order matters: file first,
// then the weight change, and peresch3() last, because the totals depend on both.
void TForm10::sComboBox1Change()
{
    const QString dish = sComboBox1->currentText();
    const QString path = m_recipes.find(m_state.dataRoot, dish);
    if (path.isEmpty())
        return;
    QString message;
    const std::optional<QStringList> lines =
        m_state.unreadFiles.load(path, m_state.codePageMode, &message);
    if (!message.isEmpty())
        DialogService::error(this, message);
    // The dish on screen stays: an unreadable file must not empty it.
    if (!lines)
        return;
    zametka->clear();
    const RecipeFile::Content recipe = RecipeFile::read(*lines);
    RecipeFile::fill(*sg, recipe);
    const StringGrid &users = *m_links.products.StringGrid4;
    // The weight change comes from the product's row in the user base, found by its exact name, in
    // the column after FoodBase::mixColumn. It is set quietly since peresch3() below calculates
    // anyway.
    for (int r = 1; r < users.RowCount(); ++r) {
        if (users.cell(0, r) == dish) {
            setQuietly(sComboBox2, users.cell(FoodBase::mixColumn + 1, r));
            break;
        }
    }
    zametka->setText(recipe.note);
    // A freshly loaded recipe equals its file, so another one may replace it without a question.
    m_dishChanged = false;
    peresch3();
}

// Saves the dish in two places: the recipe file first, then the product row in the user base. The
// checks come before anything is written, and the mixer is emptied and closed only after both
// succeeded, so a failure on the way leaves the dish there to be saved again.
void TForm10::sBitBtn6Click()
{
    const QString name = RecipeFile::cleanName(sComboBox1->currentText());
    setQuietly(sComboBox1, name);
    const auto refuse = [this](const QString &message, QWidget *focus) {
        DialogService::information(this, message);
        focus->setFocus();
    };
    if (name.isEmpty())
        return refuse(QStringLiteral("Введите название создаваемого блюда."), sComboBox1);
    ProductsPage *products = &m_links.products;
    if (RecipeFile::inBase(*products->StringGrid1, name))
        return refuse(QStringLiteral("Название создаваемого блюда не должно совпадать с "
                                     "названиями продуктов из общей базы."),
                      sComboBox1);
    // A value the base load could not read would lose the product and keep its recipe.
    for (QLineEdit *edit : {Edit6, Edit7, Edit8, Edit9}) {
        // A decimal point is accepted by checking the text with a comma in its place; the fields
        // themselves are rewritten only after the recipe is saved. The check is needed although
        // keyFilter() limits typing, because pasted text does not pass through it.
        if (!parseNumber(QString(edit->text()).replace(u'.', u','))) {
            DialogService::error(this, MacroNorms::notANumber(edit->text()));
            edit->setFocus();
            return;
        }
    }

    const QString folder = m_state.dataRoot + QStringLiteral("recipes");
    // The second test covers a plain file named "recipes", which would take the place of the
    // folder.
    if (!TextFile::makeFolder(folder) || !QFileInfo(folder).isDir()) {
        DialogService::error(this, QStringLiteral("Не могу создать папку для рецептов \"") +
                                       QDir::toNativeSeparators(folder + u'/') +
                                       QStringLiteral("\"\nвозможно не обладаю достаточными "
                                                      "правами."));
        hide();
        return;
    }
    // An existing recipe is rewritten where it lies, whatever its letter case.
    QString path = RecipeFile::find(folder, name);
    // The contents of a recipe that could not be read are unknown to the program, and writing over
    // them would lose them for good.
    if (m_state.unreadFiles.contains(path)) {
        DialogService::error(this, UnreadFiles::notSavedMessage(QFileInfo(path).fileName()));
        return;
    }
    if (path.isEmpty())
        path = folder + u'/' + RecipeFile::plainName(name) + QStringLiteral(".txt");
    const QString error = TextFile::writeLines(
        path, RecipeFile::lines(*sg, sComboBox2->currentText(), zametka->text()));
    // Comes before the error check, so the next lookup goes by the folder as it is now whether the
    // write succeeded or not.
    m_recipes.invalidate();
    if (!error.isEmpty()) {
        DialogService::error(this, error);
        return;
    }
    m_state.userBaseModified = true;

    // The values go into the user base with a decimal comma, so points are replaced before
    // putMixProduct() reads the fields.
    for (QLineEdit *edit : {Edit6, Edit7, Edit8, Edit9})
        edit->setText(QString(edit->text()).replace(u'.', u','));
    {
        const QSignalBlocker blocker(sComboBox1);
        sComboBox1->addItem(name);
        sComboBox1->setCurrentText(name);
    }
    StringGrid &users = *products->StringGrid4;
    RecipeFile::putMixProduct(users,
                              {name, Edit6->text(), Edit7->text(), Edit8->text(), Edit9->text(),
                               sEdit1->text(), sComboBox2->currentText(), zametka->text()});
    // completeBaseName() cuts only the last suffix: "soup 2.5.txt" gives "soup 2.5". The
    // comparison ignores letter case, so saving an existing recipe again does not add its name
    // twice.
    const QString recipeName = QFileInfo(path).completeBaseName();
    if (!m_state.recipeNames.contains(recipeName, Qt::CaseInsensitive))
        m_state.recipeNames.append(recipeName);
    // The marks are set from the completed name list, so this has to follow the append above, and
    // precede the save of the base below.
    RecipeFile::setMixFlags(users, RecipeNameSet(m_state.recipeNames));

    // A failed write of the base is shown there; the dish stays on screen.
    if (!products->sBitBtn6Click())
        return;
    sBitBtn2Click();
    hide();
    products->BaseDisplayChange();
    products->StringGrid4View->viewport()->update();
}

// Shows the window without touching its contents. Qt applies a new modality only to a hidden
// window, so a visible one of the other kind is hidden first; that runs hideEvent(), which closes
// an open grams popup.
void TForm10::showWithoutDish(bool modal)
{
    if (isVisible() && isModal() != modal)
        hide();
    setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    show();
    raise();
    activateWindow();
}

void TForm10::openNewDish()
{
    // Resets the weights and the cost through peresch3(), which clearMixer() does not do. The name
    // is emptied before clearMixer(), since that keeps whatever name it finds.
    sBitBtn2Click();
    setQuietly(sComboBox1, QString());
    clearMixer();
    sComboBox1Change();
    showWithoutDish(false);
}

// Opens the mixer on the recipe of a product. The name has to be set before clearMixer(), which
// preserves it, and sComboBox1Change() then loads by it. The window is modal here, unlike for a
// new dish.
void TForm10::openRecipe(const QString &productName)
{
    QString name = productName;
    name.remove(u'"');
    setQuietly(sComboBox1, name);
    clearMixer();
    sComboBox1Change();
    showWithoutDish(true);
}

// ---- The ingredient grid ----------------------------------------------------------------

void TForm10::installPopup(TForm15 *numberPopup)
{
    m_popup = numberPopup;
    numberPopup->setHandler(EditCode::MixerOrReading,
                            [this, numberPopup](const EditContext &context) {
                                setGramsFromPopup(context, numberPopup->text());
                                return true;
                            });
    // While the mixer is modal only its own windows take input: the popup joins it meanwhile.
    connect(numberPopup, &QDialog::finished, this, [this, numberPopup] {
        // The popup also closes after use elsewhere, and then its parent is not the mixer and must
        // stay. The window flags are passed on because setParent() without them would turn the
        // popup from a window into an embedded widget.
        if (numberPopup->parentWidget() == this)
            numberPopup->setParent(m_links.main.dialogParent(), numberPopup->windowFlags());
    });
}

void TForm10::setGramsFromPopup(const EditContext &context, const QString &text)
{
    // The edit code is not the mixer's alone, so the grid in the context tells whether the number
    // is meant for this window.
    if (context.grid != sg)
        return;
    const int r = context.targetRow();
    // The row was noted when the popup opened, and the header and the totals row must not be
    // overwritten. In a grid of 5 rows only 1 to 3 are accepted.
    if (r < 1 || r >= sg->RowCount() - 1)
        return;
    const ProductsPage *products = &m_links.products;
    // The row is changed as a copy and put back whole. Its values are calculated from the per-100
    // values of the product in the bases, so repeated changes of the weight do not add up rounding
    // errors.
    QStringList row = sg->row(r);
    MixerDish::setGrams(
        row, text,
        MealRowEdit::basePer100(*products->StringGrid1, *products->StringGrid4, context.itemName),
        m_state.settings.breadUnitSize());
    sg->setRow(r, row);
    m_dishChanged = true;
    peresch3();
    m_links.main.saveDayNow();
}

void TForm10::deleteIngredient(int row)
{
    const QString name = sg->cell(MixerColumn::Name, row);
    if (!DialogService::okCancel(this, QStringLiteral("Удалить - ") + name + QLatin1Char('?')))
        return;
    GridDeleteRow(row, *sg);
    m_dishChanged = true;
    peresch3();
}

// Handles a press in the grid: the delete column removes the ingredient, the grams column opens
// the number popup, and the right button only moves the current cell. The filter does not consume
// the press, so the view still handles it as well.
void TForm10::gridMousePress(QMouseEvent *event)
{
    m_links.main.closeEditPopups();
    showList(false);
    const QModelIndex index = sgView->indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    // The view shows the header row of sg as its header, so view row 0 is grid row 1.
    const int row = index.row() + 1;
    const int col = index.column();
    const bool ingredient = row < sg->RowCount() - 1;
    if (event->button() == Qt::RightButton) {
        sg->setCurrent(col, row);
        return;
    }
    if (event->button() != Qt::LeftButton || !ingredient)
        return;
    if (col == MixerColumn::Delete) {
        deleteIngredient(row);
        return;
    }
    const QString name = sg->cell(MixerColumn::Name, row);
    if (col == MixerColumn::Grams && !name.isEmpty() && m_popup) {
        sg->setCurrent(col, row);
        // The context is stored in the main window before the popup opens, and the popup's handler
        // gets it back with the number typed; it names the grid and the product the number belongs
        // to.
        m_links.main.popupContext() = EditContext(EditCode::MixerOrReading, sg, name);
        if (m_popup->parentWidget() != this)
            m_popup->setParent(this, m_popup->windowFlags());
        m_popup->sBitBtn2->setEnabled(true);
        m_popup->open(m_links.main.popupContext(), sg->cell(MixerColumn::Grams, row),
                      event->globalPosition().toPoint());
    }
}

// Takes an ingredient back into the search row for editing and removes it from the dish;
// add_itemClick() puts it in again at the end of the list.
void TForm10::gridDoubleClick(QMouseEvent *event)
{
    const QModelIndex index = sgView->indexAt(event->position().toPoint());
    const int row = index.row() + 1;
    if (!index.isValid() || row >= sg->RowCount() - 1)
        return;
    const QString name = sg->cell(MixerColumn::Name, row);
    if (name.isEmpty())
        return;
    // Read before the search and the deletion: afterwards the row is gone, and the weight field
    // does not yet hold it.
    const QString weight = sg->cell(MixerColumn::Grams, row);
    if (Edit2->text() == name)
        Edit2Change();
    else
        Edit2->setText(name);
    showList(false);
    // An ingredient of no base could not be added again: it stays.
    if (!chosen)
        return;
    setQuietly(gram1->edit(), weight);
    gram1Change();
    GridDeleteRow(row, *sg);
    m_dishChanged = true;
    peresch3();
}

// ---- Keys and mouse ---------------------------------------------------------------------

bool TForm10::keyFilter(QObject *watched, QKeyEvent *key)
{
    const QString text = key->text();
    // Shortcuts (select all, copy, paste) are no typing.
    const bool shortcut =
        key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Only a single printable character without Ctrl, Alt or Meta counts as typed, so Backspace,
    // the arrows and the editing shortcuts pass the digit checks below untouched.
    const bool typed = text.size() == 1 && text.front().isPrint() && !shortcut;
    const QChar c = typed ? text.front() : QChar();
    if (watched == Edit2) {
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
            moveListSelection(key->key() == Qt::Key_Down ? 1 : -1);
            return true;
        }
        if (isEnter(key)) {
            pickListEntry();
            return true;
        }
        return false;
    }
    if (watched == sComboBox1) {
        if (isEnter(key)) {
            loadChosenRecipe();
            return true;
        }
        return false;
    }
    const bool addField = watched == gram1 || watched == sComboBox12 || watched == sComboBox11;
    if (addField) {
        if (isEnter(key)) {
            if (add_item->isEnabled())
                add_itemClick();
            return true;
        }
        return typed && !c.isDigit();
    }
    // The minus is let through because a weight gained in cooking is entered as a negative change.
    if (watched == sComboBox2)
        return typed && !c.isDigit() && c != u'-';
    if (watched == sComboBox3 || watched == gramm1)
        return typed && !c.isDigit();
    // These fields take digits and one decimal comma. A typed point becomes a comma: "12" and "."
    // give "12,", and a second "," or "." is dropped. Any other printable character is swallowed.
    for (QLineEdit *edit : {Edit6, Edit7, Edit8, Edit9, MixWeightEdit}) {
        if (watched != edit || !typed || c.isDigit())
            continue;
        if ((c == u',' || c == u'.') && !edit->text().contains(u','))
            edit->insert(QStringLiteral(","));
        return true;
    }
    return false;
}

// Receives the events of the watched fields, the grid's viewport and the three panels. Returning
// true stops an event; cases that only react to it break out and let it reach its widget.
bool TForm10::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (keyFilter(watched, static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::FocusIn: {
        // Entered by the user, not by the window's opening: the full list would cover the grid.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool entered = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                             reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
        if (watched == Edit2 && entered && Edit2->text().isEmpty())
            Edit2Change();
        break;
    }
    // When this click has just given Edit2 the focus, the FocusIn case above has opened the list
    // already; testing isHidden() keeps the search from running a second time.
    case QEvent::MouseButtonPress:
        // A click into the empty search lists everything, also when the edit had the focus.
        if (watched == Edit2 && Edit2->text().isEmpty() && ListBox1->isHidden())
            Edit2Change();
        else if (watched == sgView->viewport())
            gridMousePress(static_cast<QMouseEvent *>(event));
        else if (watched == sPanel1 || watched == sPanel2 || watched == sPanel3)
            showList(false);
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == sgView->viewport()) {
            gridDoubleClick(static_cast<QMouseEvent *>(event));
            // Consumed, because the handler may have removed the row under the mouse, and the view
            // should not go on to treat the double click as one on whatever row moved there.
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
