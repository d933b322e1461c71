/*
 * Runs the activity tab: a search text and a duration become an energy value, and the button turns
 * them into a row of StringGrid3. Typing goes through sEdit1Change(), which fills the suggestion
 * list and sets activityRate; sSpinEdit7Change() then derives the energy from the rate, the
 * duration and the body weight. New rows may also teach the user's activity file, after which
 * loadburn() rebuilds the bases. Edits of the grid end in peresch2() for the totals and in a save
 * of the day. Mouse and key handling sits in eventFilter(), and popup results return through
 * handlers set by installEdits().
 */
#include "fitness/BurnerPage.h"

#include "app/MainActions.h"
#include "app/TForm15.h"
#include "app/TForm19.h"
#include "app/core/AppState.h"
#include "app/core/Fields.h"
#include "app/core/GridHelpers.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/format/BuiltInBases.h"
#include "app/format/DayFile.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DayStepButton.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/GridRowDelegate.h"
#include "app/widgets/KeyFilter.h"
#include "app/widgets/KeyState.h"
#include "app/widgets/Named.h"
#include "app/widgets/StringGridView.h"
#include "fitness/BurnerLists.h"
#include "fitness/TForm2.h"
#include "fitness/core/ActivityTotals.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

const QString userFile = QStringLiteral("userburn.csv");

// Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter.
bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The filter is parented to the edit and is destroyed with it. It restricts typing; wholeOf()
// deals with other text.
QLineEdit *digitEdit(QWidget *parent, const char *name, const QString &text)
{
    QLineEdit *edit = named(new QLineEdit(text, parent), name);
    (new KeyFilter(QStringLiteral("0123456789"), edit))->attachTo(edit);
    edit->setMaximumWidth(50);
    return edit;
}

// Every wheel event reaches its window once, before it travels through the widgets.
class WindowWheel : public QObject
{
public:
    explicit WindowWheel(BurnerPage *page)
        : QObject(page)
        , m_page(page)
    {
        // On the application object the filter sees the events of all widgets and windows, so the
        // wheel can move the suggestions wherever the pointer is. As a child of the page it ends
        // with the page.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Wheel && watched->isWindowType())
            m_page->wheel(*static_cast<QWheelEvent *>(event));
        // The base class returns false, so the wheel event still travels on to the widget under
        // the pointer.
        return QObject::eventFilter(watched, event);
    }

private:
    BurnerPage *m_page;
};

// An edit that may be empty or hold anything pasted: what is not a whole number counts as 0.
qint64 wholeOf(const QLineEdit *edit)
{
    return parseInteger(edit->text(), false).value_or(0);
}

} // namespace

