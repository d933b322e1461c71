#pragma once

#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

struct ProfileSettings;
class ChartHover;
class DateEdit;
class DayStatistics;
class QAction;
class QChartView;
class QCheckBox;
class QComboBox;
class QLineSeries;
class QMenu;
class QPieSeries;
class QPushButton;
class QStackedWidget;
class QValueAxis;
class StringGrid;
class StringGridView;
class TForm1;
class TForm19;

/**
 * The statistics tab: one row a day of the profile's day files with averages, the weight
 * change in the status line, two line charts and the day's macro pie; its refresh also
 * rebuilds the search history.
 */
class StatisticsPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatisticsPage)

public:
    static constexpr int dayColumns = 15;
    static constexpr int iconColumn = 13;
    static constexpr int commentColumn = 14;

    StatisticsPage(TForm1 &form, QWidget *parent = nullptr);
    /** The text popup a day's comment opens in. */
    void installPopups(TForm19 *textPopup);

    /**
     * The statistics refresh: the day rows, the charts, the status line and the search history.
     * Asked while one runs, it runs once more after it.
     */
    void sTabSheet0Show();
    /**
     * Holds refreshes back while a log-in runs, which refreshes once at its end: one asked
     * meanwhile does not run.
     */
    void holdRefreshes() { ++m_holds; }
    void releaseRefreshes() { --m_holds; }
    bool refreshesHeld() const { return m_holds > 0; }
    /**
     * A day file the caller has just read, with its size and time of change taken before the
     * read: the next refresh takes these lines instead of opening the file again, when the file
     * still has that size and time.
     */
    void rememberDay(const QString &path, const QStringList &lines, qint64 size,
                     const QDateTime &modified);
    /** Fills the pie for a day row. */
    void StringGrid2SelectCell(int col, int row);
    /** Asks, deletes the day file of a day row, and refreshes. */
    void deleteDay(int row);
    void E2Click();
    /** Shows the day of the current row on the meals tab. */
    /** "Заполнить приемы пищи из выбранного дня": the meals of the current row's day. */
    void p1Click();
    void N51Click();
    void sBitBtn14Click();
    void statShowOnlyMainInfoClick();
    void sCheckBox5Click();
    /** After a legend click: the weight's axis and the norm lines follow the shown series. */
    void Chart2MouseUp();

    /** The settings the tab's controls keep. */
    void controlsToSettings(ProfileSettings &settings) const;
    void settingsToControls(const ProfileSettings &settings);

    /** One row a day, newest first, then the averages row. */
    StringGrid *StringGrid2 = nullptr;
    StringGridView *StringGrid2View = nullptr;
    DateEdit *sDateEdit6 = nullptr; // from
    DateEdit *sDateEdit7 = nullptr; // to
    QComboBox *sComboBox3 = nullptr;
    QCheckBox *statShowOnlyMainInfo = nullptr;
    QCheckBox *sCheckBox5 = nullptr;
    QPushButton *sBitBtn14 = nullptr;
    QMenu *gridMenu = nullptr;
    QAction *p1 = nullptr;
    QAction *N51 = nullptr;
    QAction *E2 = nullptr;
    QStackedWidget *chartStack = nullptr;
    QChartView *Chart2 = nullptr;
    QChartView *Chart3 = nullptr;
    QChartView *Chart4 = nullptr;
    ChartHover *chart2Hover = nullptr;
    ChartHover *chart4Hover = nullptr;
    /** The dated day files of the profile, oldest first (the hidden list of the tab). */
    QStringList ListBox6;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupControls();
    void setupGrid();
    void setupCharts();
    void setupLayout();
    QChartView *lineChart(const char *name, const QStringList &titles, const QList<qint32> &colours,
                          QList<QLineSeries *> &series);

    void refresh();
    void clearCharts();
    void fillStore(const DayStatistics &stats);
    /** The remembered lines of a day file, once, when the file is still as it was. */
    std::optional<QStringList> takeRemembered(const QString &path);
    void fillCharts(const DayStatistics &stats);
    /** Markers on a line only while it has no more points than its plot has pixels across. */
    void showMarkersWhereTheyFit();
    /** Copies the day chart's newest lines into the weight / macronutrient chart, if stale. */
    void fillChart4();
    void fitAxes(QChartView *view);
    void gridMouseDown(QMouseEvent *event);
    void openComment(int row);
    void showDay(int row);
    bool isDayRow(int row) const;

    TForm1 &m_form;
    QPointer<TForm19> m_textPopup;
    QList<QLineSeries *> m_chart2Series;
    QList<QLineSeries *> m_chart4Series;
    // The weight / macronutrient chart is filled from the day chart only when it is shown, so a
    // refresh does not lay out a chart nobody sees.
    bool m_chart4Stale = false;
    QPieSeries *m_pie = nullptr;
    bool m_refreshing = false;
    bool m_refreshPending = false;
    int m_holds = 0;
    struct RememberedDay {
        QString path;
        QStringList lines;
        qint64 size = -1;
        QDateTime modified;
    };
    RememberedDay m_remembered;
};
