/*
 * Checks the recalculation behind the meals page. Food rows go into the grid, and peresch1() adds
 * subtotal and day-total rows and passes the sums on to the shared AppState, the page's labels and
 * gauges and the burner page's balance. Norms, water, burned energy and options are read from that
 * same state, so a test sets them before it recalculates. The last two tests start from a day file
 * instead: loaddata() fills the grid and C1Click() writes the day back.
 */
#include "nutrition/MealsPage.h"

#include "app/core/GridHelpers.h"
#include "app/core/StringGrid.h"
#include "fitness/BurnerPage.h"
#include "nutrition/TForm7.h"
#include "shell/ProfilePage.h"
#include "shell/TForm1.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FirstWidths.h"
#include "tests/support/Harness.h"
#include "tests/support/MealRow.h"
#include "tests/support/Printers.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace {

const QDate day(2024, 3, 7);

// A QLabel paints its text with the WindowText role, so the red and the black are looked up there.
QColor textColor(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

class MealsPageTest : public ::testing::Test
{
protected:
    // The profile is opened first, so nothing it loads can overwrite the values set after it. By
    // energy the norms come to 90×4 + 70×9 + 250×4 = 1990 kcal, not 2000, so a calorie share taken
    // from the wrong base can differ.
    void SetUp() override
    {
        h.openProfile(QStringLiteral("Анна"), day);
        // Hand-set norms under a limit of 2000 kcal, as the norm window leaves them.
        AppState &s = state();
        s.proteinNorm = 90;
        s.fatNorm = 70;
        s.carbsNorm = 250;
        s.customNorms = true;
        h.forms().form7->sCheckBox2->setChecked(true);
        h.form1()->profile->sEdit3->setText(QStringLiteral("2000"));
    }

    AppState &state() const { return h.form1()->state(); }
    MealsPage *meals() const { return h.form1()->meals; }
    BurnerPage *burner() const { return h.form1()->burner; }
    // Takes food rows without subtotals, which the recalculation adds itself. The rows of an
    // earlier call are replaced, so one test can go through several days.
    void eat(const QList<QStringList> &rows) const
    {
        meals()->sg->setDataRows(rows);
        meals()->peresch1();
    }

    Harness h;
};

} // namespace

TEST_F(MealsPageTest, GridColumnsAtCreation)
{
    const StringGrid &sg = *meals()->sg;
    ASSERT_EQ(sg.ColCount(), 20);
    const QStringList captions = {QStringLiteral("Время"),
                                  QStringLiteral("Название (выделять через Ctrl + Лкм)"),
                                  QStringLiteral("Грамм"),
                                  QStringLiteral("Белки"),
                                  QStringLiteral("Жиры"),
                                  QStringLiteral("Углеводы"),
                                  QStringLiteral("Ккал"),
                                  QStringLiteral("ГИ"),
                                  QStringLiteral("ХЕ"),
                                  QStringLiteral("ГН"),
                                  QString(),
                                  QStringLiteral("Комментарий"),
                                  QString(),
                                  QString(),
                                  QStringLiteral("1"),
                                  QStringLiteral("2"),
                                  QStringLiteral("3"),
                                  QString(),
                                  QString(),
                                  QString()};
    // Columns 7 (ГИ) and 9 (ГН) have captions but zero width, so they take no room on the screen.
    const QList<int> widths = {51, 264, 47, 50, 46, 58, 53, 0,  37, 0,
                               23, 85,  -1, 26, -1, -1, -1, -1, -1, -1};
    QStringList shownCaptions;
    QList<int> shownWidths;
    for (int c = 0; c < sg.ColCount(); ++c) {
        // cell() takes the column first and then the row; row 0 holds the captions.
        shownCaptions.append(sg.cell(c, 0));
        shownWidths.append(sg.colWidth(c));
    }
    EXPECT_EQ(shownCaptions, captions);
    EXPECT_TRUE(areFirstWidths(shownWidths, widths));
    EXPECT_EQ(meals()->Label100->toolTip(), QStringLiteral("Превышение по Белкам (грамм)"));
    EXPECT_EQ(meals()->Label101->toolTip(), QStringLiteral("Превышение по Жирам (грамм)"));
    EXPECT_EQ(meals()->Label102->toolTip(), QStringLiteral("Превышение по Углеводам (грамм)"));
    EXPECT_EQ(meals()->Label300->toolTip(), QStringLiteral("Превышение по Калориям (ккал)"));
    EXPECT_EQ(meals()->Label42->text(), QStringLiteral("Калории"));
}

