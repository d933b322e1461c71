/*
 * Runs the main window from start to exit: it settles the data folder, builds the tabs, moves a
 * day between its files and the pages, and saves the open profile at the end. The constructor does
 * what needs no tabs; buildTabs() has to follow before a day is loaded or saved, because those
 * steps walk the pages in m_dayParts. The pages and this window share m_state, whose profileOpen()
 * gates the profile's writes and whose unreadFiles marks files that must not be overwritten. A
 * normal close, WMCopyData() and endSession() go through saveOpenProfile(), while reportError()
 * decides whether an error is shown at once or kept for the end.
 */
#include "shell/TForm1.h"

#include "app/DayPart.h"
#include "app/GridDesign.h"
#include "app/TForm15.h"
#include "app/TForm16.h"
#include "app/TForm19.h"
#include "app/TForm29.h"
#include "app/TForm35.h"
#include "app/core/Clock.h"
#include "app/core/Codec1251.h"
#include "app/core/Numbers.h"
#include "app/core/ProgramVersion.h"
#include "app/core/Random.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/core/WindowPlacement.h"
#include "app/format/DayFile.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/ClickLabel.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/Named.h"
#include "app/widgets/StringGridView.h"
#include "fitness/BurnerPage.h"
#include "fitness/MeasurementsPage.h"
#include "fitness/PhotoPage.h"
#include "fitness/ReadingsPage.h"
#include "fitness/RemindersPanel.h"
#include "fitness/TrainingEdits.h"
#include "fitness/TrainingPage.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealExports.h"
#include "nutrition/MealsPage.h"
#include "nutrition/NewProductPanel.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/StatisticsPage.h"
#include "nutrition/TForm32.h"
#include "nutrition/TForm5.h"
#include "online/ForumPage.h"
#include "online/InfoPage.h"
#include "online/OnlineSearch.h"
#include "online/TForm18.h"
#include "online/TForm34.h"
#include "online/core/SyncXmlExport.h"
#include "shell/DayNorms.h"
#include "shell/DaySwitch.h"
#include "shell/ProfilePage.h"
#include "shell/Program.h"
#include "shell/SettingsBinder.h"
#include "shell/SyncProfileAdapter.h"
#include "shell/TForm21.h"
#include "shell/TForm3.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>

// The phrase list lives in a static library, whose resources are registered by hand.
static void initResources()
{
    // The macro declares a function that must be found at global scope, so this wrapper stands
    // outside the unnamed namespace below.
    Q_INIT_RESOURCE(resources);
}

namespace {

// Children A, B, C come back as C, B, A. The result is a copy, since deleting a child changes the
// parent's own list, and the pointers are guarded, so a child that went with an earlier one reads
// as null.
QList<QPointer<QObject>> latestFirst(const QObjectList &made)
{
    QList<QPointer<QObject>> parts;
    parts.reserve(made.size());
    for (auto it = made.crbegin(); it != made.crend(); ++it)
        parts.append(*it);
    return parts;
}

// What a part made to work on its widgets and models, the event filters among them.
bool isHelper(const QObject *object)
{
    // Widgets, layouts and models are left out: they go with their parent's own destruction.
    return !object->isWidgetType() && !qobject_cast<const QLayout *>(object) &&
           !qobject_cast<const QAbstractItemModel *>(object);
}

// A page or a dialog: its helpers latest first, so none watches a widget being destroyed.
void tearDown(QObject *part)
{
    // The pointer is tested on each pass because deleting one helper may already have taken
    // another with it.
    for (const QPointer<QObject> &child : latestFirst(part->children())) {
        if (child && isHelper(child))
            delete child.data();
    }
    delete part;
}

} // namespace

// A small chart picture beside the status line, drawn here rather than shipped.
static QPixmap statusPicture(qreal ratio)
{
    // The pixmap holds real pixels while the painter works in 16 by 16 logical units: at a ratio
    // of 2 it is 32 by 32 pixels and the coordinates below stay the same.
    QPixmap picture(QSize(16, 16) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor bars[] = {QColor(0x43, 0xA0, 0x47), QColor(0xF9, 0xA8, 0x25),
                           QColor(0x1E, 0x88, 0xE5)};
    const int heights[] = {7, 11, 5};
    // The bars stand on y = 14, just above the axis line. The first is 7 high and starts at x = 2,
    // y = 7; the second starts at x = 6.5, y = 3; the third at x = 11, y = 9.
    for (int i = 0; i < 3; ++i)
        painter.fillRect(QRectF(2 + i * 4.5, 14 - heights[i], 3.5, heights[i]), bars[i]);
    painter.setPen(QPen(QColor(0x42, 0x42, 0x42), 1));
    painter.drawLine(QPointF(1, 14.5), QPointF(15, 14.5));
    return picture;
}

TForm1::TForm1(const StartEnvironment &environment, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QCoreApplication::applicationName());
    resize(1024, 700);
    sPageControl1 = new QTabWidget(this);
    sPageControl1->setObjectName(QStringLiteral("sPageControl1"));
    setCentralWidget(sPageControl1);
    // The dialog is looked up when the call runs, so it may be made after this constructor;
    // without it the call does nothing.
    showStartDialog = [] {
        if (TForm3 *form3 = Program::instance()->forms().form3)
            form3->exec();
    };
    FormCreate(environment);
}

