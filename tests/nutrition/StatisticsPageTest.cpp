/*
 * Checks the statistics page against day files written into a profile: the listed rows and
 * averages, the status line, the export, the charts, deletion, comment editing and the reuse of a
 * day already read. The first fixture lets the harness open the profile and sets the daily
 * expenditure and body weight from which deficits and per-kilogram values follow; the second goes
 * through the log-in form. A test writes day files, refreshes by calling sTabSheet0Show or by
 * using a widget, and compares the grid, the shared state and the charts. Dialog answers have to
 * be queued before the action that asks, and a chart has to settle before its drawn labels are
 * read.
 */
#include "nutrition/StatisticsPage.h"

#include "app/TForm19.h"
#include "app/core/AppState.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/widgets/ChartAxes.h"
#include "app/widgets/ChartHover.h"
#include "app/widgets/ClickLabel.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/ShellOpen.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/TForm5.h"
#include "nutrition/core/FoodBase.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"
#include "tests/support/AxisLabels.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileOpens.h"
#include "tests/support/GridCells.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/SmallScreen.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// The day the profile is opened on, and also the newest fixture day that yields a row. Deleting it
// therefore concerns the meals tab as well as the statistics.
const QDate shown(2024, 3, 2);

QString dayName(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QStringList firstDay()
{
    return {QStringLiteral("хороший день"),
            QStringLiteral("Гречка отварная;150;6,3;1,65;27,9;151,5;;;40;08:00;;;;;;1002;;"),
            QStringLiteral("1%%"),
            QStringLiteral("1850"),
            QStringLiteral("80"),
            QStringLiteral("100"),
            QStringLiteral("52,5"),
            QStringLiteral("250,5"),
            QStringLiteral("2%%"),
            QStringLiteral("Бег;30;300;;"),
            QStringLiteral("3%%"),
            QStringLiteral("300"),
            QStringLiteral("1500"),
            QStringLiteral("4%%"),
            QStringLiteral("5%%"),
            QStringLiteral("6%%")};
}

// The weight is empty and kcal is zero, two gaps that averages and charts have to deal with. The
// dish is the one of the first day but with 200 g, so the history shows which day its grams come
// from.
QStringList secondDay()
{
    return {QString(),
            QStringLiteral("Гречка отварная;200;8,4;2,2;37,2;202;;;40;13:00;;;;;;1002;;"),
            QStringLiteral("1%%"),
            QStringLiteral("0"),
            QString(),
            QStringLiteral("50"),
            QStringLiteral("20"),
            QStringLiteral("100"),
            QStringLiteral("2%%"),
            QStringLiteral("3%%"),
            QStringLiteral("0"),
            QStringLiteral("500"),
            QStringLiteral("4%%"),
            QStringLiteral("5%%"),
            QStringLiteral("6%%")};
}

// A day without meals or activities: 1000 kcal, the given weight and zeros for the three
// nutrients.
QStringList weighedDay(const QString &weight)
{
    return {QString(),
            QStringLiteral("1%%"),
            QStringLiteral("1000"),
            weight,
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("2%%"),
            QStringLiteral("3%%")};
}

// Decimals are cut and not rounded: 100 / 70 = 1,428 gives 1,42, and 52,5 shows as 52. Averages
// are taken from the cells as shown: (1,42 + 0,71) / 2 = 1,065 gives 1,06, where the exact values
// would give 1,07. Zero cells are left out for kcal and Сжигатель, so kcal stays 1850, while the
// deficit is (150 + 2000) / 2 = 1075. The newest day comes first and the averages last.
const QStringList exported = {
    QStringLiteral("Дата;Вес;Белки;Б/кг;Жиры;Ж/кг;Углеводы;У/кг;ккал;Дефицит;Сжигатель;Вода;ХЕ;"
                   "Комментарий;"),
    QStringLiteral("02.03.2024;;50;0,71;20;0,28;100;1,42;0;2000;0;500;8,33;;"),
    QStringLiteral("01.03.2024;80;100;1,42;52;0,75;250;3,57;1850;150;300;1500;20,87;хороший день;"),
    QStringLiteral("В среднем:;80;75;1,06;36;0,51;175;2,49;1850;1075;300;1000;;;")};

class StatisticsPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With 2000 kcal a day and 70 kg, 1850 kcal eaten leave a deficit of 150, and 52,5 g of
        // fat make 0,75 per kilogram.
        state().dailyExpenditure = 2000;
        state().bodyWeight = 70;
        h.openProfile(QStringLiteral("Анна"), shown);
    }

    TForm1 *form1() const { return h.form1(); }
    AppState &state() const { return h.form1()->state(); }
    StatisticsPage *page() const { return h.form1()->statistics; }
    StringGrid &grid() const { return *page()->StringGrid2; }

    // writeLines returns the error text, so an empty string means success.
    void writeDay(const QDate &date, const QStringList &lines) const
    {
        ASSERT_EQ(TextFile::writeLines(h.dayFile(date), lines), QString());
    }
    void writeFixture() const
    {
        writeDay(QDate(2024, 3, 1), firstDay());
        writeDay(QDate(2024, 3, 2), secondDay());
        // One day file without usable content and, below, one file whose name is no date. The day
        // is counted among the files but yields no row and no chart point; notes.txt is not
        // counted at all.
        writeDay(QDate(2024, 3, 3), {QStringLiteral("abc")});
        ASSERT_EQ(TextFile::writeLines(h.dataRoot() + QStringLiteral("Анна/notes.txt"),
                                       {QStringLiteral("2%%")}),
                  QString());
    }
    // Brings the grid into the form of the exported file: header row included, icon column taken
    // out, and a semicolon after the last cell too.
    QStringList rowLines() const
    {
        QStringList lines;
        for (int r = 0; r < grid().RowCount(); ++r) {
            QStringList cells = grid().row(r);
            cells.removeAt(StatisticsPage::iconColumn);
            lines << cells.join(u';') + QLatin1Char(';');
        }
        return lines;
    }
    // The index is the order in which the page adds its series, and the tests depend on it: in
    // Chart2, 0 is the weight, 1 is kcal, and 6 to 9 have no visible legend entry. The result is
    // null if the series is not a line.
    QLineSeries *series(QChartView *chart, int i) const
    {
        return qobject_cast<QLineSeries *>(chart->chart()->series().at(i));
    }
    static QList<double> values(const QLineSeries *line)
    {
        QList<double> out;
        const QList<QPointF> points = line->points();
        for (const QPointF &p : points)
            out << p.y();
        return out;
    }
    // The view's model leaves out the header, so grid row 1 is model row 0.
    QRect cellRect(int col, int row) const
    {
        StringGridView *view = page()->StringGrid2View;
        return view->visualRect(view->model()->index(row - 1, col));
    }
    // column() starts below the header, hence the + 1. A date that is not listed gives 0, the
    // header row.
    int rowOf(const QString &date) const
    {
        const QStringList dates = column(grid(), 0);
        return static_cast<int>(dates.indexOf(date)) + 1;
    }
    // Mouse clicks and the chart layout need the page on screen; a refresh alone does not.
    void showPage() const
    {
        form1()->show();
        form1()->sPageControl1->setCurrentWidget(page());
    }

    Harness h;
};