TEST_F(MealsPageTest, RecalculationFillsTheGlobalsGaugesAndLabels)
{
    state().waterMl = 750;
    state().burnedKcal = 100;
    // The numbers after the name run grams, protein, fat, carbohydrates, kcal. ХЕ and ГН are put
    // into columns 8 and 9 by hand.
    QStringList curd = food(u"08:00", u"Творог", {u"100", u"12,25", u"0,75", u"3", u"70", u"0"});
    curd[8] = QStringLiteral("2,58");
    curd[9] = QStringLiteral("2,4");
    eat({curd});

    MealsPage *m = meals();
    // The captions, one food, the subtotal of its meal and the day total.
    EXPECT_EQ(m->sg->RowCount(), 4);
    // Protein in the subtotal row: 12,25 lies halfway between two tenths and goes to the even one,
    // 12,2. The state keeps the full value.
    EXPECT_EQ(m->sg->cell(3, 2), QStringLiteral("12,2"));
    EXPECT_DOUBLE_EQ(state().eatenKcal, 70);
    EXPECT_DOUBLE_EQ(state().eatenProtein, 12.25);
    EXPECT_DOUBLE_EQ(state().eatenFat, 0.75);
    EXPECT_DOUBLE_EQ(state().eatenCarbs, 3);
    // The shares before rounding: 70 of 2000 is 3,5 %, 12,25 of 90 is 13,6 %, 0,75 of 70 is 1,07 %
    // and 3 of 250 is 1,2 %.
    EXPECT_EQ(state().kcalPercent, 4);
    EXPECT_EQ(state().proteinPercent, 14);
    EXPECT_EQ(state().fatPercent, 1);
    EXPECT_EQ(state().carbsPercent, 1);

    EXPECT_EQ(m->slabel14->text(), QStringLiteral("12/90"));
    EXPECT_EQ(m->slabel19->text(), QStringLiteral("1/70"));
    EXPECT_EQ(m->slabel27->text(), QStringLiteral("3/250"));
    EXPECT_EQ(m->slabel13->text(), QStringLiteral("70/2000"));
    // The energy in brackets is grams times 4 for protein and carbohydrates and times 9 for fat:
    // 12,25×4 = 49, 0,75×9 = 6,75 shown as 7, 3×4 = 12.
    EXPECT_EQ(m->label200->text(), QStringLiteral("14% (49 ккал)"));
    EXPECT_EQ(m->Label201->text(), QStringLiteral("1% (7 ккал)"));
    EXPECT_EQ(m->label202->text(), QStringLiteral("1% (12 ккал)"));
    EXPECT_EQ(m->Label300->text(), QStringLiteral("4%"));
    EXPECT_EQ(m->slabel12->text(), QStringLiteral("XE: 2,58"));
    EXPECT_EQ(m->GNlabel->text(), QStringLiteral("ГН: 2,4"));
    // Energy worked out from the nutrients: 49 + 6,75 + 12 = 67,75, shown as 68. The 70 in the
    // label is the figure given in the food row, so the two may differ.
    EXPECT_EQ(m->slabel13->toolTip(), QStringLiteral("68 ккал по БЖУ"));
    EXPECT_EQ(m->Label42->toolTip(), QStringLiteral("68 ккал по БЖУ"));
    EXPECT_EQ(m->waterGauge->toolTip(), QStringLiteral("Вода: 750 мл. "));
    EXPECT_TRUE(m->sLabel18->isHidden());

    EXPECT_EQ(m->sGauge1->maximum(), 2000);
    EXPECT_EQ(m->sGauge1->value(), 70);
    EXPECT_EQ(m->sGauge2->maximum(), 90);
    EXPECT_EQ(m->sGauge2->value(), 12);
    EXPECT_EQ(m->sGauge4->value(), 1);
    EXPECT_EQ(m->sGauge5->value(), 3);
    // 70 eaten less 100 burned is -30: the label keeps the sign while the bar stops at zero.
    EXPECT_EQ(burner()->Gauge10->value(), 0) << "a negative balance shows an empty bar";
    EXPECT_EQ(burner()->Label59->text(), QStringLiteral("-30/2000"));
    EXPECT_EQ(burner()->Label59->toolTip(), QStringLiteral("70 ккал с едой - 100 ккал сожжено"));
}

