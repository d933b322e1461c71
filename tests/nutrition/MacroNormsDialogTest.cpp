/*
 * Checks how the daily energy limit and the norms for protein, fat and carbohydrates are derived
 * from each other in the norms dialog. By ratio, a limit is split by parts and divided by the
 * energy per gram; with manual grams, saving works the other way and sets the limit. The dialog,
 * the profile edits and AppState each hold a copy of these values, and the tests pin down which
 * copies change at which step. They also cover the weekday table, with its file, import and
 * export, and the characters each edit accepts.
 */
#include "nutrition/TForm7.h"

#include "app/core/StringGrid.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/MealsPage.h"
#include "shell/DayNorms.h"
#include "shell/ProfilePage.h"
#include "shell/TForm1.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QDate day(2024, 3, 7);

class MacroNormsDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        h.openProfile(QStringLiteral("Анна"), day);
        // 4,1/9,3/4,1 kcal per gram.
        state().settings.sCheckBox6 = false;
    }

    AppState &state() const { return h.form1()->state(); }
    TForm7 *form7() const { return h.forms().form7; }
    ProfilePage *profile() const { return h.form1()->profile; }
    QString weekdayFile() const { return h.dataRoot() + QStringLiteral("Анна/chered.ini"); }
    QList<double> norms() const
    {
        return {state().proteinNorm, state().fatNorm, state().carbsNorm};
    }
    QStringList normEdits() const
    {
        return {profile()->sEdit27->text(), profile()->sEdit28->text(), profile()->sEdit29->text()};
    }
    void setLimit(const QString &text) const
    {
        // The handler is called directly after the text is set, so the ratio is shared out even
        // when the text equals the one already there and no change is signalled.
        profile()->sEdit3->setText(text);
        h.form1()->norms->sEdit3Change();
    }
    void setManualGrams(const QString &protein, const QString &fat, const QString &carbs) const
    {
        // Manual mode is switched on first, because the gram edits are disabled outside it.
        form7()->sCheckBox2->setChecked(true);
        form7()->bel2->setText(protein);
        form7()->jir2->setText(fat);
        form7()->ugl2->setText(carbs);
    }

    Harness h;
};

} // namespace

TEST_F(MacroNormsDialog, LimitChangeSharesTheRatioOutIntoTheNorms)
{
    setLimit(QStringLiteral("1500"));
    // The parts are 20/30/50: 300 / 4,1 = 73,2, 450 / 9,3 = 48,4 and 750 / 4,1 = 182,9, each
    // rounded to a whole gram.
    EXPECT_EQ(norms(), (QList<double>{73, 48, 183}));
    EXPECT_EQ(normEdits(),
              (QStringList{QStringLiteral("73"), QStringLiteral("48"), QStringLiteral("183")}));
    EXPECT_EQ(form7()->bel2->text(), QStringLiteral("73"));
    EXPECT_EQ(form7()->sEdit5->text(), QStringLiteral("1500"));
    EXPECT_EQ(h.form1()->meals->sGauge2->maximum(), 73);
    EXPECT_EQ(h.form1()->meals->sGauge5->maximum(), 183);

    state().settings.sCheckBox6 = true;
    form7()->sComboBox1->setCurrentIndex(0);
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user, so
    // the signal is raised by hand.
    Q_EMIT form7()->sComboBox1->activated(0);
    EXPECT_EQ(form7()->sEdit1->text(), QStringLiteral("1"));
    EXPECT_EQ(form7()->sEdit3->text(), QStringLiteral("4"));
    // With parts 1/1/4 one part of 1500 kcal is 250: 250 / 4 = 62,5, 250 / 9 = 27,8 and 1000 / 4 =
    // 250.
    EXPECT_EQ(norms(), (QList<double>{62, 28, 250})) << "62,5 rounds half to even";
    EXPECT_EQ(state().settings.ratioCarbsPart, QStringLiteral("4"));
}

TEST_F(MacroNormsDialog, EmptyProteinPartTakesTheDefaultParts)
{
    form7()->sEdit1->clear();
    form7()->sEdit2->clear();
    setLimit(QStringLiteral("2000"));
    EXPECT_EQ(form7()->sEdit1->text(), QStringLiteral("20"));
    EXPECT_EQ(form7()->sEdit2->text(), QStringLiteral("30"));
    EXPECT_EQ(form7()->sEdit3->text(), QStringLiteral("50"));
    state().settings.sCheckBox6 = true;
    setLimit(QStringLiteral("2000"));
    // With factors 4/9/4 the default parts give 400 / 4 = 100, 600 / 9 = 66,7 and 1000 / 4 = 250.
    EXPECT_EQ(norms(), (QList<double>{100, 67, 250}));
}

