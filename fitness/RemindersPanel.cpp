/*
 * Holds the user's daily reminders in a grid, lets them be added, edited, switched on or off and
 * deleted, and raises an alarm when one falls due. Text from the entry row becomes a grid row, and
 * clicks on the grid go through the event filter to the popups, the bell or the deletion. The grid
 * is the working copy, and changes to it are written straight out to the profile's file. The timer
 * tick hands the same grid to the engine, whose answer goes to the alarm window. The popups and
 * the alarm window must be installed before clicks or ticks arrive, since they are used unchecked.
 */
#include "fitness/RemindersPanel.h"

#include "app/EditContext.h"
#include "app/MainActions.h"
#include "app/TForm16.h"
#include "app/TForm19.h"
#include "app/TForm33.h"
#include "app/core/AppState.h"
#include "app/core/Clock.h"
#include "app/core/Fields.h"
#include "app/core/GridHelpers.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/GridDelegate.h"
#include "app/widgets/Named.h"
#include "app/widgets/SectionClick.h"
#include "app/widgets/StringGridView.h"
#include "fitness/core/ReminderList.h"

#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmapCache>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// The same pictures as the meal grid's bell and delete columns.
QPixmap picture(const QString &path)
{
    // The path doubles as the cache key, so repainting many rows loads each picture from the
    // resources only when the cache does not hold it.
    QPixmap pixmap;
    if (!QPixmapCache::find(path, &pixmap)) {
        pixmap.load(path);
        QPixmapCache::insert(path, pixmap);
    }
    return pixmap;
}

