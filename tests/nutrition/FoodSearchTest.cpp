/*
 * Drives the food search of the main window from typed text to the written meal: a keystroke fills
 * the result grid, a pick copies the product into the entry edits, the weight scales them, and
 * eating writes the meal grid, the history and the day file. The fixture fills a small user base,
 * a general base and a one-item history, which the search reads through the pages and AppState.
 * Tests act either on a named widget or on whatever holds the focus, so the window must be shown
 * and active first. Results are read back from the grids, the state and the file on disk.
 */
#include "nutrition/FoodSearch.h"
#include "nutrition/SearchCellDelegate.h"

#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/TForm5.h"
#include "nutrition/WeightSpinEdit.h"
#include "nutrition/core/FoodBase.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

const QDate day(2024, 3, 7);

QStringList generalRow(const QString &name, const QString &p, const QString &f, const QString &c,
                       const QString &kcal, const QString &gi, const QString &id)
{
    // The row is created at full width with empty cells, so the columns not set here stay blank.
    // Numbers are passed as text with a decimal comma, the form the bases hold.
    QStringList row(FoodBase::generalColumns);
    row[0] = name;
    row[1] = p;
    row[2] = f;
    row[3] = c;
    row[4] = kcal;
    row[5] = gi;
    row[FoodBase::idColumn] = id;
    return row;
}

// The key's release reaches whatever holds the focus after the press, as a real key's does.
void pressEnter(QWidget *widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(widget, &press);
    // The focus is looked up again here because handling the press may already have moved it to
    // another widget.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(QApplication::focusWidget(), &release);
}

class FoodSearchTest : public ::testing::Test
{
protected:
    // The four general products cover the cases the tests need: one without energy, one that is
    // also in the history, one with both index and id, and one with neither. Four of the five
    // names in the two bases contain "греч", and "Вода" does not.
    void SetUp() override
    {
        h.openProfile(QStringLiteral("Анна"), day);
        ProductsPage *products = h.form1()->products;
        QStringList user(FoodBase::userColumns);
        user[0] = QStringLiteral("Гречка с молоком");
        user[1] = QStringLiteral("4");
        user[2] = QStringLiteral("3");
        user[3] = QStringLiteral("15");
        user[4] = QStringLiteral("103,5");
        products->StringGrid4->setDataRows({user});
        products->StringGrid1->setDataRows(
            {generalRow(QStringLiteral("Вода"), QStringLiteral("0"), QStringLiteral("0"),
                        QStringLiteral("0"), QStringLiteral("0"), QString(), QStringLiteral("1")),
             generalRow(QStringLiteral("Гречка отварная"), QStringLiteral("8,2"),
                        QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("159"),
                        QStringLiteral("40"), QStringLiteral("77")),
             generalRow(QStringLiteral("Гречка ядрица"), QStringLiteral("12,6"),
                        QStringLiteral("3,3"), QStringLiteral("57,1"), QStringLiteral("313"),
                        QStringLiteral("50"), QStringLiteral("1234")),
             generalRow(QStringLiteral("Каша гречневая"), QStringLiteral("3"), QStringLiteral("1"),
                        QStringLiteral("17"), QStringLiteral("90"), QString(), QString())});
        // History names are held in lower case and matched to the base without regard to it. The
        // two lists run in parallel, so the name and the weight at one index belong together.
        state().historyNames = {QStringLiteral("гречка отварная")};
        state().historyGrams = {QStringLiteral("200")};
        // Focus and key handling need a shown, active window; without these calls focusWidget()
        // could not be relied on in the tests below.
        h.form1()->show();
        QApplication::setActiveWindow(h.form1());
        search()->Edit2->setFocus();
    }

    AppState &state() const { return h.form1()->state(); }
    FoodSearch *search() const { return h.form1()->meals->search; }
    FoodEntry *entry() const { return h.form1()->meals->entry; }
    StringGrid &poisk() const { return *search()->poisk; }