TEST_F(MealsPageTest, GaugesSayThePercentTheirLabelsSay)
{
    // 100,4 of 90 is 111,6 % and 2125 of 2000 is 106,25 %, so the text goes past 100 although the
    // bar stops at the norm. In the last case 2,25 of 90 and 50 of 2000 are both 2,5 %, which goes
    // down to 2, while the 3,5 % of the first case goes up to 4.
    const struct {
        const char *what;
        const char16_t *protein;
        const char16_t *kcal;
        const char *proteinGauge;
        const char *kcalGauge;
    } cases[] = {
        // 12,25 of 90 g is 13,6 %: the gauge's own 12 of 90 would say 13 %.
        {"under the norm", u"12,25", u"70", "14%", "4%"},
        {"over the norm, a full bar", u"100,4", u"2125", "112%", "106%"},
        {"half to even", u"2,25", u"50", "2%", "2%"},
    };
    MealsPage *m = meals();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        eat({food(u"08:00", u"Творог", {u"100", c.protein, u"0", u"0", c.kcal, u"0"})});
        EXPECT_EQ(m->sGauge2->text(), QString::fromLatin1(c.proteinGauge));
        // label200 begins with the percentage, but Label300 ends with it, because an excess is
        // written before it, as in "+125 | 106%".
        EXPECT_TRUE(m->label200->text().startsWith(m->sGauge2->text()))
            << m->label200->text().toStdString();
        EXPECT_EQ(m->sGauge1->text(), QString::fromLatin1(c.kcalGauge));
        EXPECT_TRUE(m->Label300->text().endsWith(m->sGauge1->text()))
            << m->Label300->text().toStdString();
    }
    eat({});
    EXPECT_EQ(m->sGauge2->text(), QStringLiteral("0%"));
}

TEST_F(MealsPageTest, OverTheNormsInRedAndUnderInBlack)
{
    // Fat comes to 40 + 30 = 70, exactly its norm, which is not yet an excess, so Label101 stays
    // empty. Protein is 100,4 - 90 = 10,4 over, shown as +10, and its energy is 100,4×4 = 401,6,
    // shown as 402. Energy is 1125 + 1000 = 2125, which is 125 over.
    eat({food(u"13:00", u"Мясо", {u"400", u"100,4", u"40", u"0", u"1125", u"0"}),
         food(u"19:00", u"Торт", {u"200", u"0", u"30", u"150", u"1000", u"0"})});
    MealsPage *m = meals();
    EXPECT_EQ(m->Label300->text(), QStringLiteral("+125 | 106%"));
    EXPECT_EQ(textColor(m->Label300), QColor(Qt::red));
    EXPECT_EQ(m->slabel13->text(), QStringLiteral("2125/2000"));
    EXPECT_EQ(m->slabel14->text(), QStringLiteral("100/90"));
    EXPECT_EQ(m->Label100->text(), QStringLiteral("+10"));
    EXPECT_EQ(textColor(m->Label100), QColor(Qt::red));
    EXPECT_EQ(m->label200->text(), QStringLiteral("112% (402 ккал)"));
    EXPECT_EQ(m->Label101->text(), QString());
    EXPECT_EQ(m->sGauge1->value(), 2000) << "an overshoot shows a full bar";
    EXPECT_EQ(m->sGauge2->value(), 90);
    EXPECT_EQ(burner()->Gauge10->value(), 2000);

    // A smaller day in the same widgets: the recalculation has to take back the red and the +10
    // that the day before it left there.
    eat({food(u"13:00", u"Обед", {u"400", u"30", u"20", u"150", u"1500", u"0"})});
    EXPECT_EQ(m->Label300->text(), QStringLiteral("75%"));
    EXPECT_EQ(textColor(m->Label300), QColor(Qt::black));
    EXPECT_EQ(m->Label100->text(), QString());
}

