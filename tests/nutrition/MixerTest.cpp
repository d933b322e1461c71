/*
 * Drives the dish mixer window through its widgets and checks the ingredient grid, the per-100 g
 * figures, the portion figures and the saved files. Each test starts from a profile with three
 * general and two user products, opens the window from the products page and builds a dish with
 * the fixture's helpers or typed keys. Typed keys go to the focused widget, so the order of
 * clicks, picks and Enter matters. Dialog answers are queued before the action that asks, and
 * modal windows are handled by a callback registered before the click that opens them.
 */
#include "nutrition/TForm10.h"

#include "app/TForm15.h"
#include "app/core/AppState.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/widgets/DecimalSpinEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/TForm17.h"
#include "nutrition/TForm30.h"
#include "nutrition/WeightSpinEdit.h"
#include "nutrition/core/FoodBase.h"
#include "nutrition/core/MealTotals.h"
#include "nutrition/core/MixerDish.h"
#include "shell/TForm1.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"
#include "tests/support/WhileModal.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStringListModel>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The same date opens the profile and locates the day file, so the meals test reads the file that
// its own entry went to.
const QDate day(2024, 3, 7);

// Builds one product row with figures per 100 g. The width differs between the general and the
// user base, so the caller passes it; it must be at least 6, because cell 5 is written even when
// the last argument is left out and stays empty.
QStringList product(int columns, const QString &name, const QString &p, const QString &f,
                    const QString &c, const QString &kcal, const QString &gi = {})
{
    QStringList row(columns);
    row[0] = name;
    row[1] = p;
    row[2] = f;
    row[3] = c;
    row[4] = kcal;
    row[5] = gi;
    return row;
}

// Googletest builds a new fixture object for each test, so dish, price list, measures and settings
// start afresh through a new Harness.
class MixerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        h.openProfile(u"Анна"_s, day);
        ProductsPage *products = h.form1()->products;
        // The rows are chosen for the searches: two names begin with "гре", and only "Гречка" and
        // "Сок" carry a sixth value, from which the load column is computed.
        products->StringGrid1->setDataRows(
            {product(FoodBase::generalColumns, u"Гречка"_s, u"10"_s, u"5"_s, u"20"_s, u"165"_s,
                     u"50"_s),
             product(FoodBase::generalColumns, u"Грейпфрут"_s, u"1"_s, u"0"_s, u"8"_s, u"35"_s),
             product(FoodBase::generalColumns, u"Сок"_s, u"0"_s, u"0"_s, u"20"_s, u"80"_s,
                     u"50"_s)});
        products->StringGrid4->setDataRows(
            {product(FoodBase::userColumns, u"Молоко"_s, u"2"_s, u"0"_s, u"20"_s, u"90"_s),
             product(FoodBase::userColumns, u"Салат «Весна»"_s, u"1"_s, u"1"_s, u"1"_s, u"10"_s)});
        // Focus checks need an active window, so the main window is shown and made active before a
        // test clicks or types.
        h.form1()->show();
        QApplication::setActiveWindow(h.form1());
    }

    AppState &state() const { return h.form1()->state(); }
    TForm10 *mixer() const { return h.forms().form10; }
    StringGrid &sg() const { return *mixer()->sg; }
    TForm15 *popup() const { return h.forms().form15; }

    // Opens the window by a real click on the products page, which must be the current tab for its
    // button to be clickable. A failed ASSERT leaves only this helper, so the calling test would
    // run on.
    void openMixer() const
    {
        ProductsPage *products = h.form1()->products;
        h.form1()->sPageControl1->setCurrentWidget(products);
        QTest::mouseClick(products->sBitBtn10, Qt::LeftButton);
        ASSERT_TRUE(mixer()->isVisible());
        QApplication::setActiveWindow(mixer());
        mixer()->Edit2->setFocus();
    }

    // Fills the search and the weight directly, without key events. The name has to match a
    // product exactly, or the button stays disabled and the assertion prints the name that failed.
    void add(const QString &name, const QString &grams) const
    {
        mixer()->Edit2->setText(name);
        mixer()->gram1->edit()->setText(grams);
        ASSERT_TRUE(mixer()->add_item->isEnabled()) << name.toStdString();
        mixer()->add_item->click();
    }

    // Replaces the weight change by typing: the click moves the focus to the combo box, Ctrl+A
    // selects the old text and the keys overwrite it. Unlike setCurrentText, this goes through the
    // filtering of typed characters.
    void setChange(const QString &text) const
    {
        QTest::mouseClick(mixer()->sComboBox2, Qt::LeftButton);
        pressToFocus(Qt::Key_A, Qt::ControlModifier);
        typeToFocus(text);
    }

    // The bound is inclusive, so the default gives the name up to and including the calories; the
    // columns behind them are checked one by one.
    QStringList cells(int row, int to = MixerColumn::Kcal) const
    {
        return sg().row(row).mid(0, to + 1);
    }
    QStringList dishValues() const
    {
        return {mixer()->Edit6->text(), mixer()->Edit7->text(), mixer()->Edit8->text(),
                mixer()->Edit9->text()};
    }
    QStringList portionValues() const
    {
        return {mixer()->gramm1->text(), mixer()->sEdit3->text(), mixer()->sEdit4->text(),
                mixer()->sEdit5->text(), mixer()->sEdit6->text(), mixer()->sEdit7->text()};
    }
    QStringList listed() const { return mixer()->ListBox1Items->stringList(); }

    // Row 0 of the grid is the header, which the view's model does not count, so grid row 1 is
    // model row 0. The point is in viewport coordinates, which is why the clicks are sent to the
    // viewport.
    QPoint cellCentre(int col, int row) const
    {
        StringGridView *view = mixer()->sgView;
        return view->visualRect(view->model()->index(row - 1, col)).center();
    }
    void clickCell(int col, int row) const
    {
        QTest::mouseClick(mixer()->sgView->viewport(), Qt::LeftButton, {}, cellCentre(col, row));
    }

    Harness h;
};

} // namespace