    QStringList listed() const
    {
        // Row 0 is the header. Each result becomes "name/mark", where column 5 holds 2 for a
        // product eaten before, 1 for one from the user base and nothing for a general one. Lists
        // opened from a category carry no mark.
        QStringList out;
        for (int r = 1; r < poisk().RowCount(); ++r)
            out << poisk().cell(0, r) + QLatin1Char('/') + poisk().cell(5, r);
        return out;
    }

    void clickRow(const QString &name) const
    {
        for (int r = 1; r < poisk().RowCount(); ++r) {
            if (poisk().cell(0, r) != name)
                continue;
            // The grid counts its header as row 0 while the view's model starts at the first data
            // row, hence r - 1.
            StringGridView *view = search()->poiskView;
            const QRect rect = view->visualRect(view->model()->index(r - 1, 0));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
            return;
        }
        // FAIL() ends this helper but not the calling test, which goes on to its own expectations.
        FAIL() << "not listed: " << name.toStdString();
    }

    QStringList dayLines() const
    {
        // Reads the file from disk rather than the grids, so it proves that the meal was saved. A
        // file that cannot be loaded gives an empty list.
        return TextFile::loadReadOnly(h.dayFile(day), 0).value_or(QStringList());
    }

    void wheel(int delta) const
    {
        // The event goes to the native window, not to a widget, so it enters where a real wheel
        // turn would. The handle exists because SetUp has shown the form. A delta of 120 is one
        // notch, and a negative one turns towards the user.
        QWindow *window = h.form1()->windowHandle();
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window, &event);
    }

    Harness h;
};

} // namespace

TEST_F(FoodSearchTest, TypingListsEatenBeforeUserAndGeneralProducts)
{
    typeText(search()->Edit2, QStringLiteral("греч"));
    // "Гречка отварная" is in both the history and the general base but is listed once, in its
    // history place. The rest keep the order user base, then general base.
    const QStringList expected = {
        QStringLiteral("Гречка отварная/2"), QStringLiteral("Гречка с молоком/1"),
        QStringLiteral("Гречка ядрица/"), QStringLiteral("Каша гречневая/")};
    EXPECT_EQ(listed(), expected);
    EXPECT_EQ(poisk().cell(0, 0), QStringLiteral("Найденные продукты (4)"));
    EXPECT_TRUE(search()->sBitBtn7->isHidden());
    EXPECT_TRUE(search()->sBitBtn18->isHidden());
    EXPECT_FALSE(search()->pc2->isHidden());
    EXPECT_FALSE(entry()->bel1->isHidden());

    // Two deletions turn "греч" into "гр", which still matches the same four names.
    QTest::keyClick(search()->Edit2, Qt::Key_Backspace);
    QTest::keyClick(search()->Edit2, Qt::Key_Backspace);
    EXPECT_EQ(search()->Edit2->text(), QStringLiteral("гр"));
    EXPECT_EQ(listed(), expected);

    typeText(search()->Edit2, QStringLiteral("xyz"));
    // The text is now "грxyz", which matches nothing: the count leaves the header and the two
    // buttons hidden so far appear.
    EXPECT_EQ(poisk().cell(0, 0), QStringLiteral("Найденные продукты"));
    EXPECT_FALSE(search()->sBitBtn7->isHidden());
    EXPECT_FALSE(search()->sBitBtn18->isHidden());
}

