/*
 * Drives the water counter window with simulated clicks and keys, then checks that its log,
 * running total, both gauges, the day file and the settings file agree. The fixture opens a
 * profile for a fixed day, and the tests that use the window open it by clicking the gauge on the
 * meals page. Results are read from the live application state, from the widgets, and from the
 * text files. The day file is examined only after the counter has closed, because closing is what
 * stores the day.
 */
#include "nutrition/TForm5.h"

#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/widgets/DecimalSpinEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/MealsPage.h"
#include "nutrition/core/MealTotals.h"
#include "shell/ProfilePage.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "tests/support/DefaultSettingsLines.h"
#include "tests/support/GridCells.h"
#include "tests/support/Harness.h"
#include "tests/support/MealRow.h"
#include "tests/support/Printers.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Used both to open the profile and to find the day file, so the helpers read the file that the
// opened day writes.
const QDate day(2024, 3, 7);

class WaterCounterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        h.openProfile(QStringLiteral("Анна"), day);
        // This limit is the source of the second line, "Лимит: 2000", in the expected status and
        // hint texts.
        form1()->profile->waterLimitEdit->setText(QStringLiteral("2000"));
    }

    TForm1 *form1() const { return h.form1(); }
    AppState &state() const { return form1()->state(); }
    MealsPage *meals() const { return form1()->meals; }
    TForm5 *water() const { return h.forms().form5; }
    StringGrid &log() const { return *water()->watersg; }

    // ASSERT_TRUE needs a void function, and a failure here ends only this helper; the calling
    // test carries on.
    void openCounter() const
    {
        QTest::mouseClick(meals()->waterGauge, Qt::LeftButton);
        ASSERT_TRUE(water()->isVisible());
    }

    QStringList dayLines() const
    {
        // A file that cannot be loaded becomes an empty list, which the two readers below turn
        // into "?".
        return TextFile::loadReadOnly(h.dayFile(day), 0).value_or(QStringList());
    }

    /** The day file's water total and its log lines. */
    QString savedTotal() const
    {
        const QStringList lines = dayLines();
        const qsizetype three = lines.indexOf(u"3%%"_s);
        // The total stands two lines below its marker: marker at index 10, value at index 12. A
        // missing marker or a file that ends too early gives "?", so a failed save shows up as a
        // mismatch instead of an index out of range.
        return three >= 0 && three + 2 < lines.size() ? lines.at(three + 2) : u"?"_s;
    }
    QStringList savedLog() const
    {
        const QStringList lines = dayLines();
        const qsizetype five = lines.indexOf(u"5%%"_s);
        const qsizetype six = lines.indexOf(u"6%%"_s);
        // Takes the lines strictly between the markers: with them at 20 and 24, mid(21, 3) returns
        // 21 to 23. Adjacent markers give an empty list, meaning an empty log, while "?" means the
        // section was not found.
        return five >= 0 && six > five ? lines.mid(five + 1, six - five - 1) : QStringList{u"?"_s};
    }

    /** The grams of the meal rows named "Вода", sorted. */
    QStringList waterMeals() const
    {
        QStringList grams;
        // Row 0 is the header, so meals start at 1.
        for (int r = 1; r < meals()->sg->RowCount(); ++r) {
            if (meals()->sg->cell(MealColumn::Name, r) == u"Вода")
                grams << meals()->sg->cell(MealColumn::Grams, r);
        }
        // The order is textual, not numeric ("1000" comes before "250"); it only makes the
        // comparison independent of row order.
        grams.sort();
        return grams;
    }

    void clickDelete(int row) const
    {
        StringGridView *view = water()->watersgView;
        // The grid counts its header as row 0 but the model does not, so grid row 1 is model row
        // 0. Column 2 holds the delete picture.
        const QRect rect = view->visualRect(view->model()->index(row - 1, 2));
        // visualRect is in viewport coordinates, and item views take their mouse input there, so
        // the click goes to the viewport.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }

    void pressEnter(QWidget *widget) const { QTest::keyClick(widget, Qt::Key_Return); }

    Harness h; // clock at 12:00
};

} // namespace

