/*
 * Runs the activity page from typing a name to the saved day: the name finds a rate, rate, weight
 * and duration give the energy, and the burn button adds a row, recounts the totals and may learn
 * a rate for the user file. The fixture supplies its own small built-in base and helpers that
 * type, click and scroll on the real window. Most checks compare the grid with the day file, the
 * user file and the shared state, because one click is meant to keep them all in step. The base
 * must be set before the page first loads it.
 */
#include "fitness/BurnerPage.h"

#include "app/TForm15.h"
#include "app/TForm19.h"
#include "app/core/AppState.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/format/BasePacker.h"
#include "app/format/BuiltInBases.h"
#include "app/widgets/DecimalSpinEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/StringGridView.h"
#include "fitness/core/ActivityTotals.h"
#include "shell/ProfilePage.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"
#include "tests/support/FileBytes.h"
#include "tests/support/GridCells.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

const QDate day(2024, 3, 7);

QString text(const char16_t *t)
{
    return QString::fromUtf16(t);
}

QStringList texts(std::initializer_list<const char16_t *> list)
{
    QStringList out;
    for (const char16_t *t : list)
        out.append(QString::fromUtf16(t));
    return out;
}

QStringList activity(const char16_t *name, const char16_t *minutes, const char16_t *kcal)
{
    // Sized to all columns, so comment, id and mark exist and are empty.
    QStringList row(BurnerPage::activityColumns);
    row[ActivityColumn::Name] = text(name);
    row[ActivityColumn::Minutes] = text(minutes);
    row[ActivityColumn::Kcal] = text(kcal);
    return row;
}

class BurnerPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        h.openProfile(QStringLiteral("Анна"), day);
        // Two records share the beginning "Бег" and none is in alphabetical order, so both the
        // search and the sorting have something to do.
        setBuiltIn({u"Тест;5;900", u"Бег трусцой;7;1", u"Ходьба;3,5;2", u"Бег в гору;9;3"});
    }

    void setBuiltIn(std::initializer_list<const char16_t *> records)
    {
        QByteArray source;
        for (const char16_t *r : records)
            source += QString::fromUtf16(r).toUtf8() + '\n';
        // Goes through the same packing as a real base, so the page reads it by its normal path.
        const QByteArray packed = BasePacker::pack(source, 3).packed;
        BuiltInBases::setSource([packed](const QString &name) {
            return name == BuiltInBases::activities() ? packed : QByteArray();
        });
    }

    // The burner tab shown, the main window active, the profile weight set.
    void showTab(double weight, const QString &ves)
    {
        // The weight is kept twice, as text in the profile field and as a number in the state; the
        // helper sets both so that they agree.
        form1()->profile->ves->setText(ves);
        state().bodyWeight = weight;
        form1()->show();
        // The first show puts the meals tab in front.
        form1()->sPageControl1->setCurrentWidget(page());
        QApplication::setActiveWindow(form1());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form1()));
        // Reads the bases and the user file, so a test has to write its userburn.csv before
        // calling showTab() or call loadburn() again.
        page()->loadburn();
        page()->sEdit1->setFocus();
    }

    TForm1 *form1() const { return h.form1(); }
    AppState &state() const { return h.form1()->state(); }
    BurnerPage *page() const { return h.form1()->burner; }
    StringGrid &grid() const { return *page()->StringGrid3; }
    QString userFile() const { return h.dataRoot() + QStringLiteral("userburn.csv"); }

    QStringList listed() const
    {
        QStringList items;
        for (int i = 0; i < page()->sListBox2->count(); ++i)
            items << page()->sListBox2->item(i)->text();
        return items;
    }

    void burn(const QString &name, const QString &hours, const QString &minutes,
              const QString &kcal)
    {
        // The order matters: a change of name or duration recalculates the energy, so the energy
        // is set last to keep the value the test gives.
        page()->sEdit1->setText(name);
        page()->sSpinEdit7->setText(hours);
        page()->sSpinEdit8->setText(minutes);
        page()->sEdit11->setText(kcal);
        page()->sbutton4->click();
    }

    QStringList section(const QString &marker) const
    {
        const QStringList lines = TextFile::loadReadOnly(h.dayFile(day)).value_or(QStringList());
        // A marker that is not found gives -1, and the result is then an empty list.
        const qsizetype at = lines.indexOf(marker);
        QStringList out;
        for (qsizetype i = at + 1; at >= 0 && i < lines.size() && !lines.at(i).contains(u"%%"); ++i)
            out << lines.at(i);
        return out;
    }

    QRect cellRect(int col, int row) const
    {
        StringGridView *view = page()->StringGrid3View;
        // Takes a grid row that counts from 1 below the header and turns it into a model row that
        // counts from 0.
        return view->visualRect(view->model()->index(row - 1, col));
    }

    void clickCell(int col, int row, Qt::KeyboardModifiers modifiers = {}) const
    {
        QTest::mouseClick(page()->StringGrid3View->viewport(), Qt::LeftButton, modifiers,
                          cellRect(col, row).center());
    }

    void wheel(int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        // Sent to the window and not to the list, so it is the main window's own wheel handling
        // that is tested.
        QApplication::sendEvent(form1()->windowHandle(), &event);
    }

    Harness h;
};

} // namespace

