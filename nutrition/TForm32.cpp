/*
 * Offers a set of editable meal times and copies the chosen one, or the current time, into a time
 * field owned by the meals tab. The pickers are backed by times.ini in the profile's folder:
 * log-in and each show read it, and each finish of the dialog writes it. An empty path from
 * timesFile means that no profile is loaded, and then reading and writing do nothing. A file that
 * could not be read is not overwritten.
 */
#include "nutrition/TForm32.h"

#include "app/MainActions.h"
#include "app/core/AppState.h"
#include "app/core/Clock.h"
#include "app/core/TextFile.h"
#include "app/widgets/ClickLabel.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/Named.h"
#include "app/widgets/SectionClick.h"
#include "app/widgets/WindowDrag.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/MealsPage.h"
#include "nutrition/core/MealTimes.h"

#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

// The window has no system frame, so setupTitle supplies a title and the dragging. entryTime is
// borrowed and must outlive the use of this dialog.
TForm32::TForm32(QWidget *parent, MainActions &main, QTimeEdit *entryTime)
    : QDialog(parent)
    , m_main(main)
    , m_entryTime(entryTime)
{
    setObjectName(QStringLiteral("Form32"));
    setWindowTitle(QStringLiteral("Время"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setupTitle();
    setupPickers();
    // finished follows both accept and reject, so edited times are saved even when none was
    // chosen.
    connect(this, &QDialog::finished, this, &TForm32::writeFile);
}

// The panel imitates a title bar. Both the panel and the label on it are given to the drag helper,
// because the label covers part of the panel.
void TForm32::setupTitle()
{
    sPanel1 = named(new QFrame(this), "sPanel1");
    static_cast<QFrame *>(sPanel1)->setFrameShape(QFrame::StyledPanel);
    // Without this a child widget does not paint its background, and the role set next would not
    // show.
    sPanel1->setAutoFillBackground(true);
    sPanel1->setBackgroundRole(QPalette::Mid);
    sLabel1 = named(new QLabel(QStringLiteral("Выбрать время"), sPanel1), "sLabel1");
    auto *title = new QHBoxLayout(sPanel1);
    title->setContentsMargins(6, 3, 6, 3);
    title->addWidget(sLabel1);
    title->addStretch();
    m_drag = new WindowDrag(this, {sPanel1, sLabel1});
}

// Builds one row per meal time. The index i ties label, picker and button together, and it is also
// the position in MealTimes and in the file; the object names count from 1, so index 0 is
// sTimePicker1.
void TForm32::setupPickers()
{
    auto *grid = new QGridLayout;
    const QStringList names = MealTimes::names();
    const QList<QTime> defaults = MealTimes::defaults();
    for (int i = 0; i < MealTimes::count; ++i) {
        auto *label = new QLabel(names.at(i), this);
        auto *picker = new QTimeEdit(defaults.at(i), this);
        picker->setObjectName(QStringLiteral("sTimePicker%1").arg(i + 1));
        picker->setDisplayFormat(QStringLiteral("HH:mm"));
        SectionClick::install(picker);
        picker->installEventFilter(this);
        // The time edit holds an inner line edit, so both are watched for Enter.
        if (QLineEdit *edit = picker->findChild<QLineEdit *>())
            edit->installEventFilter(this);
        auto *button = new QPushButton(QStringLiteral("Выбрать"), this);
        button->setObjectName(QStringLiteral("sBitBtn%1").arg(i + 1));
        button->setAutoDefault(false);
        // i is captured by value; each button keeps the index of its own row.
        connect(button, &QPushButton::clicked, this, [this, i] { choose(i); });
        grid->addWidget(label, i, 0);
        grid->addWidget(picker, i, 1);
        grid->addWidget(button, i, 2);
        pickers.append(picker);
        chooseButtons.append(button);
    }

    sLabel8 = named(
        new QLabel(QStringLiteral("Время можно изменять на свой вкус, оно сохранится."), this),
        "sLabel8");
    sLabel8->setWordWrap(true);
    Image1 = named(new ClickLabel(this), "Image1");
    Image1->setPixmap(QPixmap(QStringLiteral(":/images/meal_clock.png")));
    Image1->setToolTip(QStringLiteral("Клик по часикам установит текущее время"));
    Image1->setCursor(Qt::PointingHandCursor);
    connect(Image1, &ClickLabel::clicked, this, &TForm32::Image1Click);
    sBitBtn7 = named(new QPushButton(QStringLiteral("Закрыть"), this), "sBitBtn7");
    sBitBtn7->setAutoDefault(false);
    // Closing this way still saves the pickers, through the finished signal.
    connect(sBitBtn7, &QPushButton::clicked, this, &QDialog::reject);

    auto *foot = new QHBoxLayout;
    foot->addWidget(Image1);
    foot->addWidget(sLabel8, 1);
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(sBitBtn7);
    auto *layout = new QVBoxLayout(this);
    // The narrow outer margin lets the title panel reach the window's edge; the body below gets
    // wider margins of its own.
    layout->setContentsMargins(1, 1, 1, 6);
    layout->addWidget(sPanel1);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 0);
    body->addLayout(grid);
    body->addLayout(foot);
    body->addLayout(closeRow);
    layout->addLayout(body);
}

QStringList TForm32::times() const
{
    QList<QTime> values;
    for (const QTimeEdit *picker : pickers)
        values.append(picker->time());
    return MealTimes::lines(values);
}

// Stops at the shorter of the two lists. Given "07:30" and "abc", the first picker changes, the
// second keeps its time and so do the rest.
void TForm32::setTimes(const QStringList &times)
{
    for (int i = 0; i < MealTimes::count && i < times.size(); ++i) {
        if (const std::optional<QTime> time = MealTimes::parseTime(times.at(i)))
            pickers.at(i)->setTime(*time);
    }
}

// The defaults go in first, so times of the profile used before do not remain when the new one has
// no file.
void TForm32::profileLoggedIn()
{
    setTimes(MealTimes::lines(MealTimes::defaults()));
    // A time missing is reported when the window shows; a copy made of the file, now.
    QString message;
    readFile(&message);
    if (!message.isEmpty())
        DialogService::error(m_main.dialogParent(), message);
}

// The callers read an empty result as "no profile" and must test for it before using the path.
QString TForm32::timesFile() const
{
    const AppState &state = m_main.appState();
    if (state.noProfileLoaded || state.profileName.isEmpty())
        return {};
    return state.dataRoot + state.profileName + QStringLiteral("/times.ini");
}

// A file that does not exist counts as complete: the pickers keep what they show and nothing is
// reported.
bool TForm32::readFile(QString *message)
{
    message->clear();
    const QString path = timesFile();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return true;
    AppState &state = m_main.appState();
    // Read at each show: a damaged file is told the first time only.
    const std::optional<QStringList> lines = state.unreadFiles.loadTellingOnce(
        path, state.codePageMode, message, {0, &MealTimes::losesLines});
    const MealTimes::ReadResult read = MealTimes::read(lines.value_or(QStringList()));
    // Applied even when the reading was incomplete; the result value lets the caller report that.
    setTimes(MealTimes::lines(read.times));
    return read.complete;
}

// Skips the write without a profile, when the profile's folder does not exist, and when the file
// is listed as unread, because writing would replace contents that never reached the pickers.
void TForm32::writeFile()
{
    const QString path = timesFile();
    if (path.isEmpty() || !QFileInfo::exists(QFileInfo(path).path()) ||
        m_main.appState().unreadFiles.contains(path))
        return;
    if (const QString error = TextFile::writeLines(path, times()); !error.isEmpty())
        DialogService::error(this, error);
}

void TForm32::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Ends a drag that may still be active from the last time the window was open.
    m_drag->stop();
    // Read at each show, not each activation: coming back from the main window keeps edits.
    QString message;
    // The file name line goes in front of what the loader said, with a line break between them;
    // without a loader message it stands alone.
    if (!readFile(&message))
        message.prepend(QStringLiteral("Ошибка в файле times.ini") +
                        (message.isEmpty() ? QString() : QStringLiteral("\n")));
    if (!message.isEmpty())
        DialogService::error(this, message);
}

void TForm32::choose(int index)
{
    if (index < 0 || index >= pickers.size())
        return;
    const QTime time = pickers.at(index)->time();
    // Hours and minutes are copied, so the field gets zero seconds.
    m_entryTime->setTime(QTime(time.hour(), time.minute()));
    accept();
}

// Leaves the pickers as they are; the current time is not stored as one of the meal times.
void TForm32::Image1Click()
{
    const QTime now = Clock::time();
    m_entryTime->setTime(QTime(now.hour(), now.minute()));
    accept();
}

bool TForm32::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            for (int i = 0; i < pickers.size(); ++i) {
                // The second test matches the inner line edit, whose parent is the picker.
                if (watched == pickers.at(i) || watched->parent() == pickers.at(i)) {
                    choose(i);
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