TEST_F(WaterCounterTest, GlassesAndANegativeFreeAmountAreLoggedAndSavedOnEsc)
{
    openCounter();
    QTest::mouseClick(water()->sBitBtn3, Qt::LeftButton);
    QTest::mouseClick(water()->sBitBtn3, Qt::LeftButton);
    water()->st4->setFocus();
    QTest::keyClicks(water()->st4, u"-50"_s);
    pressEnter(water()->st4);

    // Two glasses of 200 and a free amount of -50: 200 + 200 - 50 = 350.
    EXPECT_EQ(state().waterMl, 350);
    EXPECT_EQ(column(log(), 0), (QStringList{u"12:00"_s, u"12:00"_s, u"12:00"_s}));
    EXPECT_EQ(column(log(), 1), (QStringList{u"200"_s, u"200"_s, u"-50"_s}));
    EXPECT_EQ(water()->sPanel3->text(), u"Вода: 350 мл.\nЛимит: 2000"_s);
    EXPECT_EQ(water()->sGauge3->value(), 350);
    EXPECT_EQ(meals()->waterGauge->value(), 350);
    EXPECT_TRUE(water()->isVisible()) << "Enter in a field presses its button only";

    QTest::keyClick(water(), Qt::Key_Escape);
    EXPECT_FALSE(water()->isVisible());
    EXPECT_EQ(savedTotal(), u"350"_s);
    EXPECT_EQ(savedLog(), (QStringList{u"12:00;200;"_s, u"12:00;200;"_s, u"12:00;-50;"_s}));
    EXPECT_EQ(meals()->waterGauge->toolTip(), u"Вода: 350 мл.\nЛимит: 2000"_s);
}

TEST_F(WaterCounterTest, TheButtonsStayPutWhenTheStatusGainsItsSecondLine)
{
    meals()->peresch1(); // the gauge's hint, which the counter opens with, is one line now
    openCounter();
    // Without a one-line start the status would not grow, and the comparison below would prove
    // nothing.
    ASSERT_FALSE(water()->sPanel3->text().contains(u'\n'));
    // Lets pending layout work finish, so that the recorded positions are settled ones.
    QCoreApplication::processEvents();
    const QList<QPushButton *> buttons = {water()->sBitBtn3, water()->sBitBtn1, water()->sBitBtn4,
                                          water()->sBitBtn2, water()->sBitBtn5};
    QList<QPoint> before;
    // Global coordinates also reveal a shift caused by a parent widget moving, which positions
    // within the parent would hide.
    for (QPushButton *button : buttons)
        before << button->mapToGlobal(QPoint(0, 0));

    QTest::mouseClick(water()->sBitBtn3, Qt::LeftButton);
    ASSERT_TRUE(water()->sPanel3->text().contains(u'\n'));
    QCoreApplication::processEvents();
    for (qsizetype i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons.at(i)->mapToGlobal(QPoint(0, 0)), before.at(i))
            << buttons.at(i)->objectName().toStdString();
}