TEST_F(StatisticsPageTest, ListsDayRowsWithAveragesAndExportsThem)
{
    writeFixture();
    page()->sTabSheet0Show();

    EXPECT_EQ(rowLines(), exported);
    // All three day files are counted, even 3 March, which has no row. With 80 as the single
    // recorded weight the change is 0.
    EXPECT_EQ(state().statusText, QStringLiteral("Всего дней: 3 | Изменение веса: 0кг (за 3 дн.)"));
    EXPECT_EQ(form1()->Label44->text(), state().statusText);
    EXPECT_EQ(page()->ListBox6.size(), 3);

    // The path has no suffix, so the page has to add .csv by itself.
    const QString path = h.root() + QStringLiteral("/out/stat");
    QDir().mkpath(h.root() + QStringLiteral("/out"));
    // The first answer serves the file dialog, the second accepts the offer to open the file,
    // which ShellOpen then records.
    DialogService::queue(DialogService::Answer::file(path));
    DialogService::queue(DialogService::Answer::ok());
    page()->sBitBtn14Click();
    EXPECT_EQ(readBytes(path + QStringLiteral(".csv")), crlfText(exported));
    ASSERT_EQ(DialogService::requests().size(), 2);
    EXPECT_EQ(DialogService::requests().at(1).text,
              QStringLiteral("Экспорт завершен, открыть файл?"));
    EXPECT_EQ(ShellOpen::recorded(),
              QList<QUrl>{QUrl::fromLocalFile(path + QStringLiteral(".csv"))});
}

TEST_F(StatisticsPageTest, AFailedExportIsReportedAndNeverOffersTheFile)
{
    writeFixture();
    page()->sTabSheet0Show();
    // The folder does not exist, so the write fails. The second dialog must then be the error and
    // not the question whether to open the file.
    DialogService::queue(DialogService::Answer::file(h.root() + QStringLiteral("/no/such/s.csv")));
    DialogService::queue(DialogService::Answer::ok());
    page()->sBitBtn14Click();
    ASSERT_EQ(DialogService::requests().size(), 2);
    EXPECT_EQ(DialogService::requests().at(1).kind, DialogService::Kind::Error);
    EXPECT_TRUE(ShellOpen::recorded().isEmpty());
}