// Energy is rate x weight x hours, shown as a whole number, and is recalculated as each input
// changes.
TEST_F(BurnerPageTest, EnergyFollowsTheRateTheWeightAndTheDuration)
{
    showTab(63, QStringLiteral("63"));
    EXPECT_EQ(page()->sSpinEdit8->text(), QStringLiteral("10"));
    EXPECT_FALSE(page()->sbutton4->isEnabled());

    // The base has "Тест"; lower case finds it as well.
    typeText(page()->sEdit1, QStringLiteral("тест"));
    EXPECT_EQ(page()->activityRate, 5);
    EXPECT_EQ(page()->chosenActivityId, QStringLiteral("900"));
    // 5 x 63 / 60 x 10 = 52,5. An exact half goes to the even neighbour: 52 here, while 157,5
    // gives 158 for 30 minutes.
    EXPECT_EQ(page()->sEdit11->text(), QStringLiteral("52"));
    EXPECT_TRUE(page()->sbutton4->isEnabled());
    page()->sSpinEdit8->setText(QStringLiteral("30"));
    EXPECT_EQ(page()->sEdit11->text(), QStringLiteral("158"));
    // The hours add to the minutes: 1 hour and 30 minutes are 90 minutes.
    page()->sSpinEdit7->setText(QStringLiteral("1"));
    EXPECT_EQ(page()->sEdit11->text(), QStringLiteral("472")); // 472,5

    // Two characters change nothing but the rate.
    typeText(page()->sEdit1, QStringLiteral("ааа"));
    page()->sEdit1->setText(QStringLiteral("те"));
    EXPECT_EQ(page()->activityRate, 0);
    EXPECT_EQ(page()->sEdit11->text(), QStringLiteral("472"));
    // The id goes together with the rate, so a row burned now could not carry the id of the
    // earlier choice.
    EXPECT_EQ(page()->chosenActivityId, QString());

    setBuiltIn({u"Бокс;8;901"});
    state().bodyWeight = 70;
    page()->sEdit1->setText(QStringLiteral("Бокс"));
    page()->sSpinEdit7->clear();
    page()->sSpinEdit8->setText(QStringLiteral("45"));
    // The built-in base is read once a run.
    EXPECT_EQ(page()->activityRate, 0);
    // Without a rate the energy falls to 0, which also turns the burn button off.
    EXPECT_EQ(page()->sEdit11->text(), QStringLiteral("0"));
    EXPECT_FALSE(page()->sbutton4->isEnabled());
    page()->sEdit1->setText(QStringLiteral("Тест"));
    // A rate set by hand separates the sum from the lookup: 8 x 70 / 60 x 45 = 420. The empty
    // hours field counts as no hours.
    page()->activityRate = 8;
    page()->sSpinEdit7Change();
    EXPECT_EQ(page()->sEdit11->text(), QStringLiteral("420"));
}