TEST_F(MacroNormsDialog, RatioThatCannotBeComputedKeepsTheNormsWithOneMessage)
{
    // Gives the norms a known state of 73/48/183, which each failing case below must leave as it
    // is.
    setLimit(QStringLiteral("1500"));
    const struct {
        const char *name;
        QString protein, fat, carbs;
        QString message;
    } cases[] = {
        {"parts sum to 0", QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
         QStringLiteral("Сумма долей белков, жиров и углеводов равна 0")},
        {"a lone comma", QStringLiteral("20"), QStringLiteral(","), QStringLiteral("50"),
         QStringLiteral("\",\" не является правильным числом")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        form7()->setParts({{}, c.protein, c.fat, c.carbs});
        // Requests pile up over the loop, so each case is measured against the count before it;
        // exactly one more means one message.
        const qsizetype before = DialogService::requests().size();
        DialogService::queue(DialogService::Answer::ok());
        form7()->sButton1Click();
        const QList<DialogService::Request> asked = DialogService::requests();
        ASSERT_EQ(asked.size(), before + 1);
        EXPECT_EQ(asked.last().kind, DialogService::Kind::Error);
        EXPECT_EQ(asked.last().text, c.message);
        EXPECT_EQ(norms(), (QList<double>{73, 48, 183}));
        EXPECT_EQ(profile()->sEdit3->text(), QStringLiteral("1500"));
        EXPECT_FALSE(QFile::exists(weekdayFile())) << "nothing is saved";
    }
}

TEST_F(MacroNormsDialog, FactorLabelsShowEachNutrientsOwnFactorAndEnergy)
{
    form7()->sCheckBox2->setChecked(true);
    form7()->bel2->setText(QStringLiteral("7"));
    EXPECT_EQ(form7()->Label5->text(), QStringLiteral("x 4,1 = 28,7 ккал"));
    EXPECT_EQ(form7()->Label8->text(), QStringLiteral("Сумарно: 28,7 ккал"));
    form7()->jir2->setText(QStringLiteral("10"));
    EXPECT_EQ(form7()->Label6->text(), QStringLiteral("x 9,3 = 93 ккал"));
    form7()->jir2->clear();
    // An empty edit shows the factor with no result, not 0 kcal.
    EXPECT_EQ(form7()->Label6->text(), QStringLiteral("x 9,3 = "));
    form7()->ugl2->setText(QStringLiteral("10"));
    EXPECT_EQ(form7()->Label7->text(), QStringLiteral("x 4,1 = 41 ккал"));
    // The cleared fat counts as nothing: 28,7 + 41 = 69,7.
    EXPECT_EQ(form7()->Label8->text(), QStringLiteral("Суммарно: 69,7 ккал"));
}

TEST_F(MacroNormsDialog, TypingGramsInTheTableFillsItsLimitAndSavingWritesTheFile)
{
    StringGridView *view = form7()->sgView;
    // View row 0 is the first weekday, grid row 1; column 1 is protein, since column 0 holds the
    // day's name.
    view->setCurrentIndex(form7()->sg->index(0, 1));
    QTest::keyClick(view, Qt::Key_5);
    auto *editor = view->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr) << "the key opened the cell's editor";
    QTest::keyClick(editor, Qt::Key_A);
    QTest::keyClick(editor, Qt::Key_0);
    EXPECT_EQ(form7()->sg->cell(1, 1), QStringLiteral("50")) << "the letter is refused";
    // Column 4 is the day's limit: 50 x 4,1 = 205. Rows without grams get 0 there.
    EXPECT_EQ(form7()->sg->cell(4, 1), QStringLiteral("205"));
    EXPECT_EQ(form7()->sg->cell(4, 2), QStringLiteral("0"));

    form7()->sButton1Click();
    // One line per weekday with protein, fat, carbohydrates and limit. The day's name is not
    // written, so the order of the lines alone tells the days apart.
    QList<QByteArray> lines{"50;;;205"};
    for (int i = 0; i < 6; ++i)
        lines << ";;;0";
    EXPECT_EQ(readBytes(weekdayFile()), crlfFile(lines));
}