// The change is the newest weight minus the oldest: 78,3 - 80 = -1,7 and 80,3 - 78 = +2,3. The
// expected texts differ in more than the sign: the gain has a blank before кг, the loss has none.
TEST_F(StatisticsPageTest, StatusLineTellsTheWeightChange)
{
    const struct {
        const char16_t *oldest;
        const char16_t *newest;
        const char16_t *expected;
    } cases[] = {
        {u"80", u"78,3", u"Всего дней: 2 | Изменение веса: -1,7кг (за 2 дн.)"},
        {u"78", u"80,3", u"Всего дней: 2 | Изменение веса: +2,3 кг (за 2 дн.)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.expected).toStdString());
        // Both cases use the same two dates, so the files of the first are overwritten by the
        // second.
        writeDay(QDate(2024, 3, 1), weighedDay(QString::fromUtf16(c.oldest)));
        writeDay(QDate(2024, 3, 2), weighedDay(QString::fromUtf16(c.newest)));
        page()->sTabSheet0Show();
        EXPECT_EQ(state().statusText, QString::fromUtf16(c.expected));
    }
}

// An empty box stands for no days and not for all of them. The status line still counts the files,
// and the empty box text leaves two blanks in a row after за. Header and one blank row remain in
// the grid.
TEST_F(StatisticsPageTest, AnEmptyDayBoxListsNoDay)
{
    writeFixture();
    page()->sComboBox3->setCurrentText(QString());
    page()->sTabSheet0Show();
    EXPECT_EQ(grid().RowCount(), 2);
    EXPECT_EQ(grid().row(1), QStringList(StatisticsPage::dayColumns));
    EXPECT_EQ(state().statusText, QStringLiteral("Всего дней: 3 | Изменение веса: 0кг (за  дн.)"));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(series(page()->Chart2, i)->count(), 0);
}

// The number of days is applied before the limits: of ten days the last 7 are 4 to 10 March, and
// the limits 1 to 5 March then leave 4 and 5. The other order would list all of 1 to 5 March.
TEST_F(StatisticsPageTest, TheLastDaysComeBeforeTheDateRange)
{
    for (int d = 1; d <= 10; ++d)
        writeDay(QDate(2024, 3, d), weighedDay(QStringLiteral("70")));
    page()->sComboBox3->setCurrentText(QStringLiteral("7"));
    {
        // Blocked so that this limit starts no refresh of its own; the refresh comes from the
        // other limit, set next.
        const QSignalBlocker from(page()->sDateEdit6);
        page()->sDateEdit6->setDate(QDate(2024, 3, 1));
    }
    // A change of a limit refreshes.
    page()->sDateEdit7->setDate(QDate(2024, 3, 5));
    EXPECT_EQ(column(grid(), 0),
              (QStringList{QStringLiteral("05.03.2024"), QStringLiteral("04.03.2024"),
                           QStringLiteral("В среднем:")}));

    page()->sComboBox3->setCurrentText(QStringLiteral("30"));
    page()->sDateEdit7->setDate(QDate(2024, 3, 10));
    // Ten days and the averages row make 11 entries.
    const QStringList dates = column(grid(), 0);
    ASSERT_EQ(dates.size(), 11);
    EXPECT_EQ(dates.first(), QStringLiteral("10.03.2024"));
    EXPECT_EQ(dates.at(9), QStringLiteral("01.03.2024"));
}

TEST_F(StatisticsPageTest, OnlyAUsersChangeOfTheDayBoxRefreshes)
{
    writeFixture();
    page()->sComboBox3->setCurrentText(QStringLiteral("7"));
    EXPECT_EQ(grid().cell(0, 1), QString()); // a code set is silent
    page()->sComboBox3->lineEdit()->clear();
    // The x is refused, so 2 stands in the box. It counts files: the last two are 2 and 3 March,
    // and as 3 March yields no row, one day is listed.
    QTest::keyClicks(page()->sComboBox3->lineEdit(), QStringLiteral("2x"));
    EXPECT_EQ(page()->sComboBox3->currentText(), QStringLiteral("2"));
    EXPECT_EQ(column(grid(), 0),
              (QStringList{QStringLiteral("02.03.2024"), QStringLiteral("В среднем:")}));
}

// Events are handled while a refresh runs, so a second request can arrive inside it. That request
// is put off until the first run ends and then uses the box text valid by that time. Run at once,
// it would fill the same grid in the middle of the first.
TEST_F(StatisticsPageTest, ARefreshAskedDuringOneRunsAfterIt)
{
    writeFixture();
    int asked = 0;
    // Runs while the refresh lets the message loop turn between two files.
    QTimer::singleShot(0, page(), [&] {
        ++asked;
        page()->sComboBox3->setCurrentText(QStringLiteral("2"));
        page()->sTabSheet0Show();
        EXPECT_EQ(page()->StringGrid2->RowCount(), 2) << "never inside the running refresh";
    });
    page()->sTabSheet0Show();
    // Shows that the timer did fire during the refresh; without that the test would say nothing
    // about a nested request.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(column(grid(), 0),
              (QStringList{QStringLiteral("02.03.2024"), QStringLiteral("В среднем:")}));
}

// The dish eaten on both days enters the history once, with the 200 g of the newer day and not the
// 150 g of the older.
TEST_F(StatisticsPageTest, RebuildsTheHistoryAndTheRecentProducts)
{
    writeFixture();
    QStringList buckwheat(FoodBase::generalColumns);
    buckwheat[0] = QStringLiteral("Гречка отварная");
    buckwheat[1] = QStringLiteral("4,2");
    buckwheat[2] = QStringLiteral("1,1");
    buckwheat[3] = QStringLiteral("18,6");
    buckwheat[4] = QStringLiteral("101");
    buckwheat[5] = QStringLiteral("40");
    QStringList other = buckwheat;
    other[0] = QStringLiteral("Рис");
    // Рис stands ahead of the dish and was not eaten, so copying the wrong row of the base would
    // be noticed.
    form1()->products->StringGrid1->setDataRows({other, buckwheat});
    StringGrid &store = *form1()->meals->search->store;
    // Emptied first, so that the product found later comes from the refresh. Of its columns the
    // store keeps the first six.
    store.setDataRows({});

    page()->sTabSheet0Show();
    EXPECT_EQ(state().historyNames, QStringList{QStringLiteral("Гречка отварная")});
    EXPECT_EQ(state().historyGrams, QStringList{QStringLiteral("200")});
    EXPECT_EQ(state().historyActivities, QStringList{QStringLiteral("Бег")});
    ASSERT_EQ(store.RowCount(), 2);
    EXPECT_EQ(store.row(1), buckwheat.mid(0, 6));

    // The search presets the grams of the newest day.
    form1()->show();
    QApplication::setActiveWindow(form1());
    form1()->sPageControl1->setCurrentWidget(form1()->meals);
    QLineEdit *edit = form1()->meals->search->Edit2;
    edit->setFocus();
    edit->setText(QStringLiteral("Гречка отварная"));
    // The key goes straight to the edit and carries the carriage return that a typed Enter has.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(edit, &press);
    EXPECT_EQ(edit->text(), QStringLiteral("Гречка отварная"));
    EXPECT_EQ(form1()->meals->gram1->text(), QStringLiteral("200"));
}