// The order matters: BurnerLists connects to the grid and its view, and setupLayout() places the
// template box that BurnerLists builds. The callback is taken from m_links because links has been
// moved from.
BurnerPage::BurnerPage(AppState &state, MainActions &main, Links links, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_main(main)
    , m_links(std::move(links))
{
    setObjectName(QStringLiteral("sTabSheet5"));
    setupControls();
    setupGrid();
    lists = new BurnerLists(state, this, main, m_links.recountMeals);
    setupLayout();
    new WindowWheel(this);
}

void BurnerPage::setupControls()
{
    sDateEdit4 = named(new DateEdit(this), "sDateEdit4");
    sBitBtn47 = dayStepButton(this, "sBitBtn47", -1);
    sBitBtn46 = dayStepButton(this, "sBitBtn46", 1);
    sEdit13 = named(new QLineEdit(this), "sEdit13");
    sEdit13->setToolTip(QStringLiteral("Делайте измерение в одно и тоже время (к примеру с утра)"));
    sEdit13->setMaximumWidth(70);
    Gauge10 = named(new QProgressBar(this), "Gauge10");
    Gauge10->setTextVisible(false);
    Label59 = named(new QLabel(this), "Label59");
    Label38 = named(new QLabel(this), "Label38");
    Label15 = named(new QLabel(this), "Label15");

    sEdit1 = named(new QLineEdit(this), "sEdit1");
    sEdit1->setToolTip(QStringLiteral("Ввести часть слова и выбрать из списка"));
    sEdit1->setMinimumWidth(220);
    sEdit1->installEventFilter(this);
    connect(sEdit1, &QLineEdit::textChanged, this, &BurnerPage::sEdit1Change);
    sBitBtn5 = named(new QPushButton(QStringLiteral("Очистить"), this), "sBitBtn5");
    sBitBtn5->setToolTip(QStringLiteral("Очистить"));
    sBitBtn5->setAutoDefault(false);
    connect(sBitBtn5, &QPushButton::clicked, this, &BurnerPage::sBitBtn5Click);
    sBitBtn16 = named(new QPushButton(QStringLiteral("+"), this), "sBitBtn16");
    sBitBtn16->setToolTip(QStringLiteral("Добавить новый вид деятельности"));
    sBitBtn16->setAutoDefault(false);
    connect(sBitBtn16, &QPushButton::clicked, this, &BurnerPage::sBitBtn16Click);

    sListBox2 = named(new QListWidget(this), "sListBox2");
    // The list never takes the keyboard focus, so typing goes on in the search box, whose filtered
    // Up, Down and Enter keys drive the list through searchKey().
    sListBox2->setFocusPolicy(Qt::NoFocus);
    sListBox2->setUniformItemSizes(true);
    sListBox2->installEventFilter(this);
    sListBox2->hide();
    connect(sListBox2, &QListWidget::itemClicked, this, &BurnerPage::sListBox2Click);

    sSpinEdit7 = digitEdit(this, "sSpinEdit7", QString());
    sSpinEdit8 = digitEdit(this, "sSpinEdit8", QStringLiteral("10"));
    // Connected after the starting texts are set, so sSpinEdit7Change() cannot run before sEdit11,
    // which it writes to, exists.
    for (QLineEdit *edit : {sSpinEdit7, sSpinEdit8}) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, &BurnerPage::sSpinEdit7Change);
    }
    sEdit11 = named(new QLineEdit(QStringLiteral("0"), this), "sEdit11");
    sEdit11->setMaximumWidth(70);
    KeyFilter::decimal(sEdit11);
    connect(sEdit11, &QLineEdit::textChanged, this, &BurnerPage::sEdit11Change);
    sbutton4 = named(new QPushButton(QStringLiteral("Сжечь!"), this), "sbutton4");
    sbutton4->setAutoDefault(false);
    sbutton4->setEnabled(false);
    connect(sbutton4, &QPushButton::clicked, this, &BurnerPage::sButton4Click);
}

void BurnerPage::setupGrid()
{
    StringGrid3 = named(new StringGrid(activityColumns, this), "StringGrid3");
    StringGrid3View = named(new StringGridView(this), "StringGrid3View");
    StringGrid3View->setGrid(StringGrid3);
    // Activity names are long; the name takes the room the other columns leave.
    StringGrid3View->setStretchColumn(0);
    auto *delegate = new GridRowDelegate(StringGrid3View);
    delegate->setDeleteColumn(ActivityColumn::Delete);
    delegate->setMark(ActivityColumn::Selected, QColor(0x00, 0xFF, 0xFF));
    delegate->setBoldColumns({ActivityColumn::Kcal});
    StringGrid3View->setItemDelegate(delegate);
    // Mouse events of a scroll area go to its viewport, so the filter must sit there and not on
    // the view.
    StringGrid3View->viewport()->installEventFilter(this);
}

void BurnerPage::setupLayout()
{
    auto *dayBar = new QHBoxLayout;
    dayBar->addWidget(sBitBtn47);
    dayBar->addWidget(sDateEdit4);
    dayBar->addWidget(sBitBtn46);
    dayBar->addWidget(named(new QLabel(QStringLiteral("Сегодня мой Вес"), this), "sEdit13Label"));
    dayBar->addWidget(sEdit13);
    dayBar->addWidget(Label15, 1);

    auto *burnBar = new QHBoxLayout;
    burnBar->addWidget(sEdit1, 1);
    burnBar->addWidget(sBitBtn5);
    burnBar->addWidget(sBitBtn16);
    burnBar->addWidget(named(new QLabel(QStringLiteral("Часов"), this), "sSpinEdit7Label"));
    burnBar->addWidget(sSpinEdit7);
    burnBar->addWidget(named(new QLabel(QStringLiteral("Минут"), this), "sSpinEdit8Label"));
    burnBar->addWidget(sSpinEdit8);
    burnBar->addWidget(named(new QLabel(QStringLiteral("ккал"), this), "sEdit11Label"));
    burnBar->addWidget(sEdit11);
    burnBar->addWidget(sbutton4);

    auto *balance = new QHBoxLayout;
    balance->addWidget(Label38, 1);
    balance->addWidget(named(new QLabel(QStringLiteral("Баланс"), this), "Gauge10Label"));
    Gauge10->setMaximumWidth(260);
    balance->addWidget(Gauge10, 1);
    balance->addWidget(Label59);

    QLabel *explanation = named(
        new QLabel(QStringLiteral("Сжигатель калорий носит оценочный характер, т.е. нужен, в "
                                  "первую очередь для того, чтобы сравнить, сколько энергии при "
                                  "Вашем весе Вы затратите на ту или иную деятельность."),
                   this),
        "Label16");
    explanation->setWordWrap(true);

    auto *page = new QVBoxLayout(this);
    page->addLayout(dayBar);
    page->addLayout(burnBar);
    auto *gridRow = new QHBoxLayout;
    gridRow->addWidget(StringGrid3View, 1);
    gridRow->addLayout(lists->templateBox());
    page->addLayout(gridRow, 1);
    page->addLayout(balance);
    page->addWidget(explanation);
}

