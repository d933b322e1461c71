/*
 * Edits one day's medical readings in the grid med and, on a second tab, lists and charts readings
 * from the history. New rows come from the entry fields through sBitBtn35Click; cells are changed
 * by popups whose handlers, registered in installPopups, write back to the grid, and changes are
 * saved at once. A loaded day arrives through resetDay, takeDay or takeReadingsDay, and dayLoaded
 * then sorts it and refreshes the reminders. For the statistics, sTabSheet19Show rebuilds
 * m_history, sComboBoxEx1Change filters it into statMed, and loadMedChart draws what statMed
 * holds.
 */
#include "fitness/ReadingsPage.h"

#include "app/EditContext.h"
#include "app/MainActions.h"
#include "app/TForm16.h"
#include "app/TForm19.h"
#include "app/core/AppState.h"
#include "app/core/Clock.h"
#include "app/core/Fields.h"
#include "app/core/GridHelpers.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/format/DayFile.h"
#include "app/widgets/ChartAxes.h"
#include "app/widgets/ChartHover.h"
#include "app/widgets/CsvExport.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DayStepButton.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/GridDelegate.h"
#include "app/widgets/GridPrint.h"
#include "app/widgets/Named.h"
#include "app/widgets/SectionClick.h"
#include "app/widgets/StringGridView.h"
#include "fitness/RemindersPanel.h"
#include "fitness/TForm22.h"
#include "fitness/TrainingPage.h"
#include "fitness/core/ReadingsDiary.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplineSeries>
#include <QSplitter>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace {

// Makes a named button with a hint. A caption of one character gets a width limit: a glyph 9
// pixels wide would come to 9 + 16 = 25 and is raised to 28, one of 14 gives 30.
QPushButton *toolButton(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    auto *button = named(new QPushButton(text, parent), name);
    button->setToolTip(hint);
    button->setAutoDefault(false);
    // One-character buttons stay small.
    if (text.size() == 1)
        button->setMaximumWidth(qMax(28, button->fontMetrics().horizontalAdvance(text) + 16));
    return button;
}

} // namespace

