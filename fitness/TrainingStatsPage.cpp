/*
 * Turns the training day files of the open profile into tables, a chart and totals. Each showing
 * of the page has m_statistics read the files again and fill the grids it was given, after which
 * the exercise list is refilled from it. A click in that list fetches an ExerciseView, and
 * showView spreads it over the chart, the set table, the filtered day table and the total fields.
 * Mouse presses on the two day tables arrive through the event filter, which leads to deleting a
 * day's file or to opening the day in the diary. The diary page and the main window are reached
 * through m_training and window(), so a deleted day is cleared there too.
 */
#include "fitness/TrainingStatsPage.h"

#include "app/core/AppState.h"
#include "app/core/GridHelpers.h"
#include "app/core/StringGrid.h"
#include "app/widgets/ChartAxes.h"
#include "app/widgets/ChartHover.h"
#include "app/widgets/ChartLegend.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/GridDelegate.h"
#include "app/widgets/Named.h"
#include "app/widgets/PlainText.h"
#include "app/widgets/StringGridView.h"
#include "fitness/TrainingPage.h"
#include "fitness/core/TrainingTechniques.h"
#include "nutrition/MealsPage.h"
#include "shell/TForm1.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedLayout>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace {

const QString chartTitle = QStringLiteral("Выбранное упражнение");
// One width per grid column. The constructor indexes these arrays up to statColumns and
// trentableColumns, so each needs at least that many entries; a new column needs its width added
// here.
constexpr int statWidths[] = {74, 142, 56, 56, 53, 58, 24};
constexpr int trentableWidths[] = {70, 64, 64, 64, 64, 64, 64, 105, 154};

// The series must belong to the chart before an axis can be attached to it, so it is added here
// and setupChart attaches the axes afterwards. The title is the text the legend shows.
QLineSeries *lineSeries(QChart *chart, const char *name, const QString &title, Qt::GlobalColor c)
{
    auto *series = named(new QLineSeries(chart), name);
    series->setName(title);
    QPen pen(c);
    pen.setWidth(2);
    series->setPen(pen);
    series->setColor(c);
    series->setPointsVisible(true);
    series->setMarkerSize(6);
    chart->addSeries(series);
    return series;
}

} // namespace

