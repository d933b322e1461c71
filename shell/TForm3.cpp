/*
 * Lets the user choose or create a profile, checks its password and loads it into the whole
 * program. The log-in button, Enter, the command-line timer and logInAgain() all end in
 * sButton1Click(), which runs the loading steps in a fixed order. Two flags in the shared AppState
 * guard the data meanwhile: noProfileLoaded holds until the checks are passed, and loggingIn from
 * then until the last step is done. Steps may wait on messages, so between them the log-in asks
 * whether the program is ending, and if so leaves with loggingIn still set. Changes of the profile
 * name or data folder refresh the password line or the profile lists.
 */
#include "shell/TForm3.h"

#include "app/GridDesign.h"
#include "app/TForm35.h"
#include "app/core/AppState.h"
#include "app/core/Clock.h"
#include "app/core/FileNames.h"
#include "app/core/GridHelpers.h"
#include "app/core/ProgramVersion.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/platform/Autostart.h"
#include "app/platform/DataFolder.h"
#include "app/platform/DriveKind.h"
#include "app/platform/PasswordHash.h"
#include "app/platform/ProgramKey.h"
#include "app/platform/SiteLinks.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/Named.h"
#include "app/widgets/ShellOpen.h"
#include "fitness/BurnerPage.h"
#include "fitness/MeasurementsPage.h"
#include "fitness/PhotoPage.h"
#include "fitness/ReadingsPage.h"
#include "fitness/RemindersPanel.h"
#include "fitness/TrainingPage.h"
#include "fitness/TrainingStatsPage.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/StatisticsPage.h"
#include "nutrition/TForm32.h"
#include "nutrition/TForm7.h"
#include "nutrition/core/NameListFile.h"
#include "online/TForm18.h"
#include "online/core/UpdateCheck.h"
#include "shell/DayNorms.h"
#include "shell/DaySwitch.h"
#include "shell/ProfilePage.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TForm21.h"
#include "shell/TForm28.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStorageInfo>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Off unless QT_LOGGING_RULES turns it on: a watcher outside learns when the log-in is done.
Q_LOGGING_CATEGORY(lcLogIn, "dorv.login", QtWarningMsg)

const QString caption = QStringLiteral("Virozedoror eduvoza Вомо - ") + programVersion();