// The order matters: the pages come first, norms must exist before setupTimers() connects Timer8
// to it, and FormCreateTabs() is last because it works on the finished grids and may start Timer1.
void TForm1::buildTabs()
{
    setupTabs();
    days = new DaySwitch(*this);
    norms = new DayNorms(*this);
    setupMenus();
    setupTimers();
    setupStatusBar();
    setupTray();
    setupSkins();
    m_settingsFiles = std::make_unique<SettingsBinder>(*this);
    FormCreateTabs();
}

TForm1::~TForm1()
{
    // The reverse of making, while this window is whole: the dialogs and the helpers latest
    // first, the tabs latest first where their control was made; the base ends the frame.
    for (const QPointer<QObject> &part : latestFirst(children())) {
        // An earlier deletion in this loop may have taken this child along.
        if (!part)
            continue;
        if (part == sPageControl1) {
            // Deleting a page removes its tab, so the loop counts down: with 11 tabs it goes from
            // 10 to 0 and the indexes still to come stay valid. With no tabs the body does not
            // run.
            for (int i = sPageControl1->count(); i-- > 0;)
                tearDown(sPageControl1->widget(i));
        } else if (qobject_cast<QDialog *>(part)) {
            tearDown(part);
        } else if (isHelper(part)) {
            delete part.data();
        }
    }
}

void TForm1::setupTabs()
{
    profile = new ProfilePage(sPageControl1);
    meals = new MealsPage(m_state, *this, sPageControl1);
    statistics = new StatisticsPage(*this, sPageControl1);
    products = new ProductsPage(sPageControl1);
    products->setupNewProductPanel(m_state);
    // The client and the profile name are handed over as calls, so the panel gets them as they are
    // when it asks, not as they were while the tabs were built.
    products->newProduct->client = [this] { return IdHTTP1; };
    products->newProduct->profileName = [this] { return profile->sEdit4->text(); };
    meals->search->setProducts(products);
    // The two calls let the burner tab recalculate the meals and read the weight edit without
    // holding either page. They use meals and profile at the time of the call, so both pages must
    // still exist then.
    burner = new BurnerPage(
        m_state, *this, {[this] { meals->peresch1(); }, [this] { return profile->ves->text(); }},
        sPageControl1);
    training = new TrainingPage(m_state, *this, sPageControl1);
    training->edits->dayScoreChanged = [this] { meals->check_stars(); };
    measurements = new MeasurementsPage(m_state, sPageControl1);
    photos = new PhotoPage(*this, sPageControl1);
    // Takes the training page by reference, so that page has to be made first.
    readings = new ReadingsPage(*this, *training, sPageControl1);
    forum = new ForumPage(sPageControl1);
    info = new InfoPage(sPageControl1);
    onlineSearch = new OnlineSearch(*this);
    setupSharing();
    sPageControl1->addTab(profile, QStringLiteral("Профиль"));
    sPageControl1->addTab(meals, QStringLiteral("Приемы пищи"));
    sPageControl1->addTab(statistics, QStringLiteral("Статистика"));
    sPageControl1->addTab(products, QStringLiteral("Продукты"));
    sPageControl1->addTab(burner, QStringLiteral("Сжигатель"));
    sPageControl1->addTab(training, QStringLiteral("Тренировки"));
    sPageControl1->addTab(measurements, QStringLiteral("Замеры"));
    sPageControl1->addTab(photos, QStringLiteral("Фотоотчеты"));
    sPageControl1->addTab(readings, QStringLiteral("Показания"));
    sPageControl1->addTab(forum, QStringLiteral("Форум"));
    sPageControl1->addTab(info, QStringLiteral("Информация"));
    products->watchPageChanges(sPageControl1);
    // The day buttons of the other tabs step the meals tab's date; its day switch does the rest.
    for (QPushButton *back : {burner->sBitBtn47, training->sBitBtn62, readings->sBitBtn48})
        connect(back, &QPushButton::clicked, meals, [this] { meals->stepDay(-1); });
    // The meals page is the context object of these connections: they end with it, so a click
    // cannot reach a destroyed page.
    for (QPushButton *forward : {burner->sBitBtn46, training->sBitBtn61, readings->sBitBtn49})
        connect(forward, &QPushButton::clicked, meals, [this] { meals->stepDay(1); });
    profile->followTabs(sPageControl1);
    // The order in which the day's reset, load and save visit the pages.
    m_dayParts = {meals, burner, readings, training};
}

// Call this after setupTabs(), which assigns the list afresh and would drop a part added earlier.
// An added part comes after the four tabs in reset, load and save.
void TForm1::addDayPart(DayPart *part)
{
    m_dayParts.push_back(part);
}

void TForm1::setupTimers()
{
    // Timer1 is left stopped here; loadPhrases() starts it once there is more than one phrase to
    // change between.
    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(15000);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer2 = named(new QTimer(this), "Timer2");
    Timer2->setInterval(1000);
    // Second 00 of each minute must not be stepped over.
    Timer2->setTimerType(Qt::PreciseTimer);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    Timer2->start();
    Timer8 = named(new QTimer(this), "Timer8");
    Timer8->setInterval(1000);
    connect(Timer8, &QTimer::timeout, norms, &DayNorms::Timer8Timer);
    Timer8->start();
}