TEST_F(StatisticsPageTest, ChartsFollowTheDaysAndTheLegend)
{
    writeFixture();
    page()->sTabSheet0Show();
    QChartView *chart2 = page()->Chart2;
    // The second day has no weight, so its point repeats the last known 80. Zero kcal, by
    // contrast, is drawn as 0.
    EXPECT_EQ(values(series(chart2, 0)), (QList<double>{80, 80}));
    EXPECT_EQ(values(series(chart2, 1)), (QList<double>{1850, 0}));
    const QList<QPointF> points = series(chart2, 0)->points();
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points.at(0).x(), ChartAxes::dayX(QDate(2024, 3, 1)));
    EXPECT_EQ(points.at(1).x(), ChartAxes::dayX(QDate(2024, 3, 2)));

    // Gives the side of the vertical axis a series is attached to, or an empty alignment if it has
    // none.
    const auto axisOf = [&](int i) {
        for (QAbstractAxis *axis : series(chart2, i)->attachedAxes()) {
            if (axis->orientation() == Qt::Vertical)
                return axis->alignment();
        }
        return Qt::Alignment();
    };
    EXPECT_EQ(axisOf(0), Qt::AlignRight);
    EXPECT_TRUE(series(chart2, 9)->isVisible());
    QLegendMarker *kcal = chart2->chart()->legend()->markers(series(chart2, 1)).value(0);
    ASSERT_TRUE(kcal);
    // A click on the legend entry hides kcal together with series 9, and the weight axis moves
    // from the right to the left side.
    Q_EMIT kcal->clicked();
    EXPECT_FALSE(series(chart2, 1)->isVisible());
    EXPECT_FALSE(series(chart2, 9)->isVisible());
    EXPECT_EQ(axisOf(0), Qt::AlignLeft);
    EXPECT_TRUE(kcal->isVisible()); // so it can be shown again
    for (int i = 6; i < 10; ++i)
        EXPECT_FALSE(chart2->chart()->legend()->markers(series(chart2, i)).value(0)->isVisible());

    // The pie of the selected (newest) day, in kcal.
    const QList<QPieSlice *> slices =
        qobject_cast<QPieSeries *>(page()->Chart3->chart()->series().value(0))->slices();
    // Grams times kcal per gram: 50 * 4 = 200, 20 * 9 = 180 and 100 * 4 = 400.
    ASSERT_EQ(slices.size(), 3);
    EXPECT_EQ(slices.at(0)->value(), 200);
    EXPECT_EQ(slices.at(1)->value(), 180);
    EXPECT_EQ(slices.at(2)->value(), 400);

    // The box swaps the chart on top of the stack. Chart4 has the weight as its first series and
    // protein as its second.
    page()->sCheckBox5->setChecked(true);
    EXPECT_EQ(page()->chartStack->currentWidget(), page()->Chart4);
    EXPECT_EQ(values(series(page()->Chart4, 0)), (QList<double>{80, 80}));
    EXPECT_EQ(values(series(page()->Chart4, 1)), (QList<double>{100, 50}));
}

// The weight / macronutrient chart, switched to, shows the days of the newest refresh, also of
// one made while it was hidden.
TEST_F(StatisticsPageTest, TheWeightChartShowsTheNewestRefreshWhenSwitchedTo)
{
    writeFixture();
    showPage();
    QCheckBox *toggle = page()->sCheckBox5;
    QTest::mouseClick(toggle, Qt::LeftButton);
    ASSERT_EQ(page()->chartStack->currentWidget(), page()->Chart4);
    EXPECT_EQ(values(series(page()->Chart4, 1)), (QList<double>{100, 50}));

    QTest::mouseClick(toggle, Qt::LeftButton);
    ASSERT_EQ(page()->chartStack->currentWidget(), page()->Chart2);
    // Written and refreshed while Chart4 is hidden; switching to it has to show this day without a
    // further refresh.
    writeDay(QDate(2024, 3, 4), weighedDay(QStringLiteral("75")));
    page()->sTabSheet0Show();
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(values(series(page()->Chart4, 0)), (QList<double>{80, 80, 75}));
    EXPECT_EQ(values(series(page()->Chart4, 1)), (QList<double>{100, 50, 0}));
    settle(*page()->Chart4);
    // 3 March has no point and still gets a label, since the axis runs by calendar days.
    EXPECT_EQ(axisLabels(*page()->Chart4, Qt::AlignBottom),
              (QStringList{u"01.03"_s, u"02.03"_s, u"03.03"_s, u"04.03"_s}));
}

// A marker a day while the days fit the plot; a line alone once they are more than its pixels.
TEST_F(StatisticsPageTest, MarkersOnlyWhileTheDaysFitThePlot)
{
    writeFixture();
    showPage();
    QChartView *chart2 = page()->Chart2;
    settle(*chart2);
    EXPECT_TRUE(series(chart2, 0)->pointsVisible());
    EXPECT_TRUE(series(chart2, 1)->pointsVisible());
    EXPECT_FALSE(series(chart2, 9)->pointsVisible()) << "the norms have none";

    // At least one day more than the plot has pixels in width. The width is read from the settled
    // chart, so the number follows the real layout.
    const int days = static_cast<int>(chart2->chart()->plotArea().width()) + 1;
    for (int d = 0; d < days; ++d)
        writeDay(QDate(2020, 1, 1).addDays(d), weighedDay(QStringLiteral("70")));
    // Twice the count leaves room for the fixture files too, so the box does not cut off the days
    // just written.
    page()->sComboBox3->setCurrentText(QString::number(days * 2));
    page()->sTabSheet0Show();
    settle(*chart2);
    // Confirms that the points do outnumber the pixels before the missing markers are checked.
    EXPECT_GT(series(chart2, 1)->count(), chart2->chart()->plotArea().width());
    EXPECT_FALSE(series(chart2, 0)->pointsVisible());
    EXPECT_FALSE(series(chart2, 1)->pointsVisible());
}