// Both sheets are created before they are filled, because setupChart uses sTabSheet19 as the
// parent of the chart view.
ReadingsPage::ReadingsPage(MainActions &main, TrainingPage &training, QWidget *parent)
    : QWidget(parent)
    , m_main(main)
    , m_training(training)
{
    setObjectName(QStringLiteral("ReadingsPage"));
    sPageControl3 = named(new QTabWidget(this), "sPageControl3");
    auto *diary = named(new QWidget(sPageControl3), "readingsDiarySheet");
    sTabSheet19 = named(new QWidget(sPageControl3), "sTabSheet19");
    setupDiary(diary);
    setupStatistics(sTabSheet19);
    sPageControl3->addTab(diary, QStringLiteral("Дневник показаний"));
    sPageControl3->addTab(sTabSheet19, QStringLiteral("Статистика"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sPageControl3);
}

void ReadingsPage::setupDiary(QWidget *sheet)
{
    readingsPanel = named(
        new QGroupBox(QStringLiteral("Регистрация медицинских показаний и приема лекарств"), sheet),
        "readingsPanel");
    reminders = new RemindersPanel(m_main, sheet);
    // The same widget under a second, more general name; the layout at the end places it.
    remindersPanel = reminders;

    sDateEdit5 = named(new DateEdit(readingsPanel), "sDateEdit5");
    sBitBtn48 = dayStepButton(readingsPanel, "sBitBtn48", -1);
    sBitBtn49 = dayStepButton(readingsPanel, "sBitBtn49", 1);

    sTimePicker2 = named(new QTimeEdit(QTime(0, 0), readingsPanel), "sTimePicker2");
    sTimePicker2->setDisplayFormat(QStringLiteral("hh:mm"));
    SectionClick::install(sTimePicker2);
    sTimePicker2->setToolTip(QStringLiteral("Двойной клик чтобы установить текущее время"));
    sTimePicker2->installEventFilter(this);
    // A double click on the digits lands on the line edit inside the time field, not on the field
    // itself, so both need the filter.
    sTimePicker2->findChild<QLineEdit *>()->installEventFilter(this);

    lekar = named(new QComboBox(readingsPanel), "lekar");
    lekar->setEditable(true);
    // Without this, Enter would add the typed text to the drop-down list, which is meant to hold
    // only what loadMedicineLists puts there.
    lekar->setInsertPolicy(QComboBox::NoInsert);
    lekar->setMinimumContentsLength(16);
    lekar->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lekar->lineEdit()->setPlaceholderText(QStringLiteral("Лекарство или измеряемый параметр"));
    lekar->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    lekar->completer()->setCompletionMode(QCompleter::InlineCompletion);
    sBitBtn17 = toolButton(readingsPanel, "sBitBtn17", QStringLiteral("+"),
                           QStringLiteral("Новое лекарство или параметр"));
    connect(sBitBtn17, &QPushButton::clicked, this, &ReadingsPage::sBitBtn17Click);

    znach = named(new QLineEdit(readingsPanel), "znach");
    znach->setPlaceholderText(QStringLiteral("Значение"));
    sedit31 = named(new QLineEdit(readingsPanel), "sedit31");
    sedit31->setPlaceholderText(QStringLiteral("Комментарий"));
    // Lets eventFilter catch Enter in the value and comment fields and store the entry.
    znach->installEventFilter(this);
    sedit31->installEventFilter(this);
    sBitBtn35 = toolButton(readingsPanel, "sBitBtn35", QStringLiteral("Записать"), QString());
    connect(sBitBtn35, &QPushButton::clicked, this, &ReadingsPage::sBitBtn35Click);
    sBitBtn38 = toolButton(readingsPanel, "sBitBtn38", QStringLiteral("CSV"),
                           QStringLiteral("Экспортировать в Excel (*.csv)"));
    connect(sBitBtn38, &QPushButton::clicked, this, &ReadingsPage::sBitBtn38Click);
    sBitBtn53 =
        toolButton(readingsPanel, "sBitBtn53", QStringLiteral("Печать"), QStringLiteral("Печать"));
    connect(sBitBtn53, &QPushButton::clicked, this, &ReadingsPage::sBitBtn53Click);

    med = named(new StringGrid(readingColumns, this), "med");
    for (const auto &[col, width] : {std::pair{0, 55}, {1, 338}, {2, 87}, {3, 134}, {4, 28}})
        med->setColWidth(col, width);
    medView = named(new StringGridView(readingsPanel), "medView");
    medView->setGrid(med);
    auto *medDelegate = new GridDelegate(medView);
    // Changes only what is painted: the grid keeps the full time in every row, and the popups and
    // the export work from the grid.
    medDelegate->setCellText([this](int col, int row) { return medDrawCell(col, row); });
    // The grouping column doubles as the delete column. Rows without a name get no mark, and
    // medMouseDown deletes none of them.
    medDelegate->setDeleteColumn(ReadingsDiary::Group, [this](int row) {
        return !med->cell(ReadingsDiary::Name, row).isEmpty();
    });
    medView->setItemDelegate(medDelegate);
    medView->viewport()->installEventFilter(this);

    auto *dayRow = new QHBoxLayout;
    dayRow->addWidget(sBitBtn48);
    dayRow->addWidget(sDateEdit5);
    dayRow->addWidget(sBitBtn49);
    dayRow->addSpacing(12);
    dayRow->addWidget(sTimePicker2);
    dayRow->addWidget(lekar, 1);
    dayRow->addWidget(sBitBtn17);
    auto *entryRow = new QHBoxLayout;
    entryRow->addWidget(znach, 1);
    entryRow->addWidget(sedit31, 2);
    entryRow->addWidget(sBitBtn35);
    entryRow->addSpacing(12);
    entryRow->addWidget(sBitBtn38);
    entryRow->addWidget(sBitBtn53);
    auto *panelLayout = new QVBoxLayout(readingsPanel);
    panelLayout->addLayout(dayRow);
    panelLayout->addLayout(entryRow);
    panelLayout->addWidget(medView, 1);

    // Borrowed pointers: the reminders panel creates this grid and its view, and the page only
    // passes them on under its own names.
    memory = reminders->memory;
    memoryView = reminders->memoryView;

    auto *layout = new QVBoxLayout(sheet);
    layout->addWidget(readingsPanel, 3);
    layout->addWidget(remindersPanel, 2);
}

// Builds the filter row, the table and the chart. A date edit left empty means no limit on that
// side, which is how both start.
void ReadingsPage::setupStatistics(QWidget *sheet)
{
    sDateEdit9 = named(new DateEdit(sheet), "sDateEdit9");
    sDateEdit10 = named(new DateEdit(sheet), "sDateEdit10");
    // Cleared before the signals are connected: a change of date runs sTabSheet19Show, which needs
    // the combo box, the table and the chart, and none of them exists yet.
    sDateEdit9->clearDate();
    sDateEdit10->clearDate();
    connect(sDateEdit9, &QDateEdit::dateChanged, this, &ReadingsPage::sTabSheet19Show);
    connect(sDateEdit10, &QDateEdit::dateChanged, this, &ReadingsPage::sTabSheet19Show);
    sComboBoxEx1 = named(new QComboBox(sheet), "sComboBoxEx1");
    sComboBoxEx1->setEditable(true);
    sComboBoxEx1->setInsertPolicy(QComboBox::NoInsert);
    // Completing inline would change the filter text as it is typed.
    sComboBoxEx1->setCompleter(nullptr);
    sComboBoxEx1->setMinimumContentsLength(16);
    sComboBoxEx1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Typing and choosing from the list both change the edit text, so this one signal covers them.
    connect(sComboBoxEx1, &QComboBox::editTextChanged, this, &ReadingsPage::sComboBoxEx1Change);
    sBitBtn88 = toolButton(sheet, "sBitBtn88", QStringLiteral("×"), QStringLiteral("Очистить"));
    connect(sBitBtn88, &QPushButton::clicked, this, &ReadingsPage::sBitBtn88Click);
    sBitBtn87 = toolButton(sheet, "sBitBtn87", QStringLiteral("CSV"),
                           QStringLiteral("Экспортировать статистику"));
    connect(sBitBtn87, &QPushButton::clicked, this, &ReadingsPage::sBitBtn87Click);

    statMed = named(new StringGrid(ReadingsHistory::columns, this), "statMed");
    for (const auto &[col, width] : {std::pair{0, 87}, {1, 59}, {2, 263}, {3, 112}, {4, 127}})
        statMed->setColWidth(col, width);
    statMedView = named(new StringGridView(sheet), "statMedView");
    statMedView->setGrid(statMed);
    statMedView->setItemDelegate(new GridDelegate(statMedView));
    // Has to come before the splitter is filled, as it creates medChart.
    setupChart();

    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(QStringLiteral("С"), sheet));
    filterRow->addWidget(sDateEdit9);
    filterRow->addWidget(new QLabel(QStringLiteral("по"), sheet));
    filterRow->addWidget(sDateEdit10);
    filterRow->addWidget(sComboBoxEx1, 1);
    filterRow->addWidget(sBitBtn88);
    filterRow->addWidget(sBitBtn87);
    auto *splitter = named(new QSplitter(Qt::Vertical, sheet), "statMedSplitter");
    splitter->addWidget(statMedView);
    splitter->addWidget(medChart);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(sheet);
    layout->addLayout(filterRow);
    layout->addWidget(splitter, 1);
    // The sheet's Show event, seen in eventFilter, is what loads the statistics when the tab is
    // opened.
    sheet->installEventFilter(this);
}

