#include "app/format/BuiltInBases.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/StringGridView.h"
#include "app/widgets/TwoLineSideTabs.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealsPage.h"
#include "shell/TForm1.h"
#include "shell/TForm21.h"
#include "shell/TForm3.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QSize smallScreen(1024, 700);
// What a window manager's title bar and borders add around the window, about.
const QMargins typicalFrame(4, 30, 4, 4);

class MainWindowFit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BuiltInBases::reset(); // the shipped bases, with their real names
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
        const QSize needed = form1()->minimumSizeHint().expandedTo(form1()->minimumSize());
        const QSize framed = needed.grownBy(typicalFrame);
        EXPECT_LE(framed.width(), smallScreen.width());
        EXPECT_LE(framed.height(), smallScreen.height());
        // At the smallest size, the buttons of the top strip are whole and inside the window.
        form1()->resize(smallScreen);
        QCoreApplication::processEvents();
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
        QApplication::setActiveWindow(form1());
        meals()->search->Edit2->setFocus();
        typeText(meals()->search->Edit2, QStringLiteral("греч"));
        ASSERT_FALSE(meals()->search->pc2->isHidden());
        expectFits("with the search results");
        // The search panel's side tabs fit by running on two lines, each line whole.
        const QTabBar *panelTabs = meals()->search->pc2->tabBar();
        EXPECT_EQ(panelTabs->tabText(0), QStringLiteral("Поиск по базе"));
        for (int i = 0; i < panelTabs->count(); ++i) {
            int longest = 0;
            const QString drawn = TwoLineSideTabs::twoLines(panelTabs->tabText(i));
            for (const QString &line : drawn.split(u'\n'))
                longest = qMax(longest, panelTabs->fontMetrics().horizontalAdvance(line));
            EXPECT_GT(panelTabs->tabRect(i).height(), longest)
                << panelTabs->tabText(i).toStdString();
        }
        StringGridView *view = meals()->search->poiskView;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(0, 0)).center());
        ASSERT_FALSE(form1()->state().selectionKey.isEmpty()) << "no product was picked";
        expectFits("with a product picked and the entry edits shown");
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

TEST_F(MainWindowFit, TabsOnTheOtherSideFitToo)
{
    QCheckBox *onTop = h.forms().form21->sCheckBox8;
    const QTabWidget::TabPosition before = form1()->sPageControl1->tabPosition();
    onTop->setChecked(!onTop->isChecked());
    ASSERT_NE(form1()->sPageControl1->tabPosition(), before);
    everyState();
    QCheckBox *noCaptions = h.forms().form21->sCheckBox20;
    noCaptions->setChecked(!noCaptions->isChecked());
    expectFits("tabs without captions");
}

} // namespace