// Goes the whole way by mouse and keyboard: search, pick, weight, Enter, twice, then the weight
// change and the division into portions.
TEST_F(MixerTest, TypedSearchPickAndEnterBuildTheDish)
{
    openMixer();
    EXPECT_EQ(mixer()->windowTitle(), u"Микшер продуктов"_s);
    QTest::mouseClick(mixer()->Edit2, Qt::LeftButton);
    typeToFocus(u"гре"_s);
    EXPECT_EQ(listed(), (QStringList{u"Гречка"_s, u"Грейпфрут"_s}));
    EXPECT_TRUE(mixer()->ListBox1->isVisible());
    // Enter takes the selected first entry, closes the list and moves the focus to the weight, so
    // the next keys can be typed without a click.
    pressToFocus(Qt::Key_Return);
    EXPECT_EQ(mixer()->Edit2->text(), u"Гречка"_s);
    EXPECT_FALSE(mixer()->ListBox1->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), mixer()->gram1);
    // The weight shown is replaced by the digits typed; letters never get in.
    typeToFocus(u"1x00"_s);
    EXPECT_EQ(mixer()->cal1->text(), u"165"_s);
    pressToFocus(Qt::Key_Return);
    // Three rows mean header, one ingredient and totals; an empty dish has two.
    ASSERT_EQ(sg().RowCount(), 3);

    QTest::mouseClick(mixer()->Edit2, Qt::LeftButton);
    typeToFocus(u"мол"_s);
    EXPECT_EQ(listed(), QStringList{u"Молоко"_s});
    pressToFocus(Qt::Key_Return);
    typeToFocus(u"50"_s);
    pressToFocus(Qt::Key_Return);
    // The letter is dropped, which leaves a change of 50 g: 150 g of ingredients become a dish of
    // 100 g.
    setChange(u"5x0"_s);

    ASSERT_EQ(sg().RowCount(), 4);
    EXPECT_EQ(cells(1, MixerColumn::Gi),
              (QStringList{u"Гречка"_s, u"100"_s, u"10"_s, u"5"_s, u"20"_s, u"165"_s, u"50"_s}));
    EXPECT_EQ(cells(2), (QStringList{u"Молоко"_s, u"50"_s, u"1"_s, u"0"_s, u"10"_s, u"45"_s}));
    // The totals row adds up the ingredients: 100 + 50 g, 10 + 1, 5 + 0, 20 + 10 and 165 + 45.
    EXPECT_EQ(cells(3), (QStringList{u"Итого:"_s, u"150"_s, u"11"_s, u"5"_s, u"30"_s, u"210"_s}));
    // The expected texts fit carbohydrates divided by 12 and cut to one decimal: 20 / 12 = 1.66
    // gives 1,6 and 10 / 12 = 0.83 gives 0,8.
    EXPECT_EQ(sg().cell(MixerColumn::BreadUnits, 1), u"1,6"_s);
    EXPECT_EQ(sg().cell(MixerColumn::BreadUnits, 2), u"0,8"_s);
    // 20 g of carbohydrates at an index of 50 give 20 x 50 / 100 = 10.
    EXPECT_EQ(sg().cell(MixerColumn::Load, 1), u"10"_s);
    EXPECT_EQ(mixer()->MixWeightEdit->text(), u"100"_s);
    // The figures are per 100 g of the finished dish. It weighs exactly 100 g here, so they equal
    // the totals row.
    EXPECT_EQ(dishValues(), (QStringList{u"11"_s, u"5"_s, u"30"_s, u"210"_s}));
    EXPECT_FALSE(mixer()->add_item->isEnabled());
    EXPECT_TRUE(mixer()->Edit2->text().isEmpty());

    // Two portions of a 100 g dish weigh 50 g each, so each figure is halved: 11 becomes 5,5 and
    // 210 becomes 105.
    mixer()->sComboBox3->setCurrentText(u"2"_s);
    EXPECT_EQ(portionValues(),
              (QStringList{u"50"_s, u"5,5"_s, u"2,5"_s, u"15"_s, u"105"_s, u"1,2"_s}));
}