TEST_F(FoodSearchTest, OnlyAPickSelects)
{
    typeText(search()->Edit2, QStringLiteral("Гречка ядрица"));
    // Even a complete, exact name typed by hand must not select the product; the id and the
    // nutrients stay empty until a row is picked.
    EXPECT_TRUE(state().chosenProductId.isEmpty());
    EXPECT_TRUE(entry()->bel1->text().isEmpty());

    entry()->gram1->edit()->setText(QStringLiteral("150"));
    clickRow(QStringLiteral("Гречка ядрица"));
    EXPECT_EQ(state().chosenProductId, QStringLiteral("1234"));
    EXPECT_EQ(state().chosenGi, QStringLiteral("50"));
    // For 150 g: 12,6 x 1,5 = 18,9 protein and 313 x 1,5 = 469,5, shown as 470. sEdit25 is the
    // carbohydrates divided by 12: 85,65 / 12 = 7,1375, cut to 7,13 rather than rounded up.
    EXPECT_EQ(entry()->bel1->text(), QStringLiteral("18,9"));
    EXPECT_EQ(entry()->cal1->text(), QStringLiteral("470"));
    EXPECT_EQ(entry()->sEdit25->text(), QStringLiteral("7,13"));
    EXPECT_TRUE(search()->pc2->isHidden());
    EXPECT_TRUE(entry()->gram1->hasFocus());

    // The weight now follows the picked product.
    entry()->gram1->edit()->setText(QStringLiteral("15"));
    EXPECT_EQ(entry()->bel1->text(), QStringLiteral("1,89"));
}

TEST_F(FoodSearchTest, AShortNamePickedFromACategoryIsChosen)
{
    StringGrid &userBase = *h.form1()->products->StringGrid4;
    QStringList soup(FoodBase::userColumns);
    soup[0] = QStringLiteral("Щи");
    soup[1] = QStringLiteral("2");
    soup[2] = QStringLiteral("1");
    soup[3] = QStringLiteral("0");
    soup[4] = QStringLiteral("20");
    // Row 1 is passed back in with the new one because setDataRows() takes the whole set of rows.
    userBase.setDataRows({userBase.row(1), soup});
    typeText(search()->Edit2, QStringLiteral("ядр"));
    clickRow(QStringLiteral("Гречка ядрица"));
    // Another product is picked first, so that any value left over from it would show up after the
    // second pick. With no weight entered the edits show the amounts per 100 g.
    ASSERT_EQ(entry()->bel1->text(), QStringLiteral("12,6"));

    h.form1()->products->ctg->setDataRows({{QStringLiteral("Мои продукты")}});
    search()->ctgView->setCurrentIndex(search()->ctgView->model()->index(0, 0));
    ASSERT_EQ(listed(), QStringList({QStringLiteral("Гречка с молоком/"), QStringLiteral("Щи/")}));
    clickRow(QStringLiteral("Щи"));
    EXPECT_EQ(search()->Edit2->text(), QStringLiteral("Щи"));
    EXPECT_DOUBLE_EQ(state().per100Kcal, 20);
    // User products have no id, so the 1234 of the earlier pick must be gone, or the next meal
    // would be saved under the wrong product.
    EXPECT_TRUE(state().chosenProductId.isEmpty());
    EXPECT_EQ(entry()->bel1->text(), QStringLiteral("2"));
    EXPECT_EQ(entry()->cal1->text(), QStringLiteral("20"));
}

TEST_F(FoodSearchTest, PickPresetsTheWeightEatenBefore)
{
    typeText(search()->Edit2, QStringLiteral("греч"));
    // Enter in the search edit picks the first row, which is the product from the history, and its
    // weight of 200 g comes along: 8,2 x 2 = 16,4 and 159 x 2 = 318.
    pressEnter(search()->Edit2);
    EXPECT_EQ(search()->Edit2->text(), QStringLiteral("Гречка отварная"));
    EXPECT_EQ(entry()->gram1->edit()->text(), QStringLiteral("200"));
    EXPECT_EQ(entry()->bel1->text(), QStringLiteral("16,4"));
    EXPECT_EQ(entry()->cal1->text(), QStringLiteral("318"));
    entry()->gram1->edit()->setText(QStringLiteral("150"));
    // 159 x 1,5 = 238,5 becomes 238, while 469,5 in the test above becomes 470: halves go to the
    // even number.
    EXPECT_EQ(entry()->cal1->text(), QStringLiteral("238"));
}