namespace {

// The values an axis draws, read back as numbers.
QList<double> numbers(const QStringList &labels)
{
    QList<double> values;
    // A label that does not parse becomes NaN, which fails the comparisons made with it instead of
    // being passed over.
    for (const QString &label : labels)
        values << parseNumber(label).value_or(std::nan(""));
    return values;
}

} // namespace

TEST_F(StatisticsPageTest, AxesNameEachDayOnceAndTickRoundNumbersWhole)
{
    // Neither the kcal limits 1529 and 2210 nor the weight limits 64,5 and 66,2 suit a round step,
    // so ticks that merely copied the data would be noticed.
    const struct {
        const char *kcal;
        const char *weight;
    } days[] = {
        {"1529", "64,5"}, {"1750", "64,8"}, {"1620", "65"}, {"2210", "64,7"}, {"1980", "66,2"}};
    const QDate first(2024, 3, 5);
    for (int i = 0; i < 5; ++i) {
        writeDay(first.addDays(i),
                 {QString(), QStringLiteral("1%%"), QString::fromLatin1(days[i].kcal),
                  QString::fromUtf8(days[i].weight), QStringLiteral("30"), QStringLiteral("20"),
                  QStringLiteral("200"), QStringLiteral("2%%"), QStringLiteral("3%%")});
    }
    // The small screen comes first, because the labels have to stay whole where room is short.
    ASSERT_TRUE(showOnSmallScreen(form1()));
    showPage();
    page()->sTabSheet0Show();
    QChartView *chart2 = page()->Chart2;
    settle(*chart2);
    EXPECT_EQ(elidedTexts(drawnTexts(*chart2)), QStringList());
    EXPECT_EQ(axisLabels(*chart2, Qt::AlignBottom),
              (QStringList{u"05.03"_s, u"06.03"_s, u"07.03"_s, u"08.03"_s, u"09.03"_s}));
    EXPECT_EQ(bottomTitle(*chart2), u"2024"_s);
    // Round steps over the data.
    for (const auto &[side, low, high] :
         {std::tuple{Qt::AlignLeft, 1529.0, 2210.0}, std::tuple{Qt::AlignRight, 64.5, 66.2}}) {
        SCOPED_TRACE(side);
        const QList<double> ticks = numbers(axisLabels(*chart2, side));
        // With fewer ticks the step taken below from the first two could not be relied on, so the
        // test stops here.
        ASSERT_GE(ticks.size(), 3);
        EXPECT_LE(ticks.first(), low);
        EXPECT_GE(ticks.last(), high);
        const double step = ticks.at(1) - ticks.at(0);
        // roundStep gives back a step that is already round, so equality shows that the axis uses
        // one.
        EXPECT_NEAR(step, ChartAxes::roundStep(step, 1), 1e-9) << "a round step";
    }
    EXPECT_TRUE(axisLabels(*chart2, Qt::AlignRight).first().contains(u',')) << "a decimal comma";
    EXPECT_EQ(legendLabels(*chart2), (QStringList{u"Вес"_s, u"Калории"_s, u"Сжигатель"_s,
                                                  u"Белки"_s, u"Жиры"_s, u"Углеводы"_s}));

    // The pie's legend names each part with its share, whole and inside the chart.
    QChartView *pie = page()->Chart3;
    settle(*pie);
    // The pie shows the newest day: 30 * 4 = 120, 20 * 9 = 180 and 200 * 4 = 800, together 1100
    // kcal, which gives 11, 16 and 73 %.
    EXPECT_EQ(legendLabels(*pie),
              (QStringList{u"Белки 11 %"_s, u"Жиры 16 %"_s, u"Углеводы 73 %"_s}));
    for (const DrawnText &text : drawnTexts(*pie)) {
        EXPECT_FALSE(elided(text.text)) << text.text.toStdString();
        EXPECT_LE(text.rect.right(), pie->chart()->size().width()) << text.text.toStdString();
    }

    // The weight and macronutrient chart names each of its norms.
    QTest::mouseClick(page()->sCheckBox5, Qt::LeftButton);
    QChartView *chart4 = page()->Chart4;
    settle(*chart4);
    // The norms have entries of their own here, unlike in the legend of Chart2.
    EXPECT_EQ(legendLabels(*chart4),
              (QStringList{u"Вес"_s, u"Белки"_s, u"Жиры"_s, u"Углеводы"_s, u"Цель по белкам"_s,
                           u"Цель по жирам"_s, u"Цель по углеводам"_s}));
    EXPECT_EQ(elidedTexts(drawnTexts(*chart4)), QStringList());
    // Back to Chart2, which has to be the chart on screen for the labels read next.
    QTest::mouseClick(page()->sCheckBox5, Qt::LeftButton);

    // One day: its date under its point, the year below.
    for (int i = 1; i < 5; ++i)
        QFile::remove(h.dayFile(first.addDays(i)));
    page()->sTabSheet0Show();
    settle(*chart2);
    EXPECT_EQ(axisLabels(*chart2, Qt::AlignBottom), QStringList{u"05.03"_s});
    EXPECT_EQ(bottomTitle(*chart2), u"2024"_s);
    EXPECT_EQ(elidedTexts(drawnTexts(*chart2)), QStringList());

    // No day at all: no invented dates or numbers, and nothing to name.
    QFile::remove(h.dayFile(first));
    page()->sTabSheet0Show();
    settle(*chart2);
    for (const Qt::Alignment side : {Qt::AlignBottom, Qt::AlignLeft, Qt::AlignRight})
        EXPECT_EQ(axisLabels(*chart2, side), QStringList());
    EXPECT_EQ(legendLabels(*chart2), QStringList());
}