// Covers the edges of the search: a two-letter text, an empty text, a name in another case and the
// arrow keys.
TEST_F(MixerTest, ShortTextsKeepTheListAndAnExactNameInAnyCaseChooses)
{
    openMixer();
    typeText(mixer()->Edit2, u"гре"_s);
    const QStringList before = listed();
    QTest::keyClick(mixer()->Edit2, Qt::Key_Backspace);
    EXPECT_EQ(mixer()->Edit2->text(), u"гр"_s);
    // With two letters left the list is not searched again; the hits of the three-letter text
    // remain.
    EXPECT_EQ(listed(), before);

    mixer()->Edit2->clear();
    // An emptied search lists both bases in full: 2 user products and 3 general ones.
    EXPECT_EQ(listed().size(), 5); // user names, then general names
    EXPECT_EQ(listed().first(), u"Молоко"_s);

    // Typing the complete name chooses the product without a pick from the list, and that is what
    // enables the weight.
    typeText(mixer()->Edit2, u"МОЛОКО"_s);
    EXPECT_TRUE(mixer()->chosen);
    EXPECT_TRUE(mixer()->gram1->isEnabled());
    mixer()->gram1->edit()->setText(u"150"_s);
    // For 150 g the per-100 g figures are multiplied by 1.5: 2 becomes 3 and 90 becomes 135.
    EXPECT_EQ(mixer()->bel1->text(), u"3"_s);
    EXPECT_EQ(mixer()->cal1->text(), u"135"_s);

    // Enter in the weight adds only while "Добавить" is enabled.
    QTest::mouseClick(mixer()->gram1, Qt::LeftButton);
    pressToFocus(Qt::Key_A, Qt::ControlModifier);
    pressToFocus(Qt::Key_Backspace);
    EXPECT_FALSE(mixer()->add_item->isEnabled());
    // Without a weight there is nothing to add, so Enter leaves the grid at header and totals.
    pressToFocus(Qt::Key_Return);
    EXPECT_EQ(sg().RowCount(), 2);
    typeToFocus(u"150"_s);
    pressToFocus(Qt::Key_Return);
    EXPECT_EQ(sg().RowCount(), 3);

    // Keys move the selection.
    mixer()->Edit2->setText(u"гре"_s);
    QTest::mouseClick(mixer()->Edit2, Qt::LeftButton);
    // The first hit is already selected after a search, so one Down reaches row 1.
    pressToFocus(Qt::Key_Down);
    EXPECT_EQ(mixer()->ListBox1->currentIndex().row(), 1);
    pressToFocus(Qt::Key_Up);
    EXPECT_EQ(mixer()->ListBox1->currentIndex().row(), 0);
}

// A measure is stored as "name;grams". Choosing it multiplies its grams by the count and writes
// the result to the weight.
TEST_F(MixerTest, MeasureWithCountZeroCountsOne)
{
    ASSERT_TRUE(TextFile::writeLines(h.dataRoot() + u"meri.csv"_s, {u"стакан;200"_s}).isEmpty());
    state().measureList = {u"стакан;200"_s};
    openMixer();
    mixer()->Edit2->setText(u"Молоко"_s);
    ASSERT_EQ(mixer()->sComboBox12->count(), 1);
    EXPECT_EQ(mixer()->sComboBox11->currentText(), u"0"_s);
    mixer()->sComboBox12->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, the signal of a choice made by the user, so the
    // test emits it by hand.
    Q_EMIT mixer()->sComboBox12->activated(0);
    EXPECT_EQ(mixer()->sComboBox11->currentText(), u"1"_s);
    // The count 0 was raised to 1, so the weight is 1 x 200 g and the energy 90 x 200 / 100 = 180.
    EXPECT_EQ(mixer()->gram1->edit()->text(), u"200"_s);
    EXPECT_EQ(mixer()->cal1->text(), u"180"_s);

    // A count alone changes nothing until the measure is chosen again.
    mixer()->sComboBox11->setCurrentText(u"2"_s);
    EXPECT_EQ(mixer()->gram1->edit()->text(), u"200"_s);
    Q_EMIT mixer()->sComboBox12->activated(0);
    // Now the count of 2 is read: 2 x 200 = 400 g.
    EXPECT_EQ(mixer()->gram1->edit()->text(), u"400"_s);
}