// The order is fixed by Qt Charts: the series and both axes must belong to the chart before the
// series can be attached to the axes. loadMedChart later looks the axes up by orientation and
// expects these two types.
void ReadingsPage::setupChart()
{
    auto *chart = new QChart;
    chart->setTitle(QStringLiteral("График по дням"));
    ChartAxes::useProgramNumbers(chart);
    medSeries = named(new QSplineSeries(chart), "medSeries");
    QPen pen(Qt::red);
    pen.setWidth(3);
    medSeries->setPen(pen);
    medSeries->setColor(Qt::red);
    medSeries->setPointsVisible(true);
    medSeries->setMarkerSize(3);
    chart->addSeries(medSeries);
    auto *xAxis = new QCategoryAxis(chart);
    auto *yAxis = new QValueAxis(chart);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    // Starts with no day labels and an empty value range, the same state loadMedChart returns to
    // when there is nothing to draw.
    ChartAxes::setDatePoints(xAxis, {});
    ChartAxes::setValues(yAxis, 0, 0, false);
    medSeries->attachAxis(xAxis);
    medSeries->attachAxis(yAxis);
    for (QLegendMarker *marker : chart->legend()->markers(medSeries))
        marker->setVisible(false);
    chart->legend()->hide();
    // The view takes ownership of the chart, which was created without a parent.
    medChart = named(new QChartView(chart, sTabSheet19), "medChart");
    medChart->setRenderHint(QPainter::Antialiasing);
    medChart->setMinimumHeight(160);
    medChartHover = new ChartHover(medChart);
}