TEST_F(MacroNormsDialog, SavedManualNormsStayWhenTheLimitChanges)
{
    setManualGrams(QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("200"));
    form7()->sButton1Click();
    EXPECT_TRUE(state().customNorms);
    EXPECT_EQ(normEdits(),
              (QStringList{QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("200")}));
    // 100 x 4,1 + 50 x 9,3 + 200 x 4,1
    EXPECT_EQ(profile()->sEdit3->text(), QStringLiteral("1695"));
    EXPECT_EQ(state().kcalNorm, 1695);

    profile()->sEdit3->setText(QStringLiteral("1800"));
    // Setting the limit text updates the energy norm through the edit's own signal, but with
    // manual norms saved the grams no longer follow it.
    EXPECT_EQ(state().kcalNorm, 1800);
    EXPECT_EQ(norms(), (QList<double>{100, 50, 200}));
    EXPECT_EQ(normEdits(),
              (QStringList{QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("200")}));

    // The automatic limit takes the ratio over again.
    profile()->sCheckBox6->setChecked(true);
    EXPECT_FALSE(form7()->sCheckBox2->isChecked());
    setLimit(QStringLiteral("1500"));
    // These are the results for 4,1/9,3/4,1, so ticking the profile's box has not touched the
    // factor setting of the same name; 4/9/4 would give 75/50/188.
    EXPECT_EQ(norms(), (QList<double>{73, 48, 183}));
}

TEST_F(MacroNormsDialog, ManualNormsWithAnEmptyGramSaveNothing)
{
    setManualGrams(QStringLiteral("100"), QString(), QStringLiteral("200"));
    form7()->open();
    form7()->sButton1Click();
    EXPECT_TRUE(form7()->isVisible()) << "the dialog stays open";
    EXPECT_FALSE(state().customNorms);
    // The limit is still the profile's own. The missing fat is not taken as 0, which would have
    // saved a limit of 410 + 820 = 1230.
    EXPECT_EQ(profile()->sEdit3->text(), QStringLiteral("1500"));
    EXPECT_FALSE(QFile::exists(weekdayFile()));
}

TEST_F(MacroNormsDialog, ManualNormsAlternationAndTheAutomaticLimitExcludeEachOther)
{
    // Both rivals are ticked before the manual norms, so the checks below show that one tick
    // clears the two of them.
    profile()->sCheckBox6->setChecked(true);
    form7()->sCheckBox1->setChecked(true);
    form7()->sCheckBox2->setChecked(true);
    EXPECT_FALSE(profile()->sCheckBox6->isChecked());
    EXPECT_FALSE(form7()->sCheckBox1->isChecked());
    // Grams and ratio are never editable together here: manual mode opens the gram edits and locks
    // the parts, the limit and the ratio list. Ticking the alternation below turns this round.
    EXPECT_TRUE(form7()->bel2->isEnabled());
    EXPECT_FALSE(form7()->sEdit1->isEnabled());
    EXPECT_FALSE(form7()->sEdit5->isEnabled());
    EXPECT_FALSE(form7()->sComboBox1->isEnabled());

    form7()->sCheckBox1->setChecked(true);
    EXPECT_FALSE(form7()->sCheckBox2->isChecked());
    EXPECT_FALSE(form7()->bel2->isEnabled());
    EXPECT_TRUE(form7()->sEdit1->isEnabled());
    EXPECT_TRUE(state().settings.form7CheckBox1);

    form7()->sCheckBox2->setChecked(true);
    profile()->sCheckBox6->setChecked(true);
    EXPECT_FALSE(form7()->sCheckBox2->isChecked()) << "the profile calculation clears it";
}