// Must run before the grid or the "+" button is used, since both go through the pointers stored
// here. The handlers read the popup's text when they are called, not now.
void BurnerPage::installEdits(TForm15 *numberPopup, TForm19 *textPopup, TForm2 *userActivities)
{
    m_numberPopup = numberPopup;
    m_textPopup = textPopup;
    m_userActivities = userActivities;
    numberPopup->setHandler(EditCode::ActivityOrAlarm,
                            [this, numberPopup](const EditContext &context) {
                                return setMinutes(context, numberPopup->text());
                            });
    textPopup->setHandler(EditCode::ActivityComment, [this, textPopup](const EditContext &context) {
        setComment(context, textPopup->sEdit1->text());
        return true;
    });
}

// ---- Bases ----------------------------------------------------------------------------------

void BurnerPage::loadburn()
{
    // The built-in records are taken and sorted once, while the user's file is read on each call.
    if (!m_builtInLoaded) {
        m_state.builtInActivities =
            ActivityBase::sortedBuiltIn(BuiltInBases::records(BuiltInBases::activities()));
        m_builtInLoaded = true;
    }
    // Read again after every save of the editor: told the first time only.
    QString message;
    // If the file gives no lines, the user activities already in memory stay. The names, the base
    // and the list are rebuilt either way.
    if (const std::optional<QStringList> lines =
            m_state.unreadFiles.loadTellingOnce(m_state.dataRoot + userFile, m_state.codePageMode,
                                                &message, UnreadFiles::Format::keyedBy(0)))
        m_state.userActivities = ActivityBase::userRecords(*lines);
    if (!message.isEmpty())
        DialogService::error(this, message);
    m_state.activityNames = ActivityBase::names(m_state.builtInActivities, m_state.userActivities);
    m_base = ActivityBase(m_state.builtInActivities, m_state.userActivities);
    fillList(m_state.activityNames);
}

ActivityBase::BurnId BurnerPage::getBurnId(const QString &name) const
{
    return ActivityBase::getBurnId(m_state.builtInActivities, m_state.userActivities, name);
}

// ---- Search box and suggestion list ---------------------------------------------------------

void BurnerPage::fillList(const QStringList &items)
{
    // Painting is held back so that the clearing and the refill appear as one change.
    sListBox2->setUpdatesEnabled(false);
    sListBox2->clear();
    sListBox2->addItems(items);
    sListBox2->setUpdatesEnabled(true);
}

void BurnerPage::showList()
{
    placeList();
    sListBox2->show();
    sListBox2->raise();
}

void BurnerPage::placeList()
{
    // Under the search box, over the grid, down to the grid's bottom edge.
    const QRect box = sEdit1->geometry();
    const QRect grid = StringGrid3View->geometry();
    const int top = box.bottom() + 1;
    // The list is at least 80 high and 320 wide, even if the grid is lower or the box narrower.
    // With the box's bottom at 63 and the grid's at 500, top is 64 and the height 436; a grid
    // ending at 130 would give 66, raised to 80.
    const int height = qMax(grid.bottom() - top, 80);
    sListBox2->setGeometry(box.left(), top, qMax(box.width(), 320), height);
}

void BurnerPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The list floats outside the layout, so nothing else moves it when the page is resized. A
    // hidden list is placed by showList().
    if (sListBox2->isVisible())
        placeList();
}

