/*
 * Builds the main window's tabs and moves the shown day between its pages and the files of the
 * open profile. A load clears the pages, fills them from the day file and from the readings and
 * training files, and recounts at the end. A save collects the grids and the totals in m_state,
 * writes the day file and then the readings file. The end-of-program paths save the open profile
 * first and then leave the event loop.
 */
#include "app/TForm1.h"

#include "app/ProfilePage.h"
#include "app/Program.h"
#include "app/core/Clock.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/format/DayFile.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/StringGridView.h"
#include "fitness/BurnerPage.h"
#include "fitness/MeasurementsPage.h"
#include "fitness/PhotoPage.h"
#include "fitness/ReadingsPage.h"
#include "fitness/TrainingPage.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/StatisticsPage.h"
#include "nutrition/TForm5.h"
#include "online/ForumPage.h"
#include "online/InfoPage.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QCoreApplication::applicationName());
    resize(1024, 700);
    setupTabs();
}

TForm1::~TForm1() = default;

void TForm1::setupTabs()
{
    sPageControl1 = new QTabWidget(this);
    sPageControl1->setObjectName(QStringLiteral("sPageControl1"));
    profile = new ProfilePage(sPageControl1);
    meals = new MealsPage(m_state, sPageControl1);
    statistics = new StatisticsPage(sPageControl1);
    products = new ProductsPage(sPageControl1);
    burner = new BurnerPage(sPageControl1);
    training = new TrainingPage(sPageControl1);
    measurements = new MeasurementsPage(sPageControl1);
    photos = new PhotoPage(sPageControl1);
    readings = new ReadingsPage(sPageControl1);
    forum = new ForumPage(sPageControl1);
    info = new InfoPage(sPageControl1);
    // The position of a tab is also what the settings store as the page to reopen. Inserting or
    // moving a tab makes stored numbers point to another page.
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
    setCentralWidget(sPageControl1);
}

void TForm1::C1Click()
{
    if (!m_state.dayFile.isEmpty())
        savedata(m_state.dayFile);
}

// dataRoot must end with a slash, as the name is appended directly. With an empty profile name the
// result would point at the root itself, so the save methods test the name first.
QString TForm1::profileDir() const
{
    return m_state.dataRoot + m_state.profileName + QLatin1Char('/');
}

// The date comes from the training page's date edit, not from the day file's path. That edit must
// already show the wanted day when a load or save runs.
QString TForm1::diaryDayFile(const QString &folder) const
{
    return profileDir() + folder + QLatin1Char('/') + training->sDateEdit8->dateText() +
           QStringLiteral(".txt");
}

// Returns true when the folder exists or could be created. On failure it also closes the window,
// so the caller must stop at once.
bool TForm1::ensureProfileFolder()
{
    QDir().mkpath(m_state.dataRoot);
    const QString folder = m_state.dataRoot + m_state.profileName;
    if (QDir(folder).exists() || QDir().mkpath(folder))
        return true;
    // Closing saves the day once more; the user is told only once.
    if (!m_folderErrorShown) {
        m_folderErrorShown = true;
        DialogService::error(this,
                             QStringLiteral("Не могу создать папку для профиля \"%1\"\n"
                                            " попробуйте установить программу в другую папку.")
                                 .arg(folder));
    }
    // closeEvent() has set the flag when this runs during a close; calling close() again would
    // start a second one.
    if (!m_closing)
        close();
    return false;
}