TEST_F(FoodSearchTest, EatWritesTheMealLineAndHistory)
{
    typeText(search()->Edit2, QStringLiteral("ядр"));
    clickRow(QStringLiteral("Гречка ядрица"));
    entry()->gram1->edit()->setText(QStringLiteral("150"));
    entry()->sTimePicker1->setTime(QTime(8, 30));
    QTest::mouseClick(entry()->add_item, Qt::LeftButton);

    // The fields start with name, weight, protein, fat, carbohydrates and energy. Then come
    // 42,825, which is 85,65 x 50 / 100 from the glycemic index, 7,13 as carbohydrates / 12, the
    // index itself and the time. The product id 1234 stands near the end.
    EXPECT_TRUE(dayLines().contains(
        QStringLiteral("Гречка ядрица;150;18,9;4,95;85,65;470;42,825;7,13;50;08:30;;;;;;1234;;")))
        << dayLines().join(u'\n').toStdString();
    EXPECT_EQ(state().historyNames.last(), QStringLiteral("гречка ядрица"));
    EXPECT_EQ(state().historyGrams.last(), QStringLiteral("150"));
    EXPECT_EQ(search()->store->cell(0, 1), QStringLiteral("Гречка ядрица"));
    EXPECT_TRUE(search()->Edit2->text().isEmpty());
    EXPECT_TRUE(search()->Edit2->hasFocus());
    EXPECT_TRUE(state().selectionKey.isEmpty());
    // The emptied search empties the entry edits again.
    EXPECT_TRUE(entry()->bel1->text().isEmpty());

    // A hand-typed food next carries nothing of the picked product.
    typeText(search()->Edit2, QStringLiteral("Суп"));
    entry()->bel1->setText(QStringLiteral("2"));
    QTest::mouseClick(entry()->add_item, Qt::LeftButton);
    const StringGrid &sg = *h.form1()->meals->sg;
    // The second meal is read from row 1, so here it stands ahead of the buckwheat eaten before
    // it.
    EXPECT_EQ(sg.cell(1, 1), QStringLiteral("Суп"));
    EXPECT_EQ(sg.cell(7, 1), QString());
    EXPECT_EQ(sg.cell(17, 1), QString());
    EXPECT_EQ(sg.cell(6, 1), QStringLiteral("0"));
}

TEST_F(FoodSearchTest, WaterIsAlsoCountedInTheWaterLog)
{
    state().waterMl = 500;
    QTest::mouseClick(search()->Edit2, Qt::LeftButton);
    typeToFocus(QStringLiteral("Вода"));
    pressToFocus(Qt::Key_Return);
    // The first Enter picks the product and hands the focus to the weight, so the typing that
    // follows lands there and the second Enter eats.
    ASSERT_EQ(QApplication::focusWidget(), entry()->gram1);
    typeToFocus(QStringLiteral("250"));
    pressToFocus(Qt::Key_Return);

    // The 250 g are added to the water already drunk: 500 + 250 = 750.
    EXPECT_EQ(state().waterMl, 750);
    EXPECT_FALSE(state().presetHistoryGrams);
    const StringGrid &log = *Program::instance()->forms().form5->watersg;
    const StringGrid &sg = *h.form1()->meals->sg;
    // The log entry must carry the same time as the meal row, and it is appended as the last row.
    EXPECT_EQ(log.cell(0, log.RowCount() - 1), sg.cell(0, 1));
    EXPECT_EQ(log.cell(1, log.RowCount() - 1), QStringLiteral("250"));
    EXPECT_EQ(sg.cell(0, 1), QStringLiteral("12:00"));
    const QStringList lines = dayLines();
    const qsizetype three = lines.indexOf(QStringLiteral("3%%"));
    ASSERT_GE(three, 0);
    // The day file is split by marker lines; the total stands two lines below "3%%", and the log
    // entries begin right below "5%%".
    EXPECT_EQ(lines.at(three + 2), QStringLiteral("750"));
    const qsizetype five = lines.indexOf(QStringLiteral("5%%"));
    EXPECT_EQ(lines.at(five + 1), QStringLiteral("12:00;250;"));
}