void TForm1::setupStatusBar()
{
    Image4 = named(new ClickLabel(this), "Image4");
    Image4->setPixmap(statusPicture(devicePixelRatioF()));
    Image4->setToolTip(QStringLiteral("Показать / скрыть строку состояния"));
    auto *label = new ClickLabel(this);
    Label44 = named(label, "Label44");
    statusBar()->addWidget(Image4);
    statusBar()->addWidget(Label44, 1);
    // The pictures below come from the registered resources, so the registration has to precede
    // the first ":/images" path; otherwise the pixmaps would be empty.
    initResources();
    Label57 = named(new QLabel(this), "Label57");
    // Keeps text that looks like markup from being rendered as rich text.
    Label57->setTextFormat(Qt::PlainText);
    Image16 = named(new QLabel(this), "Image16");
    Image16->setPixmap(QPixmap(QStringLiteral(":/images/online.png")));
    Image16->setToolTip(QStringLiteral("Онлайн"));
    // Of the two pictures the offline one stays visible, so the window starts out as offline.
    Image16->hide();
    Image17 = named(new QLabel(this), "Image17");
    Image17->setPixmap(QPixmap(QStringLiteral(":/images/offline.png")));
    Image17->setToolTip(QStringLiteral("Офлайн"));
    statusBar()->addPermanentWidget(Label57);
    statusBar()->addPermanentWidget(Image16);
    statusBar()->addPermanentWidget(Image17);
    connect(label, &ClickLabel::clicked, this, &TForm1::Label44Click);
    connect(Image4, &ClickLabel::clicked, this, &TForm1::Image4Click);
}

void TForm1::Timer2Timer()
{
    readings->reminders->Timer2Timer(*meals->sg);
}

void TForm1::Label44Click()
{
    sPageControl1->setCurrentWidget(statistics);
}

void TForm1::Image4Click()
{
    // isHidden() gives the label's own setting. isVisible() would also be false while the window
    // itself is hidden, and the toggle would then go the wrong way.
    Label44->setHidden(!Label44->isHidden());
}

void TForm1::FormCreate(const StartEnvironment &environment)
{
    // Comes first because the code page is needed to read the fats list, and the font size should
    // already hold for an error box shown by the data-folder choice.
    readStartKey();
    m_state.programDir = environment.programDir.isEmpty()
                             ? QFileInfo(QCoreApplication::applicationFilePath()).absolutePath()
                             : environment.programDir;
    // Paths are put together by plain concatenation, and absolutePath() gives no closing slash:
    // "D:/app" becomes "D:/app/".
    if (!m_state.programDir.endsWith(QLatin1Char('/')))
        m_state.programDir += QLatin1Char('/');
    m_programPath = environment.programPath.isEmpty() ? QCoreApplication::applicationFilePath()
                                                      : environment.programPath;
    m_fileVersion = environment.fileVersion.value_or(programFileVersion());
    m_handedOverError = environment.handedOverError;
    m_phraseResource = environment.phraseResource;
    m_state.bodyWeight = 70.0;
    m_state.userBaseModified = false;
    // A stopped start ends here: the fats list lies under the data root, which has not been set.
    if (!chooseDataFolder(environment))
        return;
    m_firstShow = true;
    loadAnimalFats();
    listSkins();
}

void TForm1::FormCreateTabs()
{
    applyRowHeights();
    // readStartKey() set this size before the grids existed, and setFontSize() then stopped at the
    // window's own font. This second call reaches the grids.
    if (m_startFontSize)
        setFontSize(*m_startFontSize);
    GridDesign::applyColumnWidths(this);
    // Index 5 is the training tab and 0 the profile tab. Both changes are signalled before the
    // headers and fitted widths are applied below.
    sPageControl1->setCurrentIndex(5);
    sPageControl1->setCurrentIndex(0);
    if (m_startTrainingPage)
        training->sPageControl2->setCurrentIndex(*m_startTrainingPage);
    GridDesign::applyHeaders(this);
    GridDesign::fitColumnWidths(this);
    loadPhrases(m_phraseResource);
    // The first showing can come before the tabs are built; placeAtFirstShow() then leaves this
    // request. It is honoured last, or the switch to index 0 above would undo it.
    if (m_mealsTabWanted)
        sPageControl1->setCurrentWidget(meals);
}

// One height, measured from the meals grid's font, serves all the font grids, so a new font must
// be on that view before this runs. The grid and its view keep separate default heights and both
// are set; a grid without a view still gets its own.
void TForm1::applyRowHeights()
{
    const int height = GridDesign::rowHeight(meals->sgView->font(), logicalDpiY());
    for (const QString &name : GridDesign::fontGrids()) {
        if (StringGrid *grid = GridDesign::grid(this, name)) {
            grid->setDefaultRowHeight(height);
            if (QTableView *view = GridDesign::viewOf(this, grid))
                view->verticalHeader()->setDefaultSectionSize(height);
        }
    }
    meals->keepGridRows();
}

void TForm1::readStartKey()
{
    const ProgramKey key;
    // Without a stored value the mode already in the state stays.
    if (const std::optional<int> codePage = key.readInt(QStringLiteral("codepage")))
        m_state.codePageMode = *codePage;
    m_startFontSize = key.readInt(QStringLiteral("fontsize"));
    if (m_startFontSize)
        setFontSize(*m_startFontSize);
}