// Registers what the popups write into the readings grid and keeps them for medMouseDown and
// sBitBtn17Click, which use them unchecked. One code means different cells in different popups:
// MixerOrReading is the time in the time popup but the comment in the text popup, where
// TrainingClick stands for the value.
void ReadingsPage::installPopups(TForm16 *timePopup, TForm19 *textPopup, TForm22 *namesEditor)
{
    m_timePopup = timePopup;
    m_textPopup = textPopup;
    m_namesEditor = namesEditor;
    reminders->installPopups(timePopup, textPopup);
    timePopup->setHandler(EditCode::MixerOrReading, [this, timePopup](const EditContext &context) {
        const int r = contextRow(context);
        if (r < 1)
            return true;
        // A new time can change the row's place in the day, so peresch3 sorts again before the day
        // is saved.
        med->setCell(ReadingsDiary::Time, r, timePopup->timeText());
        peresch3();
        m_main.saveDayNow();
        return true;
    });
    // Shared by the comment and value handlers, which differ only in the column. No peresch3
    // follows, so the edited row stays where it is.
    const auto setText = [this, textPopup](const EditContext &context, int col) {
        const int r = contextRow(context);
        if (r < 1)
            return;
        med->setCell(col, r, toField(textPopup->sEdit1->text()));
        m_main.saveDayNow();
        m_main.saveTrainingDay();
    };
    textPopup->setHandler(EditCode::MixerOrReading, [setText](const EditContext &context) {
        setText(context, ReadingsDiary::Comment);
        return true;
    });
    textPopup->setHandler(EditCode::TrainingClick, [setText](const EditContext &context) {
        setText(context, ReadingsDiary::Value);
        return true;
    });
}

// Gives -1 for a foreign grid; the handlers take anything below 1, the header row 0 included, as
// nothing to write.
int ReadingsPage::contextRow(const EditContext &context) const
{
    // The codes are shared with other grids: only a context taken on this grid writes here.
    return context.grid == med ? context.targetRow() : -1;
}

// Sorts the grid in place, so a row number taken before the call may point to another reading
// afterwards. The view is repainted because the times it shows depend on the neighbouring rows.
void ReadingsPage::peresch3()
{
    ReadingsDiary::sortAndGroup(*med);
    medView->viewport()->update();
}

// Gives the text to paint for a cell. The time is left blank where showsTime says so, unless the
// setting asks for it in every row, and the grouping column is always blank since it carries the
// delete mark.
QString ReadingsPage::medDrawCell(int col, int row) const
{
    if (col == ReadingsDiary::Time) {
        const bool everyRow = m_main.appState().settings.sCheckBox4;
        if (!ReadingsDiary::showsTime(*med, row, everyRow))
            return QString();
    }
    return col == ReadingsDiary::Group ? QString() : med->cell(col, row);
}

void ReadingsPage::peresch4()
{
    reminders->peresch4();
}