// The program's own month arrows: the style's come from the icon theme, whose lookup and
// pictures were most of what the calendar cost the start dialog.
QIcon monthArrow(bool left, const QColor &colour)
{
    QIcon icon;
    // Drawn also at twice the pixels, which a screen of twice the pixels shows sharp.
    for (const int ratio : {1, 2}) {
        // At ratio 2 the picture has 32 by 32 pixels, but its device pixel ratio keeps the drawing
        // coordinates at 16 by 16, so one polygon serves both sizes.
        QPixmap picture(16 * ratio, 16 * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // The right arrow mirrors the left one about x = 8: the tip at 4.5 becomes 11.5 and the
        // back at 10.5 becomes 5.5.
        const qreal tip = left ? 4.5 : 11.5;
        const qreal back = left ? 10.5 : 5.5;
        p.drawPolygon(QPolygonF{{back, 3.5}, {tip, 8}, {back, 12.5}});
        // The painter has to let go of the picture before the icon takes its copy.
        p.end();
        icon.addPixmap(picture);
    }
    return icon;
}

// Paths below the data folder are made by plain joining, so dataRoot must end with a slash:
// "D:/qm" becomes "D:/qm/", and "D:/qm/" stays as it is.
QString withSlash(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

} // namespace

TForm3::TForm3(TForm1 *form1)
    : QDialog(form1)
    , m_form1(form1)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(caption);
    setupProfileBox();
    setupStartControls();
    setupFolderControls();
    setupLinks();

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Профиль:"), this), 0, 0);
    layout->addWidget(sComboBox1, 0, 1);
    layout->addWidget(sBitBtn34, 0, 2);
    layout->addWidget(sMonthCalendar1, 1, 0, 1, 3);
    layout->addWidget(sPanel2, 2, 0, 1, 3);
    layout->addWidget(sCheckBox3, 3, 0, 1, 3);
    layout->addWidget(CheckBox1, 4, 0, 1, 3);
    layout->addWidget(sCheckBox1, 5, 0, 1, 3);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(Image2);
    folderRow->addWidget(sedit1, 1);
    folderRow->addWidget(sBitBtn5);
    folderRow->addWidget(sBitBtn3);
    folderRow->addWidget(sBitBtn4);
    layout->addLayout(folderRow, 6, 0, 1, 3);
    layout->addWidget(sButton1, 7, 0, 1, 3);
    auto *links = new QHBoxLayout;
    for (QPushButton *link : {Label1, sBitBtn1, sBitBtn2, sBitBtn44, sBitBtn6})
        links->addWidget(link);
    layout->addLayout(links, 8, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    setMinimumWidth(460);
    // Runs last because it reads and sets controls that the setup methods create.
    FormCreate();
}

void TForm3::setupProfileBox()
{
    sComboBox1 = named(new QComboBox(this), "sComboBox1");
    sComboBox1->setEditable(true);
    sComboBox1->setInsertPolicy(QComboBox::NoInsert);
    sComboBox1->setEditText(QStringLiteral("новый"));
    // Typed keys reach the focused combo box, which hands them to its edit past any filter.
    sComboBox1->installEventFilter(this);
    // Connected only after the first text is set: the handler shows or hides sPanel2, which is
    // created further down.
    connect(sComboBox1, &QComboBox::currentTextChanged, this, &TForm3::sComboBox1Change);

    sBitBtn34 = named(new QPushButton(QStringLiteral("Добавить новый профиль"), this), "sBitBtn34");
    sBitBtn34->setToolTip(QStringLiteral("Создать новый профиль"));
    connect(sBitBtn34, &QPushButton::clicked, this, &TForm3::sBitBtn34Click);

    sMonthCalendar1 = named(new QCalendarWidget(this), "sMonthCalendar1");
    sMonthCalendar1->setGridVisible(true);
    sMonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The arrows stand on the navigation bar, which wears the highlight colour.
    const QColor arrowColour = sMonthCalendar1->palette().color(QPalette::HighlightedText);
    for (const bool left : {true, false}) {
        // The buttons are found by the object names Qt gives them inside the calendar. If one is
        // not found, the style's arrow simply stays.
        if (auto *button = sMonthCalendar1->findChild<QToolButton *>(
                left ? QStringLiteral("qt_calendar_prevmonth")
                     : QStringLiteral("qt_calendar_nextmonth")))
            button->setIcon(monthArrow(left, arrowColour));
    }

    sPanel2 = named(new QGroupBox(QStringLiteral("Пароль на профиль"), this), "sPanel2");
    sMaskEdit1 = named(new QLineEdit(sPanel2), "sMaskEdit1");
    sMaskEdit1->setEchoMode(QLineEdit::Password);
    sMaskEdit1->installEventFilter(this);
    sCheckBox2 =
        named(new QCheckBox(QStringLiteral("Показать вводимый пароль"), sPanel2), "sCheckBox2");
    connect(sCheckBox2, &QCheckBox::toggled, this, [this](bool shown) {
        sMaskEdit1->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    });
    sButton2 = named(new QPushButton(QStringLiteral("Вход"), sPanel2), "sButton2");
    connect(sButton2, &QPushButton::clicked, this, &TForm3::sButton1Click);
    auto *passwordLayout = new QGridLayout(sPanel2);
    passwordLayout->addWidget(sMaskEdit1, 0, 0);
    passwordLayout->addWidget(sButton2, 0, 1);
    passwordLayout->addWidget(sCheckBox2, 1, 0, 1, 2);
    // Stays hidden until sComboBox1Change() finds a password line for the named profile.
    sPanel2->hide();

    sButton1 = named(new QPushButton(QStringLiteral("Вход"), this), "sButton1");
    sButton1->setDefault(true);
    connect(sButton1, &QPushButton::clicked, this, &TForm3::sButton1Click);
}

void TForm3::setupStartControls()
{
    sCheckBox3 = named(new QCheckBox(QStringLiteral("Сброс ширины столбцов"), this), "sCheckBox3");
    sCheckBox3->setToolTip(QStringLiteral("Включите, если нужно не загружать настройки ширины "
                                          "столбцов (если сбились столбцы в таблицах)"));
    CheckBox1 =
        named(new QCheckBox(QStringLiteral("Стартовать вместе с Windows"), this), "CheckBox1");
    sCheckBox1 =
        named(new QCheckBox(QStringLiteral("Автозагрузка выбранного профиля"), this), "sCheckBox1");
    // clicked() comes from the user, not from setChecked(). FormCreate() and the handler itself
    // can therefore set the boxes without writing the autostart entry again.
    connect(CheckBox1, &QCheckBox::clicked, this, &TForm3::startWithSystemClick);
    connect(sCheckBox1, &QCheckBox::clicked, this, &TForm3::startWithSystemClick);

    // Gives the dialog one second on the screen before a profile named on the command line is
    // opened. Timer5 below repeats by itself and is stopped in its own handler.
    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TForm3::Timer1Timer);
    Timer5 = named(new QTimer(this), "Timer5");
    Timer5->setInterval(1000);
    connect(Timer5, &QTimer::timeout, this, &TForm3::Timer5Timer);
    hintLabel = named(new QLabel(this), "hintLabel");
    // showHint() leaves its last text in this label, while the user sees a tool tip.
    hintLabel->hide();
}