// The file name is in lower case and the product's name is not, so the lookup has to compare names
// without case, even where the file system tells cases apart.
TEST_F(MixerTest, PortionFileOfTheChosenProductIsFoundIgnoringCase)
{
    QDir().mkpath(h.dataRoot() + u"porcii"_s);
    ASSERT_TRUE(
        TextFile::writeLines(h.dataRoot() + u"porcii/молоко.csv"_s, {u"кружка;300"_s}).isEmpty());
    // With no general measures, the single entry expected below can only come from the portion
    // file. The other list is filled to show that the mixer keeps its own and leaves the shared
    // one as it was.
    state().measureList.clear();
    state().portionList = {u"meals;1"_s};
    openMixer();
    mixer()->Edit2->setText(u"Молоко"_s);
    ASSERT_EQ(mixer()->sComboBox12->count(), 1);
    EXPECT_EQ(mixer()->sComboBox12->itemText(0), u"кружка"_s);
    EXPECT_EQ(mixer()->portionList, QStringList{u"кружка;300"_s});
    EXPECT_EQ(state().portionList, QStringList{u"meals;1"_s});
}

// Editing the weight in the popup has to update the row, its derived columns and the totals
// together.
TEST_F(MixerTest, GramsPopupRecomputesTheRowAndSaves)
{
    openMixer();
    add(u"Сок"_s, u"100"_s);
    clickCell(MixerColumn::Grams, 1);
    ASSERT_TRUE(popup()->isVisible());
    EXPECT_EQ(popup()->text(), u"100"_s);
    EXPECT_EQ(h.form1()->editContext.itemName, u"Сок"_s);
    ASSERT_TRUE(popup()->windowHandle());
    // The popup is shared with the main window, so while it edits a mixer row its transient parent
    // must be the mixer; otherwise the window system could stack it behind.
    EXPECT_EQ(popup()->windowHandle()->transientParent(), mixer()->windowHandle());
    popup()->sSpinEdit1->edit()->setText(u"200"_s);
    popup()->sBitBtn2->click();
    EXPECT_FALSE(popup()->isVisible());
    // Doubling the weight doubles the row: carbohydrates 20 to 40 and energy 80 to 160. From the
    // new 40 follow 40 / 12 = 3,3 and 40 x 50 / 100 = 20.
    EXPECT_EQ(cells(1), (QStringList{u"Сок"_s, u"200"_s, u"0"_s, u"0"_s, u"40"_s, u"160"_s}));
    EXPECT_EQ(sg().cell(MixerColumn::BreadUnits, 1), u"3,3"_s);
    EXPECT_EQ(sg().cell(MixerColumn::Load, 1), u"20"_s);
    // Row 2 is the totals row, which was recomputed along with the ingredient.
    EXPECT_EQ(sg().cell(MixerColumn::Kcal, 2), u"160"_s);
    // Closed, the popup belongs to the main window again.
    EXPECT_EQ(popup()->parentWidget(), h.form1());
}

