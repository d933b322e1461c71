/*
 * Reads the profile's day files and turns them into a grid with one row per day, an averages row,
 * two line charts and a pie. Showing the page or changing a limit leads to sTabSheet0Show, which
 * runs refresh and repeats it if another call arrived meanwhile. One DayStatistics object collects
 * the scanned files and then feeds the grid, the shared history lists in the form's state, the
 * search store and the charts. Series are addressed by their position in m_chart2Series and
 * m_chart4Series throughout, so those orders must stay in step. Mouse presses in the grid are
 * filtered to delete a day or edit its comment.
 */
#include "nutrition/StatisticsPage.h"

#include "app/EditContext.h"
#include "app/TForm19.h"
#include "app/core/Clock.h"
#include "app/core/ColorText.h"
#include "app/core/DateTimeText.h"
#include "app/core/Numbers.h"
#include "app/core/ProfileSettings.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/format/DayFile.h"
#include "app/widgets/ChartAxes.h"
#include "app/widgets/ChartHover.h"
#include "app/widgets/ChartLegend.h"
#include "app/widgets/CsvExport.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/KeyFilter.h"
#include "app/widgets/Named.h"
#include "app/widgets/PlainText.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealClipboard.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/StatisticsGridDelegate.h"
#include "nutrition/core/DayStatistics.h"
#include "shell/ProfilePage.h"
#include "shell/TForm1.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Column 0 of a day row holds the same text as the day file's name without ".txt". The cell is
// therefore both parsed with this format and joined to the profile folder to make a path.
const QString dateFormat = QStringLiteral("dd.MM.yyyy");
const QString averagesCaption = QStringLiteral("В среднем:");
constexpr qint64 eventsEveryMs = 50;

// Takes the number apart through ColorText instead of handing it to QColor, which would read a
// plain integer as 0xRRGGBB.
QColor windowsColour(qint32 value)
{
    return QColor(ColorText::red(value), ColorText::green(value), ColorText::blue(value));
}

// Finds the vertical axis on the given side by search, so no axis pointers need to be kept. The
// result is null if that side has no axis or its axis is not a QValueAxis; lineChart puts one
// value axis on each side.
QValueAxis *valueAxis(QChart *chart, Qt::Alignment alignment)
{
    const QList<QAbstractAxis *> axes = chart->axes(Qt::Vertical);
    for (QAbstractAxis *axis : axes) {
        if (axis->alignment() == alignment)
            return qobject_cast<QValueAxis *>(axis);
    }
    return nullptr;
}

// Moves a series to the value axis on one side and leaves its horizontal axis alone. Other
// vertical axes are detached first, since a series attached to two would be scaled by both.
// Calling it again with the same side changes nothing.
void putOnAxis(QChart *chart, QLineSeries *series, Qt::Alignment alignment)
{
    QValueAxis *target = valueAxis(chart, alignment);
    const QList<QAbstractAxis *> attached = series->attachedAxes();
    for (QAbstractAxis *axis : attached) {
        if (axis->orientation() == Qt::Vertical && axis != target)
            series->detachAxis(axis);
    }
    if (!series->attachedAxes().contains(target))
        series->attachAxis(target);
}

} // namespace

StatisticsPage::StatisticsPage(TForm1 &form, QWidget *parent)
    : QWidget(parent)
    , m_form(form)
{
    // The order matters: setupLayout places widgets that the three earlier steps create, and an
    // unset pointer would be added otherwise.
    setObjectName(QStringLiteral("StatisticsPage"));
    setupControls();
    setupGrid();
    setupCharts();
    setupLayout();
}

void StatisticsPage::setupControls()
{
    sDateEdit6 = named(new DateEdit(this), "sDateEdit6");
    sDateEdit7 = named(new DateEdit(this), "sDateEdit7");
    // Each edit starts empty, and refresh sets a from or to limit only for an edit that holds a
    // date.
    for (DateEdit *edit : {sDateEdit6, sDateEdit7}) {
        // No date: no limit.
        const QSignalBlocker blocker(edit);
        edit->clearDate();
        connect(edit, &QDateEdit::dateChanged, this, &StatisticsPage::sTabSheet0Show);
    }
    sComboBox3 = named(new QComboBox(this), "sComboBox3");
    sComboBox3->setEditable(true);
    sComboBox3->addItems({QStringLiteral("7"), QStringLiteral("14"), QStringLiteral("30"),
                          QStringLiteral("45"), QStringLiteral("60"), QStringLiteral("120"),
                          QStringLiteral("1000")});
    sComboBox3->setCurrentText(QStringLiteral("30"));
    sComboBox3->setMaximumWidth(80);
    // Only the user's choice or typing refreshes, as the original box's change did.
    connect(sComboBox3, &QComboBox::activated, this, &StatisticsPage::sTabSheet0Show);
    connect(sComboBox3->lineEdit(), &QLineEdit::textEdited, this, &StatisticsPage::sTabSheet0Show);
    (new KeyFilter(QStringLiteral("0123456789"), sComboBox3))->attachTo(sComboBox3);

    statShowOnlyMainInfo = named(new QCheckBox(QStringLiteral("Только основная информация"), this),
                                 "statShowOnlyMainInfo");
    connect(statShowOnlyMainInfo, &QCheckBox::toggled, this,
            &StatisticsPage::statShowOnlyMainInfoClick);
    sCheckBox5 =
        named(new QCheckBox(QStringLiteral("Показать график Вес / БЖУ"), this), "sCheckBox5");
    connect(sCheckBox5, &QCheckBox::toggled, this, &StatisticsPage::sCheckBox5Click);
    sBitBtn14 =
        named(new QPushButton(QStringLiteral("Экспортировать статистику"), this), "sBitBtn14");
    connect(sBitBtn14, &QPushButton::clicked, this, &StatisticsPage::sBitBtn14Click);
}

