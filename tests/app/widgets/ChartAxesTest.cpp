#include "app/widgets/ChartAxes.h"

#include "tests/support/AxisLabels.h"
#include "tests/support/Printers.h"

#include <QCategoryAxis>
#include <QChart>
#include <QDateTimeAxis>
#include <QSet>
#include <QValueAxis>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList days(const QDate &first, int count)
{
    QStringList labels;
    for (int i = 0; i < count; ++i)
        labels << first.addDays(i).toString(QStringLiteral("dd.MM"));
    return labels;
}

} // namespace

TEST(ChartAxes, ValueTicksAreRoundAndWrittenWithADecimalComma)
{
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
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QChart chart;
        ChartAxes::useProgramNumbers(&chart);
        auto *axis = new QValueAxis;
        chart.addAxis(axis, Qt::AlignLeft);
        ChartAxes::setValues(axis, c.low, c.high, c.any);
        EXPECT_EQ(valueLabels(*axis, chart.locale()), c.labels);
        if (c.any) {
            EXPECT_LE(axis->min(), c.low);
            EXPECT_GE(axis->max(), c.high);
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

TEST(ChartAxes, DateAxisNamesEachShownDayOnceAndNoneAfterTheData)
{
    const QDate march5(2024, 3, 5);
    {
        SCOPED_TRACE("five days");
        QDateTimeAxis axis;
        ChartAxes::setDays(&axis, march5, march5.addDays(4));
        EXPECT_EQ(dateLabels(axis), days(march5, 5));
    }
    {
        SCOPED_TRACE("half a year");
        QDateTimeAxis axis;
        const QDate first(2024, 1, 1);
        const QDate last(2024, 6, 30);
        ChartAxes::setDays(&axis, first, last);
        const QStringList labels = dateLabels(axis);
        EXPECT_EQ(labels.size(), 12);
        EXPECT_EQ(labels.first(), u"01.01"_s);
        EXPECT_EQ(labels.last(), u"30.06"_s);
        EXPECT_EQ(QSet<QString>(labels.cbegin(), labels.cend()).size(), labels.size());
        EXPECT_LE(axis.max(), QDateTime(last, QTime(23, 59)));
    }
    {
        SCOPED_TRACE("one day");
        QDateTimeAxis axis;
        ChartAxes::setDays(&axis, march5, march5);
        EXPECT_EQ(dateLabels(axis), QStringList());
        EXPECT_EQ(axis.titleText(), u"05.03.2024"_s);
    }
    {
        SCOPED_TRACE("no days");
        QDateTimeAxis axis;
        ChartAxes::setDays(&axis, QDate(), QDate());
        EXPECT_EQ(dateLabels(axis), QStringList());
        EXPECT_EQ(axis.titleText(), QString());
    }
}

TEST(ChartAxes, PointAxisLabelsEveryPointOrEvenlyAndNeverTwice)
{
    const struct {
        const char *what;
        QStringList points;
        QStringList shown;
    } cases[] = {
        {"three measurements",
         {u"01.03"_s, u"05.03"_s, u"09.03"_s},
         {u"01.03"_s, u"05.03"_s, u"09.03"_s}},
        {"two readings on one day", {u"05.03"_s, u"05.03"_s, u"06.03"_s}, {u"05.03"_s, u"06.03"_s}},
        {"a year of days", days(QDate(2024, 1, 1), 366), {}},
        {"nothing chosen", {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QCategoryAxis axis;
        axis.append(u"old"_s, 3);
        ChartAxes::setPoints(&axis, c.points);
        const QStringList labels = axis.categoriesLabels();
        if (c.points.size() > 12) {
            EXPECT_LE(labels.size(), 12);
            EXPECT_GE(labels.size(), 10);
            EXPECT_EQ(labels.first(), c.points.first());
        } else {
            EXPECT_EQ(labels, c.shown);
        }
        for (const QString &label : labels) {
            EXPECT_GE(axis.endValue(label), 0);
            EXPECT_LE(axis.endValue(label), c.points.size() - 1) << "a label past the data";
        }
        if (!c.points.isEmpty()) {
            EXPECT_LE(axis.max(), c.points.size());
        }
    }
}