// A double-click moves an ingredient back to the search and weight edits, but only if one of the
// bases has it; an unknown one stays, as it could not be added again.
TEST_F(MixerTest, DoubleClickTakesAKnownIngredientBack)
{
    openMixer();
    add(u"Гречка"_s, u"120"_s);
    sg().insertGridRows(1);
    // The row is written straight into the grid with a name that neither base contains. peresch3()
    // then brings the totals up to date, which a direct write does not do here.
    sg().setRow(1, {u"Старый продукт"_s, u"10"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s});
    mixer()->peresch3();
    ASSERT_EQ(sg().RowCount(), 4);

    QTest::mouseDClick(mixer()->sgView->viewport(), Qt::LeftButton, {},
                       cellCentre(MixerColumn::Name, 1));
    // Leaves the popup closed, so that the next double-click reaches the grid.
    popup()->reject();
    EXPECT_EQ(sg().RowCount(), 4);

    QTest::mouseDClick(mixer()->sgView->viewport(), Qt::LeftButton, {},
                       cellCentre(MixerColumn::Name, 2));
    EXPECT_EQ(mixer()->Edit2->text(), u"Гречка"_s);
    EXPECT_EQ(mixer()->gram1->edit()->text(), u"120"_s);
    EXPECT_TRUE(mixer()->add_item->isEnabled());
    // "Гречка" has left the dish, and the totals fall to the 10 g of the remaining row.
    ASSERT_EQ(sg().RowCount(), 3);
    EXPECT_EQ(sg().cell(0, 1), u"Старый продукт"_s);
    EXPECT_EQ(sg().cell(1, 2), u"10"_s);

    // The totals row does nothing.
    QTest::mouseDClick(mixer()->sgView->viewport(), Qt::LeftButton, {},
                       cellCentre(MixerColumn::Name, 2));
    EXPECT_EQ(sg().RowCount(), 3);
}

// Prices are "name;price" per 1000 g, and the cost labels have to follow additions, portions and
// deletion.
TEST_F(MixerTest, DeleteIconAsksAndCostLabelsFollow)
{
    // The second entry differs from the first only in case and the third has no readable price;
    // the expected cost shows that the first entry counts.
    state().priceList = {u"Гречка;120"_s, u"гречка;200"_s, u"X;abc"_s};
    openMixer();
    add(u"Гречка"_s, u"250"_s);
    // 250 g at 120 per 1000 g cost 30; at 200 the label would say 50.
    EXPECT_EQ(mixer()->sLabel3->text(), u"Стоимость блюда: 30"_s);
    mixer()->sComboBox3->setCurrentText(u"5"_s);
    EXPECT_EQ(mixer()->gramm1->text(), u"50"_s);
    // Five portions of 250 g weigh 50 g each and cost 30 / 5 = 6.
    EXPECT_EQ(mixer()->sLabel4->text(), u"Стоимость порции: 6"_s);

    // The question is raised inside the click, so its answer must be queued beforehand. Cancel
    // keeps the row.
    DialogService::queue(DialogService::Answer::cancel());
    clickCell(MixerColumn::Delete, 1);
    ASSERT_FALSE(DialogService::requests().isEmpty());
    EXPECT_EQ(DialogService::requests().last().text, u"Удалить - Гречка?"_s);
    EXPECT_EQ(sg().RowCount(), 3);

    DialogService::queue(DialogService::Answer::ok());
    clickCell(MixerColumn::Delete, 1);
    EXPECT_EQ(sg().RowCount(), 2);
    // Without ingredients the labels are emptied instead of showing a cost of 0.
    EXPECT_TRUE(mixer()->sLabel3->text().isEmpty());
    EXPECT_TRUE(mixer()->sLabel4->text().isEmpty());
    EXPECT_EQ(mixer()->mixRawWeight, 0);
    // An empty dish weighs nothing, and its per-100 g figures come out as 0 rather than as a
    // division by zero.
    EXPECT_EQ(dishValues(), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
}

// The slider, the change in grams and the final weight describe the same quantity, so setting one
// has to update the others without overwriting the text being typed.
TEST_F(MixerTest, TrackBarFinalWeightAndChangeStayInStep)
{
    openMixer();
    add(u"Гречка"_s, u"125"_s);
    mixer()->sTrackBar1->setValue(10);
    // 10% of 125 g is 12.5 g. The change is shown as 12 whole grams and the final weight as 125 -
    // 12 = 113, so both still add up to the raw weight.
    EXPECT_EQ(mixer()->sComboBox2->currentText(), u"12"_s);
    EXPECT_EQ(mixer()->Label7->text(), u"10%"_s);
    EXPECT_EQ(mixer()->MixWeightEdit->text(), u"113"_s);

    // Sets the change back to nothing before the raw weight is replaced by 1000 g, so that the
    // next step starts level.
    mixer()->sTrackBar1->setValue(0);
    sg().setCell(MixerColumn::Grams, 1, u"1000"_s);
    mixer()->peresch3();
    mixer()->MixWeightEdit->selectAll();
    // The weight is typed digit by digit and passes through 9 and 90. The change ends at 1000 -
    // 900 = 100, and the edit still holds what was typed.
    QTest::keyClicks(mixer()->MixWeightEdit, u"900"_s);
    EXPECT_EQ(mixer()->sComboBox2->currentText(), u"100"_s);
    EXPECT_EQ(mixer()->MixWeightEdit->text(), u"900"_s);

    // A change as large as the raw weight leaves a final weight of 0, for which the figures are 0.
    setChange(u"1000"_s);
    EXPECT_EQ(dishValues(), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));

    mixer()->sComboBox2->setCurrentText(u"abc"_s);
    EXPECT_EQ(mixer()->sComboBox2->currentText(), u"abc"_s);
    // Text that is no number stays until the next recomputation, which puts 0 in its place.
    mixer()->peresch3();
    EXPECT_EQ(mixer()->sComboBox2->currentText(), u"0"_s);
}