bool TForm1::chooseDataFolder(const StartEnvironment &environment)
{
    ProgramKey key;
    m_folderProbes = environment.dataFolderProbes.value_or(DataFolderProbes::system());
    const DataFolderChoice choice = chooseDataRoot(m_state.programDir, key, m_folderProbes);
    // The caller gets false and must not go on: no data root is set, and m_startStopped records
    // that the start was refused.
    if (choice.stop) {
        m_startStopped = true;
        DialogService::error(this, choice.message);
        return false;
    }
    m_state.dataRoot = choice.dataRoot;
    m_startTrainingPage = choice.trainingPage;
    return true;
}

void TForm1::loadAnimalFats()
{
    QString message;
    // The names and the message are tested apart: when no list comes back the names already held
    // stay, and a message is shown whether or not a list came with it.
    if (const std::optional<QStringList> names = m_state.unreadFiles.load(
            m_state.dataRoot + QStringLiteral("data/fats.ini"), m_state.codePageMode, &message))
        m_state.animalFatNames = *names;
    if (!message.isEmpty())
        reportError(message);
}

void TForm1::loadPhrases(const QString &resource)
{
    initResources();
    QFile file(resource);
    // Without the resource the phrases stay as they were and Timer1 is not started.
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_state.phrases = TextFile::splitLines(Codec1251::decode(file.readAll()));
    if (m_state.phrases.size() > 1) {
        // Shows a first phrase at once instead of after the timer's first 15 seconds. A list of
        // one phrase neither sets the label nor starts the timer.
        Timer1Timer();
        Timer1->start();
    }
}

void TForm1::Timer1Timer()
{
    if (m_state.phrases.size() > 1)
        profile->motivatorLabel->setText(
            m_state.phrases.at(Random::bounded(static_cast<int>(m_state.phrases.size()))));
}

// A size below 1 counts as no size and changes nothing; other sizes are clamped to the range from
// minFontSize to maxFontSize. The fonts go onto the views before applyRowHeights(), which measures
// the meals view's font.
void TForm1::setFontSize(int size)
{
    if (size < 1)
        return;
    size = qBound(minFontSize, size, maxFontSize);
    QFont font = this->font();
    font.setPointSize(size);
    setFont(font);
    // The start dialog comes before the grids: they take the size when they are built.
    if (!meals)
        return;
    for (const QString &name : GridDesign::fontGrids()) {
        if (StringGrid *grid = GridDesign::grid(this, name)) {
            if (QTableView *view = GridDesign::viewOf(this, grid))
                view->setFont(font);
        }
    }
    applyRowHeights();
    update();
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A window restored from the task bar is no new showing.
    if (!event->spontaneous())
        FormShow();
}

void TForm1::FormShow()
{
    if (m_firstShow) {
        placeAtFirstShow();
        if (!m_handedOverError.isEmpty()) {
            qWarning("the copy that ended for this one could not save: %s",
                     qPrintable(m_handedOverError));
            DialogService::error(this, handedOverMessage(m_handedOverError));
            m_handedOverError.clear();
        }
        // The default call runs the dialog with exec(), which returns once the dialog has closed.
        // The options tested below are therefore read after the log-in, and m_firstShow is still
        // true while the dialog is open.
        if (showStartDialog)
            showStartDialog();
        m_firstShow = false;
    }
    if (m_state.topTabsAtShow) {
        m_state.settings.sCheckBox8 = true;
        // The settings dialog puts the tabs at the top once it applies its options.
        m_state.topTabsAtShow = false;
    }
    if (!m_state.skinsOnAtLogin) {
        // Ticked through the box, so the skin goes off with it.
        if (TForm21 *form21 = Program::instance()->forms().form21)
            form21->n33->setChecked(true);
    }
    closeSplash();
}

void TForm1::placeAtFirstShow()
{
    const ProgramKey key;
    // A missing value compares unequal to 1, so a first start is not maximised.
    const bool startMaximized = key.readInt(QStringLiteral("fullscreen")) == 1;
    // With no tabs yet the wish is noted, and FormCreateTabs() carries it out.
    if (meals)
        sPageControl1->setCurrentWidget(meals);
    else
        m_mealsTabWanted = true;
    WindowPlacement::Stored stored;
    stored.width = key.readInt(QStringLiteral("width"));
    stored.height = key.readInt(QStringLiteral("height"));
    stored.left = key.readInt(QStringLiteral("aleft"));
    stored.top = key.readInt(QStringLiteral("atop"));
    // The fixed area stands in when the window has no screen to ask.
    const QRect available = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect place = WindowPlacement::place(available, QRect(pos(), size()), stored, frame());
    resize(place.size());
    // Untouched, a first window is placed by the window manager.
    if (place.topLeft() != pos())
        move(place.topLeft());
    // Done after the normal size and place are set, so that leaving the maximised state brings the
    // window back to them.
    if (startMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    // A window manager frames the window only once it is shown: then it is fitted again.
    m_fitFrame = frame().isNull();
}

// The widths of the window manager's border on the four sides. With the outer corner at (100, 100)
// and the inner one at (108, 131) the left margin is 8 and the top 31. Before the window is framed
// both rectangles agree and the result is null.
QMargins TForm1::frame() const
{
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void TForm1::fitFrame()
{
    if (!m_fitFrame || !isVisible() || frame().isNull())
        return;
    // Cleared before the window is touched: resize() and move() raise the events that call this
    // method again, and the fit is meant to happen once.
    m_fitFrame = false;
    // These states have no normal frame to fit. The flag is already cleared, so the fit is given
    // up for good.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QRect available = screen()->availableGeometry();
    if (available.contains(frameGeometry()))
        return;
    // No stored values are passed this time: the window's present place is fitted, now with the
    // real frame.
    const QRect place = WindowPlacement::place(available, QRect(pos(), size()), {}, frame());
    resize(place.size());
    move(place.topLeft());
}

void TForm1::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    fitFrame();
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    fitFrame();
}

void TForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    if (event->type() == QEvent::WindowStateChange)
        minimiseToTray();
}