TEST_F(BurnerPageTest, ANewActivityIsBurnedSavedAndLearned)
{
    showTab(80, QStringLiteral("80"));
    ASSERT_FALSE(QFileInfo::exists(userFile()));
    burn(QStringLiteral("Йога дома"), QStringLiteral("1"), QStringLiteral("15"),
         QStringLiteral("300"));

    // The header and one row: the blank row of the empty grid was used, not kept above the new
    // one.
    ASSERT_EQ(grid().RowCount(), 2);
    // 1 hour and 15 minutes are stored as 75 minutes. The id is empty, since the activity was
    // unknown when it was burned.
    EXPECT_EQ(grid().row(1), texts({u"Йога дома", u"75", u"300", u"", u"", u"", u""}));
    // The rate is worked back from the entry: 300 kcal / 1,25 hours / 80 kg = 3.
    EXPECT_EQ(readBytes(userFile()), crlfText({QStringLiteral("Йога дома;3;")}));
    EXPECT_EQ(section(QStringLiteral("2%%")), texts({u"Йога дома;75;300;;"}));
    EXPECT_EQ(section(QStringLiteral("3%%")).value(0), QStringLiteral("300"));
    EXPECT_EQ(state().historyActivities, texts({u"Йога дома"}));
    EXPECT_TRUE(page()->sEdit1->text().isEmpty());
    EXPECT_EQ(page()->sEdit11->text(), QStringLiteral("0"));
    EXPECT_FALSE(page()->sbutton4->isEnabled());
    EXPECT_TRUE(page()->sEdit1->hasFocus());
    EXPECT_EQ(page()->Label38->text(),
              QStringLiteral("Вы примерно сожгли: 300 ккал | 1 часов, 15 минут."));

    page()->sSpinEdit7->setText(QStringLiteral("1"));
    page()->sSpinEdit8->setText(QStringLiteral("15"));
    // The learned activity can be found at once, without another loadburn(), and its rate gives
    // back the same 300 kcal for 75 minutes.
    typeText(page()->sEdit1, QStringLiteral("йога дома"));
    EXPECT_EQ(page()->activityRate, 3);
    EXPECT_EQ(page()->chosenActivityId, QStringLiteral("1"));
    EXPECT_EQ(page()->sEdit11->text(), QStringLiteral("300"));
    EXPECT_EQ(listed(), texts({u"Йога дома", u"показать весь список.."}));

    // A typed energy keeps its whole part; the second row follows the first.
    burn(QStringLiteral("Тест"), QString(), QStringLiteral("10"), QStringLiteral("120,7"));
    // 120,7 is cut to 120; rounding would give 121.
    EXPECT_EQ(column(grid(), ActivityColumn::Kcal), texts({u"300", u"120"}));
    EXPECT_EQ(grid().cell(ActivityColumn::ActivityId, 2), QStringLiteral("900"));
    EXPECT_EQ(section(QStringLiteral("2%%")).value(1), QStringLiteral("Тест;10;120;;900"));
    // A built-in activity learns nothing.
    EXPECT_EQ(readBytes(userFile()), crlfText({QStringLiteral("Йога дома;3;")}));
}