TEST_F(FoodSearchTest, EatDoesNothingWithoutANameOrANumber)
{
    struct Case {
        const char16_t *name;
        const char16_t *weight;
    };
    // The first name is only spaces and counts as empty although a weight is given; the second has
    // a name but no number in the entry. Both edits are set on each pass, so the cases do not
    // affect each other.
    const Case cases[] = {{u"  ", u"100"}, {u"Суп", u""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.name).toStdString());
        search()->Edit2->setText(QString::fromUtf16(c.name));
        entry()->gram1->edit()->setText(QString::fromUtf16(c.weight));
        entry()->add_itemClick();
        EXPECT_TRUE(h.form1()->meals->sg->cell(1, 1).isEmpty());
        // The one name left is the entry seeded in SetUp; a refused meal must not reach the
        // history either.
        EXPECT_TRUE(state().historyNames.size() == 1);
    }
}

TEST_F(FoodSearchTest, NumericEntryKeys)
{
    QLineEdit *bel1 = entry()->bel1;
    typeText(bel1, QStringLiteral("1.5,x2"));
    // The point is turned into a comma, the second separator and the letter are refused, and the
    // digits go through.
    EXPECT_EQ(bel1->text(), QStringLiteral("1,52"));
    // Hand entry: the energy follows while nothing is picked.
    entry()->jir1->setText(QStringLiteral("5"));
    typeText(entry()->ugl1, QStringLiteral("30"));
    // Typing the carbohydrates recalculates from all three edits with 4, 9 and 4 kcal per gram:
    // 6,08 + 45 + 120 = 171,08. The other edit is 30 / 12 = 2,5.
    EXPECT_EQ(entry()->cal1->text(), QStringLiteral("171"));
    EXPECT_EQ(entry()->sEdit25->text(), QStringLiteral("2,5"));
}

TEST_F(FoodSearchTest, WheelMovesTheResultRowOncePerEvent)
{
    QList<QStringList> rows;
    for (int i = 0; i < 5; ++i)
        rows.append({QStringLiteral("п%1").arg(i)});
    search()->pc2->show();
    poisk().setDataRows(rows);
    poisk().setCurrent(0, 3);
    // The wheel moves the result row while the focus is in the entry; the last step below shows
    // the other case.
    entry()->gram1->setFocus();

    QList<int> seen;
    for (int i = 0; i < 3; ++i) {
        wheel(-120);
        seen << poisk().currentRow();
    }
    // Data rows run from 1 to 5, so starting at 3 the third turn stays on the last row instead of
    // leaving the grid.
    EXPECT_EQ(seen, QList<int>({4, 5, 5}));
    wheel(120);
    EXPECT_EQ(poisk().currentRow(), 4);
    wheel(240);
    // A single event of 240 leaves the row where it was.
    EXPECT_EQ(poisk().currentRow(), 4);

    // With the focus in the result list itself, an event sent to the window does not move the row,
    // so the list is not scrolled from two places.
    search()->poiskView->setFocus();
    wheel(-120);
    EXPECT_EQ(poisk().currentRow(), 4);
}

TEST_F(FoodSearchTest, ANameHoldingASemicolonIsRefusedWithItsReason)
{
    QTest::mouseClick(search()->Edit2, Qt::LeftButton);
    typeToFocus(QStringLiteral("Суп;1"));
    DialogService::queue(DialogService::Answer::ok());
    QTest::mouseClick(entry()->add_item, Qt::LeftButton);
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().first().text,
              QStringLiteral("Название продукта не может содержать знак \";\": им разделяются "
                             "поля записи в файле дня."));
    EXPECT_TRUE(h.form1()->meals->sg->cell(1, 1).isEmpty());
    // The focus is in the name edit afterwards, so the name can be corrected straight away.
    EXPECT_EQ(QApplication::focusWidget(), search()->Edit2);
}