void StatisticsPage::setupGrid()
{
    StringGrid2 = named(new StringGrid(dayColumns, this), "StringGrid2");
    StringGrid2View = named(new StringGridView(this), "StringGrid2View");
    StringGrid2View->setGrid(StringGrid2);
    StringGrid2View->setStretchColumn(14); // the comment takes the rest of the width
    StringGrid2View->setItemDelegate(new StatisticsGridDelegate(StringGrid2, StringGrid2View));
    // Presses arrive at the viewport, not at the view itself, so the filter has to sit there for
    // eventFilter to see them.
    StringGrid2View->viewport()->installEventFilter(this);
    connect(StringGrid2, &StringGrid::currentChanged, this, &StatisticsPage::StringGrid2SelectCell);
    // The view's model does not count the header, while StringGrid does: the first day is model
    // row 0 but grid row 1. Hence the + 1 here and in eventFilter.
    connect(StringGrid2View, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { showDay(index.row() + 1); });

    gridMenu = named(new QMenu(StringGrid2View), "PopupMenu2");
    p1 =
        named(gridMenu->addAction(QStringLiteral("Заполнить приемы пищи из выбранного дня")), "p1");
    N51 = named(gridMenu->addAction(QStringLiteral("Перейти на выбранный день")), "N51");
    E2 = named(gridMenu->addAction(QStringLiteral("Удалить")), "E2");
    // Delete works only while the grid view or a child of it has the focus. For that the action
    // must belong to the view as well as to the menu, or the key would have no widget to be scoped
    // to.
    E2->setShortcut(QKeySequence::Delete);
    E2->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    StringGrid2View->addAction(E2);
    // Both stay disabled until eventFilter sees a press on a day row. E2 is not switched this way;
    // deleteDay checks the row itself.
    p1->setEnabled(false);
    N51->setEnabled(false);
    connect(N51, &QAction::triggered, this, &StatisticsPage::N51Click);
    connect(p1, &QAction::triggered, this, &StatisticsPage::p1Click);
    connect(E2, &QAction::triggered, this, &StatisticsPage::E2Click);
    StringGrid2View->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StringGrid2View, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        gridMenu->popup(StringGrid2View->viewport()->mapToGlobal(at));
    });
}