// Runs on each change of the text and also when the empty box gains the focus. The rate is dropped
// first, so no earlier activity's rate survives into a new search. One or two characters start no
// search and leave the list as it is; empty text offers the history or all names, and longer text
// is searched.
void BurnerPage::sEdit1Change()
{
    activityRate = 0;
    kcalPerMinute = 0;
    const QString text = sEdit1->text();
    if (text.size() == 1 || text.size() == 2)
        return;
    // With the setting on and a history present, the empty box offers the recent activities,
    // followed by the entry that sListBox2Click() answers with the full list.
    if (text.isEmpty() && m_state.settings.C2 && !m_state.historyActivities.isEmpty()) {
        fillList(m_state.historyActivities + QStringList{ActivityBase::showAll()});
        if (sEdit1->hasFocus())
            showList();
        sListBox2->setCurrentRow(0);
        return;
    }
    // A list of more than 200 items is shown again as it stands, which spares the refill.
    if (sListBox2->count() > 200 && text.isEmpty()) {
        showList();
        sListBox2->setCurrentRow(0);
        return;
    }
    if (sEdit1->hasFocus())
        sListBox2->hide();
    if (text.isEmpty()) {
        fillList(m_state.activityNames + QStringList{ActivityBase::showAll()});
    } else {
        chosenActivityId.clear();
        const ActivityBase::Search found = m_base.search(text, m_state.historyActivities);
        // energyAt, when present, serves as the rate for one run of sSpinEdit7Change(), which
        // writes the energy field. Afterwards found.rate replaces it, so the rate kept can differ
        // from the one behind the shown energy. Without energyAt the energy field is not touched.
        if (found.energyAt) {
            activityRate = *found.energyAt;
            sSpinEdit7Change();
        }
        activityRate = found.rate;
        chosenActivityId = found.chosenId;
        fillList(found.items);
    }
    showList();
    if (sListBox2->count() > 0)
        sListBox2->setCurrentRow(0);
}

void BurnerPage::sListBox2Click()
{
    QListWidgetItem *item = sListBox2->currentItem();
    if (!item)
        return;
    if (item->text().toLower() == ActivityBase::showAll()) {
        fillList(m_state.activityNames);
        showList();
        return;
    }
    // setText() runs sEdit1Change(), which can refill and show the list. The refill deletes the
    // items, so item must not be used after this line, and the list has to be hidden after it, not
    // before.
    sEdit1->setText(item->text());
    sListBox2->hide();
    sSpinEdit8->setFocus();
}

// A missing file counts as an empty list, so the first activity can still be learned or entered.
// An empty optional means the file is there but could not be loaded, and the callers then stop
// without opening the editor or writing.
std::optional<QStringList> BurnerPage::readUserActivities()
{
    const QString path = m_state.dataRoot + userFile;
    if (!QFileInfo::exists(path))
        return QStringList();
    QString message;
    std::optional<QStringList> loaded = m_state.unreadFiles.load(
        path, m_state.codePageMode, &message, UnreadFiles::Format::keyedBy(0));
    if (!message.isEmpty())
        DialogService::error(this, message);
    return loaded;
}

void BurnerPage::sBitBtn16Click()
{
    TForm2 *form2 = m_userActivities;
    const std::optional<QStringList> lines = readUserActivities();
    if (!lines)
        return;
    form2->fill(*lines);
    form2->exec();
}

// Returns false and changes nothing when no row is current. The text is set before the list is
// hidden, because sEdit1Change() may show it again.
bool BurnerPage::takeSelected()
{
    QListWidgetItem *item = sListBox2->currentItem();
    if (!item)
        return false;
    sEdit1->setText(item->text());
    sListBox2->hide();
    return true;
}

// Stops at both ends without wrapping, and does nothing while no row is current. In a list of 5,
// going down from row 4 gives 5, which is rejected.
void BurnerPage::moveSelection(int delta)
{
    const int row = sListBox2->currentRow() + delta;
    if (sListBox2->currentRow() >= 0 && row >= 0 && row < sListBox2->count())
        sListBox2->setCurrentRow(row);
}

void BurnerPage::sBitBtn5Click()
{
    // The focus comes first, since sEdit1Change() shows the history only while the box has it.
    sEdit1->setFocus();
    sEdit1->clear();
}