// Returns without writing when no profile is open or its folder cannot be made.
// Program::instance() and its form5 must exist by now, because the water rows are taken from
// there.
void TForm1::savedata(const QString &path)
{
    // Nothing may ever land in the data folder's root, or in a profile nobody logged into.
    if (m_state.noProfileLoaded || m_state.profileName.isEmpty())
        return;
    if (!ensureProfileFolder())
        return;
    // A path with this date is not written; the date edit is set to today instead.
    if (path.contains(QStringLiteral("30.12.1899"))) {
        meals->sDateEdit1->setDate(Clock::today());
        return;
    }

    // Each save adds a snapshot of the meal grid to the text, while loaddata() replaces the text.
    // It is added before the write, so it stays even if the write fails.
    meals->Memo3 += DayFile::saveSnapshot(*meals->sg);
    DayTotals totals;
    totals.eatenKcal = m_state.eatenKcal;
    totals.eatenProtein = m_state.eatenProtein;
    totals.eatenFat = m_state.eatenFat;
    totals.eatenCarbs = m_state.eatenCarbs;
    totals.burnedKcal = m_state.burnedKcal;
    totals.waterMl = m_state.waterMl;
    const QStringList lines =
        DayFile::build(m_state.dayComment, *meals->sg, meals->sEdit6->text(), totals,
                       *burner->StringGrid3, *Program::instance()->forms().form5->watersg);
    QString error = TextFile::writeLines(path, lines);
    // After a failed day file the readings are not written either, and the user sees one message.
    if (!error.isEmpty()) {
        DialogService::error(this, error);
        return;
    }

    QDir().mkpath(profileDir() + QStringLiteral("med"));
    const QString readingsFile = diaryDayFile(QStringLiteral("med"));
    // Row 0 is the header, so this is the time of the first data row. When it is empty the day
    // counts as having no readings, and the file is deleted so that the next load does not bring
    // old rows back.
    if (readings->med->cell(0, 1).isEmpty()) {
        QFile::remove(readingsFile);
        return;
    }
    error = TextFile::writeLines(readingsFile, DayFile::readingLines(*readings->med));
    if (!error.isEmpty())
        DialogService::error(this, error);
}

// Needed before each load because the loaders set only what the files contain. A day without a
// file, or a file without a weight, would otherwise keep showing the values of the day before.
void TForm1::resetDayView()
{
    meals->sg->setDataRows({});
    burner->StringGrid3->setDataRows({});
    training->trenka->setDataRows({});
    readings->med->setDataRows({});
    Program::instance()->forms().form5->watersg->setDataRows({});
    meals->sEdit6->clear();
    burner->sEdit13->clear();
    m_state.dayComment.clear();
    training->sComboBox33->setCurrentText(QString());
    training->sComboBox5->setCurrentText(QString());
    training->sMemo1->clear();
    // The current time is the default; loadDiaryFiles() replaces it only with a valid stored time.
    training->sTimePicker4->setTime(Clock::time());
    training->sTimePicker5->setTime(Clock::time());
    m_state.eatenKcal = 0;
    m_state.eatenProtein = 0;
    m_state.eatenFat = 0;
    m_state.eatenCarbs = 0;
    m_state.burnedKcal = 0;
    m_state.waterMl = 0;
    m_state.netKcal = 0;
    // Uses each gauge's own minimum, which need not be 0.
    for (QProgressBar *gauge : {meals->sGauge1, meals->sGauge2, meals->sGauge4, meals->sGauge5,
                                burner->Gauge10, meals->waterGauge})
        gauge->setValue(gauge->minimum());
    const QString noneOfNorm = QStringLiteral("0/") + generalText(roundHalfEven(m_state.kcalNorm));
    meals->slabel13->setText(noneOfNorm);
    burner->Label59->setText(noneOfNorm);
    meals->Label44->clear();
    meals->Label38->clear();
    meals->gram1->setText(QStringLiteral("100"));
    burner->sSpinEdit7->setValue(0);
    burner->sSpinEdit8->setValue(10);
    burner->sEdit11->setText(QStringLiteral("0"));
    profile->sButton1Click();
}

// A missing or unreadable file, or one with fewer than two lines, leaves the cleared view as it
// is.
void TForm1::loadDayFile(const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    const std::optional<QStringList> lines = TextFile::load(path, m_state.codePageMode);
    if (!lines || lines->size() < 2)
        return;
    const DayContent day = DayFile::parse(*lines);
    m_state.dayComment = day.comment;
    meals->sBitBtn85->setToolTip(
        day.comment.isEmpty()
            ? QStringLiteral("Нажмите чтобы ввести комментарий к дню (отображается в статистике)")
            : day.comment);
    meals->sg->setDataRows(day.meals);
    // The weight is shown on two pages and both edits must agree; savedata() takes it from the
    // meals page.
    if (day.weight) {
        meals->sEdit6->setText(*day.weight);
        burner->sEdit13->setText(*day.weight);
    }
    burner->StringGrid3->setDataRows(day.activities);
    if (day.waterMl) {
        m_state.waterMl = *day.waterMl;
        // Only the gauge is clamped; the state and the tooltip keep the real amount. With a
        // maximum of 3000, 3500 ml fills the gauge to 3000 while the tooltip says 3500.
        meals->waterGauge->setValue(
            qBound(meals->waterGauge->minimum(), m_state.waterMl, meals->waterGauge->maximum()));
        meals->waterGauge->setToolTip(QStringLiteral("Вода: %1 мл. \nЛимит: %2")
                                          .arg(m_state.waterMl)
                                          .arg(meals->waterGauge->maximum()));
    }
    readings->med->setDataRows(day.oldReadings);
    Program::instance()->forms().form5->watersg->setDataRows(day.water);
}