TEST_F(BurnerPageTest, LearningRewritesOrAppendsTheUserFile)
{
    // Escaped UTF-8 bytes keep the file content exact. Two names differ just by case in Latin and
    // two in Cyrillic, so each case below shows which lines are taken as the same name.
    const QList<QByteArray> start = {"Run;4", "RUN;6;", "\xD0\xB1\xD0\xB5\xD0\xB3;7",
                                     "\xD0\x91\xD0\xB5\xD0\xB3;8"}; // бег;7 and Бег;8
    struct Case {
        const char *what;
        QList<QByteArray> file;
        const char16_t *name;
        const char16_t *minutes;
        const char16_t *kcal;
        QStringList expected;
    };
    // All cases burn at 70 kg. 315 kcal in 30 minutes give 315 / 0,5 / 70 = 9, and 175 kcal give
    // 5. 250 kcal in 40 minutes give 5,357..., written with 15 significant digits. In the second
    // case both Latin lines match, so both are rewritten with the typed name.
    const Case cases[] = {
        {"a user activity, Cyrillic case exact", start, u"Бег", u"30", u"315",
         texts({u"Run;4", u"RUN;6;", u"бег;7", u"Бег;9;"})},
        {"a user activity, Latin case folded", start, u"Run", u"30", u"175",
         texts({u"Run;5;", u"Run;5;", u"бег;7", u"Бег;8"})},
        {"a name in another case is new",
         {"\xD0\x91\xD0\xB5\xD0\xB3 \xD0\xBF\xD0\xBE;12,9"},
         u"бег по",
         u"40",
         u"250",
         texts({u"Бег по;12,9", u"бег по;5,35714285714286;"})},
    };
    showTab(70, QStringLiteral("70"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(userFile(), crlfFile(c.file));
        // The file was changed behind the page's back, so the user activities have to be read
        // again before burning.
        page()->loadburn();
        burn(text(c.name), QString(), text(c.minutes), text(c.kcal));
        EXPECT_EQ(readBytes(userFile()), crlfText(c.expected));
        // The list in memory has as many entries as the file has lines, after a rewrite as well as
        // after an added line.
        EXPECT_EQ(state().userActivities.size(), c.expected.size());
    }
}

TEST_F(BurnerPageTest, NoRateIsLearnedWithoutMinutesOrWeight)
{
    showTab(70, QStringLiteral("70"));
    // With no duration there is nothing to divide by: the row is added, but no rate can be worked
    // out and no file is created.
    burn(QStringLiteral("Гамак"), QString(), QStringLiteral("0"), QStringLiteral("100"));
    EXPECT_EQ(column(grid(), ActivityColumn::Minutes), texts({u"0"}));
    EXPECT_FALSE(QFileInfo::exists(userFile()));

    // A byte order mark and a bare line feed, so that even a rewrite with the same content would
    // show in the bytes.
    const QByteArray before = "\xEF\xBB\xBFRun;4\n";
    writeBytes(userFile(), before);
    page()->loadburn();
    // Without a weight no rate can be worked out, neither for the known "Run" nor for the unknown
    // "Гамак".
    form1()->profile->ves->clear();
    burn(QStringLiteral("Run"), QString(), QStringLiteral("30"), QStringLiteral("175"));
    burn(QStringLiteral("Гамак"), QString(), QStringLiteral("30"), QStringLiteral("175"));
    // All three entries still reach the grid; just the learning is left out.
    EXPECT_EQ(column(grid(), ActivityColumn::Name), texts({u"Гамак", u"Run", u"Гамак"}));
    EXPECT_EQ(readBytes(userFile()), before);
}

TEST_F(BurnerPageTest, EmptyMinutesOrEnergyAreAskedFor)
{
    showTab(70, QStringLiteral("70"));
    // The message opens inside the click, so its answer has to be waiting beforehand.
    DialogService::queue(DialogService::Answer::ok());
    burn(QStringLiteral("Тест"), QString(), QString(), QStringLiteral("100"));
    EXPECT_TRUE(page()->sSpinEdit8->hasFocus());
    DialogService::queue(DialogService::Answer::ok());
    // A blank counts as an empty energy.
    burn(QStringLiteral("Тест"), QString(), QStringLiteral("10"), QStringLiteral(" "));
    EXPECT_TRUE(page()->sEdit11->hasFocus());
    const QList<DialogService::Request> asked = DialogService::requests();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.at(0).text, QStringLiteral("Заполните минуты."));
    EXPECT_EQ(asked.at(1).text, QStringLiteral("Заполните калории."));
    // Neither refused entry left a row behind.
    EXPECT_TRUE(grid().cell(ActivityColumn::Name, 1).isEmpty());

    // Enter presses the burn button only while it is enabled.
    page()->sEdit1->setText(QStringLiteral("Гамак"));
    // With the list open, Enter would take a suggestion instead of pressing the button.
    page()->sListBox2->hide();
    page()->sEdit11->setText(QStringLiteral("0"));
    QTest::keyClick(page()->sEdit1, Qt::Key_Return);
    QTest::keyClick(page()->sSpinEdit8, Qt::Key_Return);
    EXPECT_TRUE(grid().cell(ActivityColumn::Name, 1).isEmpty());
}