TEST_F(MealsPageTest, AnimalFatsShowAtTheFootWhileTheOptionIsOn)
{
    state().settings.animalfats = true;
    QStringList chicken = food(u"13:00", u"Курица", {u"200", u"20", u"10", u"0", u"170", u"0"});
    // A "1" in column 18 counts the food as animal; the buckwheat leaves it unset and counts as
    // plant.
    chicken[18] = QStringLiteral("1");
    eat({chicken, food(u"12:00", u"Гречка", {u"150", u"6,3", u"1,2", u"30,9", u"165", u"0"})});
    EXPECT_FALSE(meals()->sLabel18->isHidden());
    // The shares come from the unrounded sums: fat is 10 of 11,2, or 89,3 %, while 10 of the 11
    // shown would give 91 %. Protein is 20 of 26,3, or 76,0 %.
    EXPECT_EQ(meals()->sLabel18->text(),
              QStringLiteral("Животных жиров 10 из 11 г. (жив. 89% / раст. 11 %)\n"
                             "Животных белков 20 из 26 г. (жив. 76% / раст. 24 %)"));

    state().settings.animalfats = false;
    // Clearing the option only writes to the state; the label is hidden by the recalculation.
    meals()->peresch1();
    EXPECT_TRUE(meals()->sLabel18->isHidden());
}

TEST_F(MealsPageTest, DeletingTheLastFoodLeavesNothingOfIt)
{
    state().settings.animalfats = true;
    state().waterMl = 250;
    QStringList chicken = food(u"13:00", u"Курица", {u"200", u"20", u"10", u"0", u"2170", u"0"});
    chicken[18] = QStringLiteral("1");
    eat({chicken});
    // 2170 of 2000 is 108,5 %, shown as 108. Being above zero here, the zeros below are the work
    // of the recalculation and not starting values.
    ASSERT_EQ(state().kcalPercent, 108);

    // Row 1 is the only food. The recalculation then has nothing to add up and must still clear
    // the old subtotal and day total.
    GridDeleteRow(1, *meals()->sg);
    meals()->peresch1();

    MealsPage *m = meals();
    // An empty day keeps one blank row of 20 cells under the captions.
    EXPECT_EQ(m->sg->RowCount(), 2);
    EXPECT_EQ(m->sg->row(1), QStringList(20, QString()));
    EXPECT_EQ(state().eatenKcal, 0);
    EXPECT_EQ(state().eatenProtein, 0);
    EXPECT_EQ(state().eatenFat, 0);
    EXPECT_EQ(state().eatenCarbs, 0);
    EXPECT_EQ(state().kcalPercent, 0);
    EXPECT_EQ(state().proteinPercent, 0);
    EXPECT_EQ(state().fatPercent, 0);
    EXPECT_EQ(state().carbsPercent, 0);
    EXPECT_EQ(m->slabel13->text(), QStringLiteral("0/2000"));
    EXPECT_EQ(m->slabel14->text(), QStringLiteral("0/90"));
    EXPECT_EQ(m->label200->text(), QString());
    EXPECT_EQ(m->Label100->text(), QString());
    EXPECT_EQ(m->Label300->text(), QString());
    EXPECT_EQ(m->sGauge1->value(), 0);
    EXPECT_EQ(m->sGauge2->value(), 0);
    EXPECT_EQ(m->Label42->toolTip(), QStringLiteral("0 ккал по БЖУ"));
    // Water is kept apart from the food, so deleting the last food leaves its 250 ml.
    EXPECT_EQ(m->waterGauge->toolTip(), QStringLiteral("Вода: 250 мл. "));
    EXPECT_TRUE(m->sLabel18->isHidden());
    EXPECT_EQ(burner()->Gauge10->value(), 0);
    EXPECT_EQ(burner()->Label59->text(), QStringLiteral("0/2000"));
    // With nothing eaten and nothing burned the hint is a bare "0", not a subtraction.
    EXPECT_EQ(burner()->Label59->toolTip(), QStringLiteral("0"));
}