// Returns true for the keys it uses up, so they never reach the edit. The semicolon is blocked
// because it separates the fields in the files. Enter takes the current suggestion while the list
// is open and moves on to the minutes; with the list closed and a name present it presses the
// button, which does nothing while disabled.
bool BurnerPage::searchKey(QKeyEvent *key)
{
    if (key->text() == QStringLiteral(";"))
        return true;
    if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
        moveSelection(key->key() == Qt::Key_Down ? 1 : -1);
        return true;
    }
    if (!isEnter(key))
        return false;
    if (sListBox2->isHidden() && !sEdit1->text().isEmpty()) {
        sbutton4->click();
    } else if (sListBox2->isVisible() && takeSelected()) {
        sSpinEdit8->setFocus();
    }
    return true;
}

// Enter in the hours or minutes adds the row if a name is present. Without a name it takes the
// current suggestion or, if the list is hidden, opens it.
bool BurnerPage::durationKey(QKeyEvent *key)
{
    if (!isEnter(key))
        return false;
    if (!sEdit1->text().isEmpty()) {
        sbutton4->click();
    } else if (sListBox2->isVisible()) {
        takeSelected();
        sEdit1->selectAll();
    } else {
        showList();
    }
    return true;
}

// Any downward turn moves one row, whatever its size: -30 is enough. Upwards only a delta of
// exactly 120, one notch of a usual wheel, counts, and only with no button or modifier held, so
// 240 is ignored.
void BurnerPage::wheel(const QWheelEvent &event)
{
    if (!sListBox2->isVisible() || sListBox2->currentRow() < 0)
        return;
    const int delta = event.angleDelta().y();
    if (delta < 0)
        moveSelection(1);
    else if (delta == 120 && event.buttons() == Qt::NoButton && event.modifiers() == Qt::NoModifier)
        moveSelection(-1);
}

// ---- Energy and the burn ----------------------------------------------------------------------

void BurnerPage::sSpinEdit7Change()
{
    // Hours and minutes add up, with an empty field as 0: 1 and 30 give 90. A rate of 6 at a
    // weight of 70 makes kcalPerMinute 6 * 70 / 60 = 7.
    const qint64 minutes = wholeOf(sSpinEdit8) + 60 * wholeOf(sSpinEdit7);
    kcalPerMinute = activityRate * m_state.bodyWeight / 60;
    sEdit11->setText(ActivityBase::energy(minutes, activityRate, m_state.bodyWeight));
}

void BurnerPage::sEdit11Change()
{
    // Only the exact text "0" disables the button. An empty field leaves it enabled, and
    // sButton4Click() then asks for the calories.
    sbutton4->setEnabled(sEdit11->text() != QStringLiteral("0"));
}

// Nothing is added until the name, minutes and calories are all filled in; a missing minutes or
// calories field gets the focus and a message. The row is written first, then learned from, and
// only then are the fields cleared and the day saved.
void BurnerPage::sButton4Click()
{
    if (sEdit1->text().isEmpty())
        return;
    kcalPerMinute = 0;
    if (sSpinEdit8->text().isEmpty()) {
        sSpinEdit8->setFocus();
        DialogService::information(this, QStringLiteral("Заполните минуты."));
        return;
    }
    if (sEdit11->text().trimmed().isEmpty()) {
        sEdit11->setFocus();
        DialogService::information(this, QStringLiteral("Заполните калории."));
        return;
    }
    using namespace ActivityColumn;
    StringGrid &grid = *StringGrid3;
    // An empty grid still has a blank row 1 under the header, which is used before any row is
    // added. With that row blank and RowCount() 2, row is 1; once it is filled, the count grows to
    // 3 and row is 2.
    if (!grid.cell(Name, 1).isEmpty())
        grid.setRowCount(grid.RowCount() + 1);
    const int row = grid.RowCount() - 1;
    // A pasted ";" would shift the fields of the day file and of "userburn.csv".
    const QString name = toField(sEdit1->text());
    const qint64 minutes = 60 * wholeOf(sSpinEdit7) + wholeOf(sSpinEdit8);
    grid.setCell(Name, row, name);
    grid.setCell(Minutes, row, QString::number(minutes));
    bool known = false;
    // The history holds each name once regardless of case, so "Run" is not added after "run".
    for (const QString &used : std::as_const(m_state.historyActivities))
        known = known || used.compare(name, Qt::CaseInsensitive) == 0;
    if (!known)
        m_state.historyActivities.append(name);
    // Done before the cell is written and before learn() reads the field, so both get the same
    // converted text.
    if (sEdit11->text().contains(u','))
        sEdit11->setText(antiDrob(sEdit11->text()));
    grid.setCell(Kcal, row, sEdit11->text());
    grid.setCell(ActivityId, row, chosenActivityId);
    // Must come before the fields are cleared, as learn() reads the energy from sEdit11.
    learn(name, minutes);

    // Clearing runs sEdit1Change(), which can show the suggestions; that is why the list is hidden
    // further down.
    sEdit1->clear();
    sEdit11->setText(QStringLiteral("0"));
    sbutton4->setEnabled(false);
    m_links.recountMeals();
    peresch2();
    sListBox2->hide();
    StringGrid3View->viewport()->update();
    sEdit1->setFocus();
    m_main.saveDayNow();
}

