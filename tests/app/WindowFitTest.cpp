/*
 * Checks that the main window, with a frame added, stays within a small screen in the states it is
 * put in, and that grid columns show their text whole. SetUp creates a profile through the log-in
 * form; everyState then walks through search, product choice and the tabs, measuring with
 * expectFits after each step. The steps build on each other, as a product can be clicked only once
 * the search has found it. The grid tests write a data file first and then bring up the page that
 * shows it.
 */
#include "app/format/BuiltInBases.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/StringGridView.h"
#include "app/widgets/TwoLineSideTabs.h"
#include "fitness/MeasurementsPage.h"
#include "fitness/TrainingPage.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealsPage.h"
#include "shell/TForm1.h"
#include "shell/TForm21.h"
#include "shell/TForm3.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/HeaderText.h"
#include "tests/support/Printers.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/TypeText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What a window manager's title bar and borders add around the window, about.
const QMargins typicalFrame(4, 30, 4, 4);

// A program as the shipped ones hold it, with their longest exercise names.
const QList<QByteArray> basicProgram = {
    "1;Приседания со штангой;40x12;50x10;60x8;60x8;;;;Разминка перед подходами;;",
    "2;Жим штанги лежа;30x12;40x10;50x8;50x8;;;;;;",
    "3;Тяга штанги в наклоне;30x12;40x10;40x10;;;;;Спина прямая;;",
    "4;Жим гантелей сидя;10x12;12x10;12x10;;;;;;;",
    "5;Подъем штанги на бицепс;20x12;25x10;25x10;;;;;;;",
    "6;Разведение гантелей лежа;10x12;10x12;10x12;;;;;;;"};

// Every exercise of the view's grid whole in its column, and no column out of sight.
void expectExercisesWhole(const StringGridView *view)
{
    // Counting the names keeps the check from passing on an empty grid: blank rows are skipped,
    // and exactly the six of basicProgram must remain.
    int names = 0;
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        const QModelIndex cell = view->model()->index(r, 1);
        const QString name = cell.data().toString();
        if (name.isEmpty())
            continue;
        ++names;
        EXPECT_LE(view->sizeHintForIndex(cell).width(), view->columnWidth(1))
            << name.toStdString() << " is cut";
    }
    EXPECT_EQ(names, basicProgram.size());
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << "the grid scrolls sideways";
}

class MainWindowFit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BuiltInBases::reset(); // the shipped bases, with their real names
        // The root is set before the log-in form is shown, and the answer is queued before the
        // click that needs it; either one later would come too late.
        form1()->state().dataRoot = h.dataRoot();
        TForm3 *form3 = h.forms().form3;
        form3->FormShow();
        form3->sComboBox1->setEditText(QStringLiteral("Анна"));
        DialogService::queue(DialogService::Answer::ok()); // create the new profile
        form3->sButton1Click();
        ASSERT_FALSE(form1()->state().noProfileLoaded);
        form1()->show();
    }

    TForm1 *form1() const { return h.form1(); }
    MealsPage *meals() const { return form1()->meals; }

    // Every tab counts: the tab control is as large as its largest page needs.
    void expectFits(const char *state) const
    {
        SCOPED_TRACE(state);
        QCoreApplication::processEvents();
        // The larger of the layout's hint and the explicit minimum is the smallest size to allow
        // for. The frame adds 4 + 4 to the width and 30 + 4 to the height, so 1000 by 600 counts
        // as 1008 by 634.
        const QSize needed = form1()->minimumSizeHint().expandedTo(form1()->minimumSize());
        const QSize framed = needed.grownBy(typicalFrame);
        EXPECT_LE(framed.width(), smallScreen.width());
        EXPECT_LE(framed.height(), smallScreen.height());
        // At the smallest size, the buttons of the top strip are whole and inside the window.
        form1()->resize(smallScreen);
        QCoreApplication::processEvents();
        // The meals page is left current afterwards, so a caller that wants another page measured
        // has to select it before each call.
        form1()->sPageControl1->setCurrentWidget(meals());
        QCoreApplication::processEvents();
        for (QWidget *button : {static_cast<QWidget *>(meals()->entry->add_item),
                                static_cast<QWidget *>(meals()->sBitBtn85)}) {
            if (!button->isVisibleTo(form1()))
                continue;
            const QRect inWindow(button->mapTo(form1(), QPoint(0, 0)), button->size());
            EXPECT_TRUE(form1()->rect().contains(inWindow))
                << button->objectName().toStdString() << " lies outside the window";
            EXPECT_GE(button->width(), button->minimumSizeHint().width())
                << button->objectName().toStdString() << " is cut";
        }
    }

    void everyState()
    {
        expectFits("after the log-in");
        // Focus needs an active window; without one, setFocus may not take effect before the
        // typing starts.
        QApplication::setActiveWindow(form1());
        meals()->search->Edit2->setFocus();
        typeText(meals()->search->Edit2, QStringLiteral("греч"));
        ASSERT_FALSE(meals()->search->pc2->isHidden());
        expectFits("with the search results");
        // The search panel's side tabs fit by running on two lines, each line whole.
        const QTabBar *panelTabs = meals()->search->pc2->tabBar();
        EXPECT_EQ(panelTabs->tabText(0), QStringLiteral("Поиск по базе"));
        // Side tabs are drawn turned, so a line of text runs along the tab's height. The longest
        // line decides: with lines of 60 and 45 pixels the tab must be higher than 60.
        for (int i = 0; i < panelTabs->count(); ++i) {
            int longest = 0;
            const QString drawn = TwoLineSideTabs::twoLines(panelTabs->tabText(i));
            for (const QString &line : drawn.split(u'\n'))
                longest = qMax(longest, panelTabs->fontMetrics().horizontalAdvance(line));
            EXPECT_GT(panelTabs->tabRect(i).height(), longest)
                << panelTabs->tabText(i).toStdString();
        }
        // visualRect is in viewport coordinates, so the click has to go to the viewport and not to
        // the view itself.
        StringGridView *view = meals()->search->poiskView;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(0, 0)).center());
        ASSERT_FALSE(form1()->state().selectionKey.isEmpty()) << "no product was picked";
        expectFits("with a product picked and the entry edits shown");
        // Each page is current while its minimum is measured; expectFits then moves to the meals
        // tab, which the next round undoes. The temporary UTF-8 bytes live until the call returns.
        for (int i = 0; i < form1()->sPageControl1->count(); ++i) {
            form1()->sPageControl1->setCurrentIndex(i);
            expectFits(form1()->sPageControl1->tabText(i).toUtf8().constData());
        }
    }

    Harness h;
};