// The grids are made in the initializer list because m_statistics is bound to stat, trenlist and
// alltren there. Members are initialized in the order of their declaration, so m_statistics must
// stay declared after the grids, or it would be given pointers not yet set.
TrainingStatsPage::TrainingStatsPage(AppState &state, TrainingPage &training, QWidget *parent)
    : QWidget(parent)
    , stat(named(new StringGrid(TrainingStatistics::statColumns, this), "stat"))
    , filtr(named(new StringGrid(TrainingStatistics::statColumns, this), "filtr"))
    , trenlist(named(new StringGrid(TrainingStatistics::trenlistColumns, this), "trenlist"))
    , alltren(named(new StringGrid(TrainingStatistics::alltrenColumns, this), "alltren"))
    , trentable(named(new StringGrid(TrainingStatistics::trentableColumns, this), "trentable"))
    , m_state(state)
    , m_training(training)
    , m_statistics(*stat, *trenlist, *alltren)
{
    setObjectName(QStringLiteral("sTabSheet11"));
    for (StringGrid *grid : {stat, filtr}) {
        for (int c = 0; c < TrainingStatistics::statColumns; ++c)
            grid->setColWidth(c, statWidths[c]);
    }
    for (int c = 0; c < TrainingStatistics::trentableColumns; ++c)
        trentable->setColWidth(c, trentableWidths[c]);

    statView = dayGrid(stat, "statView");
    filtrView = dayGrid(filtr, "filtrView");
    trentableView = named(new StringGridView(this), "trentableView");
    trentableView->setGrid(trentable);
    auto *trentableDelegate = new GridDelegate(trentableView);
    // The fill depends on the cell's own text, but a row whose first cell is empty stays
    // uncoloured as a whole. A text for which TrainingTechniques knows no colour gives the invalid
    // QColor, as such a row does.
    trentableDelegate->setCellFill([this](int col, int row) {
        if (trentable->cell(0, row).isEmpty())
            return QColor();
        const auto rgb = TrainingTechniques::colour(trentable->cell(col, row));
        return rgb ? QColor(rgb->red, rgb->green, rgb->blue) : QColor();
    });
    trentableView->setItemDelegate(trentableDelegate);

    sCheckBox3 = named(
        new QCheckBox(QStringLiteral("Показать дни в которых было выбранное упражнение"), this),
        "sCheckBox3");
    connect(sCheckBox3, &QCheckBox::toggled, this, &TrainingStatsPage::sCheckBox3Click);
    sListBox4 = named(new QListWidget(this), "sListBox4");
    sListBox4->setMinimumWidth(120);
    connect(sListBox4, &QListWidget::itemClicked, this, &TrainingStatsPage::sListBox4Click);
    setupChart();

    const auto total = [this](const char *name, const QString &hint) {
        auto *edit = named(new QLineEdit(this), name);
        edit->setReadOnly(true);
        edit->setToolTip(hint);
        edit->setMaximumWidth(90);
        return edit;
    };
    sEdit37 = total("sEdit37", QStringLiteral("Максимальный вес в упражнении"));
    sEdit42 = total("sEdit42", QStringLiteral("Максимальное число повторений в подходе"));
    sEdit38 = total("sEdit38", QStringLiteral("Количество повторений за все время выбранного "
                                              "упражнения"));
    sEdit39 = total("sEdit39", QStringLiteral("Минут за все время"));
    sEdit40 = total("sEdit40", QStringLiteral("Подходов за все время"));
    sEdit41 = total("sEdit41", QStringLiteral("Всего тренировок с этим упражнением"));

    // filtr stands over stat while the check box is on.
    auto *days = new QWidget(this);
    auto *dayStack = new QStackedLayout(days);
    // StackAll lets sCheckBox3Click decide by itself which table is visible. The default mode
    // would show the layout's current widget and hide the other one.
    dayStack->setStackingMode(QStackedLayout::StackAll);
    dayStack->addWidget(filtrView);
    dayStack->addWidget(statView);
    filtrView->hide();
    auto *dayColumn = new QVBoxLayout;
    dayColumn->addWidget(sCheckBox3);
    dayColumn->addWidget(days, 1);

    auto *totals = new QFormLayout;
    totals->addRow(QStringLiteral("М. вес"), sEdit37);
    totals->addRow(QStringLiteral("М. повторений"), sEdit42);
    totals->addRow(QStringLiteral("Повторений"), sEdit38);
    totals->addRow(QStringLiteral("Время"), sEdit39);
    totals->addRow(QStringLiteral("Подходов"), sEdit40);
    totals->addRow(QStringLiteral("Тренировок"), sEdit41);

    auto *upper = new QWidget(this);
    auto *upperLayout = new QHBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->addLayout(dayColumn, 3);
    upperLayout->addWidget(sListBox4, 1);
    upperLayout->addLayout(totals);
    auto *lower = named(new QSplitter(Qt::Horizontal, this), "trainingChartSplitter");
    lower->addWidget(trentableView);
    lower->addWidget(Chart1);
    lower->setStretchFactor(0, 1);
    lower->setStretchFactor(1, 1);
    // The table scrolls; the chart needs room for its dates and legend.
    lower->setSizes({480, 360});
    auto *splitter = named(new QSplitter(Qt::Vertical, this), "trainingStatsSplitter");
    splitter->addWidget(upper);
    splitter->addWidget(lower);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
}

// Builds the view for stat or filtr, both of which have the same columns. The delete column is
// active only in rows with a date, the same condition statMouseDown checks before it deletes.
StringGridView *TrainingStatsPage::dayGrid(StringGrid *grid, const char *viewName)
{
    auto *view = named(new StringGridView(this), viewName);
    view->setGrid(grid);
    auto *delegate = new GridDelegate(view);
    delegate->setDeleteColumn(TrainingStatistics::Delete, [grid](int row) {
        return !grid->cell(TrainingStatistics::Date, row).isEmpty();
    });
    view->setItemDelegate(delegate);
    // An item view receives its mouse events on the viewport, so a filter on the view itself would
    // miss the clicks.
    view->viewport()->installEventFilter(this);
    return view;
}