TEST_F(FoodSearchTest, KeysAloneAddTheFoodAsTheBaseGivesIt)
{
    // Without history the user product comes first and "Гречка отварная" second, so one Down
    // reaches it and no weight is taken from an earlier meal.
    state().historyNames.clear();
    state().historyGrams.clear();
    QTest::mouseClick(search()->Edit2, Qt::LeftButton);
    typeToFocus(QStringLiteral("греч"));
    pressToFocus(Qt::Key_Down);
    pressToFocus(Qt::Key_Return);
    ASSERT_EQ(search()->Edit2->text(), QStringLiteral("Гречка отварная"));
    // The weight shown is replaced by what is typed, and Enter eats.
    typeToFocus(QStringLiteral("150"));
    pressToFocus(Qt::Key_Return);
    // For 150 g of the base values 8,2/1/20/159 this gives 12,3, 1,5, 30 and 238,5, written as
    // 238. Then 30 x 40 / 100 = 12 and 30 / 12 = 2,5.
    EXPECT_TRUE(dayLines().contains(
        QStringLiteral("Гречка отварная;150;12,3;1,5;30;238;12;2,5;40;12:00;;;;;;77;;")))
        << dayLines().join(u'\n').toStdString();
    EXPECT_FALSE(state().presetHistoryGrams);
    EXPECT_EQ(QApplication::focusWidget(), search()->Edit2);
}

TEST_F(FoodSearchTest, TheWeightTakesOneDecimalCommaTyped)
{
    QTest::mouseClick(search()->Edit2, Qt::LeftButton);
    typeToFocus(QStringLiteral("ядр"));
    clickRow(QStringLiteral("Гречка ядрица"));
    typeToFocus(QStringLiteral("12,5,"));
    EXPECT_EQ(entry()->gram1->text(), QStringLiteral("12,5"));
    // The second comma is refused, so the weight is 12,5 g: 12,6 x 0,125 = 1,575, shown as 1,57.
    EXPECT_EQ(entry()->bel1->text(), QStringLiteral("1,57"));
}

TEST_F(FoodSearchTest, ACategoryClickedAgainIsListedAgain)
{
    state().favourites = {QStringLiteral("Гречка ядрица")};
    h.form1()->products->ctg->setDataRows(
        {{QStringLiteral("Все продукты")}, {QStringLiteral("Избранное")}});
    QTest::mouseClick(search()->Edit2, Qt::LeftButton);
    StringGridView *view = search()->ctgView;
    view->setCurrentIndex(view->model()->index(1, 0));
    typeToFocus(QStringLiteral("каша"));
    ASSERT_EQ(listed(), QStringList{QStringLiteral("Каша гречневая/")});
    // This row is already the current one, so the click changes no index; the list has to be
    // refilled by the click itself, not by a change of the current row.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(1, 0)).center());
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Гречка ядрица/")});
}

TEST_F(FoodSearchTest, WholeRoadByKeysAndMouse)
{
    QTest::mouseClick(search()->Edit2, Qt::LeftButton);
    typeToFocus(QStringLiteral("греч"));
    clickRow(QStringLiteral("Каша гречневая"));
    typeToFocus(QStringLiteral("300"));
    EXPECT_EQ(entry()->cal1->text(), QStringLiteral("270"));
    QTest::mouseClick(entry()->add_item, Qt::LeftButton);
    // This product has neither glycemic index nor id. Those fields and the value derived from the
    // index stay empty instead of becoming 0, while 51 / 12 = 4,25 is still written.
    EXPECT_TRUE(
        dayLines().contains(QStringLiteral("Каша гречневая;300;9;3;51;270;;4,25;;12:00;;;;;;;;")))
        << dayLines().join(u'\n').toStdString();
}

TEST_F(FoodSearchTest, FavouritesFromTheResultListAreSaved)
{
    typeText(search()->Edit2, QStringLiteral("греч"));
    StringGridView *view = search()->poiskView;
    view->setCurrentIndex(view->model()->index(2, 0));
    // View row 2 is grid row 3 because of the header. The name is taken before the action runs, so
    // the expectation does not depend on what the action does to the list.
    const QString name = poisk().cell(0, 3);
    search()->L2->trigger();
    search()->L2->trigger();
    EXPECT_EQ(state().favourites, QStringList{name}) << "a favourite is listed once";
    const QString file = h.dataRoot() + QStringLiteral("Анна/favorit.ini");
    EXPECT_EQ(TextFile::loadReadOnly(file, 0).value_or(QStringList()), QStringList{name});
    search()->N55->trigger();
    EXPECT_TRUE(state().favourites.isEmpty());
}