TEST_F(StatisticsPageTest, HoveringAPointShowsItsValueOnce)
{
    writeFixture();
    showPage();
    page()->sTabSheet0Show();
    QChartView *chart2 = page()->Chart2;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form1()));
    QLineSeries *kcal = series(chart2, 1);
    // The data point is taken through chart and scene coordinates to those of the viewport, which
    // receives the mouse move.
    const QPointF scene =
        chart2->chart()->mapToScene(chart2->chart()->mapToPosition(kcal->points().at(0), kcal));
    const QPoint at = chart2->mapFromScene(scene);
    EXPECT_FALSE(page()->chart2Hover->mouseMove(QPoint(2, 2))) << "no point in the corner";

    QTest::mouseMove(chart2->viewport(), at);
    // The tooltip need not be there at once, so the test lets events run for up to two seconds.
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("1850 (01.03)"));
    EXPECT_EQ(page()->chart2Hover->shownText(), QStringLiteral("1850 (01.03)"));
    EXPECT_EQ(ChartHover::lastValue(), 1850);
}

TEST_F(StatisticsPageTest, DeletingTheShownDayReloadsIt)
{
    writeFixture();
    page()->sTabSheet0Show();
    const int row = rowOf(dayName(shown));
    ASSERT_EQ(row, 1);
    // Cancel comes first: the file has to survive a question that was turned down.
    DialogService::queue(DialogService::Answer::cancel());
    page()->deleteDay(row);
    EXPECT_TRUE(QFile::exists(h.dayFile(shown)));

    DialogService::queue(DialogService::Answer::ok());
    // No row is passed here. The handler works on the grid's current row, which is the newest day.
    page()->E2Click();
    EXPECT_EQ(DialogService::requests().last().text,
              QStringLiteral("Удалить без возврата данные за 02.03.2024?"));
    EXPECT_FALSE(QFile::exists(h.dayFile(shown)));
    EXPECT_EQ(column(grid(), 0),
              (QStringList{QStringLiteral("01.03.2024"), QStringLiteral("В среднем:")}));

    // The old meals are gone from the shown day: water alone is saved.
    h.forms().form5->watersg->setDataRows({{QStringLiteral("10:00"), QStringLiteral("200")}});
    state().waterMl = 200;
    // Saving writes the file of the shown day anew. Meals still held by the meals tab would come
    // back with it, which is why the deletion has to reload the day.
    form1()->C1Click();
    const QStringList lines = TextFile::loadReadOnly(h.dayFile(shown)).value_or(QStringList());
    // Asserted before the check for the dish: on an empty or unread file its absence would prove
    // nothing.
    ASSERT_TRUE(lines.contains(QStringLiteral("10:00;200;")));
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("Гречка")));

    // The averages row is never deleted.
    const int averages = grid().RowCount() - 1;
    // No answer is queued, as no question is expected for this row.
    grid().setCurrent(0, averages);
    page()->E2Click();
    EXPECT_EQ(grid().cell(0, averages), QStringLiteral("В среднем:"));
}

TEST_F(StatisticsPageTest, OnlyMainInfoHidesTheSideColumns)
{
    page()->statShowOnlyMainInfo->setChecked(true);
    // A width of -1 stands for a hidden column. Hidden are the three per-kilogram columns, the
    // deficit and the comment; unticking the box gives them their widths back.
    for (int col : {3, 5, 7, 9, 14})
        EXPECT_EQ(grid().colWidth(col), -1) << col;
    page()->statShowOnlyMainInfo->setChecked(false);
    EXPECT_EQ(grid().colWidth(3), 40);
    EXPECT_EQ(grid().colWidth(9), 60);
    EXPECT_EQ(grid().colWidth(14), 120);
}