void TForm3::setupFolderControls()
{
    sedit1 = named(new QComboBox(this), "sedit1");
    sedit1->setEditable(true);
    sedit1->setToolTip(QStringLiteral("Текущее место хранения ваших профилей"));
    sBitBtn5 = named(new QPushButton(QStringLiteral(".."), this), "sBitBtn5");
    sBitBtn5->setToolTip(QStringLiteral("Указать папку"));
    sBitBtn3 = named(new QPushButton(QStringLiteral("!"), this), "sBitBtn3");
    sBitBtn3->setToolTip(QStringLiteral("Восстановить стандартный путь к папке с профилями"));
    sBitBtn4 = named(new QPushButton(QStringLiteral("Открыть"), this), "sBitBtn4");
    sBitBtn4->setToolTip(QStringLiteral("Открыть папку"));
    Image2 = named(new QLabel(QStringLiteral("USB"), this), "Image2");
    Image2->setToolTip(
        QStringLiteral("Данный значек означает что программа работает с съемного носителя"));
    Image2->hide();
    connect(sBitBtn5, &QPushButton::clicked, this, &TForm3::sBitBtn5Click);
    connect(sBitBtn3, &QPushButton::clicked, this, &TForm3::sBitBtn3Click);
    connect(sBitBtn4, &QPushButton::clicked, this,
            [this] { ShellOpen::openFile(sedit1->currentText()); });
}

void TForm3::setupLinks()
{
    // Each row names the member that receives the button, so a single loop can create, connect and
    // store them.
    const struct {
        QPushButton *TForm3::*button;
        const char *name;
        QString caption;
        SiteLinks::Link link;
    } links[] = {
        {&TForm3::Label1, "Label1", QStringLiteral("Сайт"), SiteLinks::Link::Site},
        {&TForm3::sBitBtn1, "sBitBtn1", QStringLiteral("Форум"), SiteLinks::Link::Forum},
        {&TForm3::sBitBtn2, "sBitBtn2", QStringLiteral("Группа"), SiteLinks::Link::Group1},
        {&TForm3::sBitBtn44, "sBitBtn44", QStringLiteral("Сообщество"), SiteLinks::Link::Group2},
        {&TForm3::sBitBtn6, "sBitBtn6", QStringLiteral("Канал"), SiteLinks::Link::Channel},
    };
    for (const auto &l : links) {
        QPushButton *button = named(new QPushButton(l.caption, this), l.name);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        // Copied for the lambda, because the table is gone by the time a button is clicked.
        const SiteLinks::Link link = l.link;
        connect(button, &QPushButton::clicked, this,
                [link] { ShellOpen::open(QUrl(SiteLinks::url(link))); });
        this->*(l.button) = button;
    }
}

// Sets the start values from the program key and the autostart entry. The stored profile name must
// go into the box before sCheckBox1 is set, since that box compares the autostart profile with it.
// If no name is stored, the text from setupProfileBox() remains.
void TForm3::FormCreate()
{
    AppState &state = m_form1->state();
    sMonthCalendar1->setSelectedDate(Clock::today());
    state.customNorms = false;

    {
        const QSignalBlocker blocker(CheckBox1);
        CheckBox1->setChecked(autostartEnabled());
    }
    ProgramKey key;
    if (const std::optional<QString> profile = key.readString(QStringLiteral("profile")))
        sComboBox1->setEditText(*profile);
    m_form1->showStartSkin(key.readString(QStringLiteral("skin")));
    {
        const QSignalBlocker blocker(sCheckBox1);
        // Ticked only if autostart is on, names a profile, and that profile is the one in the box,
        // whatever its case.
        sCheckBox1->setChecked(
            CheckBox1->isChecked() && !autostartProfile().isEmpty() &&
            autostartProfile().compare(sComboBox1->currentText(), Qt::CaseInsensitive) == 0);
    }
    sCheckBox1->setEnabled(CheckBox1->isChecked());
    // Found once, at the start. Later it decides whether a chosen data folder is written to the
    // program key and whether FormActivate() may warn about another drive.
    m_removableDrive =
        !state.programDir.isEmpty() && driveKindOfPath(state.programDir) == DriveKind::Removable;
    Image2->setVisible(m_removableDrive);
    Timer1->start();
}

