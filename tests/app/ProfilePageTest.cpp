/*
 * Drives the profile page of the main window and checks what it computes: calorie norm, body mass
 * index, calorie limit, water norm and body fat estimate. The fixture opens one profile on a fixed
 * day, enter() fills in a person and runs the calculation, and results() reads the labels back for
 * comparison. Other tests follow the values into the status line, the weight edits of other pages
 * and the numbered lines of settings.ini. The ProfileLogIn tests do without the fixture, because
 * there the log-in itself is under test. Dialog answers are queued before the action that asks for
 * them.
 */
#include "shell/ProfilePage.h"

#include "app/core/TextFile.h"
#include "app/widgets/DialogService.h"
#include "fitness/BurnerPage.h"
#include "nutrition/MealsPage.h"
#include "nutrition/TForm7.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TForm28.h"
#include "shell/TForm3.h"
#include "tests/support/DefaultSettingsLines.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QDate day(2026, 12, 16); // the harness's today

class ProfilePageTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture, and so a new harness, for each test; edits and queued state
    // of one test therefore do not have to be undone for the next.
    void SetUp() override { h.openProfile(u"Анна"_s, day); }

    TForm1 *form1() const { return h.form1(); }
    AppState &state() const { return form1()->state(); }
    ProfilePage *page() const { return form1()->profile; }

    // The person as the user would enter them; each change runs the calculation.
    void enter(const QString &sex, const QString &age, const QString &height, const QString &weight,
               int activity) const
    {
        ProfilePage *p = page();
        p->sComboBox1->setCurrentText(sex);
        // Setting a combo box from code does not emit activated(), the signal that stands for a
        // user's choice, so the handler is called directly here.
        p->sComboBox1Change();
        p->sEdit2->setText(age);
        p->rost->setText(height);
        p->ves->setText(weight);
        p->sComboBox4->setCurrentIndex(activity);
        // The edits recalculate on each change with a half-entered person; this last click gives
        // the result for all five inputs together.
        p->sButton1Click();
    }
    // Returns the labels in pairs, a value followed by its caption: calorie norm, body mass index,
    // calorie limit, water. The expected lists in the tests depend on this order.
    QStringList results() const
    {
        const ProfilePage *p = page();
        return {p->Label24->text(), p->sLabel49->text(), p->Label11->text(), p->sLabel48->text(),
                p->Label2->text(),  p->sLabel51->text(), p->Label43->text(), p->sLabel50->text()};
    }

    Harness h;
};

// A file that cannot be loaded gives an empty list, so callers either read with value(), which
// tolerates a missing index, or assert the size before using at(). The paths are joined without a
// separator, so dataRoot() has to end in one.
QStringList settingsLines(const Harness &h, const QString &profile)
{
    return TextFile::loadReadOnly(h.dataRoot() + profile + u"/settings.ini"_s)
        .value_or(QStringList());
}

void logIn(const Harness &h, const QString &profile)
{
    TForm3 *form3 = h.forms().form3;
    // The data root is set before the dialog runs, so that the log-in works on the harness's
    // folder.
    h.form1()->state().dataRoot = h.dataRoot();
    form3->FormShow();
    form3->sMonthCalendar1->setSelectedDate(day);
    // setEditText() accepts a name that is not in the list, which lets the same helper log in to a
    // profile that does not exist yet.
    form3->sComboBox1->setEditText(profile);
    form3->sButton1Click();
}

} // namespace