TEST_F(BurnerPageTest, SuggestionsListUsedActivitiesFirst)
{
    writeBytes(userFile(), crlfText({QStringLiteral("Снегоуборка бегом;6")}));
    showTab(70, QStringLiteral("70"));
    // The built-in names come first in sorted order and the user's own follow them, not sorted in
    // among them.
    EXPECT_EQ(state().activityNames,
              texts({u"Бег в гору", u"Бег трусцой", u"Тест", u"Ходьба", u"Снегоуборка бегом"}));
    // A user record gets an id as its third field when it is loaded; the file line has none.
    EXPECT_EQ(state().userActivities, texts({u"Снегоуборка бегом;6;1"}));
    // Not in alphabetical order, so the result shows that the used activities keep the order of
    // the history.
    state().historyActivities = texts({u"Бег трусцой", u"Бег в гору"});

    typeText(page()->sEdit1, QStringLiteral("бег"));
    // The history names lead, then the other matches. "Снегоуборка бегом" matches inside the name,
    // and the closing item is added to the finds.
    const QStringList found =
        texts({u"Бег трусцой", u"Бег в гору", u"Снегоуборка бегом", u"показать весь список.."});
    EXPECT_EQ(listed(), found);
    EXPECT_TRUE(page()->sListBox2->isVisible());
    EXPECT_EQ(page()->sListBox2->currentRow(), 0);
    // Leaves "бе", which would fit the same three names, so the list looks the same.
    QTest::keyClick(page()->sEdit1, Qt::Key_Backspace);
    EXPECT_EQ(listed(), found);
    // This text is in no name: "Ходьба" is found by its rate.
    page()->sEdit1->setText(QStringLiteral("3,5"));
    EXPECT_EQ(listed(), texts({u"Ходьба", u"показать весь список.."}));

    // The last item shows every activity.
    page()->sEdit1->setText(QStringLiteral("бег"));
    // Item 3 is the closing one, after three finds.
    page()->sListBox2->setCurrentRow(3);
    page()->sListBox2Click();
    // The full list no longer has the closing item.
    EXPECT_EQ(listed(), state().activityNames);
    EXPECT_TRUE(page()->sListBox2->isVisible());

    // An empty box lists the used ones only when the settings say so.
    state().settings.C2 = true;
    page()->sEdit1->clear();
    EXPECT_EQ(listed(), texts({u"Бег трусцой", u"Бег в гору", u"показать весь список.."}));
    state().settings.C2 = false;
    // Clearing a box that is already empty signals no change, so some text goes in first.
    page()->sEdit1->setText(QStringLiteral("абв"));
    page()->sEdit1->clear();
    EXPECT_EQ(listed(), state().activityNames + texts({u"показать весь список.."}));
}