// Builds one line chart and appends its series to the caller's list in the order of titles.
// colours must have at least as many entries as titles, because both are read with the same index.
// The series get just the horizontal axis here; clearCharts and Chart2MouseUp choose the left or
// right one through putOnAxis.
QChartView *StatisticsPage::lineChart(const char *name, const QStringList &titles,
                                      const QList<qint32> &colours, QList<QLineSeries *> &series)
{
    auto *chart = new QChart;
    chart->setTitle(QStringLiteral("График по дням"));
    chart->setMargins(QMargins(2, 2, 2, 2));
    ChartAxes::useProgramNumbers(chart);
    // Days are named at their noons, as many as the width holds.
    auto *x = new QCategoryAxis(chart);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(new QValueAxis(chart), Qt::AlignLeft);
    chart->addAxis(new QValueAxis(chart), Qt::AlignRight);
    for (qsizetype i = 0; i < titles.size(); ++i) {
        auto *line = new QLineSeries(chart);
        line->setName(titles.at(i));
        QPen pen(windowsColour(colours.at(i)));
        pen.setWidthF(2);
        line->setPen(pen);
        line->setPointsVisible(true);
        chart->addSeries(line);
        line->attachAxis(x);
        series.append(line);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto *view = named(new QChartView(chart, this), name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(240, 180);
    return view;
}

void StatisticsPage::setupCharts()
{
    // The positions are used by number from here on: 0 weight, 1 kcal, 2 burned, 3 to 5 protein,
    // fat and carbohydrates, 6 to 8 their norms, 9 the kcal norm. Inserting a series means
    // changing clearCharts, fillCharts, fillChart4, Chart2MouseUp and the settings methods too.
    Chart2 = lineChart(
        "Chart2",
        {QStringLiteral("Вес"), QStringLiteral("Калории"), QStringLiteral("Сжигатель"),
         QStringLiteral("Белки"), QStringLiteral("Жиры"), QStringLiteral("Углеводы"), QString(),
         QString(), QString(), QString()},
        {255, 0xFF0000, 33023, 0x8000, 0xFFFF, 0x9F9FFF, 10813348, 0xC1FFFF, 0xBFBFFF, 0xFF0000},
        m_chart2Series);
    Chart4 =
        lineChart("Chart4",
                  {QStringLiteral("Вес"), QStringLiteral("Белки"), QStringLiteral("Жиры"),
                   QStringLiteral("Углеводы"), QStringLiteral("Цель по белкам"),
                   QStringLiteral("Цель по жирам"), QStringLiteral("Цель по углеводам")},
                  {255, 0x8000, 0xFFFF, 0x9F9FFF, 10813348, 0xC1FFFF, 0xBFBFFF}, m_chart4Series);
    // Seven names do not fit in a row under the chart; beside it they do.
    Chart4->chart()->legend()->setAlignment(Qt::AlignRight);
    chart2Hover = new ChartHover(Chart2);
    chart4Hover = new ChartHover(Chart4);
    // The norms begin at position 6 in the first chart and at 4 in the second. They are dashed and
    // without markers to set them apart from the measured values.
    for (const QList<QLineSeries *> &norms : {m_chart2Series.mid(6), m_chart4Series.mid(4)}) {
        for (QLineSeries *line : norms) {
            QPen pen = line->pen();
            pen.setStyle(Qt::DashLine);
            line->setPen(pen);
            line->setPointsVisible(false);
        }
    }
    // At the start weight and kcal are shown and the other four measured series are hidden. A
    // click on a legend entry flips its series, and Chart2MouseUp then brings the norms, the
    // weight's axis, the legend and the scales in line with it.
    for (int i = 0; i < 6; ++i) {
        QLineSeries *line = m_chart2Series.at(i);
        line->setVisible(i < 2);
        QLegendMarker *marker = Chart2->chart()->legend()->markers(line).value(0);
        if (!marker)
            continue;
        connect(marker, &QLegendMarker::clicked, this, [this, line] {
            line->setVisible(!line->isVisible());
            Chart2MouseUp();
        });
    }
    // Must follow the loop above, because it copies the visibility just set there to the norm
    // lines.
    Chart2MouseUp();

    auto *pieChart = new QChart;
    pieChart->setTitle(QStringLiteral("Баланс БЖУ (% ккал)"));
    pieChart->setMargins(QMargins(2, 2, 2, 2));
    m_pie = new QPieSeries(pieChart);
    pieChart->addSeries(m_pie);
    // Beside the pie, and as wide as its longest entry can be, the entries stay whole.
    pieChart->legend()->setAlignment(Qt::AlignRight);
    // The width is measured with the legend's own font, on the text with the largest share, plus
    // 30 pixels for the marker and gaps.
    const int legendWidth =
        QFontMetrics(pieChart->legend()->font()).horizontalAdvance(u"Углеводы 100 %"_s) + 30;
    pieChart->legend()->setMinimumWidth(legendWidth);
    Chart3 = named(new QChartView(pieChart, this), "Chart3");
    Chart3->setRenderHint(QPainter::Antialiasing);
    // A chart gives a legend beside it at most 40 % of its width, and keeps a margin round it.
    Chart3->setMinimumSize(qMax(200, legendWidth * 5 / 2 + 30), 180);

    // Whether markers fit depends on the plot's width in pixels, so it is decided again when a
    // resize or a wider axis label changes the plot area.
    for (QChartView *view : {Chart2, Chart4})
        connect(view->chart(), &QChart::plotAreaChanged, this,
                &StatisticsPage::showMarkersWhereTheyFit);

    chartStack = named(new QStackedWidget(this), "chartStack");
    chartStack->addWidget(Chart2);
    chartStack->addWidget(Chart4);
    // The second chart is filled when it comes into view, not on each refresh. The connection is
    // made after both widgets are added, so adding them does not trigger it.
    connect(chartStack, &QStackedWidget::currentChanged, this, [this] {
        if (chartStack->currentWidget() == Chart4)
            fillChart4();
    });
}

void StatisticsPage::setupLayout()
{
    auto *bar = new QHBoxLayout;
    bar->addWidget(named(new QLabel(QStringLiteral("С"), this), "sDateEdit6Label"));
    bar->addWidget(sDateEdit6);
    bar->addWidget(named(new QLabel(QStringLiteral("по"), this), "sDateEdit7Label"));
    bar->addWidget(sDateEdit7);
    bar->addSpacing(8);
    bar->addWidget(named(new QLabel(QStringLiteral("Загружать последние:"), this), "sLabel39"));
    bar->addWidget(sComboBox3);
    bar->addWidget(named(new QLabel(QStringLiteral("дней"), this), "sLabel40"));
    bar->addStretch(1);
    bar->addWidget(sBitBtn14);
    // The options get a row of their own, so the tab fits a small screen.
    auto *options = new QHBoxLayout;
    options->addWidget(statShowOnlyMainInfo);
    options->addWidget(sCheckBox5);
    options->addStretch(1);

    auto *charts = new QWidget(this);
    auto *chartRow = new QHBoxLayout(charts);
    chartRow->setContentsMargins(0, 0, 0, 0);
    // The line charts take two thirds of the extra width and the pie one third.
    chartRow->addWidget(chartStack, 2);
    chartRow->addWidget(Chart3, 1);

    auto *split = named(new QSplitter(Qt::Vertical, this), "statSplitter");
    split->addWidget(StringGrid2View);
    split->addWidget(charts);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(false);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(options);
    layout->addWidget(split, 1);
}

// Refreshes when the program shows the page, for example on a tab change. Spontaneous events come
// from the window system, such as restoring a minimised window, and do not reread the files.
void StatisticsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        sTabSheet0Show();
}

// The entry point for refreshing, which may be called again while it is still running, because
// refresh processes events between files. Such a nested call just sets m_refreshPending and
// returns, and the outer loop then makes another pass. This keeps two passes from filling the same
// grid and charts at once.
void StatisticsPage::sTabSheet0Show()
{
    const AppState &state = m_form.state();
    if (state.noProfileLoaded || state.profileName.isEmpty())
        return;
    // A call made during a hold is dropped, not queued: the pending flag is not set, so whoever
    // releases the hold has to ask for the refresh.
    if (m_holds > 0)
        return;
    if (m_refreshing) {
        m_refreshPending = true;
        return;
    }
    const QScopedValueRollback guard(m_refreshing, true);
    // The flag is cleared before each pass, so a request that arrives during the pass is still
    // seen afterwards. A log-out ends the loop even with a request pending, as there is no profile
    // left to read.
    do {
        m_refreshPending = false;
        refresh();
    } while (m_refreshPending && !state.noProfileLoaded);
    // A remembered day is for the refresh that follows its read, never for a later one.
    m_remembered = RememberedDay();
}

// Makes one full pass: empties the outputs, reads the considered days, then fills the grid,
// history, store, charts and status text. It can return early with m_refreshPending set, which
// leaves the outputs empty until the next pass. Call it through sTabSheet0Show, which holds off
// nested passes.
void StatisticsPage::refresh()
{
    AppState &state = m_form.state();
    // The old results go before any events are processed, so rows and history of a previous
    // profile cannot be used while the new files are being read.
    clearCharts();
    state.historyNames.clear();
    state.historyGrams.clear();
    state.historyActivities.clear();
    StringGrid2->setDataRows({});
    ListBox6.clear();

    // Kept as a copy for the whole pass, so that a profile switch during processEvents shows up as
    // a difference from the form's current folder.
    const QString profileDir = m_form.profileDir();
    ListBox6 = DayStatistics::datedDaysIn(profileDir);
    DayStatistics::Options options;
    options.bodyWeight = state.bodyWeight;
    options.dailyExpenditure = state.dailyExpenditure;
    options.daysText = sComboBox3->currentText();
    if (!sDateEdit6->isEmpty())
        options.from = sDateEdit6->date();
    if (!sDateEdit7->isEmpty())
        options.to = sDateEdit7->date();
    // Shared ownership is needed because the grid's row function, set below, is called after
    // refresh has returned and still reads from this object.
    auto stats = std::make_shared<DayStatistics>(options);
    const QStringList days = DayStatistics::consideredDays(ListBox6, options);
    // The loop turns before the first file and then every 50 ms, not after every file: the
    // window keeps answering without a repaint a file.
    QElapsedTimer sinceEvents;
    for (const QString &date : days) {
        if (!sinceEvents.isValid() || sinceEvents.hasExpired(eventsEveryMs)) {
            // User input is held back, so a click cannot act on the half-built grid. Timers and
            // other events still run and may call sTabSheet0Show or change the profile.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            sinceEvents.start();
            // A log-out or a profile switch meanwhile ends this pass; the next one starts afresh.
            if (state.noProfileLoaded || m_form.profileDir() != profileDir) {
                m_refreshPending = true;
                return;
            }
        }
        // A day file beyond the bound is damaged: kept aside when its day is shown, never read.
        const QString path = profileDir + date + QStringLiteral(".txt");
        std::optional<QStringList> lines = takeRemembered(path);
        if (!lines)
            lines =
                TextFile::loadReadOnly(path, state.codePageMode, nullptr, DayFile::maxFileBytes);
        // A file that cannot be loaded is passed over, and so is one in which scan finds no day;
        // the remaining days are still counted.
        if (!lines)
            continue;
        if (const std::optional<DayStatistics::DayLines> day = DayStatistics::scan(*lines))
            stats->add(date, *day);
    }

    // The texts of a day row are made when it is first shown (or read).
    const auto dayRows = static_cast<int>(stats->dayCount());
    // The row after the last day is the averages row. With 30 days there are 31 rows: i from 0 to
    // 29 gives the days and i = 30 the averages. With no days, i = 0 is already the averages row.
    StringGrid2->setDataRowsFrom(0, dayRows + 1, [stats, dayRows](int i) {
        return i < dayRows ? stats->row(i) : stats->averagesRow();
    });
    state.historyNames = stats->historyNames();
    state.historyGrams = stats->historyGrams();
    state.historyActivities = stats->historyActivities();
    fillStore(*stats);
    StringGrid2->setCurrent(StringGrid2->currentCol(), 1);
    fillCharts(*stats);
    // Called directly so that the pie does not depend on setCurrent reporting a change, as the
    // current cell may be the same as before.
    StringGrid2SelectCell(StringGrid2->currentCol(), 1);

    // The goal text leads; a goal that is no number leaves none, never the last refresh's text.
    m_form.Label44->clear();
    m_form.profile->sEdit10Change();
    // The status counts all dated files in the profile folder, not just those inside the chosen
    // limits.
    m_form.Label44->setText(m_form.Label44->text() +
                            stats->statusText(static_cast<int>(ListBox6.size())));
    state.statusText = m_form.Label44->text();
}

// Keeps the lines of a day file so that the next refresh need not read it again. size and modified
// must describe the file as it was when these lines matched it, since takeRemembered compares them
// with the disk.
void StatisticsPage::rememberDay(const QString &path, const QStringList &lines, qint64 size,
                                 const QDateTime &modified)
{
    m_remembered = {path, lines, size, modified};
}

// Hands out the remembered lines at most once. A different path leaves them in place for a later
// file of the same pass. For the right path they are removed even if the file has since changed,
// and the caller then reads the disk.
std::optional<QStringList> StatisticsPage::takeRemembered(const QString &path)
{
    if (m_remembered.path.isEmpty() || m_remembered.path != path)
        return std::nullopt;
    RememberedDay day = std::exchange(m_remembered, RememberedDay());
    const QFileInfo now(path);
    // Size and time are both compared, because an edit can keep the size the same, and two writes
    // can fall within one time step of the file system.
    if (!now.exists() || now.size() != day.size || now.lastModified() != day.modified)
        return std::nullopt;
    return day.lines;
}

// Copies the products that occur in the history from the two product grids into the search's
// store. It acts only while the store's first data row has no name, so later refreshes do not
// overwrite a filled store.
void StatisticsPage::fillStore(const DayStatistics &stats)
{
    StringGrid &store = *m_form.meals->search->store;
    if (!store.cell(0, 1).isEmpty() || stats.historyNames().isEmpty())
        return;
    QList<QStringList> rows;
    // The search's own lower-cased names are made for its first search, not for this one.
    const auto take = [&](const StringGrid &base, int valueColumns) {
        // Row 0 is the header. Column 0 is the name and is copied along with the value columns, so
        // 5 value columns give 6 cells and 4 give 5.
        for (int r = 1; r < base.RowCount(); ++r) {
            const QString &name = base.cellRef(0, r);
            if (name.isEmpty() || !stats.inHistoryIgnoringCase(name))
                continue;
            QStringList cells;
            cells.reserve(valueColumns + 1);
            for (int c = 0; c <= valueColumns; ++c)
                cells.append(base.cell(c, r));
            rows.append(cells);
        }
    };
    take(*m_form.products->StringGrid1, 5);
    take(*m_form.products->StringGrid4, 4);
    if (!rows.isEmpty())
        store.setDataRows(rows);
}

// Empties the series and the pie and puts each series back on its usual side. The second chart is
// marked as not stale because there is nothing to copy yet; showing it during the pass then does
// nothing.
void StatisticsPage::clearCharts()
{
    for (const QList<QLineSeries *> &all : {m_chart2Series, m_chart4Series}) {
        for (QLineSeries *line : all)
            line->clear();
    }
    m_pie->clear();
    m_chart4Stale = false;
    // Step 1 of every refresh: the fixed axes of each series.
    QChart *chart2 = Chart2->chart();
    for (int i = 0; i < m_chart2Series.size(); ++i) {
        // The kcal values, burned kcal and kcal norm share the left scale. Weight and grams go on
        // the right, where values in the thousands would otherwise flatten them. Chart2MouseUp may
        // move the weight afterwards.
        const bool left = i == 1 || i == 2 || i == 9;
        putOnAxis(chart2, m_chart2Series.at(i), left ? Qt::AlignLeft : Qt::AlignRight);
    }
    QChart *chart4 = Chart4->chart();
    for (int i = 0; i < m_chart4Series.size(); ++i)
        putOnAxis(chart4, m_chart4Series.at(i), i == 0 ? Qt::AlignRight : Qt::AlignLeft);
}

// Builds the points of all ten series in memory and hands each over with one replace, which avoids
// a chart update for each point. The second chart is only marked stale here, and filled at once if
// it is the one on show.
void StatisticsPage::fillCharts(const DayStatistics &stats)
{
    const AppState &state = m_form.state();
    const qsizetype count = stats.dayCount();
    // The days oldest first, their x values and "dd.MM" labels made once for every series.
    QList<DayStatistics::ChartValues> days;
    QList<QDate> dates;
    QStringList labels;
    days.reserve(count);
    dates.reserve(count);
    labels.reserve(count);
    // The statistics hold the newest day first, so the index runs downwards. left(5) cuts
    // "05.03.2024" to "05.03".
    for (qsizetype i = count - 1; i >= 0; --i) {
        days.append(stats.chartValues(i));
        dates.append(days.last().date);
        labels.append(days.last().dateText.left(5));
    }
    const QList<qint64> noons = localNoons(dates);
    QList<QList<QPointF>> points(m_chart2Series.size());
    for (QList<QPointF> &line : points)
        line.reserve(count);
    // Days without a weight repeat the last known one. This first loop finds the earliest weight,
    // so that days before it have a value too: none, 80, none, 81 is drawn as 80, 80, 80, 81.
    std::optional<double> carried;
    for (const DayStatistics::ChartValues &day : std::as_const(days)) {
        if (day.weight) {
            carried = day.weight;
            break;
        }
    }
    // Without any weight the weight line has no points; with one, a point every day.
    const QStringList weightLabels = carried ? labels : QStringList();
    for (qsizetype i = 0; i < days.size(); ++i) {
        const DayStatistics::ChartValues &day = days.at(i);
        const qreal x = static_cast<qreal>(noons.at(i));
        if (day.weight)
            carried = day.weight;
        if (carried)
            points[0].append({x, *carried});
        points[1].append({x, day.kcal});
        points[2].append({x, day.burned});
        points[3].append({x, day.protein});
        points[4].append({x, day.fat});
        points[5].append({x, day.carbs});
        // The norms are the profile's present ones and the same for each day, so they draw as
        // level lines even over days when other norms applied.
        points[6].append({x, state.proteinNorm});
        points[7].append({x, state.fatNorm});
        points[8].append({x, state.carbsNorm});
        points[9].append({x, state.kcalNorm});
    }
    chart2Hover->clearLabels();
    for (int i = 0; i < m_chart2Series.size(); ++i) {
        m_chart2Series.at(i)->replace(points.at(i));
        chart2Hover->setLabels(m_chart2Series.at(i), i == 0 ? weightLabels : labels);
    }
    showMarkersWhereTheyFit();
    // Must be set before the check below, since fillChart4 returns at once when the chart is not
    // stale.
    m_chart4Stale = true;
    Chart2MouseUp();
    if (chartStack->currentWidget() == Chart4)
        fillChart4();
}

void StatisticsPage::showMarkersWhereTheyFit()
{
    // Markers closer than a pixel are a smear that costs most of the painting; the norms never
    // have any.
    const auto fit = [](QChartView *view, const QList<QLineSeries *> &lines) {
        const qreal width = view->chart()->plotArea().width();
        // With a plot 600 pixels wide, 30 days keep their markers and 1000 days lose them, leaving
        // the bare line.
        for (QLineSeries *line : lines)
            line->setPointsVisible(line->count() <= width);
    };
    fit(Chart2, m_chart2Series.first(6));
    fit(Chart4, m_chart4Series.first(4));
}

// Copies points and hover labels from the first chart, so that chart must be filled first.
// Visibility is not copied: a series hidden there still appears here. The stale flag makes
// switching back and forth free until the next refresh.
void StatisticsPage::fillChart4()
{
    if (!m_chart4Stale)
        return;
    m_chart4Stale = false;
    // The weight and the macronutrients with their norms, as the day chart holds them.
    const int fromChart2[] = {0, 3, 4, 5, 6, 7, 8};
    chart4Hover->clearLabels();
    for (int i = 0; i < m_chart4Series.size(); ++i) {
        QLineSeries *source = m_chart2Series.at(fromChart2[i]);
        m_chart4Series.at(i)->replace(source->points());
        chart4Hover->setLabels(m_chart4Series.at(i), chart2Hover->labels(source));
    }
    legendListsSeriesWithPoints(Chart4->chart());
    fitAxes(Chart4);
    showMarkersWhereTheyFit();
}

// Fits each vertical axis to the visible series attached to it, and the horizontal axis to the
// days. Series must already sit on their axes and have their visibility set, as both are read
// here.
void StatisticsPage::fitAxes(QChartView *view)
{
    QChart *chart = view->chart();
    qreal firstX = 0, lastX = 0;
    bool anyX = false;
    const QList<QAbstractAxis *> vertical = chart->axes(Qt::Vertical);
    for (QAbstractAxis *axis : vertical) {
        auto *values = qobject_cast<QValueAxis *>(axis);
        if (!values)
            continue;
        qreal low = 0, high = 0;
        bool any = false;
        const QList<QAbstractSeries *> all = chart->series();
        for (QAbstractSeries *series : all) {
            auto *line = qobject_cast<QLineSeries *>(series);
            if (!line || !line->attachedAxes().contains(axis))
                continue;
            const QList<QPointF> points = line->points();
            for (const QPointF &p : points) {
                if (!anyX) {
                    firstX = lastX = p.x();
                    anyX = true;
                }
                // The span of days also counts hidden series, so it stays put when a series is
                // switched off. The vertical range below skips them, so the remaining lines use
                // the full height.
                firstX = std::min(firstX, p.x());
                lastX = std::max(lastX, p.x());
                if (!line->isVisible())
                    continue;
                if (!any) {
                    low = high = p.y();
                    any = true;
                }
                low = std::min(low, p.y());
                high = std::max(high, p.y());
            }
        }
        ChartAxes::setValues(values, low, high, any);
    }
    const QList<QAbstractAxis *> horizontal = chart->axes(Qt::Horizontal);
    if (auto *x =
            horizontal.isEmpty() ? nullptr : qobject_cast<QCategoryAxis *>(horizontal.first())) {
        const auto day = [](qreal at) {
            // The x values are milliseconds at local noon, and converting them back to a local
            // date gives the same day.
            return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(at)).date();
        };
        ChartAxes::setDays(x, anyX ? day(firstX) : QDate(), anyX ? day(lastX) : QDate());
    }
}