// Has to follow loadDayFile(), which fills the same readings grid from the day file and would
// overwrite the rows set here.
void TForm1::loadDiaryFiles()
{
    const QString readingsFile = diaryDayFile(QStringLiteral("med"));
    if (QFileInfo::exists(readingsFile)) {
        const QStringList lines =
            TextFile::load(readingsFile, m_state.codePageMode).value_or(QStringList());
        // A readings day file wins over readings kept in an old day file.
        readings->med->setDataRows(DayFile::parseReadings(lines));
    }
    const QString trainingFile = diaryDayFile(QStringLiteral("training2"));
    if (QFileInfo::exists(trainingFile)) {
        const QStringList lines =
            TextFile::load(trainingFile, m_state.codePageMode).value_or(QStringList());
        const TrainingDay day = DayFile::parseTraining(lines);
        training->sComboBox33->setCurrentText(day.program);
        // An empty or malformed text gives no valid time, and the picker then keeps the time from
        // the reset.
        const QTime start = QTime::fromString(day.start, QStringLiteral("hh:mm"));
        if (!day.start.isEmpty() && start.isValid())
            training->sTimePicker4->setTime(start);
        const QTime end = QTime::fromString(day.end, QStringLiteral("hh:mm"));
        if (!day.end.isEmpty() && end.isValid())
            training->sTimePicker5->setTime(end);
        training->sComboBox5->setCurrentText(day.mood);
        training->sMemo1->setPlainText(day.notes);
        training->trenka->setDataRows(day.rows);
    }
}

// The order matters: clear, day file, diary files, then the recounts, which must not run on a
// half-filled day. The snapshot is taken from the loaded rows before the recounts.
void TForm1::loaddata(const QString &path)
{
    resetDayView();
    loadDayFile(path);
    loadDiaryFiles();
    meals->Memo3 = DayFile::loadSnapshot(*meals->sg);

    meals->peresch1();
    burner->peresch2();
    readings->peresch3();
    readings->peresch4();
    training->peresch5();
    training->peresch6();
    meals->sgView->viewport()->update();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Set before the base class handles the event, so that a save during the close does not ask
    // for another close.
    m_closing = true;
    QMainWindow::closeEvent(event);
}

void TForm1::savesettings()
{
}

void TForm1::savetrenka()
{
}

// Acts on the value 1 alone; other values are ignored.
void TForm1::WMCopyData(int value)
{
    if (value != 1)
        return;
    saveOpenProfile();
    // exit(), not quit(): no close sequence and no question may run now.
    QCoreApplication::exit(0);
}

void TForm1::endSession()
{
    saveOpenProfile();
    QCoreApplication::exit(0);
}

// The day is written before the settings and the shared lists. Without an open profile nothing is
// written, not even the shared lists.
void TForm1::saveOpenProfile()
{
    if (m_state.noProfileLoaded || m_state.profileName.isEmpty())
        return;
    if (!m_state.dayFile.isEmpty())
        savedata(m_state.dayFile);
    savesettings();
    savetrenka();
    // These two lists lie under the data root, not in the profile folder, so all profiles use the
    // same files.
    writeSharedList(m_state.baseEdits, QStringLiteral("data/redact.csv"));
    writeSharedList(m_state.animalFatNames, QStringLiteral("data/fats.ini"));
}

// An empty list leaves an existing file untouched, so a list that was not filled does not wipe the
// stored one. The folder is created when needed.
void TForm1::writeSharedList(const QStringList &lines, const QString &relativePath)
{
    if (lines.isEmpty())
        return;
    const QString path = m_state.dataRoot + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString error = TextFile::writeLines(path, lines);
    // No one may be asked anything while the program ends for a newer copy.
    if (!error.isEmpty())
        qWarning("%s", qPrintable(error));
}