// Portion figures are computed from the per-100 g texts as displayed, not from the exact totals,
// and the numbers are chosen so that the two ways differ.
TEST_F(MixerTest, PortionsUseTheCutPer100Texts)
{
    h.form1()->products->StringGrid1->setDataRows(
        {product(FoodBase::generalColumns, u"Творог"_s, u"10"_s, u"0"_s, u"0"_s, u"40"_s)});
    openMixer();
    add(u"Творог"_s, u"100"_s);
    setChange(u"70"_s);
    // A change of 70 leaves 30 g: 10 x 100 / 30 = 33.33 is cut to 33,3, and 40 x 100 / 30 to
    // 133,3.
    EXPECT_EQ(mixer()->Edit6->text(), u"33,3"_s);
    EXPECT_EQ(mixer()->Edit9->text(), u"133,3"_s);
    // The one portion weighs 30 g. From 33,3 come 9.99, cut to 9,9, where the exact total would
    // give 10. The energy, 133,3 x 0.3 = 39.99, is rounded to 40.
    EXPECT_EQ(portionValues(), (QStringList{u"30"_s, u"9,9"_s, u"0"_s, u"0"_s, u"40"_s, u"0"_s}));
}

// Both searches work on the same bases, so choosing a product in the mixer must not replace the
// one already waiting in the meals entry.
TEST_F(MixerTest, TheMixerSearchLeavesTheMealsChoiceAlone)
{
    FoodSearch *search = h.form1()->meals->search;
    FoodEntry *entry = h.form1()->meals->entry;
    search->Edit2->setFocus();
    typeText(search->Edit2, u"Гречка"_s);
    search->poisk->setCurrent(0, 1);
    search->pick();
    entry->gram1->edit()->setText(u"100"_s);
    ASSERT_EQ(entry->cal1->text(), u"165"_s);

    openMixer();
    typeText(mixer()->Edit2, u"Молоко"_s);
    ASSERT_TRUE(mixer()->chosen);
    mixer()->hide();

    // The product chosen before the mixer was opened is the one added, both to the meals grid and
    // to the day file.
    entry->add_item->click();
    StringGrid &meals = *h.form1()->meals->sg;
    EXPECT_EQ(meals.cell(MealColumn::Name, 1), u"Гречка"_s);
    EXPECT_EQ(meals.cell(MealColumn::Kcal, 1), u"165"_s);
    EXPECT_EQ(meals.cell(MealColumn::Protein, 1), u"10"_s);
    EXPECT_EQ(meals.cell(MealColumn::Gi, 1), u"50"_s);
    // A file that could not be read counts as empty here, so the check for "Гречка" would fail
    // rather than pass unnoticed.
    const QStringList lines = TextFile::loadReadOnly(h.dayFile(day), 0).value_or(QStringList());
    EXPECT_TRUE(lines.join(u'\n').contains(u"Гречка"_s));
    EXPECT_FALSE(lines.join(u'\n').contains(u"Молоко"_s));
}