TEST_F(MainWindowFit, EveryTabAndStateFitsA1024By700Screen)
{
    everyState();
}

TEST_F(MainWindowFit, TrainingGridsShowWholeExerciseNamesWithoutSideScroll)
{
    TrainingPage *training = form1()->training;
    // The file's base name is the program name chosen below, so the file must exist before the
    // combo boxes are set.
    writeBytes(h.dataRoot() + QStringLiteral("Анна/training2/1 Базовая.csv"),
               crlfFile(basicProgram));
    training->sComboBox7->setEditText(QStringLiteral("1 Базовая"));
    training->sComboBox7Change();
    training->sComboBox33->setEditText(QStringLiteral("1 Базовая"));
    training->sBitBtn70->click();
    ASSERT_TRUE(showOnSmallScreen(form1()));
    form1()->sPageControl1->setCurrentWidget(training);
    for (StringGridView *view : {training->TrenPlanView, training->trenkaView}) {
        SCOPED_TRACE(view->objectName().toStdString());
        // Each grid is measured with its own page current, and events are run first so that the
        // columns have their final widths.
        training->sPageControl2->setCurrentWidget(view->parentWidget());
        QCoreApplication::processEvents();
        expectExercisesWhole(view);
    }
}

TEST_F(MainWindowFit, MeasurementsGridLiesInsideItsViewWithItsNamesWhole)
{
    QByteArray wide = "18.12.2023";
    for (int i = 0; i < 16; ++i)
        wide += ";100,5";
    writeBytes(h.dataRoot() + QStringLiteral("Анна/zamer.ini"), crlfFile({wide}));
    ASSERT_TRUE(showOnSmallScreen(form1()));
    MeasurementsPage *page = form1()->measurements;
    form1()->sPageControl1->setCurrentWidget(page);
    QCoreApplication::processEvents();
    StringGridView *view = page->StringGrid6View;
    // Proves that the written row was read; on an empty grid the width checks below would pass
    // without testing any value.
    ASSERT_EQ(view->model()->index(0, 15).data().toString(), QStringLiteral("100,5"));
    int right = 0;
    // The right edge is the largest left position plus width among the shown columns: one at 300,
    // 60 wide, ends at 360. Hidden columns take no room and are left out.
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (view->isColumnHidden(c))
            continue;
        SCOPED_TRACE(headerText(*view, c).toStdString());
        right = qMax(right, view->columnViewportPosition(c) + view->columnWidth(c));
        EXPECT_TRUE(headerTextWhole(*view, c)) << "the name is cut";
        EXPECT_LE(view->sizeHintForIndex(view->model()->index(0, c)).width(), view->columnWidth(c))
            << "the value is cut";
    }
    EXPECT_LE(right, view->viewport()->width()) << "a column lies off the right edge";
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
}

TEST_F(MainWindowFit, TabsOnTheOtherSideFitToo)
{
    QCheckBox *onTop = h.forms().form21->sCheckBox8;
    const QTabWidget::TabPosition before = form1()->sPageControl1->tabPosition();
    // Toggling, rather than setting a fixed value, works whatever the default is. The assertion
    // then proves that the tabs moved; otherwise everyState would only repeat the first test.
    onTop->setChecked(!onTop->isChecked());
    ASSERT_NE(form1()->sPageControl1->tabPosition(), before);
    everyState();
    QCheckBox *noCaptions = h.forms().form21->sCheckBox20;
    noCaptions->setChecked(!noCaptions->isChecked());
    expectFits("tabs without captions");
}

} // namespace