// Each folder directly below the data root counts as a profile, apart from the reserved names.
// Where the disk tells "Home" from "home", only the first in the sorted order is listed, because
// profile names are compared without case everywhere in this dialog.
QStringList TForm3::listProfiles(const QString &dataRoot)
{
    QStringList names;
    const QStringList folders =
        QDir(dataRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &folder : folders) {
        if (isReservedProfileName(folder) || names.contains(folder, Qt::CaseInsensitive))
            continue;
        names.append(folder);
    }
    return names;
}

void TForm3::FormShow()
{
    QList<QComboBox *> lists{sComboBox1};
    // At the program's own start this dialog shows before the other lists are built.
    if (TForm28 *form28 = Program::instance()->forms().form28)
        lists.append(form28->sComboBox1);
    if (m_form1->profile)
        lists.append(m_form1->profile->sComboBox30);
    const QStringList profiles = listProfiles(m_form1->state().dataRoot);
    for (QComboBox *list : lists) {
        // clear() and addItems() change the current text. It is kept and put back with signals
        // blocked, so that the list's handler does not take the steps in between for a choice.
        const QString text = list->currentText();
        const QSignalBlocker blocker(list);
        list->clear();
        list->addItems(profiles);
        if (list->isEditable())
            list->setEditText(text);
    }
    setWindowTitle(caption);
}

void TForm3::FormActivate()
{
    const AppState &state = m_form1->state();
    sedit1->setEditText(state.dataRoot);
    QStringList entries{state.dataRoot};
    // The folder stored in the program key can differ from the one in use; both are offered, the
    // one in use first and equal ones once.
    if (const std::optional<QString> userData = ProgramKey().readString(QStringLiteral("userdata")))
        entries.append(*userData);
    for (const QString &entry : entries) {
        if (!entry.isEmpty() && sedit1->findText(entry) < 0)
            sedit1->addItem(entry);
    }
    // Compares the volumes, not the folders: a program on "E:/" with its profiles in "C:/qm" gets
    // the warning, with profiles in "E:/qm" it does not.
    if (m_removableDrive &&
        QStorageInfo(state.dataRoot).rootPath() != QStorageInfo(state.programDir).rootPath())
        showHint(sedit1,
                 QStringLiteral("Вы работает с съемного устройства, но выбранная папка с профилями "
                                "находится на другом диске. Это может привести к тому, что данные "
                                "будут не доступны на другом устройстве. Проверьте правильно ли "
                                "выбрано место хранения профилей."),
                 10000);
    // The data folder may have changed since the last time, and with it the password line that
    // belongs to the same name.
    sComboBox1Change();
}

void TForm3::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
    FormActivate();
}

void TForm3::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (m_painted)
        return;
    // Set before the call is queued, so that later repaints do not queue it again.
    m_painted = true;
    // The rest of the program is built once this dialog stands on the screen; the user reads
    // it meanwhile.
    QTimer::singleShot(0, this, [] { Program::instance()->completeStart(); });
}

QString TForm3::readPassword(const QString &profile) const
{
    // The folder as it is spelled on disk, so another spelling asks the same password.
    QString folder = profile.trimmed();
    // With a folder "Home" on disk, the typed "HOME" is replaced by "Home". A name that matches no
    // folder stays as typed.
    for (const QString &existing : listProfiles(m_form1->state().dataRoot)) {
        if (existing.compare(folder, Qt::CaseInsensitive) == 0)
            folder = existing;
    }
    const QString path = m_form1->state().dataRoot + folder + QStringLiteral("/settings.ini");
    // Checked before the file is opened: the name is typed text, and only a plain folder name may
    // become part of the path. A profile without a settings file has no password.
    if (folder.isEmpty() || !isSafeFileName(folder) || !QFileInfo::exists(path))
        return {};
    // Index 57, the 58th line, holds the password. A shorter file gives an empty string, which the
    // callers take as no password.
    return TextFile::loadReadOnly(path, m_form1->state().codePageMode)
        .value_or(QStringList())
        .value(57);
}

