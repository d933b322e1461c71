/*
 * Drives the training statistics page inside a real main window. A test writes day files into the
 * profile's training2 folder, brings the page up or calls its methods, then compares grids, edits,
 * chart series and the files left on disk. The day files have to exist before the page is shown,
 * because its lists are built from them. Questions to the user go through DialogService: an answer
 * is queued before the click that asks, and the recorded requests are checked afterwards. Grid
 * rows count the header as row 0, while the view's model starts at the first data row.
 */
#include "fitness/TrainingStatsPage.h"

#include "app/core/StringGrid.h"
#include "app/widgets/ChartHover.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/StringGridView.h"
#include "fitness/TrainingPage.h"
#include "nutrition/MealsPage.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"
#include "tests/support/AxisLabels.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FirstWidths.h"
#include "tests/support/GridCells.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/Utf8.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Later than the four days of writePressDays, so those lie in the past of the open diary. The
// chart test counts back from it.
const QDate diaryDay(2024, 2, 10);

QStringList listed(const QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

class TrainingStats : public ::testing::Test
{
protected:
    void SetUp() override { h.openProfile(QStringLiteral("Анна"), diaryDay); }

    TForm1 *f() const { return h.form1(); }
    TrainingPage *t() const { return h.form1()->training; }
    TrainingStatsPage *s() const { return h.form1()->training->statistics; }
    // Ends with a slash because callers append a file name straight to it. The default is the
    // profile that SetUp opens.
    QString dir(const QString &profile = QStringLiteral("Анна")) const
    {
        return h.dataRoot() + profile + QStringLiteral("/training2/");
    }

    // The date is the file name without its extension, in dd.MM.yyyy form, and the same text is
    // later expected in column 0 of the grids.
    void write(const QString &date, const QList<QByteArray> &lines)
    {
        writeBytes(dir() + date + QStringLiteral(".txt"), crlfFile(lines));
    }

    // Three days hold the press and 20.01 holds squats alone, so that day must drop out once the
    // press is chosen. The press sets are 60x5, then 55x8 and 55x6, then 50x10: 5 + 14 + 10 = 29
    // repetitions with a top weight of 60. The extra squat on 31.01 makes that day's totals differ
    // from its press totals.
    void writePressDays()
    {
        write(QStringLiteral("01.02.2024"),
              {"Сила;18:30;19:45;8;;", "1;Жим;60x5;5 мин;;;;;;;Негативы;"});
        write(QStringLiteral("31.01.2024"),
              {"Сила;18:30;19:45;8;;", "1;Жим;55x8;55x6;;;;;;;;", "2;Присед;80x5;;;;;;;;;"});
        write(QStringLiteral("20.01.2024"), {"Ноги;18:30;19:45;8;;", "1;Присед;70x5;;;;;;;;;"});
        write(QStringLiteral("15.01.2024"), {"Сила;18:30;19:45;8;;", "1;Жим;50x10;5 мин;;;;;;;;"});
    }

    // The outer tab is switched before the inner one, and the window has to be exposed before
    // mouse events are aimed at cell rectangles. A failed ASSERT leaves just this helper, so the
    // calling test carries on with the failure recorded.
    void showPage()
    {
        f()->show();
        f()->sPageControl1->setCurrentWidget(t());
        t()->sPageControl2->setCurrentWidget(s());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f()));
    }

    // Takes a grid row, with the header as row 0, and subtracts one for the model: row 2 here is
    // model index 1. The click goes to the viewport, since visualRect gives viewport coordinates.
    static void clickCell(StringGridView *view, int col, int row,
                          Qt::MouseButton button = Qt::LeftButton)
    {
        const QRect rect = view->visualRect(view->model()->index(row - 1, col));
        QTest::mouseClick(view->viewport(), button, {}, rect.center());
    }

    // Goes through the login form as a user would, with FormShow first so the form is prepared
    // before a name is put into its combo box.
    void logIn(const QString &name)
    {
        TForm3 *form3 = h.forms().form3;
        form3->FormShow();
        form3->sComboBox1->setEditText(name);
        form3->sButton1Click();
    }

    Harness h;
};

} // namespace

