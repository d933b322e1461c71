/*
 * Checks how the calorie limit, weight and water edits drive norms, gauges and saved files, and
 * how the status label tells the time since the last meal. A test changes an edit on one page,
 * lets the handler run at once, then reads the shared AppState, the gauges on other pages and the
 * edits of the second form. A change of text, a focus event and a key press are sent separately,
 * because they have different effects on the same edit. The fixture opens a profile on a past day,
 * so tests that need today's date open their own.
 */
#include "shell/DayNorms.h"

#include "app/core/Clock.h"
#include "app/core/TextFile.h"
#include "app/widgets/DateEdit.h"
#include "fitness/BurnerPage.h"
#include "nutrition/MealsPage.h"
#include "nutrition/TForm5.h"
#include "nutrition/TForm7.h"
#include "shell/ProfilePage.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QDate pastDay(2024, 3, 7);
const QDate today(2026, 12, 16); // the harness's clock

// Sends the focus loss straight to the widget, which needs neither a visible window nor real
// focus. sendEvent returns after the handler has run, so the results can be checked on the next
// line.
void leave(QWidget *edit)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &out);
}

class DayNormsTest : public ::testing::Test
{
protected:
    void SetUp() override { h.openProfile(QStringLiteral("Анна"), pastDay); }

    TForm1 *form1() const { return h.form1(); }
    AppState &state() const { return form1()->state(); }
    ProfilePage *profile() const { return form1()->profile; }
    MealsPage *meals() const { return form1()->meals; }
    // The order matters to the expected lists: two energy gauges first, then protein, fat and
    // carbs in grams.
    QList<int> maxima() const
    {
        return {meals()->sGauge1->maximum(), form1()->burner->Gauge10->maximum(),
                meals()->sGauge2->maximum(), meals()->sGauge4->maximum(),
                meals()->sGauge5->maximum()};
    }

    Harness h;
};

} // namespace