void TrainingStatsPage::setupChart()
{
    // Made without a parent because the QChartView created below takes ownership of it.
    auto *chart = new QChart;
    chart->setTitle(chartTitle);
    ChartAxes::useProgramNumbers(chart);
    repetitionsSeries =
        lineSeries(chart, "repetitionsSeries", QStringLiteral("Повторений"), Qt::red);
    weightSeries = lineSeries(chart, "weightSeries", QStringLiteral("Макс. вес"), Qt::blue);
    minutesSeries = lineSeries(chart, "minutesSeries", QStringLiteral("Минут"), Qt::black);
    auto *xAxis = new QCategoryAxis(chart);
    auto *yAxis = new QValueAxis(chart);
    // Axes have to be in the chart before attachAxis is called for them. showView later finds
    // these two again by orientation, so there should be one of each.
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    ChartAxes::setDatePoints(xAxis, {});
    ChartAxes::setValues(yAxis, 0, 0, false);
    for (QLineSeries *series : {repetitionsSeries, weightSeries, minutesSeries}) {
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    legendTogglesSeries(chart);
    legendListsSeriesWithPoints(chart);
    Chart1 = named(new QChartView(chart, this), "Chart1");
    Chart1->setRenderHint(QPainter::Antialiasing);
    Chart1->setMinimumSize(300, 160);
    Chart1Hover = new ChartHover(Chart1);
    Chart1Hover->setValueOnly(true);
}

bool TrainingStatsPage::profileOpen() const
{
    return !m_state.noProfileLoaded && !m_state.profileName.isEmpty();
}

void TrainingStatsPage::sTabSheet11Show()
{
    if (!profileOpen())
        return;
    // The error text is kept until the list and views have been brought up to date, so the message
    // does not come between the refresh and the list that depends on it.
    const QString errors = m_statistics.refresh(m_training.trainingDir(), m_state.codePageMode);
    {
        const QSignalBlocker blocker(sListBox4);
        sListBox4->clear();
        sListBox4->addItems(m_statistics.exercises());
    }
    // Another profile's or a deleted day's exercise must not stay on show.
    if (!m_statistics.hasDays()) {
        filtr->setDataRows({});
        clearExerciseView();
    }
    if (!errors.isEmpty())
        DialogService::error(this, errors);
}

void TrainingStatsPage::clearExerciseView()
{
    // An empty view removes the points and table rows. The title and the fields are set after it
    // because showView writes both from the view it gets.
    showView(ExerciseView());
    Chart1->chart()->setTitle(chartTitle);
    for (QLineEdit *edit : {sEdit37, sEdit42, sEdit38, sEdit39, sEdit40, sEdit41})
        edit->clear();
}

void TrainingStatsPage::sListBox4Click()
{
    const QListWidgetItem *item = sListBox4->currentItem();
    // The current item can be unselected, for instance after a Ctrl-click on it, so being current
    // is not enough to count as chosen.
    if (!item || !item->isSelected())
        return;
    showView(m_statistics.exercise(item->text()));
}

// Replaces everything shown for the previous exercise in one go, so no part of it is left beside
// the new one. A default ExerciseView therefore serves to empty the display.
void TrainingStatsPage::showView(const ExerciseView &view)
{
    QChart *chart = Chart1->chart();
    chart->setTitle(chartText(view.exercise));
    repetitionsSeries->replace(view.repetitions);
    weightSeries->replace(view.maxWeight);
    minutesSeries->replace(view.minutes);
    // Has to follow the three replace calls, since the legend entries depend on which series now
    // have points.
    legendListsSeriesWithPoints(chart);
    trentable->setDataRows(view.trentable);
    filtr->setDataRows(view.filtr);
    sEdit37->setText(view.maxWeightText);
    sEdit38->setText(view.repetitionsText);
    sEdit39->setText(view.minutesText);
    sEdit40->setText(view.setsText);
    sEdit42->setText(view.maxRepetitionsText);
    sEdit41->setText(view.daysText);

    auto *xAxis = qobject_cast<QCategoryAxis *>(chart->axes(Qt::Horizontal).value(0));
    auto *yAxis = qobject_cast<QValueAxis *>(chart->axes(Qt::Vertical).value(0));
    ChartAxes::setDatePoints(xAxis, view.labels);
    // The value axis starts at 0 and is shared by the three series, so it needs their common
    // maximum. With peaks of 40 repetitions, a weight of 100 and 55 minutes, high ends at 100. The
    // flag any tells points that all lie at 0 from no points at all, as high is 0 in both cases.
    double high = 0;
    bool any = false;
    for (const QList<QPointF> *points : {&view.repetitions, &view.maxWeight, &view.minutes}) {
        for (const QPointF &point : *points) {
            high = qMax(high, point.y());
            any = true;
        }
    }
    ChartAxes::setValues(yAxis, 0, high, any);
}

// The two tables always get opposite visibility, so one of them takes the clicks at a time.
void TrainingStatsPage::sCheckBox3Click()
{
    filtrView->setVisible(sCheckBox3->isChecked());
    statView->setVisible(!sCheckBox3->isChecked());
}

// A left or right press selects the cell; only a left press in the delete column of a dated row
// goes on to the question and the deletion. Cancelling, or a file that cannot be removed, leaves
// the tables as they were.
void TrainingStatsPage::statMouseDown(StringGrid *grid, Qt::MouseButton button, int col, int row)
{
    // Row 0 is the header, so with a RowCount of 4 the valid rows are 1 to 3.
    if (row < 1 || row >= grid->RowCount())
        return;
    if (button == Qt::RightButton) {
        grid->setCurrent(col, row);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    grid->setCurrent(col, row);
    const QString date = grid->cell(TrainingStatistics::Date, row);
    if (col != TrainingStatistics::Delete || date.isEmpty())
        return;
    if (!DialogService::okCancel(this, QStringLiteral("Удалить тренировку за ") + date +
                                           QStringLiteral(" ?")))
        return;
    QFile file(m_training.trainingDir() + date + QStringLiteral(".txt"));
    // A file that is already gone counts as deleted, and the row is still taken out below.
    if (file.exists() && !file.remove()) {
        DialogService::error(
            this, QStringLiteral("Не удалось удалить файл %1: %2")
                      .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
        return;
    }
    // The diary would write the deleted day back with its next save.
    if (!m_training.sDateEdit8->isEmpty() && m_training.sDateEdit8->dateText() == date) {
        m_training.trenka->setDataRows({});
        if (auto *form = qobject_cast<TForm1 *>(window()))
            form->meals->check_stars();
    }
    // The refresh that follows rebuilds stat but does not know filtr, so a row clicked in filtr
    // has to be removed here. It must come first, while row still means the clicked day.
    GridDeleteRow(row, *grid);
    sTabSheet11Show();
}

// Works on the grid's current row, which eventFilter sets just before the call. A blank cell or a
// text not in the form 07.03.2024 gives an invalid date, and nothing is opened.
void TrainingStatsPage::statDblClick(StringGrid *grid)
{
    const QString text = grid->cell(TrainingStatistics::Date, grid->currentRow());
    const QDate date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid())
        return;
    if (auto *form = qobject_cast<TForm1 *>(window()))
        form->meals->sDateEdit1->setDate(date);
    m_training.sPageControl2->setCurrentIndex(1);
}

void TrainingStatsPage::loginDone()
{
    // A hidden page can wait, because its next showEvent reads the day files anyway.
    if (isVisible())
        sTabSheet11Show();
}

// Searches the list as last filled by sTabSheet11Show; without a match the display stays as it is.
void TrainingStatsPage::showExercise(const QString &name)
{
    for (int i = 0; i < sListBox4->count(); ++i) {
        QListWidgetItem *item = sListBox4->item(i);
        if (item->text().compare(name, Qt::CaseInsensitive) == 0) {
            sListBox4->setCurrentItem(item);
            item->setSelected(true);
            sListBox4->scrollToItem(item);
            // Selecting an item from code does not emit itemClicked, so the handler is called
            // directly. The item must be selected by then, or the handler returns early.
            sListBox4Click();
            return;
        }
    }
}

void TrainingStatsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimized window,
    // and do not cause the files to be read again.
    if (!event->spontaneous())
        sTabSheet11Show();
}

// Returning true keeps a handled press or double click from the view's own processing. Clicks
// outside the cells and double clicks with other buttons go on to the default handling.
bool TrainingStatsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, event);
    for (StringGridView *view : {statView, filtrView}) {
        if (watched != view->viewport())
            continue;
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = view->indexAt(mouse->position().toPoint());
        if (!index.isValid())
            break;
        if (event->type() == QEvent::MouseButtonPress) {
            view->setFocus(Qt::MouseFocusReason);
            // The model's rows do not count the header while the grid's do, so model row 0 is grid
            // row 1.
            statMouseDown(view->grid(), mouse->button(), index.column(), index.row() + 1);
            return true;
        }
        if (mouse->button() == Qt::LeftButton) {
            // The row under the cursor is the one opened, whatever the last press chose.
            view->grid()->setCurrent(index.column(), index.row() + 1);
            statDblClick(view->grid());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