QString TForm3::damagedPasswordQuestion() const
{
    return QStringLiteral("Строка пароля в файле \"settings.ini\" профиля \"%1\" повреждена, "
                          "пароль проверить нельзя. Новый пароль можно установить после входа.\n"
                          "Снять пароль с профиля и войти?")
        .arg(sComboBox1->currentText().trimmed());
}

// storedPassword is what sButton1Click() checks against. It follows the text of the box, and the
// log-in calls this once more to work with the file as it is then.
void TForm3::sComboBox1Change()
{
    storedPassword = readPassword(sComboBox1->currentText());
    sPanel2->setVisible(!storedPassword.isEmpty());
}

bool TForm3::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (watched == sComboBox1 || watched == sMaskEdit1)) {
            // The key is consumed after the log-in. Passed on, it could also press the dialog's
            // default button and start the log-in a second time.
            sButton1Click();
            return true;
        }
        // Only keys that type one character are tested, so arrows and the like pass. Pasted text
        // does not come this way, which is one reason why createProfileIfNew() checks the whole
        // name again.
        if (watched == sComboBox1 && key->text().size() == 1 &&
            refusedInName().contains(key->text().at(0)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm3::showHint(QWidget *at, const QString &text, int ms)
{
    // The text is kept even while the dialog is hidden; the tool tip, placed just below the
    // control, needs a visible dialog.
    hintLabel->setText(text);
    if (isVisible())
        QToolTip::showText(at->mapToGlobal(QPoint(0, at->height())), text, at, QRect(), ms);
}

void TForm3::sBitBtn34Click()
{
    sBitBtn34->setToolTip(QString());
    // Nothing is created yet. The folder is made when the user logs in with the new name, in
    // createProfileIfNew().
    sComboBox1->setEditText(QString());
    sComboBox1->setFocus();
    showHint(sComboBox1,
             QStringLiteral("Введитие новое имя профиля и нажмите \"Вход\". Имя должно отличаться "
                            "от тех, что вы уже используете."),
             5000);
}

void TForm3::startWithSystemClick()
{
    // The entry carries the profile name only if sCheckBox1 is ticked, otherwise an empty one.
    // Switching off is attempted only if an entry exists.
    QString error;
    if (CheckBox1->isChecked())
        error = setAutostart(true, QCoreApplication::applicationFilePath(),
                             sCheckBox1->isChecked() ? sComboBox1->currentText() : QString());
    else if (autostartEnabled())
        error = setAutostart(false, {}, {});
    // Opening a chosen profile makes sense only together with autostart, so the second box is
    // disabled and cleared along with the first.
    sCheckBox1->setEnabled(CheckBox1->isChecked());
    if (!CheckBox1->isChecked())
        sCheckBox1->setChecked(false);
    if (!error.isEmpty())
        DialogService::error(this, error);
}

void TForm3::sBitBtn5Click()
{
    // The folder dialog starts at the shown path only if it exists; the box is editable and can
    // hold anything.
    const QString start =
        QFileInfo(sedit1->currentText()).isDir() ? sedit1->currentText() : QString();
    const QString chosen = DialogService::folder(
        this, QStringLiteral("Укажите путь к папке с профилями (по умолчанию qm)"), start);
    if (chosen.isEmpty())
        return;
    AppState &state = m_form1->state();
    state.dataRoot = withSlash(chosen);
    // With the program on a removable drive the choice changes only the running state and is not
    // written to this computer's program key.
    if (!m_removableDrive)
        ProgramKey().writeString(QStringLiteral("userdata"), state.dataRoot);
    TextFile::makeFolder(state.dataRoot + QStringLiteral("data"));
    sedit1->setEditText(state.dataRoot);
    // The new folder holds other profiles, so the lists that show them are filled again.
    FormShow();
}

void TForm3::sBitBtn3Click()
{
    if (!DialogService::okCancel(
            this, QStringLiteral(
                      "Вы уверены что хотите восстановить стандартный путь к папке с профилями?")))
        return;
    AppState &state = m_form1->state();
    // From here on the same steps as for a folder picked by hand, only the path comes from
    // standardDataRoot().
    state.dataRoot = withSlash(standardDataRoot(state.programDir, DataFolderProbes::system()));
    if (!m_removableDrive)
        ProgramKey().writeString(QStringLiteral("userdata"), state.dataRoot);
    TextFile::makeFolder(state.dataRoot + QStringLiteral("data"));
    sedit1->setEditText(state.dataRoot);
    FormShow();
}

void TForm3::Timer5Timer()
{
    // The timer repeats, so it is stopped here to have one check for each start. The log-in sets
    // the address before it starts the timer.
    Timer5->stop();
    m_form1->upda(m_form1->state().updateCheckUrl);
}

void TForm3::Timer1Timer()
{
    Timer1->stop();
    // The profile of the command line goes through the ordinary log-in, so its password is still
    // asked. With no name given the dialog just waits for the user.
    const QString profile = m_form1->state().commandLineProfile;
    if (profile.isEmpty())
        return;
    sComboBox1->setEditText(profile);
    sButton1Click();
}

// True means that the folder exists and name holds its spelling: typed "HOME" comes back as "Home"
// if that is the listed folder. False means the user declined or the folder could not be made, and
// then the log-in must stop.
bool TForm3::createProfileIfNew(QString &name)
{
    AppState &state = m_form1->state();
    for (int i = 0; i < sComboBox1->count(); ++i) {
        if (sComboBox1->itemText(i).compare(name, Qt::CaseInsensitive) == 0) {
            name = sComboBox1->itemText(i); // the folder as it is spelled on disk
            return true;
        }
    }
    if (!DialogService::okCancel(
            this, QStringLiteral("Профиля \"%1\" не существует, создать?").arg(name)))
        return false;
    // A name that is not a plain folder name could leave the data folder, and a reserved one
    // is a shared folder: refuse both as the folder that cannot be made.
    if (!isSafeFileName(name) || isReservedProfileName(name) ||
        !TextFile::makeFolder(state.dataRoot + name)) {
        DialogService::error(this, QStringLiteral("Не могу создать папку для профиля, возможно не "
                                                  "обладаю достаточными правами."));
        return false;
    }
    // Set only once the folder exists, and before the handlers below run for the new profile.
    state.profileName = name;
    {
        // Without the blocker the insertion and the new text would each run sComboBox1Change() and
        // read the password line again.
        const QSignalBlocker blocker(sComboBox1);
        sComboBox1->insertItem(0, name);
        sComboBox1->setEditText(name);
    }
    TextFile::makeFolder(state.dataRoot + QStringLiteral("data"));
    state.waterNorm = 1499;
    m_form1->norms->sEdit3Change();
    state.autoFillNorms = QStringLiteral("1");
    m_form1->sPageControl1->setCurrentIndex(0);
    m_form1->profile->sComboBox4->setCurrentIndex(1);
    return true;
}

void TForm3::openChosenDay()
{
    AppState &state = m_form1->state();
    const QDate day = sMonthCalendar1->selectedDate();
    // The profile's day opens afresh, also when the date is the one shown before.
    state.shownDate.clear();
    // A changed date runs the day switch through the editor's signal, and the switch fills
    // shownDate. If the editor already had this date there is no signal, shownDate is still empty,
    // and the switch is called directly below.
    m_form1->meals->sDateEdit1->setDate(day);
    if (state.shownDate.isEmpty())
        m_form1->days->sDateEdit1Change();
    // The switch set the day file and loaded it; the other dates find that day shown.
    for (DateEdit *edit : {m_form1->measurements->sDateEdit2, m_form1->photos->sDateEdit3,
                           m_form1->burner->sDateEdit4, m_form1->readings->sDateEdit5,
                           m_form1->training->sDateEdit8})
        edit->setDate(day);
}

// Up to createProfileIfNew() a return leaves the dialog open with no new profile loaded. After it,
// the old profile's data is cleared and the new one's read step by step. The order matters: the
// settings come before the day, and the bases before the statistics are refreshed.
void TForm3::sButton1Click()
{
    // A log-in before the first paint (a profile named on the command line) waits for the rest.
    Program::instance()->completeStart();
    AppState &state = m_form1->state();
    // Reads the password line afresh, so the check below does not rest on what was read when the
    // name was typed.
    sComboBox1Change();
    const QString typedPassword = sMaskEdit1->text();
    // No password can be checked against a damaged line; the profile opens only without one.
    const bool damagedPassword = PasswordHash::isDamaged(storedPassword);
    if (damagedPassword && !DialogService::okCancel(this, damagedPasswordQuestion()))
        return;
    // The check is skipped for a profile without a password and during logInAgain(), where the
    // profile was open already. After a mismatch the dialog stays as it is for another try.
    if (!damagedPassword && !m_passwordKnown && !storedPassword.isEmpty() &&
        !PasswordHash::matches(storedPassword, typedPassword, PasswordHash::scrambleKey())) {
        sMaskEdit1->setFocus();
        showHint(sMaskEdit1, QStringLiteral("Пароль не совпал"), 5000);
        return;
    }

    ProgramKey key;
    // Stores the name as it stands in the box, before the empty one is replaced below;
    // FormCreate() offers it at the next start.
    key.writeString(QStringLiteral("profile"), sComboBox1->currentText());
    if (key.readInt(QStringLiteral("runcopy")) == 1) {
        state.settings.sCheckBox17 = true;
        // completeStart() has built the other windows by now, so form21 can be used without a
        // check, unlike form28 in FormShow().
        TForm21 *form21 = Program::instance()->forms().form21;
        const QSignalBlocker blocker(form21->sCheckBox17);
        form21->sCheckBox17->setChecked(true);
    }

    QString name = sComboBox1->currentText().trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Новый");
    m_form1->profile->sComboBox30->setEditText(QString());
    // Passes name by reference: after this call it has the spelling on disk, which the paths below
    // use. This is also the last point where the user can decline the log-in.
    if (!createProfileIfNew(name))
        return;
    state.noProfileLoaded = false;
    // Until its last step has run the profile is loaded only in part: nothing of it is saved.
    state.loggingIn = true;
    // A take-over or the session's end that came while a step's message waited: the program
    // ends, and the rest of the profile is not loaded for nothing.
    const auto ending = [this] { return m_form1->exitRequested(); };
    {
        QComboBox *other = m_form1->profile->sComboBox30;
        const QSignalBlocker blocker(other);
        // For a name missing from that list findText() gives -1, which empties the box, and the
        // name is then set as text. The blocker keeps this from looking like a choice made on the
        // profile tab.
        other->setCurrentIndex(other->findText(name));
        if (other->currentText().isEmpty())
            other->setEditText(name);
    }

    hide();
    // Must be set before the steps below, because they build their paths from it, as the
    // favourites do.
    state.profileName = name;
    m_form1->training->loadexe(false);
    state.kcalNorm = 0;
    // Nothing of the previous profile carries over: its favourites and recently eaten foods.
    state.favourites.clear();
    state.historyNames.clear();
    state.historyGrams.clear();
    m_form1->photos->forgetProfile();
    state.historyActivities.clear();
    ClearGrid(*m_form1->meals->search->store);
    Program::instance()->forms().form7->loadWeekdayFile();
    Program::instance()->forms().form32->profileLoggedIn();
    m_form1->measurements->runNameHandlers();
    // The ticked box asks to leave the stored column widths out. The password is changed in the
    // settings only after this call, as loading the file would bring its old line back.
    m_form1->loadsettings(sCheckBox3->isChecked());
    if (ending())
        return;
    // An older scrambled password is kept from now on as a hash; a damaged one is removed.
    if (damagedPassword)
        state.settings.password.clear();
    else if (!m_passwordKnown && !storedPassword.isEmpty() && !PasswordHash::isHash(storedPassword))
        state.settings.password = PasswordHash::hash(typedPassword);
    // The dialog object is used again for later log-ins, so the typed password is not left in it.
    sMaskEdit1->clear();
    // The log-in refreshes the statistics once, at its end, when the bases are loaded.
    m_form1->statistics->holdRefreshes();
    openChosenDay();
    m_form1->readings->reminders->LoadReminder();
    if (ending())
        return;

    // A list that cannot be read shows empty, is told once and is never saved over.
    const auto loadList = [this, &state](const QString &path) {
        QString message;
        const std::optional<QStringList> lines =
            state.unreadFiles.load(path, state.codePageMode, &message);
        if (!message.isEmpty())
            DialogService::error(m_form1, message);
        return lines;
    };
    // The price list is shared by the profiles. There are three outcomes: lines replace the list,
    // an unreadable file empties it, and a file that gives neither lines nor a read failure leaves
    // the list in memory as it was.
    const QString prices = state.dataRoot + QStringLiteral("data/prices.ini");
    if (const std::optional<QStringList> lines = loadList(prices))
        state.priceList = *lines;
    else if (state.unreadFiles.contains(prices))
        state.priceList.clear();
    m_form1->loadTemplate();
    // The measures are in the combos from the start, before any product is picked.
    m_form1->meals->entry->loadmeri(QString());
    // Lies in the profile's own folder. With no lines to read the profile starts with no
    // favourites.
    state.favourites = NameListFile::normalised(
        loadList(state.dataRoot + state.profileName + QStringLiteral("/favorit.ini"))
            .value_or(QStringList()));
    Program::instance()->forms().form28->readAnketa();
    if (ending())
        return;

    // The first log-in of the run, or the first after a switch from the profile tab.
    if (!state.firstLoginDone || m_form1->firstShow()) {
        // Must be ready before Timer5 starts below, since its handler takes the address from the
        // state.
        state.updateCheckUrl = UpdateCheck::address(sComboBox1->currentText(), TForm1::AntiCache())
                                   .toString(QUrl::FullyEncoded);
        // Only a shown glycaemic index column is widened; the search keeps it hidden.
        if (StringGrid *poisk = GridDesign::grid(m_form1, QStringLiteral("poisk"));
            poisk && poisk->colWidth(6) >= 0 && poisk->colWidth(6) < 25)
            poisk->setColWidth(6, 25);
    }
    // The general base is loaded once in a run; a later log-in finds it in memory and skips the
    // splash and the update check.
    if (!state.generalBaseLoaded) {
        TForm35 *splash = Program::instance()->forms().form35;
        splash->show();
        // show() only asks for painting later. The splash has to be drawn before loadbase() gets
        // busy.
        splash->repaint();
        Timer5->start();
        m_form1->products->loadbase();
    }
    // Only now the history finds the bases' rows for the recent products.
    m_form1->statistics->releaseRefreshes();
    m_form1->statistics->sTabSheet0Show();
    m_form1->photos->sTabSheet6Show();

    state.firstLoginDone = true;
    // Used up: showing the window now must not open this dialog a second time.
    m_form1->setFirstShow(false);

    m_form1->setWindowTitle(QStringLiteral("Virozedoror eduvoza Вомо - ") + name);
    // A shown window brings no show event: its statistics page refreshes here.
    m_form1->training->statistics->loginDone();
    if (!m_form1->isVisible())
        m_form1->show();
    // Still part of the load, so it comes before loggingIn is cleared.
    m_form1->burner->loadburn();
    // The bases' load and the statistics turn the loop, and a message may wait in any step.
    if (ending())
        return;
    // From here the profile counts as wholly loaded and may be saved. The returns above leave the
    // flag set on purpose, so a half-loaded profile is not written while the program ends.
    state.loggingIn = false;
    qCInfo(lcLogIn, "the profile %s is open", qUtf8Printable(name));
    accept();
}

// Opens the current profile again on the given day, after its files have been replaced.
// noProfileLoaded also serves as the result: sButton1Click() clears it once the checks are passed,
// so if it is still set afterwards the log-in was given up and the start dialog is shown.
void TForm3::logInAgain(const QDate &day)
{
    AppState &state = m_form1->state();
    // Nothing of the old state may be saved over the new files while the log-in runs.
    state.noProfileLoaded = true;
    sComboBox1->setEditText(state.profileName);
    sMonthCalendar1->setSelectedDate(day);
    {
        // Restores the former value when the block ends, however the log-in returns, so that the
        // next ordinary log-in asks for the password again.
        const QScopedValueRollback known(m_passwordKnown, true);
        sButton1Click();
    }
    if (state.noProfileLoaded)
        m_form1->showStartDialogAgain();
}

bool TForm3::confirmClose()
{
    // With a profile loaded the dialog may simply go away. Without one there is nothing to return
    // to, so closing it means ending the program, and the user can refuse. True tells the caller
    // that closing may go on.
    if (!m_form1->state().noProfileLoaded)
        return true;
    if (!DialogService::okCancel(this,
                                 QStringLiteral("Не выбран не один профиль, закрыть программу?")))
        return false;
    // Also before the program's loop has begun (the first show), which exit() alone would miss.
    m_form1->endWithoutSaving();
    return true;
}

void TForm3::closeEvent(QCloseEvent *event)
{
    if (confirmClose())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void TForm3::reject()
{
    if (confirmClose())
        QDialog::reject();
}