void TForm1::FormActivate()
{
    closeSplash();
}

// Both the first showing and the activation come here, in whichever order they happen; the
// visibility test makes the later call do nothing.
void TForm1::closeSplash()
{
    Program *program = Program::instance();
    TForm35 *splash = program ? program->forms().form35.data() : nullptr;
    if (splash && splash->isVisible())
        splash->close();
}

QString TForm1::exportRation(const QString &path, bool *tooLong) const
{
    return meals->exports->exportRation(path, tooLong);
}

// Without a day file in the state there is nothing to save to. savedata() applies its own
// conditions after this one.
void TForm1::C1Click()
{
    if (!m_state.dayFile.isEmpty())
        savedata(m_state.dayFile);
}

// Relies on the data root ending in a slash: "D:/diary/" and "Test" give "D:/diary/Test/". An
// empty profile name would lead to the data root itself, which is why savedata() asks for an open
// profile first.
QString TForm1::profileDir() const
{
    return m_state.dataRoot + m_state.profileName + QLatin1Char('/');
}

// The date is the training page's own, not one taken from the day file's path, so that page must
// already stand on the day being loaded or saved.
QString TForm1::diaryDayFile(const QString &folder) const
{
    return profileDir() + folder + QLatin1Char('/') + training->diaryDateText() +
           QStringLiteral(".txt");
}

// On failure this asks the window to close, and closing saves again and comes back here. m_closing
// prevents a second close and m_folderErrorShown a second message. The result of making the data
// root is not looked at, since a failure there shows when the profile folder is made.
bool TForm1::ensureProfileFolder()
{
    TextFile::makeFolder(m_state.dataRoot);
    const QString folder = m_state.dataRoot + m_state.profileName;
    if (QDir(folder).exists() || TextFile::makeFolder(folder))
        return true;
    // Closing saves the day once more; the user is told only once.
    if (!m_folderErrorShown) {
        m_folderErrorShown = true;
        reportError(QStringLiteral("Не могу создать папку для профиля \"%1\"\n"
                                   " попробуйте установить программу в другую папку.")
                        .arg(folder));
    }
    // A program that is ending runs no close sequence.
    if (!m_closing && !m_exitRequested)
        close();
    return false;
}

void TForm1::savedata(const QString &path)
{
    // Nothing may ever land in the data folder's root, or in a profile not wholly logged into.
    if (!m_state.profileOpen())
        return;
    if (!ensureProfileFolder())
        return;
    // Day zero of the TDateTime calendar, so such a path stands for a date that was not set. The
    // meals tab goes to today and nothing is written.
    if (path.contains(QStringLiteral("30.12.1899"))) {
        meals->showToday();
        return;
    }

    // The parts fill in their own pieces. The pointers to meals, activities, water and readings
    // are used untested below, so the parts in m_dayParts must supply these four between them.
    DayParts parts;
    for (DayPart *part : m_dayParts)
        part->giveDay(parts);
    DayTotals totals;
    totals.eatenKcal = m_state.eatenKcal;
    totals.eatenProtein = m_state.eatenProtein;
    totals.eatenFat = m_state.eatenFat;
    totals.eatenCarbs = m_state.eatenCarbs;
    totals.burnedKcal = m_state.burnedKcal;
    totals.waterMl = m_state.waterMl;
    const QStringList lines = DayFile::build(m_state.dayComment, *parts.meals, parts.weight, totals,
                                             *parts.activities, *parts.water);
    // A file that could not be read is not what the day shows: it stays as it is.
    QString error =
        m_state.unreadFiles.contains(path) ? QString() : TextFile::writeLines(path, lines);
    // A write skipped for an unread day file leaves the error empty, so the readings are still
    // saved below. A write that failed ends the save here.
    if (!error.isEmpty()) {
        reportError(error);
        return;
    }

    TextFile::makeFolder(profileDir() + QStringLiteral("med"));
    const QString readingsFile = diaryDayFile(QStringLiteral("med"));
    if (m_state.unreadFiles.contains(readingsFile))
        return;
    // An empty cell (0, 1) means there are no readings. The file is removed instead of being left,
    // or loadDiaryFiles() would bring the deleted readings back.
    if (parts.readings->cell(0, 1).isEmpty()) {
        QFile::remove(readingsFile);
        return;
    }
    error = TextFile::writeLines(readingsFile, DayFile::readingLines(*parts.readings));
    if (!error.isEmpty())
        reportError(error);
}