// Adds the entry fields as a new reading. Only the name is required; value and comment may stay
// empty.
void ReadingsPage::sBitBtn35Click()
{
    if (lekar->currentText().trimmed().isEmpty()) {
        DialogService::information(
            this, QStringLiteral("Введите название лекарства или измеряемый параметр."));
        lekar->setFocus();
        return;
    }
    // A blank last row is filled instead of adding another. With 4 rows and a name in row 3 the
    // grid grows to 5 and the entry goes to row 4; with 2 rows and a blank row 1 it goes to row 1.
    if (!med->cell(ReadingsDiary::Name, med->RowCount() - 1).isEmpty())
        med->setRowCount(med->RowCount() + 1);
    const int r = med->RowCount() - 1;
    const QTime picked = sTimePicker2->time();
    // 00:00, the value the field starts with, counts as "not set" and is replaced by the current
    // time.
    const QTime time = picked == QTime(0, 0) ? Clock::time() : picked;
    med->setCell(ReadingsDiary::Time, r, time.toString(QStringLiteral("hh:mm")));
    med->setCell(ReadingsDiary::Name, r, toField(lekar->currentText()));
    med->setCell(ReadingsDiary::Value, r, toField(znach->text()));
    med->setCell(ReadingsDiary::Comment, r, toField(sedit31->text()));
    // Dropping the index and clearing the text empties the field for the next entry. The time is
    // deliberately not among the fields reset, so several readings can be entered for one moment.
    lekar->setCurrentIndex(-1);
    lekar->clearEditText();
    znach->clear();
    sedit31->clear();
    lekar->setFocus();
    // Comes after the cells are written, because sorting may move the new row and r would no
    // longer point to it.
    peresch3();
    m_main.saveDayNow();
}

void ReadingsPage::sTimePicker2DblClick()
{
    sTimePicker2->setTime(Clock::time());
}

// Acts on a press in the grid. On a named row, any button on the time, value or comment opens the
// matching popup; only a left press on the grouping column deletes, after a question.
void ReadingsPage::medMouseDown(Qt::MouseButton button, int col, int row, const QPoint &globalPos)
{
    if (col < 0 || row < 1 || row >= med->RowCount())
        return;
    m_main.closeEditPopups();
    // The popups and the deletion act on the clicked row, whichever button.
    med->setCurrent(button == Qt::LeftButton ? col : med->currentCol(), row);
    const QString name = med->cell(ReadingsDiary::Name, row);
    if (!name.isEmpty() && (col == ReadingsDiary::Time || col == ReadingsDiary::Value ||
                            col == ReadingsDiary::Comment)) {
        // The context made below is taken on the current cell, so a right press, which kept the
        // old column above, has to move to the clicked one first.
        med->setCurrent(col, row);
        if (col == ReadingsDiary::Time) {
            m_main.popupContext() = EditContext(EditCode::MixerOrReading, med);
            m_timePopup->open(m_main.popupContext(), med->cell(col, row), globalPos);
        } else {
            // These codes have to match the ones installPopups registered with the text popup, or
            // the text would be written to the wrong column.
            m_main.popupContext() = EditContext(
                col == ReadingsDiary::Comment ? EditCode::MixerOrReading : EditCode::TrainingClick,
                med);
            m_textPopup->open(m_main.popupContext(), med->cell(col, row), globalPos,
                              PopupBase::Anchor::RightEdge);
        }
        return;
    }
    // For a left press the current column is the clicked one, so this lets only the delete column
    // of a named row through.
    if (button != Qt::LeftButton || med->currentCol() != ReadingsDiary::Group || name.isEmpty())
        return;
    // Moves the current cell off the delete column before asking, so the selection rests on the
    // name whatever the answer.
    med->setCurrent(ReadingsDiary::Name, row);
    if (!DialogService::okCancel(this, QStringLiteral("Удалить \"%1\"?").arg(name)))
        return;
    GridDeleteRow(row, *med);
    m_main.saveDayNow();
    medView->viewport()->update();
}

void ReadingsPage::exportCsv(const QStringList &lines)
{
    CsvExport::save(this, QString(), lines);
}

// The export is given the grid and not the texts of medDrawCell, so what is left blank on screen
// does not by itself go missing there.
void ReadingsPage::sBitBtn38Click()
{
    exportCsv(ReadingsDiary::exportLines(*med));
}

void ReadingsPage::sBitBtn53Click()
{
    printGridOnDefaultPrinter(this, *med, medView->font(), 200, 200, 200);
}

void ReadingsPage::sBitBtn17Click()
{
    // The editor writes the file whole at its close: it starts from the file as it is now.
    loadMedicineLists();
    // Only the user's own names are handed over. The built-in ones come from another file and
    // would otherwise end up in the user's when the editor's list is saved.
    m_namesEditor->fill(m_userMedicines);
    m_namesEditor->exec();
}

// Lies in the data root and not in a profile's folder, so all profiles share one list.
QString ReadingsPage::userMedicinesFile() const
{
    return m_main.appState().dataRoot + QStringLiteral("usermed.csv");
}