TEST_F(WaterCounterTest, FieldsAddTheirValueRoundedHalfToEvenAndNothingWhenEmpty)
{
    // Pointers to members let one table pair each field with the button that adds it. The two
    // halves are both needed: 150,5 goes down to 150 and 151,5 goes up to 152, so neither
    // always-up nor always-down rounding passes.
    const struct {
        DecimalSpinEdit *TForm5::*field;
        QPushButton *TForm5::*button;
        const char16_t *text;
        const char16_t *logged; // empty: nothing added
    } cases[] = {
        {&TForm5::st4, &TForm5::sBitBtn2, u"150,5", u"150"},
        {&TForm5::st4, &TForm5::sBitBtn2, u"151,5", u"152"},
        {&TForm5::st3, &TForm5::sBitBtn4, u"50", u"50"},
        {&TForm5::st1, &TForm5::sBitBtn3, u"", u""},
        {&TForm5::st2, &TForm5::sBitBtn1, u"", u""},
        {&TForm5::st4, &TForm5::sBitBtn2, u"", u""},
    };
    openCounter();
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE((water()->*c.field)->objectName().toStdString() + " '" + text.toStdString() +
                     "'");
        // Resets first, so the total and the log below reflect this case alone.
        water()->sBitBtn5->click();
        DecimalSpinEdit *field = water()->*c.field;
        if (text.isEmpty())
            field->clear();
        else
            field->edit()->setText(text);
        QTest::mouseClick(water()->*c.button, Qt::LeftButton);
        const QString logged = QString::fromUtf16(c.logged);
        EXPECT_EQ(state().waterMl, logged.isEmpty() ? 0 : logged.toInt());
        // Header plus one row in both outcomes: the first entry takes the place of the blank row
        // left by the reset, and an empty field leaves that row blank.
        EXPECT_EQ(log().RowCount(), 2);
        EXPECT_EQ(log().cell(1, 1), logged);
        EXPECT_EQ(log().cell(0, 1), logged.isEmpty() ? QString() : u"12:00"_s);
        EXPECT_EQ(field->edit()->text(), text) << "the field keeps what was typed";
    }
    water()->close();
}

TEST_F(WaterCounterTest, AnEmptiedFieldStaysEmptyWhenTheFocusLeaves)
{
    openCounter();
    water()->st1->setFocus();
    water()->st1->clear();
    // Takes the focus away from st1, the moment at which an input control could put a number back.
    water()->st2->setFocus();
    EXPECT_EQ(water()->st1->edit()->text(), QString());
    QTest::mouseClick(water()->sBitBtn3, Qt::LeftButton);
    EXPECT_EQ(state().waterMl, 0);
    water()->close();
}

TEST_F(WaterCounterTest, DeletingAnEntryTakesOnlyItsOwnMealRow)
{
    // Same time and same name, so only the grams tell the two rows apart when the matching meal is
    // removed.
    meals()->sg->setDataRows({food(u"08:15"_s, u"Вода"_s, {u"250"_s, u"0", u"0", u"0", u"0"}),
                              food(u"08:15"_s, u"Вода"_s, {u"300"_s, u"0", u"0", u"0", u"0"})});
    meals()->peresch1();
    log().setDataRows({{u"08:15"_s, u"250"_s}, {u"08:15"_s, u"300"_s}});
    // Matches the seeded log, 250 + 300, so that deleting the first entry must leave 300.
    state().waterMl = 550;
    openCounter();

    // The answer has to be queued before the click, since the question is raised while the click
    // is handled.
    DialogService::queue(DialogService::Answer::cancel());
    clickDelete(1);
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().first().text, u"Удалить 250 мл. воды?"_s);
    EXPECT_EQ(DialogService::requests().first().kind, DialogService::Kind::OkCancel);
    EXPECT_EQ(state().waterMl, 550);
    EXPECT_EQ(log().RowCount(), 3);
    EXPECT_EQ(waterMeals(), (QStringList{u"250"_s, u"300"_s}));

    DialogService::queue(DialogService::Answer::ok());
    // Cancelling left the entry in place, so the same row is hit again.
    clickDelete(1);
    EXPECT_EQ(state().waterMl, 300);
    EXPECT_EQ(column(log(), 0), QStringList{u"08:15"_s});
    EXPECT_EQ(column(log(), 1), QStringList{u"300"_s});
    EXPECT_EQ(waterMeals(), QStringList{u"300"_s});
    EXPECT_EQ(water()->sPanel3->text(), u"Вода: 300 мл.\nЛимит: 2000"_s);
    EXPECT_EQ(meals()->waterGauge->value(), 300);

    // A row without a time has no delete picture: the click asks nothing.
    log().setDataRows({{QString(), u"5"_s}});
    clickDelete(1);
    // Requests accumulate over the test: one cancelled and one confirmed. Still two means that
    // this click asked nothing.
    EXPECT_EQ(DialogService::requests().size(), 2);
    water()->close();
}