TEST_F(ProfilePageTest, CalculationFillsTheLabelsAndTheAutomaticLimit)
{
    // These two boxes make the calorie limit and the water edit follow the calculation. Without
    // them only the labels would change, as NormEditsFollowOnlyWhenAutomatic shows.
    page()->sCheckBox6->setChecked(true);
    page()->sCheckBox7->setChecked(true);
    enter(u"Мужчина"_s, u"30"_s, u"180"_s, u"80"_s, 3);
    // The index is cut, not rounded, to one decimal: 80 / 1.8² = 24.69 is shown as 24,6. The limit
    // is 80% of the norm, 0.8 × 2761.48 = 2209, and the water is 21 ml per kg, 21 × 80 = 1680.
    EXPECT_EQ(results(), (QStringList{u"2761 ккал"_s, u"Суточная норма калорий"_s, u"ИМТ: 24,6"_s,
                                      u"Нормальный вес"_s, u"2209 ккал"_s, u"Рекомендуемый лимит"_s,
                                      u"1680 мл"_s, u"Норма чистой воды"_s}));
    EXPECT_FALSE(page()->Label11->isHidden());
    EXPECT_EQ(page()->sEdit3->text(), u"2209"_s);
    EXPECT_EQ(state().kcalNorm, 2209) << "the limit's own change handler ran";
    // A fifth of the limit at 4 kcal per gram: 2209 × 0.2 / 4 = 110.45, so 110. The base is the
    // rounded limit in the edit, not the exact product.
    EXPECT_EQ(page()->sEdit27->text(), QString::number(qRound(2209 * 0.2 / 4)));
    EXPECT_EQ(page()->waterLimitEdit->text(), u"1680"_s);
    EXPECT_EQ(state().bodyWeight, 80);
    // The number is (9.99 × 80 + 6.25 × 180 − 4.92 × 30 + 5) × 1.55 = 1781.6 × 1.55.
    EXPECT_NEAR(state().dailyExpenditure, 2761.48, 1e-9);

    // This goal takes 120% of the norm: 1.2 × 2761.48 = 3313.776. The label cuts that to 3313,7
    // while the edit rounds it to 3314, so the two must not be compared as text.
    page()->sRadioButton3->setChecked(true);
    EXPECT_EQ(page()->Label2->text(), u"3313,7 ккал"_s);
    EXPECT_EQ(page()->sEdit3->text(), u"3314"_s);
    page()->sRadioButton2->setChecked(true);
    EXPECT_EQ(page()->Label2->text(), u"2761,4 ккал"_s);
    EXPECT_EQ(page()->sEdit3->text(), u"2761"_s);

    page()->tal1->setText(u"80"_s);
    page()->she1->setText(u"38"_s);
    EXPECT_EQ(page()->Label68->text(),
              u"Приблизительно жира в организме: 12%\n10-16% очень хорошо"_s);
    EXPECT_EQ(page()->Label68->toolTip().count(u'\n'), 3) << "four lines for a man";

    // At 17 the index label is hidden but the norm is still computed: 13 years less add 13 × 4.92
    // × 1.55 = 99.1, which gives 2860.6, shown as 2861.
    page()->sEdit2->setText(u"17"_s);
    EXPECT_TRUE(page()->Label11->isHidden());
    EXPECT_EQ(page()->Label24->text(), u"2861 ккал"_s);
}