// Derives everything that depends on which series are visible, and so must be called after any
// change of visibility. Norms follow their own series, and the burned kcal have none. fitAxes
// comes last because it reads the visibility and axes set here.
void StatisticsPage::Chart2MouseUp()
{
    QChart *chart = Chart2->chart();
    const QList<QLineSeries *> &s = m_chart2Series;
    // Beside the kcal the weight needs its own scale on the right. With kcal hidden it takes the
    // left axis.
    putOnAxis(chart, s.at(0), s.at(1)->isVisible() ? Qt::AlignRight : Qt::AlignLeft);
    s.at(6)->setVisible(s.at(3)->isVisible());
    s.at(7)->setVisible(s.at(4)->isVisible());
    s.at(8)->setVisible(s.at(5)->isVisible());
    s.at(9)->setVisible(s.at(1)->isVisible());
    // The norms follow their series and have no entry of their own.
    legendListsSeriesWithPoints(chart, {s.at(6), s.at(7), s.at(8), s.at(9)});
    QLegend *legend = chart->legend();
    for (int i = 0; i < s.size(); ++i) {
        const QList<QLegendMarker *> markers = legend->markers(s.at(i));
        for (QLegendMarker *marker : markers) {
            // A hidden series keeps its marker, greyed, so it can be shown again.
            QBrush label = marker->labelBrush();
            QColor colour = palette().color(QPalette::WindowText);
            colour.setAlphaF(s.at(i)->isVisible() ? 1.0 : 0.4);
            label.setColor(colour);
            marker->setLabelBrush(label);
        }
    }
    fitAxes(Chart2);
}

