/*
 * Checks that the day's score, the stars lit for it and the hint text behind them follow the
 * meals, training and water of one profile. Each test starts from fixed norms, puts a meal row
 * into the grid and recalculates through peresch1(), then reads the score from the shared AppState
 * and the stars from the meals page. Water and training are written straight into their stores, so
 * a recalculation has to follow before the score is read.
 */
#include "nutrition/DayStars.h"
#include "app/core/StringGrid.h"
#include "app/widgets/ClickLabel.h"
#include "app/widgets/DialogService.h"
#include "fitness/TrainingPage.h"
#include "nutrition/MealsPage.h"
#include "shell/TForm1.h"
#include "shell/TForm21.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Stars : public ::testing::Test
{
protected:
    void SetUp() override
    {
        h.openProfile(QStringLiteral("Анна"), QDate(2026, 12, 16));
        AppState &s = h.form1()->state();
        s.kcalNorm = 2000;
        s.proteinNorm = 100;
        s.fatNorm = 67;
        s.carbsNorm = 250;
    }

    MealsPage *meals() const { return h.form1()->meals; }
    DayStars *stars() const { return meals()->stars; }
    void eat(const QString &kcal)
    {
        // Protein, fat and carbohydrates equal the norms set in SetUp, so between calls the energy
        // in the last cell is the one value that varies.
        meals()->sg->setDataRows(
            {{QStringLiteral("12:00"), QStringLiteral("Обед"), QStringLiteral("500"),
              QStringLiteral("100"), QStringLiteral("67"), QStringLiteral("250"), kcal}});
        meals()->peresch1();
    }
    QList<bool> filled() const
    {
        // isHidden() reads each widget's own flag, so the result does not depend on the main
        // window being shown; isVisible() would be false for every star in an unshown window.
        return {!stars()->star4->isHidden(), !stars()->star5->isHidden(),
                !stars()->star6->isHidden()};
    }

    Harness h;
};

} // namespace

TEST_F(Stars, FilledStarsFollowTheScore)
{
    eat(QStringLiteral("2000"));
    EXPECT_EQ(h.form1()->state().dayScore, 50);
    EXPECT_EQ(filled(), (QList<bool>{true, false, false}));
    EXPECT_TRUE(stars()->sheet().endsWith(QStringLiteral("<br>Итого баллов: 50")));
    EXPECT_TRUE(stars()->star1->toolTip().contains(QStringLiteral("Итого баллов: 50")));

    h.form1()->training->trenka->setDataRows(
        {{QString(), QStringLiteral("Жим <лежа>"), QStringLiteral("60x10")}});
    h.form1()->state().waterMl = 2000;
    meals()->peresch1();
    // The sum is 146 and lights all three stars; further down 96 lights two, and 50 alone lit one.
    EXPECT_EQ(h.form1()->state().dayScore, 50 + 50 + 30 + 16);
    EXPECT_EQ(filled(), (QList<bool>{true, true, true}));
    EXPECT_TRUE(h.form1()->training->star7->toolTip().contains(
        QStringLiteral("Жим &lt;лежа&gt;: 10 раз<br>")))
        << "user text in the hint is shown, never read as markup";

    eat(QStringLiteral("2500"));
    // 2500 kcal lies above the corridor of 1800 to 2200 around the norm of 2000, so the 50 points
    // for energy drop out: 146 - 50 = 96.
    EXPECT_EQ(h.form1()->state().dayScore, 50 + 30 + 16) << "outside the kcal corridor";
    EXPECT_EQ(filled(), (QList<bool>{true, true, false}));
}

TEST_F(Stars, ClickCopiesTheSheetWithLineBreaks)
{
    eat(QStringLiteral("2000"));
    // The answer has to be queued before the click, because the message is asked for while the
    // click is being handled.
    DialogService::queue(DialogService::Answer::ok());
    QTest::mouseClick(stars()->star2, Qt::LeftButton);
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text,
              QStringLiteral("Скопировано в буфер обмена (Ctrl+V для вставки)"));
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_FALSE(copied.contains(QStringLiteral("<br>")));
    EXPECT_TRUE(copied.startsWith(QStringLiteral("Коридор по калориям: 1800 - 2200 ккал.\n")));
}

TEST_F(Stars, OptionSwitchesThemOffAndBack)
{
    eat(QStringLiteral("2000"));
    QCheckBox *off = h.forms().form21->sCheckBox16;
    off->setChecked(true);
    for (ClickLabel *star : {stars()->star1, stars()->star2, stars()->star3, stars()->star4})
        EXPECT_TRUE(star->isHidden()) << star->objectName().toStdString();
    eat(QStringLiteral("2500"));
    EXPECT_EQ(h.form1()->state().dayScore, 50) << "no score is computed while the stars are off";

    off->setChecked(false);
    EXPECT_FALSE(stars()->star1->isHidden());
    // Switching the stars on recalculates at once: 2500 kcal is outside the corridor and there is
    // no training or water, so 0 replaces the 50 left from before.
    EXPECT_EQ(h.form1()->state().dayScore, 0);
    EXPECT_EQ(filled(), (QList<bool>{false, false, false}));
}