// Opening the mixer from either place starts a new dish. The button gives a plain window,
// V1Click() a modal one that takes over the name of the current user product.
TEST_F(MixerTest, OpenersClearTheMixerAndListRecipesByName)
{
    QDir().mkpath(h.dataRoot() + u"recipes"_s);
    // Only the file names matter for the list, so the recipes are empty. The lower-case name shows
    // that sorting ignores case, since by character code "борщ" would come last.
    for (const QString &name : {u"борщ"_s, u"Азу"_s, u"Винегрет"_s})
        ASSERT_TRUE(
            TextFile::writeLines(h.dataRoot() + u"recipes/"_s + name + u".txt"_s, {}).isEmpty());
    openMixer();
    add(u"Гречка"_s, u"100"_s);
    mixer()->zametka->setText(u"заметка"_s);
    mixer()->sComboBox1->setCurrentText(u"Старое блюдо"_s);

    // The window is still open and not modal, so the products page can be clicked again; this
    // second opening is what must clear the dish.
    QTest::mouseClick(h.form1()->products->sBitBtn10, Qt::LeftButton);
    EXPECT_EQ(sg().RowCount(), 2);
    EXPECT_TRUE(mixer()->zametka->text().isEmpty());
    EXPECT_TRUE(mixer()->sComboBox1->currentText().isEmpty());
    EXPECT_FALSE(mixer()->isModal());
    QStringList recipes;
    for (int i = 0; i < mixer()->sComboBox1->count(); ++i)
        recipes << mixer()->sComboBox1->itemText(i);
    EXPECT_EQ(recipes, (QStringList{u"Азу"_s, u"борщ"_s, u"Винегрет"_s}));
    EXPECT_EQ(sg().row(0).mid(0, 7), MixerDish::headers().mid(0, 7));

    ProductsPage *products = h.form1()->products;
    // Row 2 of the user base is "Салат «Весна»", whose name is expected as the dish name.
    products->StringGrid4->setCurrent(0, 2);
    products->V1Click();
    EXPECT_EQ(mixer()->sComboBox1->currentText(), u"Салат «Весна»"_s);
    EXPECT_TRUE(mixer()->isVisible());
    EXPECT_TRUE(mixer()->isModal());
    mixer()->hide();
}

// Keeps the layout small enough for a 1024 pixel wide screen and checks that the option takes
// effect through applyOptions().
TEST_F(MixerTest, FitsTheScreenAndFollowsTheBreadUnitOption)
{
    openMixer();
    EXPECT_EQ(mixer()->minimumSize(), QSize(695, 415));
    const QSize hint = mixer()->minimumSizeHint();
    EXPECT_LE(hint.width(), 1024);
    EXPECT_LE(hint.height(), 700);
    EXPECT_FALSE(mixer()->sEdit25->isHidden());
    state().settings.n28 = true;
    mixer()->applyOptions();
    EXPECT_TRUE(mixer()->sEdit25->isHidden());
    EXPECT_EQ(mixer()->Label1->text(),
              u"Жаришь? Не забудь учесть масло!  Варишь? Не забудь записать воду!"_s);
}

// Repeats the steps of openMixer() without its setFocus() call, because the window itself has to
// put the focus on the search here, with the list still closed.
TEST_F(MixerTest, OpeningLeavesTheProductListClosedTillTheSearchIsEntered)
{
    ProductsPage *products = h.form1()->products;
    h.form1()->sPageControl1->setCurrentWidget(products);
    QTest::mouseClick(products->sBitBtn10, Qt::LeftButton);
    ASSERT_TRUE(mixer()->isVisible());
    QApplication::setActiveWindow(mixer());
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), mixer()->Edit2);
    EXPECT_TRUE(mixer()->ListBox1->isHidden());
    QTest::mouseClick(mixer()->Edit2, Qt::LeftButton);
    EXPECT_FALSE(mixer()->ListBox1->isHidden());
    EXPECT_EQ(listed().size(), 5);
}

// A recipe whose name begins with the typed text must neither be completed nor loaded while the
// user types; only Enter on the full name loads it, after a question if the dish is unsaved.
TEST_F(MixerTest, TypingTheDishNameNeverLoadsARecipeOverTheDish)
{
    QDir().mkpath(h.dataRoot() + u"recipes"_s);
    // The first line is an ingredient with its fields in the order of the grid columns, so loading
    // it gives one row for 200 g of "Сок".
    ASSERT_TRUE(
        TextFile::writeLines(h.dataRoot() + u"recipes/Компот тест.txt"_s,
                             {u"Сок;200;0;0;40;160;50;0;3,3;20;"_s, u"1%%"_s, QString(), u"2%%"_s})
            .isEmpty());
    openMixer();
    add(u"Гречка"_s, u"100"_s);
    add(u"Молоко"_s, u"50"_s);
    ASSERT_EQ(sg().RowCount(), 4);

    QTest::mouseClick(mixer()->sComboBox1->lineEdit(), Qt::LeftButton);
    typeToFocus(u"К"_s);
    EXPECT_EQ(mixer()->sComboBox1->currentText(), u"К"_s);
    EXPECT_EQ(sg().RowCount(), 4);
    EXPECT_EQ(sg().cell(MixerColumn::Name, 2), u"Молоко"_s);

    // The full name confirmed asks first; Cancel keeps the dish.
    typeToFocus(u"омпот тест"_s);
    EXPECT_EQ(sg().RowCount(), 4);
    DialogService::queue(DialogService::Answer::cancel());
    pressToFocus(Qt::Key_Return);
    // Requests accumulate over the test, so this first one also proves that typing asked nothing.
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().first().text,
              u"Заменить несохранённое блюдо рецептом \"Компот тест\"?"_s);
    EXPECT_EQ(sg().RowCount(), 4);
    DialogService::queue(DialogService::Answer::ok());
    pressToFocus(Qt::Key_Return);
    // The recipe replaces the dish instead of joining it: header, one ingredient, totals.
    ASSERT_EQ(sg().RowCount(), 3);
    EXPECT_EQ(sg().cell(MixerColumn::Name, 1), u"Сок"_s);

    // The loaded recipe is no unsaved dish: confirming it again asks nothing.
    pressToFocus(Qt::Key_Return);
    EXPECT_EQ(DialogService::requests().size(), 2);
    EXPECT_EQ(sg().RowCount(), 3);
}