// Unusable input resets every label and puts the reason in the first one, but the limit edit keeps
// its last good value even though it is automatic.
TEST_F(ProfilePageTest, GuardsResetTheLabelsAndLeaveTheLimit)
{
    page()->sCheckBox6->setChecked(true);
    enter(u"Мужчина"_s, u"30"_s, u"180"_s, u"80"_s, 3);
    const struct {
        const char *name;
        QLineEdit *edit;
        QString text;
        QString reason;
    } cases[] = {
        {"weight 600", page()->ves, u"600"_s, u"Укажите вес в (кг.)"_s},
        {"weight 0", page()->ves, u"0"_s, u"Заполните профиль"_s},
        {"no age", page()->sEdit2, QString(), u"Заполните профиль"_s},
        {"height 0", page()->rost, u"0"_s, u"Заполните профиль"_s},
        {"weight a lone comma", page()->ves, u","_s, u"Ошибка в данных"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a complete person again, because the case before left its edit
        // unusable and the labels reset.
        enter(u"Мужчина"_s, u"30"_s, u"180"_s, u"80"_s, 3);
        c.edit->setText(c.text);
        EXPECT_EQ(results(),
                  (QStringList{c.reason, QString(), u"ИМТ"_s, QString(), u"Лимит калорий"_s,
                               QString(), u"Норма воды"_s, QString()}));
        EXPECT_EQ(page()->sEdit3->text(), u"2209"_s);
    }
}

// Unlike the guards above, an age over 150 or a height over 300 raises a message and leaves the
// earlier results standing.
TEST_F(ProfilePageTest, AgeOrHeightOutOfRangeAsksAndFocusesTheEdit)
{
    enter(u"Мужчина"_s, u"30"_s, u"180"_s, u"80"_s, 3);
    const QStringList before = results();
    const struct {
        QLineEdit *edit;
        QString text;
        QString message;
    } cases[] = {
        {page()->sEdit2, u"151"_s, u"Введите правильный возраст."_s},
        {page()->rost, u"301"_s, u"Введите правильный рост."_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        const QString kept = c.edit->text();
        // The focus is moved away first, so finding it on the edit afterwards proves that the
        // handler put it there.
        page()->ves->setFocus();
        // The message appears inside setText() below, so its answer has to be waiting by then.
        DialogService::queue(DialogService::Answer::ok());
        const qsizetype asked = DialogService::requests().size();
        c.edit->setText(c.text);
        ASSERT_EQ(DialogService::requests().size(), asked + 1);
        EXPECT_EQ(DialogService::requests().constLast().text, c.message);
        // focusWidget() of the window tells which child was last given the focus, whether or not
        // the window is active.
        EXPECT_EQ(form1()->focusWidget(), c.edit);
        EXPECT_EQ(results(), before);
        // Putting the valid value back keeps the next case comparable with the results taken
        // before the loop.
        c.edit->setText(kept);
    }
}

TEST_F(ProfilePageTest, NothingIsCalculatedWithoutAShownDay)
{
    // A marker text: if the body fat estimate ran at all, it would overwrite it.
    page()->Label68->setText(u"Приблизительная оценка"_s);
    const QStringList before = results();
    // An empty dayFile stands for no shown day. The calculation then has to stop before it touches
    // labels or limit, which is why the limit stays at its starting 1500 although it is made
    // automatic next.
    state().dayFile.clear();
    page()->sCheckBox6->setChecked(true);
    enter(u"Мужчина"_s, u"30"_s, u"180"_s, u"80"_s, 3);
    EXPECT_EQ(results(), before);
    EXPECT_EQ(page()->Label68->text(), u"Приблизительная оценка"_s);
    EXPECT_EQ(page()->sEdit3->text(), u"1500"_s);
    EXPECT_FALSE(h.forms().form7->sCheckBox2->isChecked());
}

// The labels show the computed values in any case; whether the limit and water edits take them
// over depends on autoFillNorms or on the two check boxes.
TEST_F(ProfilePageTest, NormEditsFollowOnlyWhenAutomatic)
{
    page()->waterLimitEdit->setText(u"2000"_s);
    enter(u"Мужчина"_s, u"30"_s, u"180"_s, u"80"_s, 3);
    EXPECT_EQ(page()->Label2->text(), u"2209 ккал"_s);
    EXPECT_EQ(page()->Label43->text(), u"1680 мл"_s);
    EXPECT_EQ(page()->sEdit3->text(), u"1500"_s);
    EXPECT_EQ(page()->waterLimitEdit->text(), u"2000"_s);

    // A new profile takes both until the limit is typed by hand.
    state().autoFillNorms = u"1"_s;
    page()->sButton1Click();
    EXPECT_EQ(page()->sEdit3->text(), u"2209"_s);
    EXPECT_EQ(page()->waterLimitEdit->text(), u"1680"_s);

    // Ends the new-profile mode, so that from here on the check boxes alone decide.
    state().autoFillNorms.clear();
    h.forms().form7->sCheckBox2->setChecked(true);
    page()->sCheckBox6->setChecked(true);
    EXPECT_FALSE(h.forms().form7->sCheckBox2->isChecked()) << "hand-set macro norms end";
    // The limit is automatic now but the water is not, so 90 kg leaves 1680 in place until the box
    // below is checked; then 21 × 90 = 1890 appears without another entry.
    page()->ves->setText(u"90"_s);
    EXPECT_EQ(page()->waterLimitEdit->text(), u"1680"_s);
    page()->sCheckBox7->setChecked(true);
    EXPECT_EQ(page()->waterLimitEdit->text(), u"1890"_s);
}

TEST_F(ProfilePageTest, GoalDistanceInTheStatusLine)
{
    QLabel *status = form1()->Label44;
    // In binary floating point 80.3 − 75 comes out slightly below 5.3, so cutting instead of
    // rounding would show 5,2 here.
    page()->ves->setText(u"80,3"_s);
    page()->sEdit10->setText(u"75"_s);
    EXPECT_EQ(status->text(), u"До цели: 5,3 кг | "_s);
    EXPECT_EQ(state().statusText, u"До цели: 5,3 кг | "_s);

    page()->sEdit10->setText(u"абв"_s);
    EXPECT_EQ(status->text(), u"До цели: 5,3 кг | "_s) << "no message, nothing changed";
    // Clearing the goal empties only the label; state().statusText keeps the last distance, so the
    // two may differ.
    page()->sEdit10->clear();
    EXPECT_EQ(status->text(), QString());
    EXPECT_EQ(state().statusText, u"До цели: 5,3 кг | "_s);
}

// The hip edit belongs to the woman's estimate. For a man it is hidden but keeps its number, and
// an empty one becomes 0, which turns back into an empty edit when the choice returns to a woman.
TEST_F(ProfilePageTest, SexChoiceSwitchesTheHipEditAndThePicture)
{
    enter(u"Женщина"_s, u"35"_s, u"168"_s, u"72,5"_s, 2);
    page()->sRadioButton2->setChecked(true);
    page()->tal1->setText(u"80"_s);
    page()->she1->setText(u"34"_s);
    page()->bed1->setText(u"100"_s);
    EXPECT_EQ(page()->Label68->text(), u"Приблизительно жира в организме: 30,5%\n"
                                       u"25-31% средний процент жира"_s);
    EXPECT_EQ(page()->Label68->toolTip().count(u'\n'), 4) << "five lines for a woman";
    EXPECT_FALSE(page()->bed1->isHidden());
    EXPECT_FALSE(page()->Image2->isHidden());
    EXPECT_TRUE(page()->Image14->isHidden());

    page()->sComboBox1->setCurrentIndex(0);
    // setCurrentIndex() alone does not emit activated(), so the user's choice is completed by
    // hand.
    Q_EMIT page()->sComboBox1->activated(0);
    EXPECT_TRUE(page()->bed1->isHidden());
    EXPECT_EQ(page()->bed1->text(), u"100"_s);
    EXPECT_TRUE(page()->Image2->isHidden());
    EXPECT_FALSE(page()->Image14->isHidden());

    page()->bed1->clear();
    page()->sComboBox1Change();
    EXPECT_EQ(page()->bed1->text(), u"0"_s);

    page()->sComboBox1->setCurrentIndex(1);
    Q_EMIT page()->sComboBox1->activated(1);
    EXPECT_EQ(page()->bed1->text(), QString());
    EXPECT_EQ(page()->Label68->text(), QString()) << "no estimate until a hip is entered";
    // Back on the woman's formula: 9.99 × 72.5 + 6.25 × 168 − 4.92 × 35 − 161 = 1441.075, times
    // 1.38 for this activity is 1988.7.
    EXPECT_EQ(page()->Label24->text(), u"1989 ккал"_s);
}

// Age and height drop everything but digits, so "3a0,5" becomes 305. The measurements turn a dot
// into a comma and take one separator only: in "80.5,1" the second is dropped, leaving 80,51.
TEST_F(ProfilePageTest, KeysTheEditsAndListsTake)
{
    const struct {
        QWidget *widget;
        const char *typed;
        QString text;
    } cases[] = {
        {page()->sEdit2, "3a0,5", u"305"_s},  {page()->rost, "1.8b0", u"180"_s},
        {page()->tal1, "80.5,1", u"80,51"_s}, {page()->she1, "3x8", u"38"_s},
        {page()->bed1, "9.5", u"9,5"_s},      {page()->sEdit10, "7.5", u"7,5"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.widget->objectName().toStdString());
        // The cast is unchecked, so the table may hold nothing but line edits.
        auto *edit = static_cast<QLineEdit *>(c.widget);
        edit->clear();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), c.text);
    }
    for (QComboBox *list : {page()->sComboBox1, page()->sComboBox4}) {
        SCOPED_TRACE(list->objectName().toStdString());
        list->setCurrentIndex(0);
        // A combo box normally jumps to the entry that starts with the typed letter; Ж would
        // select Женщина at index 1.
        typeText(list, u"ЖжСсНУВОв"_s);
        EXPECT_EQ(list->currentIndex(), 0) << "no jump by the first letter";
    }
}