TEST(SearchCellDelegate, NutrientsShowOneDecimalRoundedHalfToEven)
{
    // 12,25 goes down to the even 2 and 0,35 up to the even 4. The second is decided on the
    // decimal text's value: as a binary double 0,35 lies slightly below the half and would give
    // 0,3. Whole numbers gain no decimal, and text that is no number is passed through.
    const std::pair<QString, QString> cases[] = {{QStringLiteral("12,25"), QStringLiteral("12,2")},
                                                 {QStringLiteral("0,35"), QStringLiteral("0,4")},
                                                 {QStringLiteral("7"), QStringLiteral("7")},
                                                 {QStringLiteral("abc"), QStringLiteral("abc")}};
    for (const auto &[text, shown] : cases)
        EXPECT_EQ(SearchCellDelegate::shownNumber(text), shown) << text.toStdString();
}

TEST_F(FoodSearchTest, GramsListTakesDigitsOnly)
{
    state().settings.sCheckBox12 = true;
    // Setting the flag in the state is not enough; applyOptions() makes the entry take it over,
    // after which the weight is entered in the combo box.
    entry()->applyOptions();
    QComboBox *grams = entry()->sComboBox31;
    grams->setEditText(QString());
    QTest::mouseClick(grams, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), grams);
    typeToFocus(QStringLiteral("1a5,0"));
    // Unlike the weight edit, this one refuses the comma as well, so "1a5,0" leaves 150.
    EXPECT_EQ(grams->currentText(), QStringLiteral("150"));
    // Nothing completes a typed weight: "2" stays 2 g, not the list's 25.
    grams->setEditText(QString());
    typeToFocus(QStringLiteral("2"));
    EXPECT_EQ(grams->currentText(), QStringLiteral("2"));
}

// A keystroke lists what the bases hold then, also where the list it replaces began the same.
TEST_F(FoodSearchTest, EveryKeystrokeListsWhatTheBasesHoldThen)
{
    const QString eaten = QStringLiteral("Гречка отварная/2");
    const QString kernels = QStringLiteral("Гречка ядрица/");
    const QString porridge = QStringLiteral("Каша гречневая/");
    typeText(search()->Edit2, QStringLiteral("греч"));
    ASSERT_EQ(listed(),
              QStringList({eaten, QStringLiteral("Гречка с молоком/1"), kernels, porridge}));

    // The base is changed behind the list already shown. A search that merely narrowed its
    // previous results would go on listing the old name.
    h.form1()->products->StringGrid4->setCell(0, 1, QStringLiteral("Гречка с кефиром"));
    const struct {
        const char16_t *key;
        QStringList listed;
    } steps[] = {
        {u"к", {eaten, QStringLiteral("Гречка с кефиром/1"), kernels}},
        {u"и", {}},
        {u"\b", {eaten, QStringLiteral("Гречка с кефиром/1"), kernels}},
        {u"\b", {eaten, QStringLiteral("Гречка с кефиром/1"), kernels, porridge}},
    };
    for (const auto &step : steps) {
        const QString key = QString::fromUtf16(step.key);
        if (key == u"\b")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        else
            typeText(QApplication::focusWidget(), key);
        SCOPED_TRACE(search()->Edit2->text().toStdString());
        // A search without hits leaves one blank row, which listed() turns into a lone "/".
        const QStringList shown =
            step.listed.isEmpty() ? QStringList{QStringLiteral("/")} : step.listed;
        EXPECT_EQ(listed(), shown);
        EXPECT_EQ(poisk().cell(0, 0),
                  step.listed.isEmpty()
                      ? QStringLiteral("Найденные продукты")
                      : QStringLiteral("Найденные продукты (%1)").arg(step.listed.size()));
    }
}
