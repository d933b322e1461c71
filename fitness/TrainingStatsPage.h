#pragma once

#include "fitness/core/TrainingStatistics.h"

#include <QWidget>

class ChartHover;
class QChartView;
class QCheckBox;
class QLineEdit;
class QLineSeries;
class QListWidget;
class StringGrid;
class StringGridView;
class TrainingPage;
struct AppState;

/**
 * The training statistics page: every training day in one table, the days and sets of one
 * chosen exercise with its chart and all-time totals; a day can be deleted or opened.
 */
class TrainingStatsPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrainingStatsPage)

public:
    TrainingStatsPage(AppState &state, TrainingPage &training, QWidget *parent = nullptr);

    /** Rebuilds stat, trenlist, alltren and the exercise list from the day files. */
    void sTabSheet11Show();
    /** Shows the chosen exercise: trentable, the chart, the totals and filtr. */
    void sListBox4Click();
    void sCheckBox3Click();
    /** A mouse button on a cell of stat or filtr (grid column and row). */
    void statMouseDown(StringGrid *grid, Qt::MouseButton button, int col, int row);
    /** Opens the current day of stat or filtr in the diary. */
    void statDblClick(StringGrid *grid);
    /** The end of a log-in: a profile switch brings no show, so the shown page refreshes. */
    void loginDone();
    /** Chooses the listed exercise equal to name ignoring case and shows it, when listed. */
    void showExercise(const QString &name);

    const TrainingStatistics &statistics() const { return m_statistics; }

    StringGrid *stat = nullptr;
    StringGrid *filtr = nullptr;
    StringGrid *trenlist = nullptr;
    StringGrid *alltren = nullptr;
    StringGrid *trentable = nullptr;
    StringGridView *statView = nullptr;
    StringGridView *filtrView = nullptr;
    StringGridView *trentableView = nullptr;
    QCheckBox *sCheckBox3 = nullptr;
    QListWidget *sListBox4 = nullptr;
    QChartView *Chart1 = nullptr;
    QLineSeries *repetitionsSeries = nullptr;
    QLineSeries *weightSeries = nullptr;
    QLineSeries *minutesSeries = nullptr;
    ChartHover *Chart1Hover = nullptr;
    QLineEdit *sEdit37 = nullptr;
    QLineEdit *sEdit42 = nullptr;
    QLineEdit *sEdit38 = nullptr;
    QLineEdit *sEdit39 = nullptr;
    QLineEdit *sEdit40 = nullptr;
    QLineEdit *sEdit41 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    StringGridView *dayGrid(StringGrid *grid, const char *viewName);
    void setupChart();
    void showView(const ExerciseView &view);
    void clearExerciseView();
    bool profileOpen() const;

    AppState &m_state;
    TrainingPage &m_training;
    TrainingStatistics m_statistics;
};