TEST_F(WaterCounterTest, ResetEmptiesTheLogAndBothGaugesAndClosingStoresIt)
{
    log().setDataRows({{u"08:00"_s, u"200"_s}, {u"09:00"_s, u"300"_s}});
    state().waterMl = 500;
    meals()->sg->setDataRows({food(u"08:00"_s, u"Вода"_s, {u"200"_s, u"0", u"0", u"0", u"0"})});
    openCounter();
    QTest::mouseClick(water()->sBitBtn5, Qt::LeftButton);
    EXPECT_EQ(state().waterMl, 0);
    // An emptied log keeps its header and one blank row, hence 2 and not 1.
    EXPECT_EQ(log().RowCount(), 2);
    EXPECT_EQ(log().row(1), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(log().cell(0, 0), u"Время"_s);
    EXPECT_EQ(water()->sGauge3->value(), 0);
    EXPECT_EQ(meals()->waterGauge->value(), 0);
    EXPECT_EQ(meals()->sg->cell(MealColumn::Name, 1), u"Вода"_s) << "the meals stay";
    water()->close();
    EXPECT_EQ(savedTotal(), u"0"_s);
    // The blank row is not written. An empty list also proves that both markers exist, as
    // otherwise "?" would come back.
    EXPECT_EQ(savedLog(), QStringList());
}

TEST_F(WaterCounterTest, EveryWayOfClosingSavesTheDayAndSetsTheGaugeHint)
{
    // Lambdas without captures convert to plain function pointers, which keeps the table simple.
    const struct {
        const char *way;
        void (*close)(TForm5 *);
    } ways[] = {
        {"Esc", [](TForm5 *w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"panel", [](TForm5 *w) { QTest::mouseClick(w->sPanel3, Qt::LeftButton); }},
        {"window", [](TForm5 *w) { w->close(); }},
    };
    // The counter is not reset between rounds, so the expected total grows: 100, 200, 300.
    int total = 0;
    for (const auto &w : ways) {
        SCOPED_TRACE(w.way);
        // Removes the file left by the previous round, so that a total found afterwards was
        // written by this way of closing.
        QFile::remove(h.dayFile(day));
        openCounter();
        QTest::mouseClick(water()->sBitBtn1, Qt::LeftButton);
        total += 100;
        w.close(water());
        EXPECT_FALSE(water()->isVisible());
        EXPECT_EQ(savedTotal(), QString::number(total));
        EXPECT_EQ(meals()->waterGauge->toolTip(), u"Вода: %1 мл.\nЛимит: 2000"_s.arg(total));
    }
}

TEST_F(WaterCounterTest, GlassVolumesComeFromTheSettingsAndGoBackThere)
{
    QStringList lines = defaultSettingsLines();
    // Indexes 64 to 67 hold the values of st1 to st4, in that order.
    lines[64] = u"250"_s;
    lines[65] = QString(); // an empty line leaves the field as it is
    lines[67] = u"-30"_s;
    const QString settings = h.dataRoot() + u"Анна/settings.ini"_s;
    // An empty string is the expected result of the write; the test stops otherwise, as loading
    // would not see the changed lines.
    ASSERT_EQ(TextFile::writeLines(settings, lines), QString());
    form1()->loadsettings();
    EXPECT_EQ(water()->st1->edit()->text(), u"250"_s);
    EXPECT_EQ(water()->st2->edit()->text(), u"100"_s);
    EXPECT_EQ(water()->st4->edit()->text(), u"-30"_s);

    water()->st2->edit()->setText(u"120"_s);
    form1()->savesettings();
    const QStringList saved = TextFile::loadReadOnly(settings).value_or(QStringList());
    // Index 67 must exist, because mid() would silently return a shorter list.
    ASSERT_GT(saved.size(), 67);
    // 250 and -30 were loaded, 120 was set in the field, and 50 is the default that was never
    // touched.
    EXPECT_EQ(saved.mid(64, 4), (QStringList{u"250"_s, u"120"_s, u"50"_s, u"-30"_s}));
}