void BurnerPage::learn(const QString &name, qint64 minutes)
{
    const QString weight = m_links.profileWeight();
    // A rate of 0 or an infinite one would spoil what was learned before.
    const std::optional<double> rate = ActivityBase::learnedRate(sEdit11->text(), minutes, weight);
    if (!rate)
        return;
    const ActivityBase::BurnId found = getBurnId(name);
    // An id found outside the user's base means the activity is already known there, so it is not
    // learned into the user's file.
    if (!found.custombase && !found.id.isEmpty())
        return;
    // A file that cannot be read is never overwritten.
    const std::optional<QStringList> lines = readUserActivities();
    if (!lines)
        return;
    const QString path = m_state.dataRoot + userFile;
    const QStringList learned = ActivityBase::learn(*lines, name, *rate, found.custombase);
    // When the lines come back unchanged, both the write and the reload are skipped.
    if (learned == lines)
        return;
    const QString error = TextFile::writeLines(path, learned);
    if (!error.isEmpty()) {
        DialogService::error(this, error);
        return;
    }
    // Brings the new entry into m_base and the suggestions. After a failed write this is not
    // reached, so memory still matches the last load.
    loadburn();
}

// ---- Totals ---------------------------------------------------------------------------------

void BurnerPage::peresch2()
{
    const ActivityTotals t = ActivityTotals::recalculate(*StringGrid3, m_state.bodyWeight,
                                                         m_state.eatenKcal, m_state.kcalNorm);
    m_state.burnedKcal = t.burnedKcal;
    Label38->setText(t.burned);
    Label15->setText(t.weightLine);
    // QProgressBar ignores a value outside its range and would keep the old one, so the value is
    // clamped. In the default range of 0 to 100, 130 shows as 100.
    Gauge10->setValue(qBound(Gauge10->minimum(), t.balanceGauge, Gauge10->maximum()));
    Label59->setText(t.balance);
    Label59->setToolTip(t.balanceHint);
}

void BurnerPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The figures in m_state may have changed while the tab was hidden.
    peresch2();
}

// ---- The activity grid ----------------------------------------------------------------------

bool BurnerPage::StringGrid3MouseDown(QMouseEvent *event)
{
    using namespace ActivityColumn;
    sListBox2->hide();
    m_main.closeEditPopups();
    const QModelIndex index = StringGrid3View->indexAt(event->position().toPoint());
    if (!index.isValid())
        return true;
    StringGrid &grid = *StringGrid3;
    // The view has no row for the grid's header, so its row 0 is grid row 1.
    const int row = index.row() + 1;
    const int col = index.column();
    StringGrid3View->setFocus();
    grid.setCurrent(col, row);
    // A right click moves the current cell but keeps the marks, so the menu commands can still act
    // on the marked rows.
    if (event->button() == Qt::RightButton)
        return true;
    if (isCtrlDown() || isShiftDown()) {
        // Ctrl or Shift toggles the mark of this one row. A plain left click clears the marks of
        // all rows.
        grid.setCell(Selected, row,
                     grid.cell(Selected, row) == u'1' ? QString() : QStringLiteral("1"));
    } else if (event->button() == Qt::LeftButton) {
        for (int r = 1; r < grid.RowCount(); ++r)
            grid.setCell(Selected, r, QString());
    }
    StringGrid3View->viewport()->update();

    const QString name = grid.cell(Name, row);
    const QPoint at = event->globalPosition().toPoint();
    if (event->button() == Qt::LeftButton && col == Delete && !name.isEmpty()) {
        if (DialogService::okCancel(this, QStringLiteral("Удалить - ") + name + u'?')) {
            GridDeleteRow(row, grid);
            peresch2();
            m_main.saveDayNow();
        }
        return true;
    }
    if (col == Comment && !name.isEmpty()) {
        const EditContext context(EditCode::ActivityComment, &grid, name, {Selected});
        m_main.popupContext() = context;
        m_textPopup->open(context, grid.cell(Comment, row), at, PopupBase::Anchor::RightEdge);
    } else if (col == Minutes && !name.isEmpty()) {
        const EditContext context(EditCode::ActivityOrAlarm, &grid, name, {Selected});
        m_main.popupContext() = context;
        TForm15 *popup = m_numberPopup;
        popup->sBitBtn2->setEnabled(true);
        popup->open(context, grid.cell(Minutes, row), at);
    } else {
        peresch2();
    }
    return true;
}

