/*
 * Sets ranges and dates on the axes of charts that are really shown, then reads back the texts
 * drawn along their edges. ShownChart builds the chart with both axes and waits for its window,
 * since the number of labels depends on the size on screen. A test then calls ChartAxes on its x
 * or y axis and reads values(), points() or cut(), each of which settles the view first. One chart
 * often serves several cases in a row, so every call must also replace what the one before it
 * left.
 */
#include "app/widgets/ChartAxes.h"

#include "tests/support/AxisLabels.h"
#include "tests/support/Printers.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QLegend>
#include <QLineSeries>
#include <QSet>
#include <QTest>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Day i is first plus i * everyDays, so 366 days from 01.01.2024 end on 31.12.2024, a leap year.
QStringList dates(const QDate &first, int count, int everyDays = 1)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << first.addDays(i * everyDays).toString(u"dd.MM.yyyy"_s);
    return texts;
}

// A line chart on the screen at a size, with a category axis below and a value axis left.
class ShownChart
{
public:
    explicit ShownChart(const QSize &size)
    {
        auto *chart = new QChart;
        ChartAxes::useProgramNumbers(chart);
        chart->legend()->hide();
        line = new QLineSeries(chart);
        line->append({{0, 0}, {1, 1}});
        chart->addSeries(line);
        x = new QCategoryAxis(chart);
        y = new QValueAxis(chart);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        // A series can be attached only to an axis of the same chart, so both were added to it
        // before this.
        line->attachAxis(x);
        line->attachAxis(y);
        // The view takes over the chart, and with it the series and axes that line, x and y point
        // to.
        view = std::make_unique<QChartView>(chart);
        view->resize(size);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    QStringList values() const
    {
        settle(*view);
        return axisLabels(*view, Qt::AlignLeft);
    }
    QStringList points() const
    {
        settle(*view);
        return axisLabels(*view, Qt::AlignBottom);
    }
    // Looks through every text drawn in the view, titles included, and keeps those that were
    // shortened.
    QStringList cut() const
    {
        settle(*view);
        return elidedTexts(drawnTexts(*view));
    }

    // Owns the whole chart; the three pointers below are valid only as long as it lives.
    std::unique_ptr<QChartView> view;
    QLineSeries *line = nullptr;
    QCategoryAxis *x = nullptr;
    QValueAxis *y = nullptr;
};

// The set drops repeats, so it is smaller than the list when a label occurs twice. An empty list
// passes.
bool allDistinct(const QStringList &labels)
{
    return QSet<QString>(labels.cbegin(), labels.cend()).size() == labels.size();
}

} // namespace

TEST(ChartAxes, ValueTicksAreRoundAndWrittenWithADecimalComma)
{
    // The ends move outwards to whole steps. With a step of 200, 1529.8 goes down to 1400 and
    // 2210.4 up to 2400, which gives six labels. A single value of 70 has no span of its own and
    // gets 60 to 80 around it. The number of decimals follows the step: 0,5 needs one, 0,25 needs
    // two.
    const struct {
        const char *what;
        double low, high;
        bool any;
        QStringList labels;
    } cases[] = {
        {"energy of a few days",
         1529.8,
         2210.4,
         true,
         {u"1400"_s, u"1600"_s, u"1800"_s, u"2000"_s, u"2200"_s, u"2400"_s}},
        {"a weight that hardly moves",
         64.5,
         66.2,
         true,
         {u"64,5"_s, u"65,0"_s, u"65,5"_s, u"66,0"_s, u"66,5"_s}},
        {"one value", 70, 70, true, {u"60"_s, u"65"_s, u"70"_s, u"75"_s, u"80"_s}},
        {"quarters",
         0,
         1.1,
         true,
         {u"0,00"_s, u"0,25"_s, u"0,50"_s, u"0,75"_s, u"1,00"_s, u"1,25"_s}},
        {"no data", 0, 0, false, {}},
    };
    // Tall enough for all the expected ticks. "No data" comes last, so it must also clear the
    // labels of the case before it.
    ShownChart shown(QSize(300, 600));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ChartAxes::setValues(shown.y, c.low, c.high, c.any);
        EXPECT_EQ(shown.values(), c.labels);
        if (c.any) {
            // The range must enclose the data, or points would fall outside the plot.
            EXPECT_LE(shown.y->min(), c.low);
            EXPECT_GE(shown.y->max(), c.high);
        }
    }
}