// The cast holds only for key events, so callers must have checked the event type first. Return is
// the main key, Enter the one on the keypad.
bool isEnter(QEvent *event)
{
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

RemindersPanel::RemindersPanel(MainActions &main, QWidget *parent)
    : QGroupBox(QStringLiteral("Напоминания (на каждый день)"), parent)
    , m_main(main)
{
    setObjectName(QStringLiteral("remindersPanel"));
    setupControls();
    setupGrid();

    // The layouts take widgets that the two setup calls create, so those calls must come first.
    auto *entryRow = new QHBoxLayout;
    entryRow->addWidget(sTimePicker3);
    entryRow->addWidget(napom, 2);
    entryRow->addWidget(sedit30, 2);
    entryRow->addWidget(sBitBtn37);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(entryRow);
    layout->addWidget(memoryView, 1);
}

void RemindersPanel::setupControls()
{
    sTimePicker3 = named(new QTimeEdit(QTime(0, 0), this), "sTimePicker3");
    sTimePicker3->setDisplayFormat(QStringLiteral("hh:mm"));
    SectionClick::install(sTimePicker3);
    sTimePicker3->setToolTip(QStringLiteral("Двойной клик чтобы установить текущее время"));
    sTimePicker3->installEventFilter(this);
    // The picker's inner edit gets the mouse events that fall on its text, so it needs the filter
    // as well; eventFilter recognises it by its parent.
    sTimePicker3->findChild<QLineEdit *>()->installEventFilter(this);

    napom = named(new QComboBox(this), "napom");
    napom->setEditable(true);
    // The list holds only what setNames puts there; a name typed by hand is not added to it on
    // Enter.
    napom->setInsertPolicy(QComboBox::NoInsert);
    napom->setMinimumContentsLength(14);
    napom->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    napom->lineEdit()->setPlaceholderText(QStringLiteral("Лекарство или измеряемый параметр"));
    napom->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    napom->completer()->setCompletionMode(QCompleter::InlineCompletion);
    // Typed keys reach the focused combo box, which hands them to its edit past any filter.
    napom->installEventFilter(this);

    sedit30 = named(new QLineEdit(this), "sedit30");
    sedit30->setPlaceholderText(QStringLiteral("Комментарий"));
    sedit30->installEventFilter(this);

    sBitBtn37 = named(new QPushButton(QStringLiteral("Добавить"), this), "sBitBtn37");
    sBitBtn37->setAutoDefault(false);
    connect(sBitBtn37, &QPushButton::clicked, this, &RemindersPanel::sBitBtn37Click);
}

void RemindersPanel::setupGrid()
{
    memory = named(new StringGrid(ReminderList::columns, this), "memory");
    for (const auto &[col, width] : {std::pair{0, 60}, {1, 243}, {2, 276}, {3, 29}, {4, 29}})
        memory->setColWidth(col, width);
    memoryView = named(new StringGridView(this), "memoryView");
    memoryView->setGrid(memory);
    // The view never edits in place: times and comments change through the popups that
    // memoryMouseDown opens.
    memoryView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *delegate = new GridDelegate(memoryView);
    // Only the drawn text is blanked. The cell keeps its time, which the click handling and the
    // popup still read.
    delegate->setCellText([this](int col, int row) {
        if (col == ReminderList::Time && !ReminderList::showsTime(*memory, row))
            return QString();
        return memory->cell(col, row);
    });
    delegate->setPictureColumn(
        ReminderList::Active,
        [this](int row) {
            return memory->cell(ReminderList::Active, row) == QStringLiteral("1")
                       ? picture(QStringLiteral(":/images/meal_reminder.png"))
                       : QPixmap();
        },
        QPoint(4, 4));
    delegate->setPictureColumn(
        ReminderList::Group,
        [this](int row) {
            return memory->cell(ReminderList::Time, row).isEmpty()
                       ? QPixmap()
                       : picture(QStringLiteral(":/images/meal_delete.png"));
        },
        QPoint(4, 2));
    memoryView->setItemDelegate(delegate);
    // Mouse events of an item view arrive at its viewport, so the filter has to sit there and not
    // on the view.
    memoryView->viewport()->installEventFilter(this);
}

// Both handlers check the row again when the popup reports back, because the same code serves
// another grid too. A row below 1 means a foreign grid or the heading, and nothing is written.
void RemindersPanel::installPopups(TForm16 *timePopup, TForm19 *textPopup)
{
    m_timePopup = timePopup;
    m_textPopup = textPopup;
    timePopup->setHandler(EditCode::ActivityOrAlarm, [this, timePopup](const EditContext &context) {
        const int r = contextRow(context.grid, context.targetRow());
        if (r < 1)
            return true;
        memory->setCell(ReminderList::Time, r, timePopup->timeText());
        // A new time can change which rows show theirs, so the grid is regrouped before it is
        // saved. The comment handler needs only a repaint.
        peresch4();
        SaveReminder();
        m_main.saveDayNow();
        return true;
    });
    textPopup->setHandler(EditCode::ActivityOrAlarm, [this, textPopup](const EditContext &context) {
        const int r = contextRow(context.grid, context.targetRow());
        if (r < 1)
            return true;
        memory->setCell(ReminderList::Comment, r, toField(textPopup->sEdit1->text()));
        memoryView->viewport()->update();
        SaveReminder();
        m_main.saveDayNow();
        m_main.saveTrainingDay();
        return true;
    });
}

// Returns the row unchanged for this grid and -1 for another one, which the handlers' test for
// rows below 1 then rejects.
int RemindersPanel::contextRow(const QObject *grid, int row) const
{
    // Code 2 is shared with the activities: only a context taken on this grid writes here.
    return grid == memory ? row : -1;
}

void RemindersPanel::setNames(const QStringList &names)
{
    // The text is read before clear() wipes it and put back at the end, so reloading the names
    // does not lose a half-typed entry.
    const QString typed = napom->currentText();
    const QSignalBlocker blocker(napom);
    napom->clear();
    napom->addItems(names);
    // Adding items to an empty combo box selects the first one; this drops that selection so that
    // no name appears chosen by itself.
    napom->setCurrentIndex(-1);
    napom->setEditText(typed);
}

void RemindersPanel::sBitBtn37Click()
{
    if (napom->currentText().isEmpty()) {
        DialogService::information(
            this, QStringLiteral("Введите название лекарства или измеряемый параметр."));
        napom->setFocus();
        return;
    }
    // An empty last row is filled before a new one is added. With two rows and row 1 blank, the
    // reminder goes into row 1; if row 1 has a text, the count becomes 3 and r is 2.
    if (!memory->cell(ReminderList::Text, memory->RowCount() - 1).isEmpty())
        memory->setRowCount(memory->RowCount() + 1);
    const int r = memory->RowCount() - 1;
    const QTime picked = sTimePicker3->time();
    // 00:00 is the picker's starting value and counts as no time picked, so the clock's time is
    // taken. A picked 08:30 stays 08:30.
    const QTime time = picked == QTime(0, 0) ? Clock::time() : picked;
    memory->setCell(ReminderList::Time, r, time.toString(QStringLiteral("hh:mm")));
    memory->setCell(ReminderList::Text, r, toField(napom->currentText()));
    memory->setCell(ReminderList::Comment, r, toField(sedit30->text()));
    memory->setCell(ReminderList::Active, r, QStringLiteral("1"));
    // Cleared only after the cells are filled from these edits. The picker keeps its time, so
    // several names can be entered for the same hour.
    napom->setCurrentIndex(-1);
    napom->clearEditText();
    sedit30->clear();
    napom->setFocus();
    peresch4();
    SaveReminder();
}

void RemindersPanel::sTimePicker3DblClick()
{
    sTimePicker3->setTime(Clock::time());
}

void RemindersPanel::peresch4()
{
    ReminderList::group(*memory);
    memoryView->viewport()->update();
}

// Rewrites the whole file from the grid. Without an open profile it does nothing, and a failed
// write is reported while the grid keeps the change.
void RemindersPanel::SaveReminder()
{
    const AppState &state = m_main.appState();
    if (!state.profileOpen())
        return;
    // A file listed as unread is not overwritten: the user is told that nothing was saved, and the
    // change lives only in the grid.
    if (state.unreadFiles.contains(reminderFile())) {
        DialogService::error(this, UnreadFiles::notSavedMessage(QStringLiteral("memo.ini")));
        return;
    }
    TextFile::makeFolder(m_main.profileFolder());
    const QString error = TextFile::writeLines(reminderFile(), ReminderList::fileLines(*memory));
    if (!error.isEmpty())
        DialogService::error(this, error);
}

QString RemindersPanel::reminderFile() const
{
    // The name is appended without a separator, so the profile folder must already end in one.
    // Loading and saving use this same string to look the file up among the unread ones.
    return m_main.profileFolder() + QStringLiteral("memo.ini");
}

void RemindersPanel::LoadReminder()
{
    AppState &state = m_main.appState();
    QString message;
    // When no lines come back, an empty list is loaded, so the grid does not go on showing the
    // reminders it held before.
    const QStringList lines = state.unreadFiles
                                  .load(reminderFile(), state.codePageMode, &message,
                                        UnreadFiles::Format::keyedBy(ReminderList::Time))
                                  .value_or(QStringList());
    if (!message.isEmpty())
        DialogService::error(this, message);
    ReminderList::load(*memory, lines);
    memoryView->viewport()->update();
}

// Takes grid rows, where 0 is the heading. Either button opens the popup on a time or comment
// cell; the bell and the deletion need the left button and a row with a text.
void RemindersPanel::memoryMouseDown(Qt::MouseButton button, int col, int row,
                                     const QPoint &globalPos)
{
    if (col < 0 || row < 1 || row >= memory->RowCount())
        return;
    m_main.closeEditPopups();
    // The popups, the bell and the deletion act on the clicked row, whichever button.
    memory->setCurrent(button == Qt::LeftButton ? col : memory->currentCol(), row);
    m_main.popupContext() = EditContext(EditCode::ActivityOrAlarm, memory);
    const QString time = memory->cell(ReminderList::Time, row);
    const QString text = memory->cell(ReminderList::Text, row);
    if (col == ReminderList::Comment && !time.isEmpty()) {
        // After a right click the current column is still the old one, so it is set here and the
        // context taken again before the popup opens.
        memory->setCurrent(col, row);
        m_main.popupContext() = EditContext(EditCode::ActivityOrAlarm, memory);
        m_textPopup->open(m_main.popupContext(), memory->cell(col, row), globalPos,
                          PopupBase::Anchor::RightEdge);
        return;
    }
    if (col == ReminderList::Time && !text.isEmpty()) {
        memory->setCurrent(col, row);
        m_main.popupContext() = EditContext(EditCode::ActivityOrAlarm, memory);
        m_timePopup->open(m_main.popupContext(), time, globalPos);
        return;
    }
    if (button != Qt::LeftButton || text.isEmpty())
        return;
    if (col == ReminderList::Group) {
        memory->setCurrent(ReminderList::Time, row);
        // Cancelling leaves both the grid and the file untouched.
        if (!DialogService::okCancel(this, QStringLiteral("Удалить \"%1\"?").arg(text)))
            return;
        GridDeleteRow(row, *memory);
        memoryView->viewport()->update();
        SaveReminder();
    } else if (col == ReminderList::Active) {
        // Anything other than "1" counts as off, so a click turns "1" into "0", and "0" or an
        // empty cell into "1".
        const bool on = memory->cell(ReminderList::Active, row) == QStringLiteral("1");
        memory->setCell(ReminderList::Active, row, on ? QStringLiteral("0") : QStringLiteral("1"));
        memoryView->viewport()->update();
        SaveReminder();
    }
}

// Both pointers are used without a check as soon as an alarm is raised, so this must run before
// the first tick that can find one due.
void RemindersPanel::installAlarm(TForm33 *alarm, QLineEdit *melodySetting)
{
    m_alarm = alarm;
    m_melodySetting = melodySetting;
}

// Each tick yields at most one alarm, drawn from the reminders and the given meals; without one
// nothing happens.
void RemindersPanel::Timer2Timer(const StringGrid &meals)
{
    if (const std::optional<ReminderAlarm> alarm = m_engine.tick(Clock::now(), *memory, meals))
        raiseAlarm(*alarm);
}

void RemindersPanel::raiseAlarm(const ReminderAlarm &alarm)
{
    TForm33 *form33 = m_alarm;
    form33->followModalDialogs();
    // The alarm itself says how often the melody is started: 2 calls playMelody twice, 0 leaves
    // the alarm silent.
    for (int i = 0; i < alarm.melodies; ++i)
        playMelody();
    form33->showAlarm(alarm.time, alarm.text, alarm.comment);
}

void RemindersPanel::playMelody()
{
    QLineEdit *setting = m_melodySetting;
    const MelodyChoice choice =
        ReminderEngine::melody(setting->text(), m_main.appState().programDir);
    // The engine may settle on a setting other than the one in the edit. It is then written back,
    // so the next alarm starts from it. An empty path plays nothing.
    if (choice.setting != setting->text())
        setting->setText(choice.setting);
    if (!choice.path.isEmpty())
        m_alarm->playMelody(choice.path);
}

// Returning true ends the event here, and whatever is not handled goes on to the group box. Enter
// leads from the name to the comment and then adds the reminder, which puts the focus back on the
// name.
bool RemindersPanel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == napom && isEnter(event)) {
            sedit30->setFocus();
            return true;
        }
        // Taking the key here keeps its character out of the next focused edit.
        if (watched == sedit30 && isEnter(event)) {
            sBitBtn37Click();
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == sTimePicker3 || watched->parent() == sTimePicker3) {
            sTimePicker3DblClick();
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        if (watched == memoryView->viewport()) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const QModelIndex index = memoryView->indexAt(mouse->position().toPoint());
            if (index.isValid()) {
                // The press is swallowed below and never reaches the view, so the focus has to be
                // given by hand.
                memoryView->setFocus(Qt::MouseFocusReason);
                // The view does not count the heading, so its row 0 is grid row 1.
                memoryMouseDown(mouse->button(), index.column(), index.row() + 1,
                                mouse->globalPosition().toPoint());
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QGroupBox::eventFilter(watched, event);
}