TEST_F(MealsPageTest, AnEmptyGapChoiceBecomesTheDefault)
{
    // The default is written back into the settings, not merely used for the sums. The two foods
    // are exactly 60 minutes apart and still make one meal: they fill rows 1 and 2, and the first
    // subtotal stands in row 3. A split would have put it in row 2.
    state().settings.mealGap.clear();
    eat({food(u"08:00", u"Хлеб", {u"50", u"4", u"1", u"24", u"120", u"0"}),
         food(u"09:00", u"Хлеб", {u"50", u"4", u"1", u"24", u"120", u"0"})});
    EXPECT_EQ(state().settings.mealGap, QStringLiteral("60"));
    EXPECT_EQ(meals()->sg->cell(1, 3), QStringLiteral("Итого за 1-й прием пищи:"));
}

TEST_F(MealsPageTest, LoadThenSaveKeepsTheBytesOfADayWithMeals)
{
    // The totals after "1%%" have to agree with the foods, since saving works them out anew and a
    // wrong sum would break the comparison of bytes: 165 + 4 + 69 + 180 = 418 kcal, protein 13,3,
    // fat 4,8, carbohydrates 75,6. The foods stand from the latest to the earliest.
    const QByteArray bytes = crlfFile({"Обычный день",
                                       "Гречка;150;6,3;1,2;30,9;165;;0;;12:00;с маслом;1;;;;17;;",
                                       "Кофе;200;0,4;0;0;4;;0;;09:40;;;;;;;;",
                                       "Яблоко;150;0,6;0,6;14,7;69;5,145;1,2;35;08:50;;;;;;;;",
                                       "Овсянка;200;6;3;30;180;;0;;08:00;;;а;б;в;;1;0,5",
                                       "1%%",
                                       "418",
                                       "71,2",
                                       "13,3",
                                       "4,8",
                                       "75,6",
                                       "2%%",
                                       "3%%",
                                       "0",
                                       "500",
                                       "4%%",
                                       "5%%",
                                       "08:10;250;",
                                       "12:00;250;",
                                       "6%%"});
    writeBytes(h.dayFile(day), bytes);
    h.form1()->loaddata(h.dayFile(day));
    // Eight rows are the captions, four foods, two meal subtotals and the day total.
    ASSERT_EQ(meals()->sg->RowCount(), 8) << "the subtotal and day-total rows are in the grid";
    EXPECT_DOUBLE_EQ(state().eatenKcal, 418);

    h.form1()->C1Click();
    // The subtotal and total rows must stay out of the file, and the order of foods, the notes and
    // the decimals must come back as they were read.
    EXPECT_EQ(readBytes(h.dayFile(day)), bytes);
}

TEST_F(MealsPageTest, SavedTotalsComeFromTheRowsNotFromTheFile)
{
    // 999, 1, 2 and 3 contradict the one food, and the save puts 180, 6, 3 and 30 in their place.
    // The empty line between energy and protein is not a sum of foods and stays as read, like the
    // 71,2 in the test above.
    writeBytes(h.dayFile(day),
               crlfFile({"", "Овсянка;200;6;3;30;180;;0;;08:00;;;;;;;;", "1%%", "999", "", "1", "2",
                         "3", "2%%", "3%%", "0", "0", "4%%", "5%%", "6%%"}));
    h.form1()->loaddata(h.dayFile(day));
    h.form1()->C1Click();
    EXPECT_EQ(readBytes(h.dayFile(day)),
              crlfFile({"", "Овсянка;200;6;3;30;180;;0;;08:00;;;;;;;;", "1%%", "180", "", "6", "3",
                        "30", "2%%", "3%%", "0", "0", "4%%", "5%%", "6%%"}));
}