TEST_F(TrainingStats, ChoosingAnExerciseAndOpeningItsDayByMouse)
{
    writePressDays();
    f()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f()));
    QTabBar *mainTabs = f()->sPageControl1->tabBar();
    QTest::mouseClick(mainTabs, Qt::LeftButton, {},
                      mainTabs->tabRect(f()->sPageControl1->indexOf(t())).center());
    ASSERT_EQ(f()->sPageControl1->currentWidget(), t());
    QTabBar *trainingTabs = t()->sPageControl2->tabBar();
    ASSERT_EQ(trainingTabs->tabText(2), QStringLiteral("Графики и статистика"));
    QTest::mouseClick(trainingTabs, Qt::LeftButton, {}, trainingTabs->tabRect(2).center());
    ASSERT_EQ(t()->sPageControl2->currentWidget(), s());

    EXPECT_EQ(column(*s()->stat, 0),
              utf8({"01.02.2024", "31.01.2024", "20.01.2024", "15.01.2024"}));
    // Totals cover the whole day, not one exercise: 55x8, 55x6 and 80x5 are 3 sets, 8 + 6 + 5 = 19
    // repetitions and 440 + 330 + 400 = 1170 of weight. No minutes were written for it, hence 0.
    EXPECT_EQ(s()->stat->row(2), utf8({"31.01.2024", "Сила", "3", "19", "1170", "0", ""}));
    ASSERT_EQ(listed(s()->sListBox4), utf8({"Жим", "Присед"}));

    QListWidgetItem *press = s()->sListBox4->item(0);
    QTest::mouseClick(s()->sListBox4->viewport(), Qt::LeftButton, {},
                      s()->sListBox4->visualItemRect(press).center());
    EXPECT_EQ(s()->sEdit41->text(), QStringLiteral("3"));
    // The heaviest of the press weights 60, 55 and 50. The squat's 80 from 31.01 must not get in.
    EXPECT_EQ(s()->sEdit37->text(), QStringLiteral("60"));
    EXPECT_EQ(s()->sEdit42->text(), QStringLiteral("10"));
    // Repetitions summed over the three press days: 5 + 8 + 6 + 10.
    EXPECT_EQ(s()->sEdit38->text(), QStringLiteral("29"));
    EXPECT_EQ(s()->sEdit39->text(), QStringLiteral("10"));
    EXPECT_EQ(s()->sEdit40->text(), QStringLiteral("6"));
    EXPECT_EQ(s()->Chart1->chart()->title(), QStringLiteral("Жим"));
    EXPECT_EQ(s()->repetitionsSeries->count(), 3);
    // The x value is the day's position counted from the oldest, not a date, so 15.01 is 0 and
    // 01.02 is 2. The y value is the day's top press weight. The tables below run the other way,
    // newest first.
    EXPECT_EQ(s()->weightSeries->points(), (QList<QPointF>{{0, 50}, {1, 55}, {2, 60}}))
        << "the oldest day on the left";
    // A day without minutes gets no point, yet the others keep their positions: 31.01 is missing
    // at x = 1 and 01.02 stays at x = 2.
    EXPECT_EQ(s()->minutesSeries->points(), (QList<QPointF>{{0, 5}, {2, 5}}));
    auto *xAxis =
        qobject_cast<QCategoryAxis *>(s()->Chart1->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(xAxis, nullptr);
    EXPECT_EQ(xAxis->categoriesLabels(), utf8({"15.01", "31.01", "01.02"}));
    EXPECT_EQ(column(*s()->trentable, 0), utf8({"01.02.2024", "31.01.2024", "15.01.2024"}));
    // The text near the end of the exercise line lands in the last column of the table, headed
    // "PRO тренинг".
    EXPECT_EQ(s()->trentable->cell(8, 1), QStringLiteral("Негативы"));
    EXPECT_EQ(column(*s()->filtr, 0), utf8({"01.02.2024", "31.01.2024", "15.01.2024"}));
    // Filtering chooses days but does not narrow their totals: the squat of 31.01 is still counted
    // in the filtered row.
    EXPECT_EQ(s()->filtr->row(2), s()->stat->row(2));

    EXPECT_FALSE(s()->filtrView->isVisible());
    // The check box swaps the two grids in place, so exactly one of them is visible after each
    // click.
    QTest::mouseClick(s()->sCheckBox3, Qt::LeftButton);
    EXPECT_TRUE(s()->filtrView->isVisible());
    EXPECT_FALSE(s()->statView->isVisible());
    QTest::mouseClick(s()->sCheckBox3, Qt::LeftButton);
    ASSERT_TRUE(s()->statView->isVisible());

    // Model row 1 is grid row 2, the day 31.01.2024.
    const QRect second = s()->statView->visualRect(s()->statView->model()->index(1, 0));
    QTest::mouseDClick(s()->statView->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(f()->meals->sDateEdit1->date(), QDate(2024, 1, 31));
    EXPECT_EQ(t()->sDateEdit8->date(), QDate(2024, 1, 31)) << "the whole program switched day";
    // The double click also leaves the statistics for the inner tab with the diary table, already
    // filled with the chosen day's exercises.
    EXPECT_EQ(t()->sPageControl2->currentIndex(), 1);
    EXPECT_EQ(t()->trenka->cell(1, 1), QStringLiteral("Жим"));
    EXPECT_TRUE(DialogService::requests().isEmpty());
}

TEST_F(TrainingStats, ADiaryDoubleClickOpensTheExercisesStatistics)
{
    writePressDays();
    showPage();
    t()->sPageControl2->setCurrentIndex(1);
    // Typed in lower case on purpose: the files spell the name with a capital, and the list entry
    // has to be matched all the same.
    t()->trenka->setDataRows({utf8({"1", "жим"})});
    const QRect cell = t()->trenkaView->visualRect(t()->trenkaView->model()->index(0, 1));
    QTest::mouseDClick(t()->trenkaView->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(t()->sPageControl2->currentWidget(), s());
    ASSERT_NE(s()->sListBox4->currentItem(), nullptr);
    EXPECT_EQ(s()->sListBox4->currentItem()->text(), QStringLiteral("Жим"))
        << "found ignoring case";
    EXPECT_EQ(s()->sEdit41->text(), QStringLiteral("3"));
    EXPECT_EQ(s()->Chart1->chart()->title(), QStringLiteral("Жим"));
}

TEST_F(TrainingStats, TheChartReadsWholeAndIsEmptyBeforeAnExerciseIsChosen)
{
    // Forty days, three apart, reach from 10.02.2024 back to 16.10.2023. That is too many dates to
    // label one by one on a small screen, and they cross a new year.
    for (int i = 0; i < 40; ++i) {
        write(diaryDay.addDays(-3 * i).toString(QStringLiteral("dd.MM.yyyy")),
              {"Сила;18:30;19:45;8;;", "1;Приседания со штангой;80x5;82,5x5;;;;;;;;"});
    }
    ASSERT_TRUE(showOnSmallScreen(f()));
    showPage();
    const QChartView &chart = *s()->Chart1;
    settle(chart);
    // Before an exercise is chosen the axes must carry no placeholder ticks and the legend no
    // names.
    for (const Qt::Alignment side : {Qt::AlignBottom, Qt::AlignLeft})
        EXPECT_EQ(axisLabels(chart, side), QStringList()) << "ticks before an exercise";
    EXPECT_EQ(legendLabels(chart), QStringList());

    QListWidget *list = s()->sListBox4;
    ASSERT_EQ(list->count(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    ASSERT_EQ(s()->weightSeries->count(), 40);
    settle(chart);
    // No drawn text may be cut short with an ellipsis. The date labels may be thinned out instead,
    // but at least three have to remain and none may appear twice.
    EXPECT_EQ(elidedTexts(drawnTexts(chart)), QStringList());
    const QStringList dates = axisLabels(chart, Qt::AlignBottom);
    EXPECT_GE(dates.size(), 3);
    EXPECT_EQ(QSet<QString>(dates.cbegin(), dates.cend()).size(), dates.size());
    EXPECT_GE(axisLabels(chart, Qt::AlignLeft).size(), 3);
    EXPECT_EQ(bottomTitle(chart), QString()) << "the days span two years";
    // The exercise has no minutes: nothing to name for them.
    EXPECT_EQ(legendLabels(chart), utf8({"Повторений", "Макс. вес"}));
}

TEST_F(TrainingStats, ChartHintHoldsTheValueAlone)
{
    writePressDays();
    showPage();
    s()->showExercise(QStringLiteral("жим"));
    ASSERT_EQ(s()->sListBox4->currentItem()->text(), QStringLiteral("Жим"));
    ASSERT_EQ(s()->weightSeries->count(), 3);
    s()->Chart1->resize(500, 300);
    QChart *chart = s()->Chart1->chart();
    // The chart gets the view's size directly, so the coordinates mapped below belong to the 500
    // by 300 layout.
    chart->resize(s()->Chart1->size());
    // The last hovered value is reached through the class, not through one chart. NaN equals no
    // number, so a value left there earlier cannot match the 55 hovered below.
    ChartHover::lastValue() = std::nan("");
    // The point goes from series values to chart coordinates, then to the scene, then to the view,
    // where mouseMove expects it. Position 1 is 31.01 with its top weight of 55.
    const QPointF at = chart->mapToPosition(QPointF(1, 55), s()->weightSeries);
    const QPoint pos = s()->Chart1->mapFromScene(chart->mapToScene(at));
    ASSERT_TRUE(s()->Chart1Hover->mouseMove(pos));
    EXPECT_EQ(s()->Chart1Hover->shownText(), QStringLiteral("55"));
}

TEST_F(TrainingStats, DeletingADayAsksFirstAndRefreshes)
{
    write(QStringLiteral("31.01.2024"), {"Сила;18:30;19:45;8;;", "1;Жим;50x10;;;;;;;;;"});
    write(QStringLiteral("01.02.2024"), {"Сила;18:30;19:45;8;;", "1;Жим;55x10;;;;;;;;;"});
    showPage();
    ASSERT_EQ(column(*s()->stat, 0), utf8({"01.02.2024", "31.01.2024"}));

    clickCell(s()->statView, 0, 2, Qt::RightButton);
    EXPECT_EQ(s()->stat->currentRow(), 2) << "a right click makes the row current";

    DialogService::queue(DialogService::Answer::cancel());
    // The delete column answers a plain left click. Cancel must leave both the file and the row,
    // so the count stays at 3: the header and two days.
    clickCell(s()->statView, TrainingStatistics::Delete, 1);
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text,
              QStringLiteral("Удалить тренировку за 01.02.2024 ?"));
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::OkCancel);
    EXPECT_TRUE(QFile::exists(dir() + QStringLiteral("01.02.2024.txt")));
    EXPECT_EQ(s()->stat->RowCount(), 3);

    DialogService::queue(DialogService::Answer::ok());
    clickCell(s()->statView, TrainingStatistics::Delete, 1);
    EXPECT_FALSE(QFile::exists(dir() + QStringLiteral("01.02.2024.txt")));
    EXPECT_TRUE(QFile::exists(dir() + QStringLiteral("31.01.2024.txt")));
    EXPECT_EQ(column(*s()->stat, 0), utf8({"31.01.2024"}));

    clickCell(s()->statView, TrainingStatistics::Delete, 2);
    // Requests add up over the whole test, so 2 stands for the cancelled and the confirmed
    // question, with no third one.
    EXPECT_EQ(DialogService::requests().size(), 2) << "an empty row asks nothing";
}

TEST_F(TrainingStats, DeletingTheDiarysDayLeavesNoFileAfterClosing)
{
    const QDate day(2024, 2, 1);
    // Opens the profile again on the very day to be deleted, so the diary holds the same training
    // as the statistics.
    h.openProfile(QStringLiteral("Анна"), day);
    write(QStringLiteral("01.02.2024"), {"Сила;18:30;19:45;8;;", "1;Жим;55x10;;;;;;;;;"});
    write(QStringLiteral("31.01.2024"), {"Сила;18:30;19:45;8;;", "1;Жим;50x10;;;;;;;;;"});
    // The files were written after the profile was opened, so the day is loaded again to bring
    // them into the diary table.
    f()->loaddata(h.dayFile(day));
    ASSERT_EQ(t()->trenka->cell(1, 1), QStringLiteral("Жим"));
    showPage();
    s()->sCheckBox3->setChecked(true);
    s()->showExercise(QStringLiteral("Жим"));
    ASSERT_EQ(s()->filtr->RowCount(), 3);

    DialogService::queue(DialogService::Answer::ok());
    clickCell(s()->filtrView, TrainingStatistics::Delete, 1);
    // The diary table has to be emptied too, down to the header and one blank row. Otherwise
    // closing the main window could write the deleted day back.
    EXPECT_EQ(t()->trenka->RowCount(), 2);
    EXPECT_EQ(column(*s()->filtr, 0), utf8({"31.01.2024"}));
    EXPECT_EQ(column(*s()->stat, 0), utf8({"31.01.2024"}));
    f()->close();
    EXPECT_FALSE(QFile::exists(dir() + QStringLiteral("01.02.2024.txt")));
    EXPECT_TRUE(QFile::exists(dir() + QStringLiteral("31.01.2024.txt")));
}

TEST_F(TrainingStats, TheLastDayDeletedOrAnotherProfileLeavesNothingShown)
{
    write(QStringLiteral("01.02.2024"), {"Сила;18:30;19:45;8;;", "1;Жим;55x10;;;;;;;;;"});
    showPage();
    s()->showExercise(QStringLiteral("Жим"));
    ASSERT_EQ(s()->sEdit41->text(), QStringLiteral("1"));

    // The second profile has a training folder without day files, so whatever is still shown would
    // come from the first one.
    QDir().mkpath(dir(QStringLiteral("Борис")));
    logIn(QStringLiteral("Борис"));
    ASSERT_EQ(f()->state().profileName, QStringLiteral("Борис"));
    // A grid without data keeps one blank row, so its first column reads as a single empty string
    // and not as an empty list.
    EXPECT_EQ(column(*s()->stat, 0), utf8({""}));
    EXPECT_EQ(s()->sListBox4->count(), 0);
    EXPECT_EQ(column(*s()->trentable, 0), utf8({""}));
    EXPECT_EQ(column(*s()->filtr, 0), utf8({""}));
    EXPECT_EQ(s()->repetitionsSeries->count(), 0);
    EXPECT_EQ(s()->sEdit41->text(), QString());

    logIn(QStringLiteral("Анна"));
    showPage();
    EXPECT_EQ(listed(s()->sListBox4), utf8({"Жим"}));
    DialogService::queue(DialogService::Answer::ok());
    clickCell(s()->statView, TrainingStatistics::Delete, 1);
    EXPECT_EQ(column(*s()->stat, 0), utf8({""}));
    EXPECT_EQ(s()->sListBox4->count(), 0);
}

TEST_F(TrainingStats, NothingIsReadWithoutAProfile)
{
    // The file makes the check meaningful: with a day on disk, the list can stay empty just
    // because of the flag set next.
    write(QStringLiteral("01.02.2024"), {"Сила;18:30;19:45;8;;", "1;Жим;55x10;;;;;;;;;"});
    f()->state().noProfileLoaded = true;
    s()->sTabSheet11Show();
    EXPECT_EQ(s()->sListBox4->count(), 0);
}

TEST_F(TrainingStats, TheGridsTakeTheirDesign)
{
    EXPECT_EQ(s()->stat->row(0),
              utf8({"Дата", "Программа тренировок", "Подх.", "Повт.", "Вес", "Мин.", ""}));
    EXPECT_EQ(s()->filtr->row(0), s()->stat->row(0));
    EXPECT_EQ(s()->trentable->cell(8, 0), QStringLiteral("PRO тренинг"));
    QList<int> widths;
    for (int c = 0; c < 9; ++c)
        widths << s()->trentable->colWidth(c);
    EXPECT_TRUE(areFirstWidths(widths, {70, 64, 64, 64, 64, 64, 64, 105, 154}));
    // Both the table widths and this one go through the same comparison helper instead of being
    // compared for equality here.
    EXPECT_TRUE(areFirstWidths({s()->stat->colWidth(1)}, {142}));
    EXPECT_EQ(s()->sEdit41->toolTip(), QStringLiteral("Всего тренировок с этим упражнением"));
    EXPECT_TRUE(s()->sEdit37->isReadOnly());

    // The page is made current before measuring. The limits keep the whole window usable on a
    // screen 1024 pixels wide.
    t()->sPageControl2->setCurrentWidget(s());
    const QSize page = t()->minimumSizeHint();
    EXPECT_LE(page.width(), 1000);
    EXPECT_LE(page.height(), 600);
    f()->sPageControl1->setCurrentWidget(t());
    const QSize window = f()->minimumSizeHint();
    EXPECT_LE(window.width(), 1024);
    EXPECT_LE(window.height(), 700);
}