void TForm1::closePopups()
{
    const Forms &forms = Program::instance()->forms();
    // The pointers are cast to QDialog so that the four different windows fit one list. Rejecting
    // closes a popup as cancelled, and one that does not exist or is not open is skipped.
    for (QDialog *popup :
         {static_cast<QDialog *>(forms.form15.data()), static_cast<QDialog *>(forms.form16.data()),
          static_cast<QDialog *>(forms.form19.data()),
          static_cast<QDialog *>(forms.form29.data())}) {
        if (popup && popup->isVisible())
            popup->reject();
    }
    training->edits->hideTechniqueLists();
}

// Leaves an empty day behind. loadDayFile() counts on this: for a file without usable lines it
// returns early, and the zeros and cleared pages set here are what the user then sees.
void TForm1::resetDayView()
{
    // A popup opened on the old day must not write into the new one.
    closePopups();
    m_state.dayComment.clear();
    m_state.eatenKcal = 0;
    m_state.eatenProtein = 0;
    m_state.eatenFat = 0;
    m_state.eatenCarbs = 0;
    m_state.burnedKcal = 0;
    m_state.waterMl = 0;
    m_state.netKcal = 0;
    for (DayPart *part : m_dayParts)
        part->resetDay();
    resetEntryValues();
    profile->sButton1Click();
}

void TForm1::loadDayFile(const QString &path)
{
    QString message;
    // At a log-in the statistics read this file next: it is opened once. Size and time are
    // taken before the read, so a change during it is seen by the statistics' check.
    const bool remember = statistics->refreshesHeld();
    const QFileInfo before = remember ? QFileInfo(path) : QFileInfo();
    // A size of -1 means that the day is not to be remembered, because the statistics hold no
    // refresh back or the file does not exist. An empty file has size 0 and still qualifies.
    const qint64 size = remember && before.exists() ? before.size() : -1;
    const QDateTime modified = remember ? before.lastModified() : QDateTime();
    const std::optional<QStringList> lines = m_state.unreadFiles.load(
        path, m_state.codePageMode, &message, {DayFile::maxFileBytes, &DayFile::losesLines});
    if (!message.isEmpty())
        reportError(message);
    // The statistics get the lines when the read gave no message, so a doubtful read is not kept
    // as the day's content.
    if (lines && message.isEmpty() && size >= 0)
        statistics->rememberDay(path, *lines, size, modified);
    // Fewer than two lines hold no day, and the reset view stays.
    if (!lines || lines->size() < 2)
        return;
    const DayContent day = DayFile::parse(*lines);
    m_state.dayComment = day.comment;
    // A day without a water value keeps the 0 set by resetDayView().
    if (day.waterMl)
        m_state.waterMl = *day.waterMl;
    for (DayPart *part : m_dayParts)
        part->takeDay(day);
}

void TForm1::loadDiaryFiles()
{
    QString message;
    // A readings day file wins over readings kept in an old day file.
    if (const std::optional<QStringList> lines =
            m_state.unreadFiles.load(diaryDayFile(QStringLiteral("med")), m_state.codePageMode,
                                     &message, {DayFile::maxFileBytes, {}}))
        readings->takeReadingsDay(DayFile::parseReadings(*lines));
    if (!message.isEmpty())
        reportError(message);
    training->loadTrainingDay(diaryDayFile(QStringLiteral("training2")));
}