// Returns false only for text that is no whole number. A context for another grid, or one whose
// row is no longer found, is accepted without a change.
bool BurnerPage::setMinutes(const EditContext &context, const QString &text)
{
    using namespace ActivityColumn;
    if (context.grid != StringGrid3)
        return true;
    const int row = context.targetRow();
    if (row < 1)
        return true;
    const std::optional<int> minutes = parseInteger(text);
    if (!minutes) {
        DialogService::error(m_numberPopup,
                             QStringLiteral("\"%1\" не является правильным числом").arg(text));
        return false;
    }
    StringGrid &grid = *StringGrid3;
    // The old minutes and energy are read from the row here, so the new minutes may be written
    // only afterwards. Without a result the row keeps its energy.
    if (const std::optional<QString> energy =
            m_base.energyForMinutes(context.itemName, *minutes, grid.cell(Minutes, row),
                                    grid.cell(Kcal, row), m_state.bodyWeight, activityRate)) {
        kcalPerMinute = activityRate * m_state.bodyWeight / 60;
        grid.setCell(Kcal, row, *energy);
    }
    grid.setCell(Minutes, row, text);
    peresch2();
    m_main.saveDayNow();
    return true;
}

void BurnerPage::setComment(const EditContext &context, const QString &text)
{
    if (context.grid != StringGrid3)
        return;
    const int row = context.targetRow();
    if (row < 1)
        return;
    // toField() is applied because the comment becomes a field of the day file, as the name does
    // in sButton4Click().
    StringGrid3->setCell(ActivityColumn::Comment, row, toField(text));
    m_main.saveDayNow();
    m_main.saveTrainingDay();
}

// ---- Events -----------------------------------------------------------------------------------

bool BurnerPage::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == sEdit1)
            return searchKey(key);
        if (watched == sSpinEdit7 || watched == sSpinEdit8)
            return durationKey(key);
        if (watched == sListBox2 && isEnter(key)) {
            takeSelected();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (watched == sEdit1)
            showList();
        else if (watched == StringGrid3View->viewport())
            return StringGrid3MouseDown(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseButtonDblClick:
        // The second press of a double click is swallowed, so the view does not act on it either.
        if (watched == StringGrid3View->viewport())
            return true;
        break;
    case QEvent::FocusIn:
        // Only an empty box refreshes its suggestions on focus; a name already entered keeps its
        // rate.
        if (watched == sEdit1 && sEdit1->text().isEmpty())
            sEdit1Change();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Clears the rows, the weight and the balance display, but not m_state.burnedKcal, which changes
// at the next peresch2().
void BurnerPage::resetDay()
{
    StringGrid3->setDataRows({});
    sEdit13->clear();
    Gauge10->setValue(Gauge10->minimum());
    Label59->setText(QStringLiteral("0/") + generalText(roundHalfEven(m_state.kcalNorm)));
    Label38->clear();
}

void BurnerPage::takeDay(const DayContent &day)
{
    // A day without a weight leaves the field's text as it is, so the previous day's weight goes
    // only if resetDay() ran before. The totals wait for dayLoaded().
    if (day.weight)
        sEdit13->setText(*day.weight);
    StringGrid3->setDataRows(day.activities);
}

void BurnerPage::dayLoaded()
{
    peresch2();
}

void BurnerPage::giveDay(DayParts &parts)
{
    // Lends the page's own grid and copies nothing: the page keeps ownership, and the reader sees
    // the rows as they are when it reads them.
    parts.activities = StringGrid3;
}