TEST_F(ProfilePageTest, WeightKeysGoToTheDayWeightEdits)
{
    page()->ves->clear();
    // The text is typed key by key rather than set, since it is the key path that carries the
    // weight to the other pages.
    typeText(page()->ves, u"81,5"_s);
    EXPECT_EQ(form1()->meals->sEdit6->text(), u"81,5"_s);
    EXPECT_EQ(form1()->burner->sEdit13->text(), u"81,5"_s);
}

TEST_F(ProfilePageTest, QuestionnaireOpensModelessFromTheButtonAndTheMenu)
{
    TForm28 *form28 = h.forms().form28;
    EXPECT_EQ(page()->sSpeedButton2->toolTip(), u"Анкета клиента"_s);
    page()->sSpeedButton2->click();
    EXPECT_TRUE(form28->isVisible());
    EXPECT_FALSE(form28->isModal());
    // Hidden again, so that the later visibility can only come from the menu action.
    form28->hide();

    QAction *f2 = form1()->F2;
    EXPECT_EQ(f2->text(), u"Анкета клиента"_s);
    const QList<QAction *> menu = form1()->menuBar()->actions().constFirst()->menu()->actions();
    // indexOf() gives -1 for an action that is not in the menu, and -1 would pass the order check
    // below.
    EXPECT_GE(menu.indexOf(f2), 0);
    EXPECT_LT(menu.indexOf(f2), menu.indexOf(form1()->N4)) << "in \"Меню\", before N4";
    f2->trigger();
    EXPECT_TRUE(form28->isVisible());
    form28->hide();
}