TEST(ChartAxes, ChartsWriteTheirNumbersWithADecimalComma)
{
    QChart chart;
    ChartAxes::useProgramNumbers(&chart);
    EXPECT_TRUE(chart.localizeNumbers());
    EXPECT_EQ(chart.locale().decimalPoint(), QStringLiteral(","));
}

TEST(ChartAxes, ALowChartHasFewerTicksAndEveryLabelWhole)
{
    ShownChart shown(QSize(700, 500));
    ChartAxes::setValues(shown.y, 79.8, 80.2);
    // A whole year of points is far more than fits below the axis, so only some of them can have a
    // label.
    ChartAxes::setDatePoints(shown.x, dates(QDate(2024, 1, 1), 366));
    const QStringList tall = shown.values();
    EXPECT_EQ(shown.cut(), QStringList());
    // The low charts must have fewer labels than this but at least two, so the tall one needs room
    // to lose some.
    ASSERT_GE(tall.size(), 4);

    for (const QSize size : {QSize(500, 190), QSize(300, 170), QSize(900, 250)}) {
        SCOPED_TRACE(size.width());
        shown.view->resize(size);
        const QStringList values = shown.values();
        const QStringList points = shown.points();
        EXPECT_EQ(shown.cut(), QStringList()) << "no label reads \"...\"";
        EXPECT_GE(values.size(), 2);
        EXPECT_GE(points.size(), 3);
        EXPECT_TRUE(allDistinct(points)) << points.join(u' ').toStdString();
        EXPECT_LE(shown.y->min(), 79.8);
        EXPECT_GE(shown.y->max(), 80.2);
        // Holds for the heights 190 and 170. At 250 the labels must be whole, but their number may
        // stay the same.
        if (size.height() < 200) {
            EXPECT_LT(values.size(), tall.size());
        }
    }
}

TEST(ChartAxes, DatesReadDayAndMonthWithTheYearUnderThem)
{
    // Dates of one year leave it to the title: 05.03.2024 reads "05.03" over "2024". Once two
    // years meet, each label carries its own, as in "30.12.23", and the title is empty. A repeated
    // day gets one label, and a text that is no date stays as typed without hiding the year of the
    // others.
    const struct {
        const char *what;
        QStringList points;
        QStringList shown;
        QString title;
    } cases[] = {
        {"three measurements",
         {u"01.03.2024"_s, u"05.03.2024"_s, u"09.03.2024"_s},
         {u"01.03"_s, u"05.03"_s, u"09.03"_s},
         u"2024"_s},
        {"two readings on one day",
         {u"05.03.2024"_s, u"05.03.2024"_s, u"06.03.2024"_s},
         {u"05.03"_s, u"06.03"_s},
         u"2024"_s},
        {"over the new year",
         {u"30.12.2023"_s, u"02.01.2024"_s},
         {u"30.12.23"_s, u"02.01.24"_s},
         QString()},
        {"a date typed by hand",
         {u"05.03.2024"_s, u"<вчера>"_s},
         {u"05.03"_s, u"<вчера>"_s},
         u"2024"_s},
        {"nothing chosen", {}, {}, QString()},
    };
    ShownChart shown(QSize(600, 300));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ChartAxes::setDatePoints(shown.x, c.points);
        EXPECT_EQ(shown.points(), c.shown);
        EXPECT_EQ(bottomTitle(*shown.view), c.title);
        // Points lie at 0, 1, 2 and so on, so three of them allow label positions from 0 to 2.
        // With no points there are no labels and the loop does not run.
        for (const QString &label : shown.x->categoriesLabels()) {
            EXPECT_GE(shown.x->endValue(label), 0);
            EXPECT_LE(shown.x->endValue(label), c.points.size() - 1) << "a label past the data";
        }
    }
}