// Joins the built-in names, if their file exists, with the user's, built-in first, and feeds the
// result to the entry field and the reminders. Either file failing to load just contributes no
// names.
void ReadingsPage::loadMedicineLists()
{
    AppState &state = m_main.appState();
    QStringList names;
    const QString builtIn = state.programDir + QStringLiteral("data/med.csv");
    if (QFileInfo::exists(builtIn))
        names = TextFile::loadReadOnly(builtIn, state.codePageMode).value_or(QStringList());
    // Read again with every reload of the lists: told the first time only.
    QString message;
    m_userMedicines = state.unreadFiles
                          .loadTellingOnce(userMedicinesFile(), state.codePageMode, &message,
                                           UnreadFiles::Format::keyedBy(0))
                          .value_or(QStringList());
    if (!message.isEmpty())
        DialogService::error(this, message);
    names += m_userMedicines;
    state.medicineNames = names;

    // Refilling the list would wipe what the user is typing, so the text is put back afterwards.
    // The index is reset first because adding items to an empty combo box selects the first one.
    const QString typed = lekar->currentText();
    const QSignalBlocker blocker(lekar);
    lekar->clear();
    lekar->addItems(ReadingsDiary::comboItems(names));
    lekar->setCurrentIndex(-1);
    lekar->setEditText(typed);
    reminders->setNames(ReadingsDiary::comboItems(names));
}

void ReadingsPage::saveUserMedicines(const QStringList &lines)
{
    AppState &state = m_main.appState();
    // If the file could not be read, m_userMedicines was left empty, and writing a list built on
    // that would destroy the names still on disk. So nothing is written while the file is marked
    // unread, and the user is told.
    if (!state.unreadFiles.contains(userMedicinesFile())) {
        TextFile::makeFolder(state.dataRoot);
        const QString error = TextFile::writeLines(userMedicinesFile(), lines);
        if (!error.isEmpty())
            DialogService::error(this, error);
    } else {
        DialogService::error(this, UnreadFiles::notSavedMessage(QStringLiteral("usermed.csv")));
    }
    // The closing of the names editor reloads every list the base feeds.
    m_training.loadexe(true);
}

// Reloads the statistics, at each showing of the tab and at each change of a date. Without an open
// profile it leaves everything as it is.
void ReadingsPage::sTabSheet19Show()
{
    AppState &state = m_main.appState();
    if (state.noProfileLoaded || state.profileName.isEmpty())
        return;
    // An empty field becomes a null date, which stands for an open end of the range.
    const QDate from = sDateEdit9->isEmpty() ? QDate() : sDateEdit9->date();
    const QDate to = sDateEdit10->isEmpty() ? QDate() : sDateEdit10->date();
    m_history.rebuild(m_main.profileFolder() + QStringLiteral("med"), from, to, state.codePageMode);
    state.readingsHistory = m_history.entries();
    {
        // Clearing and refilling the box would run the filter several times on half-built
        // contents. With its signals blocked, the typed filter is kept and applied once, by the
        // call after this block.
        const QString text = sComboBoxEx1->currentText();
        const QSignalBlocker blocker(sComboBoxEx1);
        sComboBoxEx1->clear();
        sComboBoxEx1->addItems(m_history.names());
        sComboBoxEx1->setCurrentIndex(-1);
        sComboBoxEx1->setEditText(text);
    }
    sComboBoxEx1Change();
}

// Table first, chart second: loadMedChart takes its points from the rows just put into statMed.
void ReadingsPage::sComboBoxEx1Change()
{
    statMed->setDataRows(m_history.filter(sComboBoxEx1->currentText()));
    loadMedChart();
}