TEST_F(ProfilePageTest, LeavingTheTabSavesTheSettings)
{
    const QString file = h.dataRoot() + u"Анна/settings.ini"_s;
    QTabWidget *tabs = form1()->sPageControl1;
    tabs->setCurrentWidget(form1()->meals);
    // Removed after the first tab change, so the file can exist later only if one of the following
    // steps saved it.
    QFile::remove(file);
    tabs->setCurrentIndex(2);
    EXPECT_FALSE(QFile::exists(file)) << "between two other tabs nothing is saved";
    tabs->setCurrentWidget(page());
    EXPECT_FALSE(QFile::exists(file));
    page()->sEdit4->setText(u"Анна Петровна"_s);
    tabs->setCurrentWidget(form1()->meals);
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(settingsLines(h, u"Анна"_s).value(0), u"Анна Петровна"_s);
}

// Writes the page to settings.ini, overwrites the edits with other values and loads them back. The
// line numbers are the file format: a field that moves to another line would make existing
// profiles read wrongly.
TEST_F(ProfilePageTest, BodyDataGoesToItsSettingsLinesAndComesBack)
{
    enter(u"Женщина"_s, u"35"_s, u"168"_s, u"72,5"_s, 4);
    page()->sEdit4->setText(u"Анна"_s);
    page()->sRadioButton3->setChecked(true);
    page()->sEdit10->setText(u"65,5"_s);
    page()->tal1->setText(u"80"_s);
    page()->she1->setText(u"34"_s);
    page()->bed1->setText(u"100"_s);
    page()->sCheckBox7->setChecked(true);
    form1()->savesettings();
    const QStringList lines = settingsLines(h, u"Анна"_s);
    ASSERT_EQ(lines.size(), 98);
    const std::pair<int, QString> expected[] = {
        {0, u"Анна"_s}, {1, u"1"_s},   {2, u"168"_s},  {3, u"72,5"_s},
        {7, u"35"_s},   {15, u"2"_s},  {16, u"4"_s},   {27, u"65,5"_s},
        {38, u"80"_s},  {39, u"34"_s}, {40, u"100"_s}, {84, u"1"_s},
    };
    for (const auto &[line, text] : expected)
        EXPECT_EQ(lines.at(line), text) << "line " << line;

    // Different values go in first, so that a field which loadsettings() skipped would be noticed.
    for (QLineEdit *edit : {page()->sEdit4, page()->sEdit2, page()->rost, page()->sEdit10,
                            page()->tal1, page()->she1, page()->bed1})
        edit->setText(u"1"_s);
    page()->sComboBox1->setCurrentIndex(0);
    page()->sComboBox4->setCurrentIndex(0);
    page()->sRadioButton1->setChecked(true);
    page()->sCheckBox7->setChecked(false);
    form1()->loadsettings();
    EXPECT_EQ((QStringList{page()->sEdit4->text(), page()->sComboBox1->currentText(),
                           page()->rost->text(), page()->ves->text(), page()->sEdit2->text(),
                           page()->sEdit10->text(), page()->tal1->text(), page()->she1->text(),
                           page()->bed1->text()}),
              (QStringList{u"Анна"_s, u"Женщина"_s, u"168"_s, u"72,5"_s, u"35"_s, u"65,5"_s,
                           u"80"_s, u"34"_s, u"100"_s}));
    EXPECT_EQ(page()->sComboBox4->currentIndex(), 4);
    EXPECT_TRUE(page()->sRadioButton3->isChecked());
    EXPECT_FALSE(page()->sRadioButton1->isChecked());
    EXPECT_TRUE(page()->sCheckBox7->isChecked());
}