// Redraws the pie for the selected day. On the header or the averages row it returns early and
// leaves the pie as it was.
void StatisticsPage::StringGrid2SelectCell(int col, int row)
{
    Q_UNUSED(col);
    if (!isDayRow(row))
        return;
    const AppState &state = m_form.state();
    const double protein = DayStatistics::leadingNumber(StringGrid2->cell(2, row));
    const double fat = DayStatistics::leadingNumber(StringGrid2->cell(4, row));
    const double carbs = DayStatistics::leadingNumber(StringGrid2->cell(6, row));
    m_pie->clear();
    const struct {
        QString name;
        // Grams are weighted by the profile's kcal per gram. With factors of 4, 9 and 4, a day of
        // 100 g, 50 g and 200 g gives 400, 450 and 800 kcal, shown as 24 %, 27 % and 48 %. Each
        // share is rounded by itself, so the sum may be 99 or 101.
        double kcal;
        qint32 colour;
    } slices[] = {
        {QStringLiteral("Белки"), protein * state.settings.kcalPerGramProtein(), 65280},
        {QStringLiteral("Жиры"), fat * state.settings.kcalPerGramFat(), 0xFFFF},
        {QStringLiteral("Углеводы"), carbs * state.settings.kcalPerGramCarb(), 0x9F9FFF},
    };
    for (const auto &slice : slices) {
        QPieSlice *piece = m_pie->append(slice.name, slice.kcal);
        piece->setColor(windowsColour(slice.colour));
    }
    // A slice's percentage depends on the sum of all slices, so the labels can be written only
    // once the last one is appended.
    const QList<QPieSlice *> pieces = m_pie->slices();
    for (QPieSlice *piece : pieces)
        piece->setLabel(piece->label() + QLatin1Char(' ') +
                        generalText(roundHalfEven(piece->percentage() * 100)) +
                        QStringLiteral(" %"));
    Chart3->chart()->setTitle(QStringLiteral("Баланс БЖУ (% ккал) ") +
                              chartText(StringGrid2->cell(0, row)));
}