TEST_F(DayNormsTest, LimitSetsTheEnergyNormAndTheGaugeRanges)
{
    // For 2000 kcal: 2000 * 0.2 / 4 = 100, 2000 * 0.3 / 9 = 66.7, so 67, and 2000 * 0.5 / 4 = 250.
    // The second case shows that grams come from the unrounded limit: 1850.5 * 0.2 / 4 = 92.525
    // gives 93, while 1850 would give 92.5, which half to even takes to 92.
    const struct {
        QString limit;
        double kcalNorm;
        QList<int> maxima;
        QStringList normEdits;
    } cases[] = {
        // 4/9/4 kcal per gram, parts 20/30/50.
        {QStringLiteral("2000"),
         2000,
         {2000, 2000, 100, 67, 250},
         {QStringLiteral("100"), QStringLiteral("67"), QStringLiteral("250")}},
        // Half to even, and a limit that is not whole gives the energy gauges 1200.
        {QStringLiteral("1850,5"),
         1850,
         {1200, 1200, 93, 62, 231},
         {QStringLiteral("93"), QStringLiteral("62"), QStringLiteral("231")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.limit.toStdString());
        profile()->sEdit3->setText(c.limit);
        EXPECT_EQ(state().kcalNorm, c.kcalNorm);
        EXPECT_EQ(maxima(), c.maxima);
        EXPECT_EQ((QStringList{profile()->sEdit27->text(), profile()->sEdit28->text(),
                               profile()->sEdit29->text()}),
                  c.normEdits);
        // The other form and the settings get the text as typed, so "1850,5" keeps its comma and
        // fraction although the norm is 1850.
        EXPECT_EQ(h.forms().form7->sEdit5->text(), c.limit);
        EXPECT_EQ(state().settings.kcalLimit, c.limit);
    }
}

TEST_F(DayNormsTest, EmptyLimitZeroesTheNormAndOneThatIsNoNumberChangesNothing)
{
    profile()->sEdit3->setText(QStringLiteral("2000"));
    // The old tooltip is a marker: it must be gone after the lone comma, although the norm and the
    // ranges stay as 2000 left them.
    meals()->sGauge1->setToolTip(QStringLiteral("старая"));
    profile()->sEdit3->setText(QStringLiteral(","));
    EXPECT_EQ(state().kcalNorm, 2000);
    EXPECT_EQ(maxima(), (QList<int>{2000, 2000, 100, 67, 250}));
    EXPECT_EQ(meals()->sGauge1->toolTip(), QString());

    // An empty limit zeroes only the energy norm; protein stays at the 100 g worked out from 2000.
    profile()->sEdit3->clear();
    EXPECT_EQ(state().kcalNorm, 0);
    EXPECT_EQ(state().proteinNorm, 100);
}

TEST_F(DayNormsTest, EnteringTheLimitTakesItUnroundedAndTypingEndsTheAutomaticFilling)
{
    {
        // With signals blocked, the new text does not reach the change handler, which would have
        // rounded it to 1850. The block ends before the focus event, so 1850.5 is the work of
        // entering the edit alone, and the typing below emits signals again.
        const QSignalBlocker silent(profile()->sEdit3);
        profile()->sEdit3->setText(QStringLiteral("1850,5"));
    }
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(profile()->sEdit3, &in);
    EXPECT_EQ(state().kcalNorm, 1850.5);

    state().autoFillNorms = QStringLiteral("1");
    profile()->sEdit3->clear();
    // Key by key: the point becomes a comma, the 5 is taken, the second comma is refused, the 2 is
    // taken and the letter is dropped, which leaves "1,52".
    QTest::keyClicks(profile()->sEdit3, QStringLiteral("1.5,2a"));
    EXPECT_EQ(profile()->sEdit3->text(), QStringLiteral("1,52")) << "one comma, no letters";
    EXPECT_EQ(state().autoFillNorms, QString());
}

TEST_F(DayNormsTest, LeavingAWeightEditCopiesItAndSavesTheDay)
{
    const struct {
        const char *name;
        QDate shown;
        bool fromMeals;
        // The person's weight starts at 80 in each case. Only the meals tab on a past day leaves
        // it there; the training diary overwrites it even for a past day.
        QString personWeight;
    } cases[] = {
        {"meals tab, a past day", pastDay, true, QStringLiteral("80")},
        {"meals tab, today", today, true, QStringLiteral("72,5")},
        {"training diary, a past day", pastDay, false, QStringLiteral("72,5")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Hides the fixture's harness, so that each case has its own forms and state, and the two
        // cases on the past day do not build on each other.
        Harness h;
        h.openProfile(QStringLiteral("Анна"), c.shown);
        TForm1 *f = h.form1();
        f->profile->ves->setText(QStringLiteral("80"));
        QLineEdit *typed = c.fromMeals ? f->meals->sEdit6 : f->burner->sEdit13;
        QLineEdit *other = c.fromMeals ? f->burner->sEdit13 : f->meals->sEdit6;
        typed->setText(QStringLiteral("72,5"));
        leave(typed);
        EXPECT_EQ(other->text(), QStringLiteral("72,5"));
        EXPECT_EQ(f->profile->ves->text(), c.personWeight);
        const QStringList day = TextFile::decode(readBytes(h.dayFile(c.shown)));
        // Stops before at(3), which must not be called on a shorter list. With no meal rows "1%%"
        // stands at index 1, so the weight is the second line below it.
        ASSERT_GT(day.size(), 3);
        EXPECT_EQ(day.at(3), QStringLiteral("72,5")) << "the day's weight under 1%%";
    }

    // Leaving an empty weight edit does nothing.
    leave(meals()->sEdit6);
    // This is the fixture's harness again, for which the loop above saved nothing.
    EXPECT_FALSE(QFile::exists(h.dayFile(pastDay)));
}

TEST_F(DayNormsTest, WaterLimitSetsTheWaterGaugeAndAClickOpensTheCounter)
{
    state().waterMl = 750;
    // A fraction is dropped from the gauge's range, 1800,5 giving 1800, and an empty limit falls
    // back to 1500.
    const struct {
        QString limit;
        int maximum;
    } cases[] = {
        {QStringLiteral("2000"), 2000}, {QStringLiteral("1800,5"), 1800}, {QString(), 1500}};
    QProgressBar *gauge = meals()->waterGauge;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.limit.toStdString());
        // QLineEdit signals only a real change, so a different text goes in first. Without it, a
        // limit equal to the one already there would not run the handler.
        profile()->waterLimitEdit->setText(QStringLiteral("1"));
        profile()->waterLimitEdit->setText(c.limit);
        EXPECT_EQ(gauge->maximum(), c.maximum);
        // QProgressBar resets a value that a new range excludes, as a limit of 1 does to 750, so
        // the value has to be set again after the maximum.
        EXPECT_EQ(gauge->value(), 750);
        EXPECT_EQ(gauge->toolTip(), QStringLiteral("Вода: 750 мл. \nЛимит: %1").arg(c.maximum));
    }

    profile()->waterLimitEdit->setText(QStringLiteral("2000"));
    TForm5 *water = h.forms().form5;
    QTest::mouseClick(gauge, Qt::LeftButton);
    EXPECT_TRUE(water->isVisible());
    EXPECT_EQ(water->sGauge3->maximum(), 2000);
    EXPECT_EQ(water->sGauge3->value(), 750);
    EXPECT_EQ(water->sPanel3->text(), QStringLiteral("Вода: 750 мл. \nЛимит: 2000"));
    // Closed first, so that the next visibility check can only be met by the click on the label.
    water->close();
    QTest::mouseClick(meals()->sLabel6, Qt::LeftButton);
    EXPECT_TRUE(water->isVisible()) << "the H2O label opens it too";
    water->close();
}