TEST_F(BurnerPageTest, KeysMoveAndTakeTheSuggestion)
{
    showTab(70, QStringLiteral("70"));
    typeText(page()->sEdit1, QStringLiteral("бег"));
    // Two names and the closing item; with an empty history they come in the order of the base
    // list.
    ASSERT_EQ(listed().size(), 3);
    QTest::keyClick(page()->sEdit1, Qt::Key_Down);
    QTest::keyClick(page()->sEdit1, Qt::Key_Down);
    QTest::keyClick(page()->sEdit1, Qt::Key_Down);
    // The first item was current; three steps down stop at the last one and do not wrap to the
    // top.
    EXPECT_EQ(page()->sListBox2->currentRow(), 2);
    QTest::keyClick(page()->sEdit1, Qt::Key_Up);
    QTest::keyClick(page()->sEdit1, Qt::Key_Return);
    // One step up from the closing item is the second name. Enter puts it in the box, closes the
    // list and moves on to the minutes.
    EXPECT_EQ(page()->sEdit1->text(), QStringLiteral("Бег трусцой"));
    EXPECT_TRUE(page()->sListBox2->isHidden());
    EXPECT_TRUE(page()->sSpinEdit8->hasFocus());
    EXPECT_EQ(page()->sEdit11->text(), QStringLiteral("82")); // 7 x 70 / 60 x 10 = 81,7

    // A ";" cannot be typed; a pasted one becomes "," in the row.
    page()->sEdit1->clear();
    typeText(page()->sEdit1, QStringLiteral("а;б"));
    EXPECT_EQ(page()->sEdit1->text(), QStringLiteral("аб"));
    // Setting the text goes past the key filter, as pasting does. The separator must not reach the
    // row, or the saved line would have one field too many.
    burn(QStringLiteral("Бег; утро"), QString(), QStringLiteral("10"), QStringLiteral("50"));
    EXPECT_EQ(section(QStringLiteral("2%%")), texts({u"Бег, утро;10;50;;"}));
    // 50 kcal / (10 / 60) hours / 70 kg = 4,2857..., with the comma in the name as well as in the
    // number.
    EXPECT_EQ(readBytes(userFile()), crlfText({QStringLiteral("Бег, утро;4,28571428571429;")}));

    // This button empties the name and puts the cursor back for the next one.
    page()->sBitBtn5->click();
    EXPECT_TRUE(page()->sEdit1->text().isEmpty());
    EXPECT_TRUE(page()->sEdit1->hasFocus());
}