// Enters a price in the costs window opened from the mixer and expects the saved file and the cost
// label to follow.
TEST_F(MixerTest, CostsButtonPricesTheDishProductsAndTheCostFollows)
{
    openMixer();
    add(u"Гречка"_s, u"250"_s);
    add(u"Молоко"_s, u"100"_s);
    ASSERT_TRUE(mixer()->sLabel3->text().isEmpty());
    // The names lists the costs window searches, as the base load leaves them.
    state().generalBaseNames = {u"Гречка"_s, u"Грейпфрут"_s, u"Сок"_s};
    state().userBaseNames = {u"Молоко"_s, u"Салат «Весна»"_s};
    TForm30 *costs = h.forms().form30;
    bool shown = false;
    // A failed ASSERT returns from this lambda only, so the window could stay open; the caller
    // closes it afterwards in that case.
    const auto priceBuckwheat = [&] {
        EXPECT_EQ(costs->windowTitle(), u"Стоимость продуктов"_s);
        QApplication::setActiveWindow(costs);
        QTest::mouseClick(costs->Edit2, Qt::LeftButton);
        typeToFocus(u"Гречка"_s);
        ASSERT_GE(costs->ListBox1->count(), 1);
        QListWidgetItem *item = costs->ListBox1->item(0);
        ASSERT_EQ(item->text(), u"Гречка"_s);
        QTest::mouseClick(costs->ListBox1->viewport(), Qt::LeftButton, {},
                          costs->ListBox1->visualItemRect(item).center());
        ASSERT_EQ(QApplication::focusWidget(), costs->sEdit1);
        typeToFocus(u"120"_s);
        QTest::mouseClick(costs->add_item, Qt::LeftButton);
        QTest::mouseClick(costs->sBitBtn3, Qt::LeftButton);
    };
    // Registered before the click, because the click does not return until the modal window is
    // closed.
    whileModal(costs, [&] {
        shown = true;
        priceBuckwheat();
        if (costs->isVisible())
            costs->reject();
    });
    QTest::mouseClick(mixer()->sButton1, Qt::LeftButton);
    ASSERT_TRUE(shown) << "the costs window did not open";
    EXPECT_FALSE(costs->isVisible());
    EXPECT_EQ(
        TextFile::loadReadOnly(h.dataRoot() + u"data/prices.ini"_s, 0).value_or(QStringList()),
        QStringList{u"Гречка;120"_s});
    // 250 g at 120 per 1000 g cost 30; "Молоко" has no price and adds nothing.
    EXPECT_EQ(mixer()->sLabel3->text(), u"Стоимость блюда: 30"_s);
}

// The grid in the portions window must show the measures in list order, split into name and grams,
// below the header row.
TEST_F(MixerTest, PortionsButtonOpensTheMeasuresOfTheMixer)
{
    state().measureList = {u"стакан;200"_s, u"ложка;15"_s};
    openMixer();
    TForm17 *portions = h.forms().form17;
    bool shown = false;
    whileModal(portions, [&] {
        shown = true;
        EXPECT_EQ(portions->sg->cell(0, 0), u"Мера"_s);
        EXPECT_EQ(portions->sg->row(1).mid(0, 2), (QStringList{u"стакан"_s, u"200"_s}));
        EXPECT_EQ(portions->sg->row(2).mid(0, 2), (QStringList{u"ложка"_s, u"15"_s}));
        // Closing the window lets the blocked click below return.
        portions->reject();
    });
    QTest::mouseClick(mixer()->sBitBtn13, Qt::LeftButton);
    EXPECT_TRUE(shown) << "the portions window did not open";
    mixer()->hide();
}