TEST_F(StatisticsPageTest, DoubleClickShowsTheDayOnTheMealsTab)
{
    writeFixture();
    showPage();
    page()->sTabSheet0Show();
    const int row = rowOf(QStringLiteral("01.03.2024"));
    // Column 1 is the weight. A click on the icon or the comment would start an action of its own.
    const QPoint at = cellRect(1, row).center();
    // A user's double click begins with a plain click, so that one is sent first.
    QTest::mouseClick(page()->StringGrid2View->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(page()->StringGrid2View->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(form1()->meals->sDateEdit1->date(), QDate(2024, 3, 1));
    EXPECT_EQ(form1()->sPageControl1->currentIndex(), 1);
}

TEST_F(StatisticsPageTest, ClickingTheCommentEditsItInTheDayFile)
{
    writeFixture();
    showPage();
    page()->sTabSheet0Show();
    const int row = rowOf(QStringLiteral("01.03.2024"));
    TForm19 *popup = h.forms().form19;
    // Prepared before the click, because the click does not return until the popup is closed. The
    // timer fires while the popup is open, checks the old text, enters the new one and presses the
    // button.
    QTimer::singleShot(0, popup, [popup] {
        ASSERT_TRUE(popup->isVisible());
        EXPECT_EQ(popup->sEdit1->text(), QStringLiteral("хороший день"));
        popup->sEdit1->setText(QStringLiteral("отличный день"));
        popup->sBitBtn2->click();
    });
    QTest::mouseClick(page()->StringGrid2View->viewport(), Qt::LeftButton, {},
                      cellRect(StatisticsPage::commentColumn, row).center());
    EXPECT_EQ(TextFile::loadReadOnly(h.dayFile(QDate(2024, 3, 1))).value_or(QStringList()).value(0),
              QStringLiteral("отличный день"));
    EXPECT_EQ(grid().cell(StatisticsPage::commentColumn, row), QStringLiteral("отличный день"));
    EXPECT_TRUE(page()->N51->isEnabled());
}

TEST_F(StatisticsPageTest, TheTabFitsASmallScreenBesideTheTabList)
{
    // The window cannot be made smaller than the minimum of its contents, so this hint tells
    // without a screen whether the tab would fit.
    const QSize least = page()->minimumSizeHint();
    EXPECT_LE(least.width(), 820);
    EXPECT_LE(least.height(), 560);
}

TEST_F(StatisticsPageTest, StatusLineSitsInTheMainWindow)
{
    EXPECT_EQ(form1()->Label44->parentWidget(), form1()->statusBar());
    EXPECT_EQ(form1()->Image4->parentWidget(), form1()->statusBar());
    showPage();
    // Another tab is made current first, so that the jump to the statistics is the effect of the
    // click.
    form1()->sPageControl1->setCurrentIndex(0);
    QTest::mouseClick(form1()->Label44, Qt::LeftButton);
    EXPECT_EQ(form1()->sPageControl1->currentWidget(), page());
    QTest::mouseClick(form1()->Image4, Qt::LeftButton);
    // isHidden tells the label's own state, whether or not the window around it is visible.
    EXPECT_TRUE(form1()->Label44->isHidden());
    QTest::mouseClick(form1()->Image4, Qt::LeftButton);
    EXPECT_FALSE(form1()->Label44->isHidden());
}

// A remembered day stands in for its file in the next refresh, provided that size and time of
// change still agree, and is used up by it. The remembered lines have the weight 91 and the file
// has none, so the weight cell tells which of the two the row came from.
TEST_F(StatisticsPageTest, ARememberedDayIsTakenOnceAndOnlyWhileItsFileIsAsItWas)
{
    enum class Change { None, Content, Time, Nothing };
    const struct {
        const char *what;
        Change change;
        bool secondRefresh;
        QString weight; // of 02.03.2024 in the rows
    } cases[] = {
        {"unchanged", Change::None, false, QStringLiteral("91")},
        {"rewritten", Change::Content, false, QString()},
        {"same size, touched", Change::Time, false, QString()},
        {"taken by the refresh before", Change::None, true, QString()},
    };
    writeFixture();
    const QString path = h.dayFile(QDate(2024, 3, 2));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeDay(QDate(2024, 3, 2), secondDay());
        // Size and time are those of the file just written, as a reader would have seen them along
        // with the lines.
        const QFileInfo before(path);
        page()->rememberDay(path, weighedDay(QStringLiteral("91")), before.size(),
                            before.lastModified());
        if (c.change == Change::Content) {
            QStringList lines = secondDay();
            // One more byte, so the size gives the change away even if both writes carry the same
            // time.
            lines[1] += QStringLiteral(";");
            writeDay(QDate(2024, 3, 2), lines);
        } else if (c.change == Change::Time) {
            // The content and size stay equal here; the time alone, moved back by 60 seconds, has
            // to make the remembered day invalid.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(before.lastModified().addSecs(-60),
                                         QFileDevice::FileModificationTime));
        }
        // This first refresh takes the remembered day, so the one after it has to read the file
        // and finds no weight.
        if (c.secondRefresh)
            page()->sTabSheet0Show();
        page()->sTabSheet0Show();
        EXPECT_EQ(grid().cell(1, rowOf(QStringLiteral("02.03.2024"))), c.weight);
    }
}

// The profile is not opened by the harness here. Tests put the files in place and then log in,
// which lets them look at what the log-in itself reads and applies.
class StatisticsLogInTest : public ::testing::Test
{
protected:
    TForm1 *form1() const { return h.form1(); }
    StatisticsPage *page() const { return h.form1()->statistics; }
    // Goes through the log-in form in the order a user would: form shown, day picked, name
    // entered, button pressed. dataRoot is set ahead of that so that the profile folder is found.
    void logIn(const QString &name, const QDate &day)
    {
        form1()->state().dataRoot = h.dataRoot();
        TForm3 *form3 = h.forms().form3;
        form3->FormShow();
        form3->sMonthCalendar1->setSelectedDate(day);
        form3->sComboBox1->setEditText(name);
        form3->sButton1Click();
    }
    Harness h;
};