TEST(ChartAxes, DayAxisNamesEachShownDayOnceAtItsPoint)
{
    ShownChart shown(QSize(600, 300));
    const QDate march5(2024, 3, 5);
    {
        SCOPED_TRACE("one day");
        ChartAxes::setDays(shown.x, march5, march5);
        EXPECT_EQ(shown.points(), QStringList{u"05.03"_s});
        EXPECT_EQ(bottomTitle(*shown.view), u"2024"_s);
        // The label must sit exactly where a value of that day is plotted, or the two would drift
        // apart.
        EXPECT_EQ(shown.x->endValue(u"05.03"_s), ChartAxes::dayX(march5));
    }
    {
        SCOPED_TRACE("half a year");
        const QDate first(2024, 1, 1);
        const QDate last(2024, 6, 30);
        ChartAxes::setDays(shown.x, first, last);
        const QStringList labels = shown.points();
        EXPECT_GE(labels.size(), 5);
        EXPECT_TRUE(allDistinct(labels));
        EXPECT_EQ(shown.cut(), QStringList());
        // The axis may run on after the last day, but by no more than one day.
        EXPECT_LE(shown.x->max(), ChartAxes::dayX(last.addDays(1)));
    }
    {
        SCOPED_TRACE("no days");
        // Null dates mean an empty axis. The labels and title of the half year must go, as the
        // chart is the same.
        ChartAxes::setDays(shown.x, QDate(), QDate());
        EXPECT_EQ(shown.points(), QStringList());
        EXPECT_EQ(bottomTitle(*shown.view), QString());
    }
}

TEST(ChartAxes, AChartEmptiedDrawsNoLinesInsideItsPlot)
{
    // The chart is filled first, so that there are grid lines which emptying it could leave
    // behind.
    ShownChart shown(QSize(600, 300));
    ChartAxes::setDatePoints(shown.x, dates(QDate(2024, 1, 1), 366));
    ChartAxes::setValues(shown.y, 60, 80);
    ASSERT_GE(shown.points().size(), 3);
    // The title goes with the dates, and the plot grows into its room.
    ChartAxes::setDatePoints(shown.x, {});
    ChartAxes::setValues(shown.y, 0, 0, false);
    EXPECT_EQ(shown.points(), QStringList());
    const QRectF plot = shown.view->chart()->plotArea();
    const auto near = [](qreal a, qreal b) { return std::abs(a - b) <= 1; };
    for (const QGraphicsItem *item : shown.view->scene()->items()) {
        // The type check also makes the cast below valid.
        if (item->type() != QGraphicsLineItem::Type || !item->isVisible())
            continue;
        const QLineF line = static_cast<const QGraphicsLineItem *>(item)->line();
        // Goes from the item through the scene to the chart, the coordinates plotArea uses. The
        // bounding rectangle also puts right a line drawn from right to left or upwards, whose
        // width or height would be negative.
        const QRectF inChart = shown.view->chart()
                                   ->mapFromScene(item->mapToScene(QRectF(line.p1(), line.p2())))
                                   .boundingRect();
        // An upright line has almost no width and must lie on the left or right edge; a level one
        // must lie on the top or bottom edge.
        const bool onBorder =
            (inChart.width() < 1 &&
             (near(inChart.left(), plot.left()) || near(inChart.left(), plot.right()))) ||
            (inChart.height() < 1 &&
             (near(inChart.top(), plot.top()) || near(inChart.top(), plot.bottom())));
        // Tick marks have their middle outside the plot. Shrinking it by a pixel keeps lines on
        // the very edge out of the inside.
        const bool outside = !plot.adjusted(1, 1, -1, -1).contains(inChart.center());
        EXPECT_TRUE(onBorder || outside) << "a line at " << inChart.x() << ", " << inChart.y()
                                         << " of " << inChart.width() << " x " << inChart.height();
    }
}