TEST_F(ProfilePageTest, TheTabFitsTheSmallScreen)
{
    form1()->sPageControl1->setCurrentWidget(page());
    // The minimum size hint is the least the layout allows, so a wide caption or an extra row on
    // any page can break this limit.
    const QSize hint = form1()->minimumSizeHint();
    EXPECT_LE(hint.width(), 1024);
    EXPECT_LE(hint.height(), 700);
}

TEST(ProfileLogIn, StoredBodyDataFillsTheNormsAndATypedWeightIsSaved)
{
    Harness h;
    QStringList lines = defaultSettingsLines();
    lines[1] = u"0"_s;
    lines[2] = u"180"_s;
    lines[3] = u"80"_s;
    lines[7] = u"30"_s;
    lines[15] = u"0"_s;
    lines[16] = u"3"_s;
    lines[83] = u"1"_s;
    lines[84] = u"1"_s;
    QDir().mkpath(h.dataRoot() + u"Борис"_s);
    // writeLines() returns the error text, so an empty string means success.
    ASSERT_EQ(TextFile::writeLines(h.dataRoot() + u"Борис/settings.ini"_s, lines), QString());
    logIn(h, u"Борис"_s);
    TForm1 *f = h.form1();
    ProfilePage *p = f->profile;
    EXPECT_EQ(p->sEdit3->text(), u"2209"_s);
    EXPECT_EQ(p->waterLimitEdit->text(), u"1680"_s);

    f->sPageControl1->setCurrentWidget(p);
    p->ves->clear();
    typeText(p->ves, u"81"_s);
    EXPECT_EQ(f->meals->sEdit6->text(), u"81"_s);
    EXPECT_EQ(f->burner->sEdit13->text(), u"81"_s);
    EXPECT_EQ(p->Label24->text(), u"2777 ккал"_s);

    f->sPageControl1->setCurrentWidget(f->meals);
    const QStringList saved = settingsLines(h, u"Борис"_s);
    ASSERT_EQ(saved.size(), 98);
    EXPECT_EQ(saved.at(3), u"81"_s);
    EXPECT_EQ(saved.at(4), u"2222"_s);
    EXPECT_EQ(saved.at(14), u"1701"_s);
}

// The sex handler may rewrite the hip edit, as 0 or as empty, so loading has to end with the
// stored hip in place whatever order the two lines are applied in.
TEST(ProfileLogIn, AWomansHipSurvivesTheReadingOrder)
{
    Harness h;
    QStringList lines = defaultSettingsLines();
    lines[1] = u"1"_s;
    lines[40] = u"95"_s;
    QDir().mkpath(h.dataRoot() + u"Вера"_s);
    ASSERT_EQ(TextFile::writeLines(h.dataRoot() + u"Вера/settings.ini"_s, lines), QString());
    logIn(h, u"Вера"_s);
    ProfilePage *p = h.form1()->profile;
    EXPECT_EQ(p->sComboBox1->currentText(), u"Женщина"_s);
    EXPECT_EQ(p->bed1->text(), u"95"_s);
    EXPECT_FALSE(p->bed1->isHidden());
    h.form1()->savesettings();
    EXPECT_EQ(settingsLines(h, u"Вера"_s).value(40), u"95"_s);
}

TEST(ProfileLogIn, ANewProfileStartsWithASedentaryActivity)
{
    Harness h;
    // Answers the question whether the unknown profile should be created.
    DialogService::queue(DialogService::Answer::ok());
    logIn(h, u"Новый"_s);
    EXPECT_EQ(h.form1()->profile->sComboBox4->currentIndex(), 1);
    EXPECT_EQ(h.form1()->state().settings.activityLevel, 1);
}