TEST_F(StatisticsLogInTest, TabIconAndExportByMouse)
{
    const QString profile = h.dataRoot() + QStringLiteral("Анна/");
    QDir().mkpath(profile);
    ASSERT_EQ(TextFile::writeLines(profile + QStringLiteral("01.03.2024.txt"), firstDay()),
              QString());
    ASSERT_EQ(TextFile::writeLines(profile + QStringLiteral("02.03.2024.txt"), secondDay()),
              QString());
    logIn(QStringLiteral("Анна"), QDate(2024, 3, 5));
    ASSERT_TRUE(form1()->isVisible());
    // Both values take effect with the next refresh, the one started by the click on the tab.
    form1()->state().dailyExpenditure = 2000;
    form1()->state().bodyWeight = 70;
    // Leaves the statistics tab, so that the click below is a real change of tab.
    form1()->sPageControl1->setCurrentIndex(0);

    QTabBar *tabs = form1()->sPageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    ASSERT_EQ(form1()->sPageControl1->currentWidget(), page());
    StringGrid &grid = *page()->StringGrid2;
    EXPECT_EQ(column(grid, 0),
              (QStringList{QStringLiteral("02.03.2024"), QStringLiteral("01.03.2024"),
                           QStringLiteral("В среднем:")}));
    // The whole grid row, not the exported form: the empty cell between 20,87 and the comment is
    // the icon column.
    EXPECT_EQ(grid.row(2).join(u';'),
              QStringLiteral("01.03.2024;80;100;1,42;52;0,75;250;3,57;1850;150;300;1500;20,87;;"
                             "хороший день"));

    StringGridView *view = page()->StringGrid2View;
    DialogService::queue(DialogService::Answer::ok());
    // A click on the icon asks for the deletion without selecting the row first. Model row 1 is
    // grid row 2, which is 1 March.
    QTest::mouseClick(
        view->viewport(), Qt::LeftButton, {},
        view->visualRect(view->model()->index(1, StatisticsPage::iconColumn)).center());
    EXPECT_EQ(DialogService::requests().last().text,
              QStringLiteral("Удалить без возврата данные за 01.03.2024?"));
    EXPECT_FALSE(QFile::exists(profile + QStringLiteral("01.03.2024.txt")));
    EXPECT_EQ(column(grid, 0),
              (QStringList{QStringLiteral("02.03.2024"), QStringLiteral("В среднем:")}));

    const QString path = h.root() + QStringLiteral("/stat.csv");
    DialogService::queue(DialogService::Answer::file(path));
    // Declines the offer to open the file, so no opening may be recorded.
    DialogService::queue(DialogService::Answer::cancel());
    QTest::mouseClick(page()->sBitBtn14, Qt::LeftButton);
    // Averages over the one day left. It has no weight, and its kcal and Сжигатель are zero, so
    // these cells stay empty in the averages row instead of showing 0.
    EXPECT_EQ(readBytes(path), crlfText({exported.at(0), exported.at(1),
                                         QStringLiteral("В среднем:;;50;0,71;20;0,28;100;1,42;;"
                                                        "2000;;500;;;")}));
    EXPECT_TRUE(ShellOpen::recorded().isEmpty());
}

TEST_F(StatisticsLogInTest, ALogInOpensEachDayFileOnce)
{
    const QString profile = h.dataRoot() + QStringLiteral("Анна/");
    QDir().mkpath(profile);
    ASSERT_EQ(TextFile::writeLines(profile + QStringLiteral("01.03.2024.txt"), firstDay()),
              QString());
    ASSERT_EQ(TextFile::writeLines(profile + QStringLiteral("02.03.2024.txt"), secondDay()),
              QString());
    // The watch begins after the day files are written, so the test's own writes are not counted.
    FileOpens opens(profile);
    ASSERT_TRUE(opens.watching());
    // The shown day is one the statistics read too.
    logIn(QStringLiteral("Анна"), QDate(2024, 3, 2));
    const QHash<QString, int> byName = opens.take();
    // A single opening serves the meals tab and the statistics alike. The checks further down make
    // sure that both did get their data, as a file skipped by one of them would also keep the
    // count low.
    EXPECT_EQ(byName.value(QStringLiteral("01.03.2024.txt")), 1);
    EXPECT_EQ(byName.value(QStringLiteral("02.03.2024.txt")), 1);
    EXPECT_EQ(column(*page()->StringGrid2, 0),
              (QStringList{QStringLiteral("02.03.2024"), QStringLiteral("01.03.2024"),
                           QStringLiteral("В среднем:")}));
    EXPECT_TRUE(form1()->meals->sg->row(1).contains(QStringLiteral("Гречка отварная")));
    EXPECT_EQ(form1()->state().historyGrams, QStringList{QStringLiteral("200")});

    // Later refreshes read the files afresh.
    page()->sTabSheet0Show();
    // take() also starts the count anew, so this 1 is the opening made by the later refresh alone.
    EXPECT_EQ(opens.take().value(QStringLiteral("02.03.2024.txt")), 1);
}

TEST_F(StatisticsLogInTest, OnlyMainInfoKeepsTheSideColumnsHiddenAfterTheLogIn)
{
    const QString profile = h.dataRoot() + QStringLiteral("Анна/");
    QDir().mkpath(profile);
    QStringList lines(98);
    lines[33] = QStringLiteral("70;50;50;50;50;50;50;50;50;50;50;50;50;20;");
    lines[50] = QStringLiteral("1");
    ASSERT_EQ(TextFile::writeLines(profile + QStringLiteral("settings.ini"), lines), QString());
    logIn(QStringLiteral("Анна"), QDate(2024, 3, 5));
    StringGrid &grid = *page()->StringGrid2;
    EXPECT_TRUE(page()->statShowOnlyMainInfo->isChecked());
    for (int col : {3, 5, 7, 9, 14})
        EXPECT_EQ(grid.colWidth(col), -1) << col;
    // Columns that are not hidden do take the stored widths, which shows that the line with the
    // widths was applied.
    EXPECT_EQ(grid.colWidth(0), 70);
    EXPECT_EQ(grid.colWidth(4), 50);
}

} // namespace