// Redraws the curve from the filtered table. Everything is emptied first, so the early returns for
// no filter or no usable points leave a blank chart and not the previous curve.
void ReadingsPage::loadMedChart()
{
    medSeries->clear();
    medChartHover->clearLabels();
    QChart *chart = medChart->chart();
    auto *xAxis = qobject_cast<QCategoryAxis *>(chart->axes(Qt::Horizontal).value(0));
    auto *yAxis = qobject_cast<QValueAxis *>(chart->axes(Qt::Vertical).value(0));
    ChartAxes::setDatePoints(xAxis, {});
    ChartAxes::setValues(yAxis, 0, 0, false);
    // Without a filter the table may mix different medicines and parameters, which make no sense
    // as one curve.
    if (sComboBoxEx1->currentText().isEmpty())
        return;
    QList<QStringList> rows;
    rows.reserve(statMed->RowCount() - 1);
    // Row 0 is the header, so the data starts at 1.
    for (int r = 1; r < statMed->RowCount(); ++r)
        rows.append(statMed->row(r));
    const QList<ReadingPoint> points = ReadingsHistory::chartPoints(rows);
    if (points.isEmpty())
        return;
    QList<QPointF> xy;
    QStringList labels;
    xy.reserve(points.size());
    // The range starts from the first value and not from zero, so it fits the data. Values 120,
    // 135 and 118 give the points (0, 120), (1, 135), (2, 118) and a range of 118 to 135. The
    // horizontal position is the point's number, so points stand evenly apart whatever time lies
    // between them.
    double low = points.first().value;
    double high = low;
    for (qsizetype i = 0; i < points.size(); ++i) {
        xy.append(QPointF(static_cast<double>(i), points.at(i).value));
        labels.append(points.at(i).label);
        low = qMin(low, points.at(i).value);
        high = qMax(high, points.at(i).value);
    }
    // Replaces the points in one go, which makes the chart update once and not for each point.
    medSeries->replace(xy);
    // The axis names the days it has room for; the hint names every point.
    medChartHover->setLabels(medSeries, labels);
    ChartAxes::setDatePoints(xAxis, labels);
    ChartAxes::setValues(yAxis, low, high);
}

// Exports statMed as it stands, so the date range and the filter limit the export too.
void ReadingsPage::sBitBtn87Click()
{
    exportCsv(ReadingsDiary::statisticsExportLines(*statMed));
}

// Clears the name filter but leaves the dates. The two calls could each signal a text change, so
// they are blocked and the filter runs once afterwards.
void ReadingsPage::sBitBtn88Click()
{
    {
        const QSignalBlocker blocker(sComboBoxEx1);
        sComboBoxEx1->setCurrentIndex(-1);
        sComboBoxEx1->clearEditText();
    }
    sComboBoxEx1Change();
}

// Gathers the events of widgets the page does not subclass. True swallows an event; anything not
// handled goes on to its widget.
bool ReadingsPage::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == znach || watched == sedit31) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Stores the entry and swallows the key, so Enter does not also reach a default
                // button of the window.
                sBitBtn35Click();
                return true;
            }
        }
        break;
    case QEvent::MouseButtonDblClick:
        // Matches the time field and, through its parent, the line edit inside it. Swallowing the
        // event keeps the line edit from selecting the text under the pointer.
        if (watched == sTimePicker2 || watched->parent() == sTimePicker2) {
            sTimePicker2DblClick();
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        if (watched == medView->viewport()) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const QModelIndex index = medView->indexAt(mouse->position().toPoint());
            if (index.isValid()) {
                medView->setFocus(Qt::MouseFocusReason);
                // Model rows leave out the header, so model row 0 is grid row 1. A press below the
                // last row has no valid index and is left to the view.
                medMouseDown(mouse->button(), index.column(), index.row() + 1,
                             mouse->globalPosition().toPoint());
                return true;
            }
        }
        break;
    case QEvent::Show:
        // A spontaneous show comes from the window system, for instance when the window is
        // restored, and does not rebuild the history.
        if (watched == sTabSheet19 && !event->spontaneous())
            sTabSheet19Show();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ReadingsPage::resetDay()
{
    med->setDataRows({});
}

// Like the other two ways in, this replaces all rows without sorting or repainting groups;
// dayLoaded has to follow once the day is complete.
void ReadingsPage::takeDay(const DayContent &day)
{
    med->setDataRows(day.oldReadings);
}

void ReadingsPage::takeReadingsDay(const QList<QStringList> &rows)
{
    med->setDataRows(rows);
}

// Ends the loading of a day: only now are the readings sorted and grouped and the reminders
// brought up to date.
void ReadingsPage::dayLoaded()
{
    peresch3();
    peresch4();
}

// Hands out the live grid, not a copy of its rows. The page keeps ownership, and later edits show
// through the pointer.
void ReadingsPage::giveDay(DayParts &parts)
{
    parts.readings = med;
}