TEST_F(MacroNormsDialog, OpeningTakesTheMainWindowsNormsAndEscKeepsThemThere)
{
    setLimit(QStringLiteral("1500"));
    // The edit is emptied so that the 73 seen after opening must have been filled in again from
    // the main window.
    form7()->bel2->clear();
    form7()->openFromMainWindow();
    ASSERT_TRUE(form7()->isVisible());
    EXPECT_EQ(form7()->bel2->text(), QStringLiteral("73"));
    EXPECT_EQ(form7()->sEdit5->text(), QStringLiteral("1500"));
    EXPECT_FALSE(form7()->sCheckBox2->isChecked());

    // The ratio acts at once, before "Сохранить!".
    form7()->sEdit1->setText(QStringLiteral("30"));
    // The parts are now 30/30/50, summing to 110 rather than 100, and are taken relative to that
    // sum: 1500 x 30 / 110 / 4,1 = 99,8, rounded to 100.
    EXPECT_EQ(state().proteinNorm, 100);
    QTest::keyClick(form7(), Qt::Key_Escape);
    EXPECT_FALSE(form7()->isVisible());
    EXPECT_EQ(state().proteinNorm, 100);
    // Escape does not take the new norm back from the state, but the profile edits keep the old 73
    // because they are written on saving.
    EXPECT_EQ(profile()->sEdit27->text(), QStringLiteral("73"));
    EXPECT_EQ(profile()->sEdit3->text(), QStringLiteral("1500"));
    EXPECT_FALSE(QFile::exists(weekdayFile()));
}

TEST_F(MacroNormsDialog, TableIsImportedOnlyFromWholeNumbersAndExportedWithCsv)
{
    const QString good = h.root() + QStringLiteral("/norms.csv");
    writeBytes(good, "120;60;200;1900\n100;50;;\n");
    DialogService::queue(DialogService::Answer::file(good));
    form7()->sBitBtn24Click();
    EXPECT_EQ(form7()->sg->row(1),
              (QStringList{QStringLiteral("Понедельник"), QStringLiteral("120"),
                           QStringLiteral("60"), QStringLiteral("200"), QStringLiteral("1900")}));
    // An empty field is accepted and stays empty; it does not become 0.
    EXPECT_EQ(form7()->sg->cell(3, 2), QString());

    const QString bad = h.root() + QStringLiteral("/bad.csv");
    writeBytes(bad, "1;2;3;4\n1,5;2;3;4\n");
    DialogService::queue(DialogService::Answer::file(bad));
    // Two answers are needed, used in this order: the file choice, then the error message.
    DialogService::queue(DialogService::Answer::ok());
    form7()->sBitBtn24Click();
    // The count covers both file choices and the error, so the error is at index 2 and the export
    // request further down at index 3.
    ASSERT_EQ(DialogService::requests().size(), 3);
    EXPECT_EQ(DialogService::requests().at(2).kind, DialogService::Kind::Error);
    // The first line of the rejected file was valid, yet its 1 does not appear: one bad number
    // refuses the whole file, not just its row.
    EXPECT_EQ(form7()->sg->cell(1, 1), QStringLiteral("120")) << "the table is unchanged";

    const QString exported = h.root() + QStringLiteral("/week");
    DialogService::queue(DialogService::Answer::file(exported));
    form7()->sBitBtn23Click();
    EXPECT_EQ(DialogService::requests().at(3).filter,
              QStringLiteral("Excel CSV (*.csv);;All Files (*.*)"));
    // The extension is added to the chosen name, and all seven weekdays are written even where
    // nothing is filled in.
    EXPECT_EQ(readBytes(exported + QStringLiteral(".csv")),
              crlfFile({"120;60;200;1900", "100;50;;", ";;;", ";;;", ";;;", ";;;", ";;;"}));

    form7()->sBitBtn3Click();
    // Clearing empties the numbers but leaves the weekday names in column 0.
    EXPECT_EQ(form7()->sg->row(1), (QStringList{QStringLiteral("Понедельник"), QString(), QString(),
                                                QString(), QString()}));
}

TEST_F(MacroNormsDialog, EditsLetOnlyTheirCharactersIn)
{
    const struct {
        QLineEdit *edit;
        QString typed;
        QString kept;
    } cases[] = {
        {form7()->sEdit5, QStringLiteral("1,5a0"), QStringLiteral("150")},
        {form7()->sEdit1, QStringLiteral("1.5,a"), QStringLiteral("15,")},
        {form7()->bel2, QStringLiteral("7-2,5"), QStringLiteral("72,5")},
    };
    form7()->sCheckBox2->setChecked(false);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edit->objectName().toStdString());
        // The gram edit is disabled while manual mode is off and would not take the keys, so each
        // edit is enabled explicitly.
        c.edit->setEnabled(true);
        c.edit->clear();
        QTest::keyClicks(c.edit, c.typed);
        EXPECT_EQ(c.edit->text(), c.kept);
    }
}