TEST_F(DayNormsTest, StatusLabelShowsTheTimeSinceTheLastMealOnTheMealsTab)
{
    QLabel *status = form1()->Label44;
    state().statusText = QStringLiteral("До цели: 5 кг | ");
    form1()->sPageControl1->setCurrentWidget(meals());
    // Called directly instead of waiting for the timer. On the meals tab without a meal time the
    // label stays empty and does not fall back to the status text.
    status->clear();
    form1()->norms->Timer8Timer();
    EXPECT_EQ(status->text(), QString()) << "no meal yet";

    // The stored time has no date, so the tick at 00:15 has to count across midnight. The label
    // drops the seconds that the tooltip shows: 0:44 against 0:44:59.
    state().settings.lastMealTime = QStringLiteral("23:30:00");
    Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(0, 15)));
    form1()->norms->Timer8Timer();
    EXPECT_EQ(status->text(), QStringLiteral("Прошло времени: 0:44"));
    EXPECT_EQ(status->toolTip(),
              QStringLiteral("Показывает сколько времени прошло с последнего добавления еды "
                             "(0:44:59)"));

    form1()->sPageControl1->setCurrentWidget(profile());
    form1()->norms->Timer8Timer();
    EXPECT_EQ(status->text(), QStringLiteral("До цели: 5 кг | "));
    EXPECT_EQ(form1()->Timer8->interval(), 1000);
}

TEST_F(DayNormsTest, SettingsFileFillsTheNormControlsAndTheirHandlersRun)
{
    const QStringList lines =
        TextFile::loadReadOnly(QStringLiteral(DORV_FIXTURES "/settings/windows/settings.ini"))
            .value_or(QStringList());
    // An unreadable fixture becomes an empty list above and stops the test here, before anything
    // is written into the profile.
    ASSERT_EQ(lines.size(), 98);
    ASSERT_EQ(TextFile::writeLines(h.dataRoot() + QStringLiteral("Анна/settings.ini"), lines),
              QString());
    // As at the first log-in no day is shown yet, so the automatic limit is not computed.
    state().dayFile.clear();
    form1()->loadsettings();
    TForm7 *form7 = h.forms().form7;
    EXPECT_EQ(profile()->sEdit3->text(), QStringLiteral("1850"));
    EXPECT_EQ(profile()->ves->text(), QStringLiteral("64,5"));
    EXPECT_EQ(profile()->waterLimitEdit->text(), QStringLiteral("2000"));
    EXPECT_EQ(meals()->waterGauge->maximum(), 2000);
    EXPECT_TRUE(profile()->sCheckBox6->isChecked());
    EXPECT_EQ(meals()->sGauge1->maximum(), 1850);
    EXPECT_EQ(form7->sEdit5->text(), QStringLiteral("1850"));
    EXPECT_EQ((QStringList{form7->sEdit1->text(), form7->sEdit2->text(), form7->sEdit3->text()}),
              (QStringList{QStringLiteral("25"), QStringLiteral("25"), QStringLiteral("50")}));
    EXPECT_TRUE(form7->sCheckBox1->isChecked());
    EXPECT_TRUE(form7->sCheckBox2->isChecked());
    // The stored norms are read after the limit's handler ran.
    EXPECT_EQ(state().proteinNorm, 95.5);
    // Half of 1850 kcal at 4 kcal per gram would be 231.25 g, so 210.25 comes from the file.
    // Reading the norms before the limit would let its handler overwrite them.
    EXPECT_EQ(state().carbsNorm, 210.25);
}