// The order carries the result: the reset empties the view, the day file fills it, and the
// separate readings and training files follow so that their content comes last. dayLoaded() runs
// after the last of them, so a part can then rely on what the other parts have loaded.
void TForm1::loaddata(const QString &path)
{
    resetDayView();
    loadDayFile(path);
    loadDiaryFiles();
    for (DayPart *part : m_dayParts)
        part->dayLoaded();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Set before the save, so that a profile folder that cannot be made does not call close() from
    // within this close. It is taken back when the close is refused, and a later attempt starts
    // afresh.
    m_closing = true;
    if (!FormClose()) {
        m_closing = false;
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool TForm1::FormClose()
{
    // The window stays open when the user base could not be written (shown).
    if (!settleUserBaseEdits())
        return false;
    // Errors in this save are reported but do not hold the window open; unsettled user base edits
    // are what can.
    saveOpenProfile();
    return true;
}

// False means that no profile was ready or that a file failed. True means that no error came back,
// which is also the answer when the binder writes nothing because a read is still being applied.
bool TForm1::savesettings()
{
    // A profile folder that cannot be made has been reported once already.
    if (!m_state.profileOpen() || !ensureProfileFolder())
        return false;
    const QString error = m_settingsFiles->save();
    if (!error.isEmpty())
        reportError(error);
    return error.isEmpty();
}

void TForm1::loadsettings(bool resetColumnWidths)
{
    m_settingsFiles->load(resetColumnWidths);
}

QString TForm1::handedOverMessage(const QString &error)
{
    return QStringLiteral("Предыдущая копия программы перед выходом не смогла сохранить "
                          "данные:\n") +
           error;
}

void TForm1::reportError(const QString &text)
{
    // No one may be asked anything while the program ends: the error waits for the end.
    if (m_exitRequested || m_saveErrorShown) {
        qWarning("%s", qPrintable(text));
        // The first error is the one kept for the end; later ones go to the log.
        if (m_exitRequested && m_endingError.isEmpty())
            m_endingError = text;
        return;
    }
    // During saveOpenProfile() this silences the errors after the first, so a full disk gives one
    // box and not one for each file. Outside a save it stays false and the next error is shown
    // too. It is set before the box opens, since other code can run while the box is up.
    m_saveErrorShown = m_savingProfile;
    DialogService::error(this, text);
}

void TForm1::savetrenka()
{
    const QString error = training->savetrenka();
    if (!error.isEmpty())
        reportError(error);
}

void TForm1::WMCopyData(int value)
{
    if (value != 1)
        return;
    // Has to precede the save: from here on errors are logged and kept instead of shown, and a
    // failing profile folder no longer closes the window. The exit code is 1 if an error was kept.
    m_exitRequested = true;
    saveOpenProfile();
    closeProfileForTheEnd();
    // exit(), not quit(): no close sequence and no question may run now; the newer copy shows
    // what failed.
    QCoreApplication::exit(m_endingError.isEmpty() ? 0 : 1);
}

void TForm1::endWithoutSaving()
{
    m_exitRequested = true;
    QCoreApplication::exit(0);
}

// Saves like WMCopyData() but shows the kept error itself. It calls the dialog service directly,
// because reportError() would merely log the text once m_exitRequested is set.
void TForm1::endSession()
{
    m_exitRequested = true;
    saveOpenProfile();
    closeProfileForTheEnd();
    // No copy comes after this one to tell it.
    if (!m_endingError.isEmpty())
        DialogService::error(this, m_endingError);
    QCoreApplication::exit(m_endingError.isEmpty() ? 0 : 1);
}

void TForm1::saveOpenProfile()
{
    // Both flags get their former values back on every way out. Starting m_saveErrorShown at false
    // lets each save show its first error.
    const QScopedValueRollback saving(m_savingProfile, true);
    const QScopedValueRollback shown(m_saveErrorShown, false);
    // Nothing goes into the data folder while the start dialog waits for a log-in, nor while a
    // log-in has loaded the profile only in part.
    const bool profileOpen = m_state.profileOpen();
    // Asked once and used throughout, so the steps below agree on whether a profile was open when
    // the save began.
    if (profileOpen)
        savedata(dayFileOrToday());
    saveProgramKey(profileOpen);
    if (!profileOpen)
        return;
    // Settles an edit still open in the measurements. A failure is reported and the remaining
    // saves go on.
    if (const QString error = measurements->flushPendingEdit(); !error.isEmpty())
        reportError(error);
    savesettings();
    savetrenka();
    // Both files are written while this list is being built, before the first error is reported,
    // so a failure of one does not keep the other from being tried. An empty redact list is not
    // written, but an empty fats list is once the names were changed, so that removing the last
    // name lasts.
    for (const QString &error :
         {writeSharedList(m_state.baseEdits, QStringLiteral("data/redact.csv")),
          writeSharedList(m_state.animalFatNames, QStringLiteral("data/fats.ini"),
                          m_state.animalFatNamesChanged)}) {
        if (!error.isEmpty())
            reportError(error);
    }
}

void TForm1::closeProfileForTheEnd()
{
    // The code under a message box the end interrupted still runs: it must write nothing more.
    m_state.noProfileLoaded = true;
}

void TForm1::saveProgramKey(bool profileOpen)
{
    ProgramKey key;
    QStringList errors;
    // The training page is asked while a profile is open; before the log-in the tabs may not be
    // built yet.
    if (profileOpen)
        errors << key.writeString(QStringLiteral("tren"), training->sComboBox7->currentText());
    if (const Program *program = Program::instance(); program && program->forms().form18)
        errors << program->forms().form18->writeAccount(key);
    if (isMaximized()) {
        // The size and place of the last normal window stay for the next start.
        errors << key.writeInt(QStringLiteral("fullscreen"), 1);
    } else {
        errors << key.writeInt(QStringLiteral("fullscreen"), 0)
               << key.writeInt(QStringLiteral("aleft"), pos().x())
               << key.writeInt(QStringLiteral("atop"), pos().y())
               << key.writeInt(QStringLiteral("width"), width())
               << key.writeInt(QStringLiteral("height"), height());
        if (profileOpen) {
            // There is no keyboard layout handle to read here: the stored language stays.
            errors << key.writeInt(QStringLiteral("keyboard"),
                                   key.readInt(QStringLiteral("keyboard")).value_or(1049))
                   << key.writeInt(QStringLiteral("trenpage"),
                                   training->sPageControl2->currentIndex());
            // A font sized in pixels reports a point size of -1, which must not be stored as the
            // next start's size.
            if (font().pointSize() > 0)
                errors << key.writeInt(QStringLiteral("fontsize"), font().pointSize());
        }
    }
    // Successful writes leave empty texts in the list. What remains goes to the log without a
    // message box: these values are the window's and the account's, not the diary.
    errors.removeAll(QString());
    for (const QString &error : std::as_const(errors))
        qWarning("%s", qPrintable(error));
}

// The empty result covers both a successful write and a skipped one. An empty list is skipped
// unless evenEmpty is set, so a file already on disk keeps its content.
QString TForm1::writeSharedList(const QStringList &lines, const QString &relativePath,
                                bool evenEmpty)
{
    const QString path = m_state.dataRoot + relativePath;
    // A file that could not be read is never written over.
    if ((lines.isEmpty() && !evenEmpty) || m_state.unreadFiles.contains(path))
        return {};
    TextFile::makeFolder(QFileInfo(path).absolutePath());
    return TextFile::writeLines(path, lines);
}

namespace {

QStringList templateNames(const QString &folder)
{
    QStringList names = QDir(folder).entryList({QStringLiteral("*.csv")}, QDir::Files,
                                               QDir::Name | QDir::IgnoreCase);
    // Takes off ".csv": "Lunch.csv" becomes "Lunch". The name filter ignores case, so "Lunch.CSV"
    // is listed and shortened too. A folder that does not exist gives an empty list.
    for (QString &name : names)
        name.chop(4);
    return names;
}

void fillTemplateCombo(QComboBox *combo, const QStringList &names)
{
    if (!combo)
        return;
    // Clearing and filling change the current item. With the signals blocked, handlers do not take
    // that for a choice by the user.
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(names);
}

} // namespace

void TForm1::loadTemplate()
{
    // The option picks between templates shared under the data root and the profile's own. The
    // folder depends on both the option and the profile name, so this has to run again after
    // either changes.
    m_state.templateDir =
        m_state.settings.sCheckBox23 ? m_state.dataRoot + QStringLiteral("data/") : profileDir();
    m_state.mealTemplates = templateNames(m_state.templateDir + QStringLiteral("template"));
    m_state.activityTemplates = templateNames(m_state.templateDir + QStringLiteral("template2"));
    fillTemplateCombo(findChild<QComboBox *>(QStringLiteral("sComboBox8")), m_state.mealTemplates);
    fillTemplateCombo(findChild<QComboBox *>(QStringLiteral("sComboBox32")),
                      m_state.activityTemplates);
}

// The names in the box, in its order, win over the list in the state, which serves while the box
// does not exist.
QStringList TForm1::mealTemplateNames() const
{
    const QComboBox *combo = findChild<QComboBox *>(QStringLiteral("sComboBox8"));
    if (!combo)
        return m_state.mealTemplates;
    QStringList names;
    for (int i = 0; i < combo->count(); ++i)
        names.append(combo->itemText(i));
    return names;
}

// Returns six times in all cases. If the window gives four, they replace the first four and the
// last two stay 19:00 and 20:30; extra ones are ignored.
std::array<QString, 6> TForm1::mealTimesForSync() const
{
    std::array<QString, 6> times = {QStringLiteral("07:00"), QStringLiteral("10:00"),
                                    QStringLiteral("13:00"), QStringLiteral("16:00"),
                                    QStringLiteral("19:00"), QStringLiteral("20:30")};
    // The meal-times window's pickers; its design times while it does not exist.
    if (const TForm32 *form32 = Program::instance()->forms().form32) {
        const QStringList shown = form32->times();
        for (int i = 0; i < 6 && i < shown.size(); ++i)
            times[i] = shown.at(i);
    }
    return times;
}

QString TForm1::genSyncXML(const QString &path, int daycount)
{
    const Forms &forms = Program::instance()->forms();
    QProgressBar *bar = forms.form34 ? forms.form34->sProgressBar1 : nullptr;
    // An empty folder means that no templates have been listed yet, and the document needs both
    // the folder and the names.
    if (m_state.templateDir.isEmpty())
        loadTemplate();
    // The user's products and activities get their numbers before they are handed to the builder,
    // so that the document is built from numbered entries.
    SyncXmlExport::numberUserProducts(*products->StringGrid4);
    SyncXmlExport::numberUserActivities(m_state.userActivities);

    SyncXmlExport::Input input;
    input.profileName = m_state.profileName;
    // Reads the live controls, so changes not yet saved to the settings files are sent too.
    input.profile = SyncProfileAdapter(*this).read();
    input.mealTimes = mealTimesForSync();
    input.generalBase = products->StringGrid1;
    input.userBase = products->StringGrid4;
    input.builtInActivities = m_state.builtInActivities;
    input.userActivities = m_state.userActivities;
    input.templateNames = mealTemplateNames();
    input.dataRoot = m_state.dataRoot;
    input.profileDir = profileDir();
    input.templateDir = m_state.templateDir;
    input.dayCount = daycount;
    // While the window with this option does not exist, empty days are skipped.
    input.skipEmptyDays = !forms.form18 || forms.form18->sCheckBox2->isChecked();
    input.codePageMode = m_state.codePageMode;
    // Thirty days give a range of 0 to 29. A single day would give 0 to 0, so the maximum is kept
    // at 1 or more.
    input.daysListed = [bar](int count) {
        if (!bar)
            return;
        // A bar whose maximum equals its minimum would only spin.
        bar->setRange(0, qMax(count - 1, 1));
        bar->setValue(0);
    };
    // The bar holds at its maximum if more files are reported than its range has steps.
    input.fileHandled = [bar] {
        if (bar)
            bar->setValue(qMin(bar->value() + 1, bar->maximum()));
    };
    // Lets the window repaint and answer during a long build. Other handlers can therefore run
    // between two days, while the build is still under way.
    input.dayAdded = [] { QCoreApplication::processEvents(); };
    const SyncXmlExport::Result result = SyncXmlExport::build(input);

    if (forms.form34)
        forms.form34->setClientHeight(90);
    // The document is written when the build gave no error, so the text returned is the build's
    // error or else the write's; empty means that the document is at the path.
    QString error = result.error;
    if (error.isEmpty())
        error = TextFile::writeBytes(path, result.document);
    // A stale or half-built document must never be uploaded.
    if (!error.isEmpty())
        QFile::remove(path);
    return error;
}