// Tells days from other rows by whether column 0 parses as a date. It also accepts out-of-range
// rows such as -1 and answers false, so callers can pass a row without checking it first.
bool StatisticsPage::isDayRow(int row) const
{
    return row >= 1 && row < StringGrid2->RowCount() &&
           QDate::fromString(StringGrid2->cell(0, row), dateFormat).isValid();
}

// Handles presses before the view does. Returning true keeps the press from the view, so those
// branches set the current cell themselves; returning false lets normal selection go on.
bool StatisticsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (StringGrid2View && watched == StringGrid2View->viewport() &&
        event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = StringGrid2View->indexAt(mouse->position().toPoint());
        const int row = index.isValid() ? index.row() + 1 : -1;
        const bool day = isDayRow(row);
        p1->setEnabled(day);
        N51->setEnabled(day);
        if (!day)
            return false;
        if (mouse->button() == Qt::RightButton) {
            // The menu's actions work on the current row, so it has to become the row under the
            // pointer before the menu opens.
            StringGrid2->setCurrent(index.column(), row);
            return false;
        }
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (index.column() == iconColumn) {
            StringGrid2->setCurrent(index.column(), row);
            deleteDay(row);
            return true;
        }
        if (index.column() == commentColumn) {
            StringGrid2->setCurrent(index.column(), row);
            openComment(row);
            return true;
        }
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

// Must be called before a comment cell is first clicked, because openComment calls through this
// pointer.
void StatisticsPage::installPopups(TForm19 *textPopup)
{
    m_textPopup = textPopup;
}

void StatisticsPage::openComment(int row)
{
    // The context is set before the popup opens and tells it that the text belongs to a statistics
    // comment in this grid.
    m_form.editContext = EditContext(EditCode::StatisticsComment, StringGrid2);
    // The popup's write-back reloads the shown day, which must be on disk first.
    m_form.C1Click();
    m_textPopup->openModal(m_form.editContext, StringGrid2->cell(commentColumn, row),
                           QCursor::pos());
}

// Asks first, then removes the file, the grid row and finally the old totals through a refresh. If
// the file cannot be removed, an error is shown and the row stays, so the grid still matches the
// disk.
void StatisticsPage::deleteDay(int row)
{
    if (!isDayRow(row))
        return;
    const QString date = StringGrid2->cell(0, row);
    if (!DialogService::okCancel(this, QStringLiteral("Удалить без возврата данные за ") + date +
                                           QLatin1Char('?')))
        return;
    const QString path = m_form.profileDir() + date + QStringLiteral(".txt");
    QFile file(path);
    // A file that is already missing counts as deleted, and its row is removed all the same.
    if (file.exists() && !file.remove()) {
        DialogService::error(this, QStringLiteral("Не удалось удалить файл \"%1\": %2")
                                       .arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    StringGrid2->removeGridRows(row);
    AppState &state = m_form.state();
    // The shown day is gone: the next save must not write it back.
    if (QFileInfo(state.dayFile) == QFileInfo(path))
        m_form.loaddata(state.dayFile);
    sTabSheet0Show();
}

void StatisticsPage::E2Click()
{
    deleteDay(StringGrid2->currentRow());
}

// Opens a day on the meals page by setting that page's date and then switching the tab. Double
// clicks and the menu both end here, and rows without a date are ignored.
void StatisticsPage::showDay(int row)
{
    if (!isDayRow(row))
        return;
    m_form.meals->sDateEdit1->setDate(QDate::fromString(StringGrid2->cell(0, row), dateFormat));
    m_form.sPageControl1->setCurrentIndex(1);
}

void StatisticsPage::p1Click()
{
    // The row is checked again although the menu item is disabled off day rows, since the current
    // row may have changed since the last press.
    const int row = StringGrid2->currentRow();
    if (!isDayRow(row))
        return;
    m_form.meals->clipboard->fillFromDay(m_form.profileDir() + StringGrid2->cell(0, row) +
                                         QStringLiteral(".txt"));
}

void StatisticsPage::N51Click()
{
    showDay(StringGrid2->currentRow());
}

// Writes the header, the days and the averages row as lines with a semicolon after each cell.
// Reading the cells also makes the row texts that were not needed for display so far.
void StatisticsPage::sBitBtn14Click()
{
    if (StringGrid2->RowCount() <= 1)
        return;
    QStringList lines;
    for (int r = 0; r < StringGrid2->RowCount(); ++r) {
        QString line;
        for (int c = 0; c < dayColumns; ++c) {
            if (c == iconColumn)
                continue;
            QString cell = StringGrid2->cell(c, r);
            // In data rows these three columns keep just the part before the bar, so "120|25" is
            // exported as "120". Header texts are left whole.
            if (r > 0 && (c == 2 || c == 4 || c == 6))
                cell = cell.section(QLatin1Char('|'), 0, 0);
            line += cell + QLatin1Char(';');
        }
        lines.append(line);
    }
    CsvExport::save(this, QStringLiteral("Экспортировать статистику"), lines);
}

// Gives five secondary columns the width -1 or their fixed widths, both in the grid and in the
// settings. Unticking the box restores the numbers listed here, not widths that were in use
// before.
void StatisticsPage::statShowOnlyMainInfoClick()
{
    const bool onlyMain = statShowOnlyMainInfo->isChecked();
    QList<int> &widths = m_form.state().settings.statWidths;
    // The list from the settings may be shorter than the grid, and widths[14] would then lie
    // outside it.
    widths.resize(dayColumns);
    const std::pair<int, int> columns[] = {{3, 40}, {5, 40}, {7, 40}, {9, 60}, {14, 120}};
    for (const auto &[col, width] : columns) {
        StringGrid2->setColWidth(col, onlyMain ? -1 : width);
        widths[col] = onlyMain ? -1 : width;
    }
}

void StatisticsPage::sCheckBox5Click()
{
    // Changing the current widget emits currentChanged, which fills the second chart if it is
    // stale.
    chartStack->setCurrentWidget(sCheckBox5->isChecked() ? Chart4 : Chart2);
}

// Of the chart, just the first three series are stored. Protein, fat and carbohydrates keep no
// setting, and the norms are derived from their series. The date limits are not stored either.
void StatisticsPage::controlsToSettings(ProfileSettings &settings) const
{
    settings.statDays = sComboBox3->currentText();
    settings.statShowOnlyMainInfo = statShowOnlyMainInfo->isChecked();
    settings.chartSeries0Shown = m_chart2Series.at(0)->isVisible();
    settings.chartSeries1Shown = m_chart2Series.at(1)->isVisible();
    settings.chartSeries2Shown = m_chart2Series.at(2)->isVisible();
}

void StatisticsPage::settingsToControls(const ProfileSettings &settings)
{
    {
        // Blocking the signals keeps loading a profile from starting refreshes. It also keeps
        // statShowOnlyMainInfoClick from running, which would overwrite the column widths held in
        // the settings.
        const QSignalBlocker days(sComboBox3);
        const QSignalBlocker daysEdit(sComboBox3->lineEdit());
        sComboBox3->setCurrentText(settings.statDays);
        const QSignalBlocker onlyMain(statShowOnlyMainInfo);
        statShowOnlyMainInfo->setChecked(settings.statShowOnlyMainInfo);
    }
    m_chart2Series.at(0)->setVisible(settings.chartSeries0Shown);
    m_chart2Series.at(1)->setVisible(settings.chartSeries1Shown);
    m_chart2Series.at(2)->setVisible(settings.chartSeries2Shown);
    // Setting visibility alone does not update the norms, the weight's axis or the legend, so they
    // are derived again here.
    Chart2MouseUp();
}