TEST_F(BurnerPageTest, PickingWithTheMouseAndEnterInTheMinutesBurns)
{
    // Comes before showTab(), which loads the base; a later change would have no effect.
    setBuiltIn({u"Ходьба;3,5;2"});
    showTab(70, QStringLiteral("70"));
    typeText(page()->sEdit1, QStringLiteral("ходь"));
    QListWidget *list = page()->sListBox2;
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->item(0)->text(), QStringLiteral("Ходьба"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    // A click on a suggestion does the same as Enter: it closes the list and goes to the minutes.
    EXPECT_TRUE(page()->sSpinEdit8->hasFocus());
    EXPECT_TRUE(list->isHidden());
    QLineEdit *minutes = page()->sSpinEdit8;
    // Replaces the preset minutes by typing, as a user would.
    minutes->selectAll();
    QTest::keyClick(minutes, Qt::Key_Backspace);
    QTest::keyClicks(minutes, QStringLiteral("30"));
    QTest::keyClick(minutes, Qt::Key_Return);
    // 3,5 x 70 / 60 x 30 = 122,5, an exact half that goes to the even 122. The id 2 comes from the
    // chosen record.
    EXPECT_EQ(section(QStringLiteral("2%%")), texts({u"Ходьба;30;122;;2"}));
    EXPECT_EQ(section(QStringLiteral("3%%")).value(0), QStringLiteral("122"));
}

TEST_F(BurnerPageTest, TotalsAndBalanceFollowTheGrid)
{
    form1()->profile->sEdit3->setText(QStringLiteral("2000"));
    // Weight and eaten energy end in a half on purpose: 70,5 is shown as 70 and 1800,5 as 1800.
    state().bodyWeight = 70.5;
    state().eatenKcal = 1800.5;
    grid().setDataRows({activity(u"Бег", u"30", u"250"), activity(u"Плавание", u"45", u"300")});
    page()->peresch2();
    EXPECT_EQ(state().burnedKcal, 550);
    EXPECT_EQ(page()->Label38->text(),
              QStringLiteral("Вы примерно сожгли: 550 ккал | 1 часов, 15 минут."));
    EXPECT_EQ(page()->Label15->text(), QStringLiteral("Расчет для указаного веса (70 кг)"));
    // 1800,5 eaten less 550 burned leave 1250,5, shown as 1250 against the 2000 of the profile.
    EXPECT_EQ(page()->Label59->text(), QStringLiteral("1250/2000"));
    EXPECT_EQ(page()->Label59->toolTip(), QStringLiteral("1800 ккал с едой - 550 ккал сожжено"));
    EXPECT_EQ(page()->Gauge10->value(), 1250);

    // A last row that is no whole number stays and counts nothing.
    grid().setDataRows({activity(u"Бег", u"30", u"250"), activity(u"Йога", u"10", u"7,5")});
    page()->peresch2();
    EXPECT_EQ(column(grid(), ActivityColumn::Name), texts({u"Бег", u"Йога"}));
    EXPECT_EQ(state().burnedKcal, 250);

    grid().setDataRows({});
    page()->peresch2();
    // With nothing burned the tooltip drops the subtraction and shows just the eaten energy.
    EXPECT_EQ(page()->Label59->toolTip(), QStringLiteral("1800"));

    // The day reset: hours "0", minutes "10", energy "0", no totals.
    form1()->loaddata(h.dayFile(day));
    EXPECT_EQ(page()->sSpinEdit7->text(), QStringLiteral("0"));
    EXPECT_EQ(page()->sSpinEdit8->text(), QStringLiteral("10"));
    EXPECT_EQ(page()->sEdit11->text(), QStringLiteral("0"));
}

TEST_F(BurnerPageTest, GridClicksMarkDeleteAndEditRows)
{
    showTab(70, QStringLiteral("70"));
    grid().setDataRows({activity(u"Бег", u"30", u"250"), activity(u"Йога", u"30", u"200")});
    page()->peresch2();

    // Ctrl toggles a row's mark; a plain click clears them all.
    QTest::keyPress(form1()->windowHandle(), Qt::Key_Control, Qt::ControlModifier);
    clickCell(ActivityColumn::Name, 1, Qt::ControlModifier);
    clickCell(ActivityColumn::Name, 2, Qt::ControlModifier);
    EXPECT_EQ(column(grid(), ActivityColumn::Selected), texts({u"1", u"1"}));
    // A second click on row 1 takes its mark away and leaves row 2 marked.
    clickCell(ActivityColumn::Name, 1, Qt::ControlModifier);
    // Released before the plain click below, which would otherwise still find Ctrl held down.
    QTest::keyRelease(form1()->windowHandle(), Qt::Key_Control);
    EXPECT_EQ(column(grid(), ActivityColumn::Selected), texts({u"", u"1"}));
    clickCell(ActivityColumn::Kcal, 1);
    EXPECT_EQ(column(grid(), ActivityColumn::Selected), texts({u"", u""}));

    // The comment through the text popup.
    clickCell(ActivityColumn::Comment, 1);
    TForm19 *textPopup = h.forms().form19;
    ASSERT_TRUE(textPopup->isVisible());
    textPopup->sEdit1->setText(QStringLiteral("утро; парк"));
    textPopup->sBitBtn2->click();
    // The typed ";" is stored as ",", since it would split the comment into two fields of the
    // saved line.
    EXPECT_EQ(section(QStringLiteral("2%%")).value(0), QStringLiteral("Бег;30;250;утро, парк;"));

    // The minutes through the number popup: a fraction is refused and the popup stays.
    clickCell(ActivityColumn::Minutes, 2);
    TForm15 *numberPopup = h.forms().form15;
    ASSERT_TRUE(numberPopup->isVisible());
    // The popup opens with the minutes of the clicked row.
    EXPECT_EQ(numberPopup->text(), QStringLiteral("30"));
    // The refusal is a message of its own and needs an answer before the click can return.
    DialogService::queue(DialogService::Answer::ok());
    numberPopup->sSpinEdit1->edit()->setText(QStringLiteral("45,5"));
    numberPopup->sBitBtn2->click();
    EXPECT_TRUE(numberPopup->isVisible());
    EXPECT_EQ(DialogService::requests().value(0).text,
              QStringLiteral("\"45,5\" не является правильным числом"));
    EXPECT_EQ(grid().cell(ActivityColumn::Minutes, 2), QStringLiteral("30"));
    // Йога is in no base: its 200 / 30 kcal per minute round to 7.
    numberPopup->sSpinEdit1->edit()->setText(QStringLiteral("45"));
    numberPopup->sBitBtn2->click();
    EXPECT_FALSE(numberPopup->isVisible());
    // 7 x 45 = 315: new minutes recalculate the energy of the row. The total is then 250 + 315 =
    // 565.
    EXPECT_EQ(grid().row(2).mid(0, 3), texts({u"Йога", u"45", u"315"}));
    EXPECT_EQ(state().burnedKcal, 565);
    EXPECT_EQ(section(QStringLiteral("2%%")).value(1), QStringLiteral("Йога;45;315;;"));

    // The delete column asks first.
    DialogService::queue(DialogService::Answer::cancel());
    // Row 1 is still there after the cancelled question, so the second click meets the same row.
    clickCell(ActivityColumn::Delete, 1);
    EXPECT_EQ(column(grid(), ActivityColumn::Name), texts({u"Бег", u"Йога"}));
    DialogService::queue(DialogService::Answer::ok());
    clickCell(ActivityColumn::Delete, 1);
    EXPECT_EQ(DialogService::requests().last().text, QStringLiteral("Удалить - Бег?"));
    EXPECT_EQ(column(grid(), ActivityColumn::Name), texts({u"Йога"}));
    EXPECT_EQ(section(QStringLiteral("2%%")), texts({u"Йога;45;315;;"}));
    // The total follows the deletion: 565 - 250 = 315.
    EXPECT_EQ(state().burnedKcal, 315);
}

TEST_F(BurnerPageTest, WheelMovesTheSuggestionOncePerEvent)
{
    showTab(70, QStringLiteral("70"));
    QListWidget *list = page()->sListBox2;
    // Filled by hand, so the row numbers do not depend on what a search finds.
    list->clear();
    list->addItems(texts({u"а", u"б", u"в", u"г"}));
    list->show();
    list->setCurrentRow(1);
    QList<int> seen;
    for (int i = 0; i < 3; ++i) {
        wheel(-120);
        seen << list->currentRow();
    }
    // From row 1 the steps go to 2 and 3, and the third one stays on the last row.
    EXPECT_EQ(seen, QList<int>({2, 3, 3}));
    wheel(120);
    EXPECT_EQ(list->currentRow(), 2);
    // With Ctrl held the wheel leaves the suggestion alone.
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(list->currentRow(), 2);
    // A step of 240 in one event does not move the row either.
    wheel(240);
    EXPECT_EQ(list->currentRow(), 2);
    list->hide();
    wheel(-120);
    wheel(120);
    EXPECT_EQ(list->currentRow(), 2);
}

TEST_F(BurnerPageTest, TheTabFitsTheSmallScreen)
{
    showTab(70, QStringLiteral("70"));
    // The main window adds its frame, menu and tab bar around the page.
    const QSize hint = page()->minimumSizeHint();
    // The limits apply to the page alone and leave room for what the window puts around it.
    EXPECT_LE(hint.width(), 1000);
    EXPECT_LE(hint.height(), 600);
}

TEST(BurnerLogIn, LoadsTheActivitiesAndForgetsTheHistoryOfTheLastProfile)
{
    // No profile is opened here as in the fixture: the test goes through the login window itself.
    Harness h;
    AppState &state = h.form1()->state();
    state.dataRoot = h.dataRoot();
    // Stands for what an earlier profile left in the state; the login has to empty it.
    state.historyActivities = texts({u"Бег"});
    writeBytes(h.dataRoot() + QStringLiteral("userburn.csv"), crlfText({text(u"Гамак;2")}));
    // The profile folder has to exist before the login window is shown and the name is entered.
    QDir().mkpath(h.dataRoot() + QStringLiteral("Анна"));
    TForm3 *form3 = h.forms().form3;
    form3->FormShow();
    form3->sComboBox1->setEditText(QStringLiteral("Анна"));
    form3->sButton1Click();
    // The checks below mean nothing without a login, so the test stops if it failed.
    ASSERT_FALSE(state.noProfileLoaded);
    EXPECT_TRUE(state.historyActivities.isEmpty());
    // The login has read the user file, as the added id 1 shows.
    EXPECT_EQ(state.userActivities, texts({u"Гамак;2;1"}));
    EXPECT_EQ(state.activityNames, texts({u"Гамак"}));
    // The suggestion box is filled as well, with the one name and no closing item.
    EXPECT_EQ(h.form1()->burner->sListBox2->count(), 1);
}
