/*
 * Lays out the program editor, the training diary and the statistics as tabs, and moves the first
 * two between their grids and the files of the profile's training2 folder. The text of sComboBox7
 * selects a program: loadProgram looks in the profile's folder, then among the built-in programs,
 * and remembers the name and the file to save to. savetrenka writes the program and the day back
 * only while the widgets still match m_planName, m_planFile and m_diaryFile. Both loaders clear
 * the remembered file first and set it again only when the load went through, so rows that were
 * not read cannot overwrite a file.
 */
#include "fitness/TrainingPage.h"

#include "app/core/AppState.h"
#include "app/core/Clock.h"
#include "app/core/FileNames.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/format/DayFile.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/ClickLabel.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DayStepButton.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/Named.h"
#include "app/widgets/SectionClick.h"
#include "app/widgets/StringGridView.h"
#include "fitness/ExerciseCatalogue.h"
#include "fitness/TrainingEdits.h"
#include "fitness/TrainingExports.h"
#include "fitness/TrainingStatsPage.h"
#include "fitness/core/TrainingFiles.h"
#include "nutrition/DayStars.h"
#include "nutrition/MealsPage.h"
#include "shell/TForm1.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <functional>

namespace {

const QString deleteHint = QStringLiteral("Удалить выбранную тренировку");
const QStringList csvFilter{QStringLiteral("*.csv")};
const QString timeFormat = QStringLiteral("hh:mm");

// Returns bare file names sorted without regard to case; a folder that does not exist gives an
// empty list.
QStringList listPrograms(const QString &dir)
{
    return QDir(dir).entryList(csvFilter, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// The file of a program in a folder, found ignoring case as Windows did; empty when none.
QString findProgram(const QString &dir, const QString &fileName, const QStringList *listed)
{
    // A caller that has already listed the folder passes the names, which saves reading it again.
    // The folder must end in a slash, as the name is simply appended.
    if (listed) {
        const QString found = TrainingFiles::findFile(*listed, fileName);
        return found.isEmpty() ? QString() : dir + found;
    }
    // The exact spelling is tried first; the folder is listed only when that fails, for instance
    // when "base.csv" is wanted and the disk has "Base.csv".
    if (QFileInfo::exists(dir + fileName))
        return dir + fileName;
    const QString found = TrainingFiles::findFile(listPrograms(dir), fileName);
    return found.isEmpty() ? QString() : dir + found;
}

// Runs a change of the items without losing the typed text. Clearing an editable combo box empties
// its edit, and adding a first item may select it, so the text is put back afterwards, with the
// combo's signals blocked throughout.
void keepText(QComboBox *combo, const std::function<void()> &change)
{
    const QSignalBlocker blocker(combo);
    const QString text = combo->currentText();
    change();
    combo->setEditText(text);
}

} // namespace

TrainingPage::TrainingPage(AppState &state, MainActions &main, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("TrainingPage"));
    sPageControl2 = named(new QTabWidget(this), "sPageControl2");
    // The grids come before the tabs, because the setup methods hand them to their views.
    TrenPlan = named(new StringGrid(trainingColumns, this), "TrenPlan");
    trenka = named(new StringGrid(trainingColumns, this), "trenka");
    setupProgramPage();
    setupDiaryPage();
    statistics = new TrainingStatsPage(state, *this, sPageControl2);
    sPageControl2->addTab(statistics, QStringLiteral("Графики и статистика"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sPageControl2);
    // The order matters: TrainingEdits works on the widgets of the finished tabs, and
    // TrainingExports adds items to the menus that TrainingEdits owns.
    edits = new TrainingEdits(this, main);
    exports = new TrainingExports(state, this, m_programFoot, m_diaryFoot);
    edits->showExerciseStatistics = [this](const QString &exercise) {
        statistics->showExercise(exercise);
    };
    // The parents of the two combo boxes are the program tab and the diary tab, so the catalogue's
    // widgets land on the right pages.
    catalogue =
        new ExerciseCatalogue(state, this, sComboBox7->parentWidget(), sComboBox33->parentWidget());
    // Under the grid, which keeps the page's whole width for its columns.
    m_programLayout->insertWidget(m_programLayout->indexOf(TrenPlanView) + 1, catalogue->display());
    // Index 1 lies between the exercise field and the "Добавить" button. The second button goes to
    // the end of the bar.
    m_programAddBar->insertWidget(1, catalogue->sBitBtn42);
    m_programAddBar->addWidget(catalogue->sBitBtn57);
    // At index 1 the label sits between the row with the program name and the row with the
    // exercise field, and pushes the rest down.
    m_programLayout->insertWidget(1, catalogue->sEdit8Label);
    m_diaryAddBar->insertWidget(1, catalogue->sBitBtn58);
    m_diaryAddBar->addWidget(catalogue->sBitBtn59);
}

// Only passes the call on to the catalogue; see buildProgramLists for what keepProgram decides.
void TrainingPage::loadexe(bool keepProgram)
{
    catalogue->loadexe(keepProgram);
}

void TrainingPage::setupProgramPage()
{
    auto *programPage = new QWidget(sPageControl2);
    sComboBox7 = named(new QComboBox(programPage), "sComboBox7");
    sComboBox7->setEditable(true);
    // Without this, Enter would add any typed text to the list. Names enter it through
    // listProgram, buildProgramLists and renameProgram instead.
    sComboBox7->setInsertPolicy(QComboBox::NoInsert);
    // A completed text would differ from the program loaded for what was typed.
    sComboBox7->setCompleter(nullptr);
    sComboBox7->setEditText(QStringLiteral("1 Базовая"));
    // Typed keys reach the focused combo box, which hands them to its edit past any filter.
    sComboBox7->installEventFilter(this);
    // textEdited and activated are sent only for the user's own typing and choosing, so setting
    // the text from code does not load a program. Typing loads anew at each change of the name.
    connect(sComboBox7->lineEdit(), &QLineEdit::textEdited, this, &TrainingPage::sComboBox7Change);
    connect(sComboBox7, &QComboBox::activated, this, &TrainingPage::sComboBox7Change);
    sBitBtn20 = named(new QPushButton(QStringLiteral("Удалить"), programPage), "sBitBtn20");
    sBitBtn20->setToolTip(deleteHint);
    connect(sBitBtn20, &QPushButton::clicked, this, &TrainingPage::sBitBtn20Click);
    sEdit8 = named(new QLineEdit(programPage), "sEdit8");
    sBitBtn55 = named(new QPushButton(QStringLiteral("Добавить"), programPage), "sBitBtn55");
    sBitBtn34 = named(new QPushButton(QStringLiteral("Новая"), programPage), "sBitBtn34");
    sBitBtn79 = named(new QPushButton(QStringLiteral("Переименовать"), programPage), "sBitBtn79");
    sBitBtn79->setToolTip(QStringLiteral("Переименовать программу тренировок"));
    TrenPlanView = named(new StringGridView(programPage), "TrenPlanView");
    TrenPlanView->setGrid(TrenPlan);
    // The exercise's name takes the room the sets leave.
    TrenPlanView->setStretchColumn(1);
    // The picker lies over the grid, hidden until used.
    sPanel7 = named(new QFrame(TrenPlanView), "sPanel7");
    sPanel7->hide();

    auto *bar = new QHBoxLayout;
    bar->addWidget(sComboBox7, 1);
    bar->addWidget(sBitBtn34);
    bar->addWidget(sBitBtn79);
    bar->addWidget(sBitBtn20);
    auto *addBar = new QHBoxLayout;
    addBar->addWidget(sEdit8, 1);
    addBar->addWidget(sBitBtn55);
    m_programAddBar = addBar;
    auto *programLayout = new QVBoxLayout(programPage);
    m_programLayout = programLayout;
    programLayout->addLayout(bar);
    programLayout->addLayout(addBar);
    programLayout->addWidget(TrenPlanView, 1);
    // The row stays empty until TrainingExports fills it. It is added to the page's layout right
    // away, since the buttons take their parent from it.
    m_programFoot = new QHBoxLayout;
    programLayout->addLayout(m_programFoot);
    sPageControl2->addTab(programPage, QStringLiteral("Программы тренировок"));
}

void TrainingPage::setupDiaryPage()
{
    auto *diaryPage = new QWidget(sPageControl2);
    sDateEdit8 = named(new DateEdit(diaryPage), "sDateEdit8");
    sBitBtn62 = dayStepButton(diaryPage, "sBitBtn62", -1);
    sBitBtn61 = dayStepButton(diaryPage, "sBitBtn61", 1);
    sComboBox33 = named(new QComboBox(diaryPage), "sComboBox33");
    sComboBox33->setEditable(true);
    sComboBox33->setInsertPolicy(QComboBox::NoInsert);
    sComboBox33->setEditText(QStringLiteral("1_Базовая День 1"));
    sComboBox5 = named(new QComboBox(diaryPage), "sComboBox5");
    sComboBox5->setEditable(true);
    // The empty first entry lets a day go without a mood; 1 to 10 follow it.
    sComboBox5->addItem(QString());
    for (int mood = 1; mood <= 10; ++mood)
        sComboBox5->addItem(QString::number(mood));
    sTimePicker4 = named(new QTimeEdit(diaryPage), "sTimePicker4");
    sTimePicker5 = named(new QTimeEdit(diaryPage), "sTimePicker5");
    // Both pickers show hours and minutes only, the precision that savetrenka writes.
    for (QTimeEdit *picker : {sTimePicker4, sTimePicker5}) {
        picker->setDisplayFormat(QStringLiteral("HH:mm"));
        SectionClick::install(picker);
    }
    sBitBtn67 = named(new QPushButton(QStringLiteral("Очистить"), diaryPage), "sBitBtn67");
    sBitBtn67->setToolTip(deleteHint);
    connect(sBitBtn67, &QPushButton::clicked, this, &TrainingPage::sBitBtn67Click);
    sBitBtn70 = named(new QPushButton(QStringLiteral("Загрузить"), diaryPage), "sBitBtn70");
    sBitBtn63 = named(new QPushButton(QStringLiteral("Новая"), diaryPage), "sBitBtn63");
    sEdit12 = named(new QLineEdit(diaryPage), "sEdit12");
    sBitBtn60 = named(new QPushButton(QStringLiteral("Добавить"), diaryPage), "sBitBtn60");
    sMemo1 = named(new QPlainTextEdit(diaryPage), "sMemo1");
    sMemo1->setPlaceholderText(QStringLiteral("Поле для заметок"));
    trenkaView = named(new StringGridView(diaryPage), "trenkaView");
    trenkaView->setGrid(trenka);
    trenkaView->setStretchColumn(1);
    sPanel20 = named(new QFrame(trenkaView), "sPanel20");
    sPanel20->hide();
    star7 = named(new ClickLabel(diaryPage), "star7");
    star7->setPixmap(QPixmap(QStringLiteral(":/images/star_filled.png")));
    // The hint is read from the property at the click, so the text copied is the current one and
    // not that of the time of setup.
    connect(star7, &ClickLabel::clicked, this,
            [this] { DayStars::copyHint(this, star7->property("hintText").toString()); });

    auto *diaryLayout = new QGridLayout(diaryPage);
    auto *dayRow = new QHBoxLayout;
    dayRow->addWidget(sBitBtn62);
    dayRow->addWidget(sDateEdit8, 1);
    dayRow->addWidget(sBitBtn61);
    diaryLayout->addLayout(dayRow, 0, 0);
    diaryLayout->addWidget(sComboBox33, 0, 1);
    diaryLayout->addWidget(sBitBtn70, 0, 2);
    diaryLayout->addWidget(sTimePicker4, 0, 3);
    diaryLayout->addWidget(sTimePicker5, 0, 4);
    diaryLayout->addWidget(sComboBox5, 0, 5);
    diaryLayout->addWidget(sBitBtn67, 0, 6);
    diaryLayout->addWidget(star7, 0, 7);
    auto *addBar = new QHBoxLayout;
    addBar->addWidget(sEdit12, 1);
    addBar->addWidget(sBitBtn60);
    addBar->addWidget(sBitBtn63);
    m_diaryAddBar = addBar;
    // Spans the eight columns, 0 to 7, that the header row above fills.
    diaryLayout->addLayout(addBar, 1, 0, 1, 8);
    diaryLayout->addWidget(trenkaView, 3, 0, 1, 8);
    diaryLayout->addWidget(sMemo1, 4, 0, 1, 8);
    m_diaryFoot = new QHBoxLayout;
    diaryLayout->addLayout(m_diaryFoot, 5, 0, 1, 8);
    // Spare height goes to the grid and spare width to the program's name in column 1.
    diaryLayout->setRowStretch(3, 1);
    diaryLayout->setColumnStretch(1, 1);
    sPageControl2->addTab(diaryPage, QStringLiteral("Дневник тренировок"));
}

bool TrainingPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sComboBox7 && event->type() == QEvent::KeyPress) {
        // Arrows and other keys without a character give an empty text and pass. A single
        // character that a file name may not hold is swallowed before the combo box sees it.
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (text.size() == 1 && refusedInName().contains(text.at(0)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Enough for loading and looking up files. savetrenka asks m_state.profileOpen() instead, so the
// two checks must not be exchanged.
bool TrainingPage::profileOpen() const
{
    return !m_state.noProfileLoaded && !m_state.profileName.isEmpty();
}

// Ends in a slash because file names are appended directly. The paths built from it are compared
// as plain strings with m_planFile and m_diaryFile, so it has to be spelled the same way each
// time. Callers check for an open profile before they touch the folder.
QString TrainingPage::trainingDir() const
{
    return m_state.dataRoot + m_state.profileName + QStringLiteral("/training2/");
}

QString TrainingPage::builtInDir() const
{
    return m_state.programDir + QStringLiteral("data/training2/");
}

void TrainingPage::showError(const QString &text)
{
    DialogService::error(this, text);
}

// A file that is already gone counts as removed, so the result is empty and callers need not test
// for it first.
QString TrainingPage::removeError(const QString &path)
{
    QFile file(path);
    if (!file.exists() || file.remove())
        return {};
    return QStringLiteral("Не удалось удалить файл %1: %2")
        .arg(QDir::toNativeSeparators(path), file.errorString());
}

// Renumbers the program after its rows changed. The number is the row's index, and rows without an
// exercise are passed over: with exercises in rows 1 and 3, these get 1 and 3, and row 2 keeps
// what it had. Then the program's name is added to the lists if new, and the stars are checked.
void TrainingPage::peresch5()
{
    for (int r = 1; r < TrenPlan->RowCount(); ++r) {
        if (!TrenPlan->cell(1, r).isEmpty())
            TrenPlan->setCell(0, r, QString::number(r));
    }
    listProgram(sComboBox7->currentText());
    // The page may sit in some other window, or in none yet; then there are no stars to check.
    if (auto *form = qobject_cast<TForm1 *>(window()))
        form->meals->check_stars();
}

// The same numbering for the diary, but without the lists and the stars; a caller that changes the
// day score has to ask for that itself.
void TrainingPage::peresch6()
{
    for (int r = 1; r < trenka->RowCount(); ++r) {
        if (!trenka->cell(1, r).isEmpty())
            trenka->setCell(0, r, QString::number(r));
    }
}

void TrainingPage::listProgram(const QString &name)
{
    // A name that leaves nothing usable for a file name could never be saved, so it is not offered
    // for choosing.
    if (safeFileName(name).isEmpty())
        return;
    QStringList listed;
    listed.reserve(sComboBox7->count());
    for (int i = 0; i < sComboBox7->count(); ++i)
        listed.append(sComboBox7->itemText(i));
    if (!TrainingFiles::listedName(listed, name).isEmpty())
        return;
    // The diary offers the same programs, so both boxes get the name. keepText leaves what each of
    // them shows unchanged.
    for (QComboBox *combo : {sComboBox7, sComboBox33})
        keepText(combo, [combo, &name] { combo->addItem(name); });
}

void TrainingPage::sComboBox7Change()
{
    loadProgram(nullptr, nullptr);
}

void TrainingPage::loadProgram(const QStringList *profileFiles, const QStringList *builtInFiles)
{
    // Everything is reset before the first return, so with an unusable name or no profile
    // m_planFile stays empty and savetrenka leaves the program out.
    TrenPlan->setDataRows({});
    m_planFile.clear();
    m_planName = sComboBox7->currentText();
    const QString fileName = safeFileName(m_planName);
    if (fileName.isEmpty() || !profileOpen())
        return;
    const QString file = fileName + QStringLiteral(".csv");

    QString path = findProgram(trainingDir(), file, profileFiles);
    // The profile's files and the built-in ones differ in their number of fields, so the count
    // goes with the folder in which the file was found.
    int fields = TrainingFiles::columns;
    // Keeps the profile's own path apart from the one read: it chooses the loader below and later
    // the file to save to.
    const QString own = path;
    if (path.isEmpty()) {
        path = findProgram(builtInDir(), file, builtInFiles);
        fields = TrainingFiles::builtInFields;
    }
    if (!path.isEmpty()) {
        QString message;
        // The profile's file is loaded through unreadFiles, which savetrenka consults before it
        // writes. A built-in file is only read and never saved to.
        const std::optional<QStringList> lines =
            own.isEmpty() ? TextFile::loadReadOnly(path, m_state.codePageMode, &message)
                          : m_state.unreadFiles.load(
                                path, m_state.codePageMode, &message,
                                UnreadFiles::Format::keyedBy(TrainingFiles::exerciseField));
        if (!message.isEmpty())
            showError(message);
        // An unread program file must not be overwritten by the next save.
        if (!lines || m_state.unreadFiles.contains(path))
            return;
        if (!lines->isEmpty())
            TrenPlan->setDataRows(TrainingFiles::programRows(*lines, fields));
    }
    // A built-in program is given a path in the profile's folder: "X.csv" found only in builtInDir
    // will be saved as trainingDir() + "X.csv", and the original stays as it was. A name found in
    // neither folder gets such a path too, which is how a newly typed program comes to have a
    // file.
    m_planFile = own.isEmpty() ? trainingDir() + file : own;
    if (path.isEmpty())
        return;
    // The exercise field takes the program's first exercise; an empty program leaves the text
    // there alone.
    if (!TrenPlan->cell(1, 1).isEmpty())
        sEdit8->setText(TrenPlan->cell(1, 1));
    peresch5();
}

void TrainingPage::buildProgramLists(bool keepProgram)
{
    const QString shown = sComboBox7->currentText();
    // Each folder is listed once, and the lists serve both the names and the load at the end.
    const QStringList profileFiles = profileOpen() ? listPrograms(trainingDir()) : QStringList();
    const QStringList builtInFiles = listPrograms(builtInDir());
    const QStringList names = TrainingFiles::programNames(profileFiles, builtInFiles);
    {
        const QSignalBlocker blocker(sComboBox7);
        sComboBox7->clear();
        sComboBox7->addItems(names);
        // Emptied items took the text with them, as the Windows combo did.
        sComboBox7->setEditText(QString());
    }
    // The diary's program is part of the shown day and stays.
    keepText(sComboBox33, [this, &names] {
        sComboBox33->clear();
        sComboBox33->addItems(names);
    });

    // The choice runs from the kept program to the stored key to the first name. With A, B and C
    // listed, the key "B" and "C" shown, keepProgram gives C, and without it B; if neither were
    // listed, A would be taken.
    const QString tren = ProgramKey().readString(QStringLiteral("tren")).value_or(QString());
    // Only a listed program: the key is shared by all profiles and would bring a deleted one
    // back as an empty file.
    QString current = tren.isEmpty() ? QString() : TrainingFiles::listedName(names, tren);
    // After the log-in a reload keeps the program the user works on while it is listed.
    if (const QString kept = TrainingFiles::listedName(names, shown);
        keepProgram && !shown.isEmpty() && !kept.isEmpty())
        current = kept;
    // With no names at all the box stays empty, and the load below then just empties the grid.
    if (!names.isEmpty()) {
        const QSignalBlocker blocker(sComboBox7);
        // indexOf compares exactly, so current has to be the spelling found in the list and not
        // the one from the key or the box.
        sComboBox7->setCurrentIndex(current.isEmpty() ? 0
                                                      : static_cast<int>(names.indexOf(current)));
    }
    // Setting the index from code starts no load, so it is called here, once, with the listings
    // just read.
    loadProgram(&profileFiles, &builtInFiles);
}

// Writes the program and the shown day, each under its own conditions, so one may be saved while
// the other is skipped or fails. An empty result means that no error occurred, which includes
// having nothing to write.
QString TrainingPage::savetrenka()
{
    // Loaded in part, the program and the day are not the files' to write back.
    if (!m_state.profileOpen())
        return {};
    QStringList errors;
    const QString dir = trainingDir();
    const QString name = sComboBox7->currentText();
    // The box must still name the program that was loaded, otherwise one program's rows would go
    // into another's file. The folder test stops a path remembered from another profile from being
    // written after a switch.
    if (!name.isEmpty() && name == m_planName && !m_planFile.isEmpty() &&
        m_planFile.startsWith(dir) && !m_state.unreadFiles.contains(m_planFile)) {
        TextFile::makeFolder(dir);
        errors << TextFile::writeLines(m_planFile, TrainingFiles::programLines(*TrenPlan));
    }

    // A date edit without a date names no day; the day file is that of the shown diary only.
    const QString dayFile = dir + sDateEdit8->dateText() + QStringLiteral(".txt");
    // If the date has moved on but its day is not loaded yet, dayFile names the new day and
    // m_diaryFile the old one; they differ, and the old rows are not written under the new date.
    if (!sDateEdit8->isEmpty() && dayFile == m_diaryFile) {
        TrainingDayHeader header;
        header.program = sComboBox33->currentText();
        header.start = sTimePicker4->time().toString(timeFormat);
        header.end = sTimePicker5->time().toString(timeFormat);
        header.mood = sComboBox5->currentText();
        header.notes = sMemo1->toPlainText();
        const QStringList lines = TrainingFiles::dayLines(header, *trenka);
        if (!lines.isEmpty()) {
            TextFile::makeFolder(dir);
            errors << TextFile::writeLines(dayFile, lines);
        } else {
            // A day with nothing to store has its file removed, so no empty file is left behind
            // and no former content comes back.
            errors << removeError(dayFile);
        }
    }
    // Each successful step added an empty string; without this they would show as blank lines
    // between the real messages.
    errors.removeAll(QString());
    return errors.join(QLatin1Char('\n'));
}

void TrainingPage::loadTrainingDay(const QString &path)
{
    // Cleared first, so that after a failed read savetrenka finds no matching day and leaves the
    // file alone.
    m_diaryFile.clear();
    QString message;
    const std::optional<QStringList> lines =
        m_state.unreadFiles.load(path, m_state.codePageMode, &message, {DayFile::maxFileBytes, {}});
    if (!message.isEmpty())
        showError(message);
    // An unread day must not be overwritten or deleted by the next save.
    if (m_state.unreadFiles.contains(path))
        return;
    if (lines) {
        const TrainingDay day = DayFile::parseTraining(*lines);
        sComboBox33->setEditText(day.program);
        // A missing or malformed time leaves the picker as it is; "07:30" is taken, an empty
        // string is not.
        const QTime start = QTime::fromString(day.start, timeFormat);
        if (!day.start.isEmpty() && start.isValid())
            sTimePicker4->setTime(start);
        const QTime end = QTime::fromString(day.end, timeFormat);
        if (!day.end.isEmpty() && end.isValid())
            sTimePicker5->setTime(end);
        sComboBox5->setEditText(day.mood);
        sMemo1->setPlainText(day.notes);
        trenka->setDataRows(day.rows);
    }
    // Also reached when the load gave no lines but did not mark the path as unread. The widgets
    // then keep their contents, and the first save with something to store creates the file.
    m_diaryFile = path;
}

// The result is empty for an unusable name, for a file that is not there, and for the profile's
// folder when no profile is open. Built-in programs can be found without a profile.
QString TrainingPage::programPath(const QString &name, bool builtIn) const
{
    const QString fileName = safeFileName(name);
    if (fileName.isEmpty() || (!builtIn && !profileOpen()))
        return {};
    return findProgram(builtIn ? builtInDir() : trainingDir(), fileName + QStringLiteral(".csv"),
                       nullptr);
}

// Renames the shown program and returns an error text. Empty means done, but also that there was
// nothing to do. The new file is not written here: the rows stay in the grid, and the next
// savetrenka stores them under the new name.
QString TrainingPage::renameProgram(const QString &newName)
{
    const QString name = safeFileName(newName);
    const QString old = sComboBox7->currentText();
    if (name.isEmpty() || !profileOpen() || name == old)
        return {};
    QStringList listed;
    for (int i = 0; i < sComboBox7->count(); ++i)
        listed << sComboBox7->itemText(i);
    // Two places are searched, since a file may exist without being listed. Changing only the case
    // stays possible: for "base" to "Base" the name found equals the old one when case is ignored,
    // while renaming it to another listed program is refused.
    const QString taken = TrainingFiles::listedName(listed, name);
    const bool ownFile = !programPath(name, false).isEmpty();
    // Another program's file would be written over by the next save.
    if ((!taken.isEmpty() && taken.compare(old, Qt::CaseInsensitive) != 0) ||
        (ownFile && name.compare(old, Qt::CaseInsensitive) != 0))
        return QStringLiteral("Программа тренировок с таким названием уже существует.");
    // The old file goes only if it belongs to the program shown and to this profile. For a
    // built-in program never saved there is no such file, which removeError accepts. On an error
    // the lists and the remembered names are still unchanged.
    if (!m_planFile.isEmpty() && m_planFile.startsWith(trainingDir()) && old == m_planName) {
        if (const QString error = removeError(m_planFile); !error.isEmpty())
            return error;
    }
    const qsizetype at = listed.indexOf(old);
    {
        const QSignalBlocker blocker(sComboBox7);
        // A listed program keeps its place in the list; an unlisted one is appended and chosen as
        // the last item.
        if (at >= 0)
            sComboBox7->setItemText(static_cast<int>(at), name);
        else
            sComboBox7->addItem(name);
        sComboBox7->setCurrentIndex(static_cast<int>(at >= 0 ? at : sComboBox7->count() - 1));
        sComboBox7->setEditText(name);
    }
    // The diary's list is rebuilt to match, but its text stays, so the shown day goes on naming
    // the program it was recorded with.
    keepText(sComboBox33, [this] {
        sComboBox33->clear();
        for (int i = 0; i < sComboBox7->count(); ++i)
            sComboBox33->addItem(sComboBox7->itemText(i));
    });
    // Both are set by hand and not through loadProgram, which would clear the grid and find no
    // file under the new name yet. With them savetrenka's comparison holds again.
    m_planName = name;
    m_planFile = trainingDir() + name + QStringLiteral(".csv");
    return {};
}

void TrainingPage::sBitBtn20Click()
{
    if (!DialogService::okCancel(this, QStringLiteral("Удалить выбранный тренировочный план?")))
        return;
    const QString fileName = safeFileName(sComboBox7->currentText());
    if (profileOpen() && !fileName.isEmpty()) {
        // Only the profile's folder is searched, so a built-in program itself is never deleted.
        const QString path = findProgram(trainingDir(), fileName + QStringLiteral(".csv"), nullptr);
        const QString error = path.isEmpty() ? QString() : removeError(path);
        // If the file could not be removed, the program stays in the box and the grid, still tied
        // to its file.
        if (!error.isEmpty()) {
            showError(error);
            return;
        }
    }
    {
        const QSignalBlocker blocker(sComboBox7);
        sComboBox7->setEditText(QString());
    }
    // Grid, file and name are emptied before the reload, so a save in between cannot write the
    // deleted program back.
    TrenPlan->setDataRows({});
    m_planFile.clear();
    m_planName.clear();
    loadexe(false);
}

void TrainingPage::sBitBtn67Click()
{
    if (!DialogService::okCancel(
            this, QStringLiteral("Вы действительно хотите очистить текущую тренировку?")))
        return;
    // Only the exercises go; the program, times, mood and notes stay in their fields.
    trenka->setDataRows({});
    const QString dayFile = trainingDir() + sDateEdit8->dateText() + QStringLiteral(".txt");
    // The same test as in savetrenka: a file is deleted only if it is the one loaded for the date
    // shown.
    if (profileOpen() && !sDateEdit8->isEmpty() && dayFile == m_diaryFile) {
        if (const QString error = removeError(dayFile); !error.isEmpty())
            showError(error);
    }
    // The day score counts the training.
    if (auto *form = qobject_cast<TForm1 *>(window()))
        form->meals->check_stars();
}

// Empties the diary's fields and sets both pickers to the current time, which remains for a day
// whose file holds no valid times. m_diaryFile is not changed here; loadTrainingDay sets it.
void TrainingPage::resetDay()
{
    trenka->setDataRows({});
    sComboBox33->setCurrentText(QString());
    sComboBox5->setCurrentText(QString());
    sMemo1->clear();
    sTimePicker4->setTime(Clock::time());
    sTimePicker5->setTime(Clock::time());
}

void TrainingPage::takeDay(const DayContent &)
{
    // The diary has a day file of its own (loadTrainingDay).
}

// Numbers the rows of both grids. peresch5 also has the stars checked, which peresch6 does not do.
void TrainingPage::dayLoaded()
{
    peresch5();
    peresch6();
}

void TrainingPage::giveDay(DayParts &)
{
    // The diary is written by savetrenka.
}

// The same text that names the day's file in savetrenka.
QString TrainingPage::diaryDateText() const
{
    return sDateEdit8->dateText();
}
