/*
 * Drives the product price window, TForm30, through its controls and handlers and checks what ends
 * up in its grid, in the price file and in the shared state. The window fills its grid from
 * state().priceList when it opens; adding, deleting and the number popup then change the grid
 * alone. Only saving carries the rows to data/prices.ini and back to priceList, so several tests
 * look at both after the window has closed. Answers to message boxes are queued before the action
 * that brings the box up.
 */
#include "nutrition/TForm30.h"

#include "app/TForm15.h"
#include "app/core/AppState.h"
#include "app/core/StringGrid.h"
#include "app/widgets/DecimalSpinEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/StringGridView.h"
#include "shell/TForm1.h"
#include "tests/support/DialogFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

class CostsDialogTest : public DialogFixture<TForm30, &Forms::form30>
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        // The names are chosen for the search for "гре": two general names begin with it, one has
        // it in a later word and one lacks it, while the user's product has it in its second word.
        state().generalBaseNames = {QStringLiteral("Гречка отварная"), QStringLiteral("Овсянка"),
                                    QStringLiteral("Каша гречневая"), QStringLiteral("Гренки")};
        state().userBaseNames = {QStringLiteral("Моя гречка")};
    }

    TForm15 *numberPopup() const { return h.forms().form15; }
    StringGrid &grid() const { return *dialog()->StringGrid1; }
    QString pricesFile() const { return file(QStringLiteral("data/prices.ini")); }

    QStringList rows() const
    {
        QStringList out;
        // Row 0 holds the headings. A grid without products still has one blank row, which appears
        // here as "|".
        for (int r = 1; r < grid().RowCount(); ++r)
            out << grid().cell(0, r) + QLatin1Char('|') + grid().cell(1, r);
        return out;
    }
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < dialog()->ListBox1->count(); ++i)
            out << dialog()->ListBox1->item(i)->text();
        return out;
    }

    /** Opens as the mixer does and runs body in the shown dialog. */
    void whileOpen(const std::function<void()> &body)
    {
        whileShown([this] { dialog()->openFromMixer(); }, body);
    }

    void add(const QString &name, const QString &price, const QString &grams)
    {
        // setText() sends no key events, so the key filters do not apply and a test can enter text
        // such as "1,,5". The button's handler is called directly.
        dialog()->Edit2->setText(name);
        dialog()->sEdit1->setText(price);
        dialog()->sComboBox1->setCurrentText(grams);
        dialog()->add_itemClick();
    }

    QPoint cellCenter(int col, int row) const
    {
        StringGridView *view = dialog()->StringGrid1View;
        // The view's model does not count the heading row, so grid row 1 is model row 0.
        return view->visualRect(view->model()->index(row - 1, col)).center();
    }
};

} // namespace

TEST_F(CostsDialogTest, ControlsCaptionsAndItems)
{
    EXPECT_EQ(dialog()->windowTitle(), QStringLiteral("Стоимость продуктов"));
    EXPECT_EQ(grid().ColCount(), 3);
    EXPECT_EQ(grid().cell(0, 0), QStringLiteral("Название продукта"));
    EXPECT_EQ(grid().cell(1, 0), QStringLiteral("Цена за 1кг"));
    // With 1000 g preset, the price typed in is already the price per kilogram.
    EXPECT_EQ(dialog()->sComboBox1->currentText(), QStringLiteral("1000"));
    ASSERT_EQ(dialog()->sComboBox1->count(), 10);
    EXPECT_EQ(dialog()->sComboBox1->itemText(0), QStringLiteral("100"));
    EXPECT_EQ(dialog()->sComboBox1->itemText(9), QStringLiteral("1000"));
    EXPECT_EQ(dialog()->add_item->text(), QStringLiteral("Добавить"));
    EXPECT_EQ(dialog()->sBitBtn3->text(), QStringLiteral("Сохранить изменения"));
    EXPECT_TRUE(dialog()->Edit2->toolTip().startsWith(
        QStringLiteral("Ввести часть названия и выбрать из списка")));
}

TEST_F(CostsDialogTest, AddingComputesThePricePerKgAndSavingWritesTheFile)
{
    // The list must be set before the window opens, because the grid is filled on opening.
    state().priceList = {QStringLiteral("Старое;10")};
    whileOpen([this] {
        EXPECT_EQ(rows(), QStringList{QStringLiteral("Старое|10")});
        // The question is asked and answered inside the handler called next, so its answer has to
        // be waiting. Column 2 is the one that deletes.
        DialogService::queue(DialogService::Answer::ok());
        dialog()->StringGrid1MouseDown(Qt::LeftButton, 2, 1, QPoint());
        EXPECT_EQ(DialogService::requests().last().text, QStringLiteral("Удалить - Старое?"));
        // Deleting the last product leaves the heading and one blank row, not a grid of one row.
        EXPECT_EQ(grid().RowCount(), 2);
        EXPECT_EQ(grid().cell(0, 1), QString());

        // The stored price is price * 1000 / grams: 85 for 500 g gives 170, and 10 for 300 g gives
        // 33,33. 20 for 300 g is 66,666..., and the expected 66,66 shows that it is cut off, not
        // rounded. The semicolon in "a;b" becomes a comma, since the semicolon separates name and
        // price in the file.
        add(QStringLiteral("Гречка"), QStringLiteral("85"), QStringLiteral("500"));
        add(QStringLiteral("Сыр"), QStringLiteral("10"), QStringLiteral("300"));
        add(QStringLiteral("Соль"), QStringLiteral("1,5"), QStringLiteral("100"));
        add(QStringLiteral("a;b"), QStringLiteral("20"), QStringLiteral("300"));
        EXPECT_EQ(rows(), QStringList({QStringLiteral("Гречка|170"), QStringLiteral("Сыр|33,33"),
                                       QStringLiteral("Соль|15"), QStringLiteral("a,b|66,66")}));
        // A missing field adds nothing and says nothing.
        add(QStringLiteral("Хлеб"), QString(), QStringLiteral("100"));
        add(QString(), QStringLiteral("5"), QStringLiteral("100"));
        add(QStringLiteral("Хлеб"), QStringLiteral("5"), QString());
        // Four products and the heading: the first one added took the blank row.
        EXPECT_EQ(grid().RowCount(), 5);
        DialogService::queue(DialogService::Answer::ok());
        // The lower row goes first. Were row 3 deleted before it, "a,b" would move up and row 4
        // would no longer exist.
        dialog()->StringGrid1MouseDown(Qt::LeftButton, 2, 4, QPoint());
        DialogService::queue(DialogService::Answer::ok());
        dialog()->StringGrid1MouseDown(Qt::LeftButton, 2, 3, QPoint());
        // Saving also closes the window; the file and the state are compared after that.
        dialog()->sBitBtn3Click();
        EXPECT_FALSE(dialog()->isVisible());
    });
    EXPECT_EQ(readBytes(pricesFile()),
              crlfText({QStringLiteral("Гречка;170"), QStringLiteral("Сыр;33,33")}));
    EXPECT_EQ(state().priceList,
              QStringList({QStringLiteral("Гречка;170"), QStringLiteral("Сыр;33,33")}));
}

TEST_F(CostsDialogTest, ABadWeightOrPriceIsShownAndAddsNothing)
{
    whileOpen([this] {
        // A weight of 0 would mean a division by zero, and "1,,5" is no number. Both fields are
        // filled in, so unlike an empty field they bring up a message.
        const struct {
            QString price;
            QString grams;
            QString message;
        } cases[] = {
            {QStringLiteral("10"), QStringLiteral("0"),
             QStringLiteral("Вес должен быть больше нуля.")},
            {QStringLiteral("1,,5"), QStringLiteral("100"),
             QStringLiteral("\"1,,5\" не является правильным числом")},
        };
        for (const auto &c : cases) {
            DialogService::queue(DialogService::Answer::ok());
            add(QStringLiteral("Сыр"), c.price, c.grams);
            EXPECT_EQ(DialogService::requests().last().text, c.message);
            // The blank row of the empty grid is still there and still blank.
            EXPECT_EQ(grid().RowCount(), 2);
            EXPECT_EQ(grid().cell(0, 1), QString());
        }
    });
}

TEST_F(CostsDialogTest, DeletedRowsComeBackWhenClosedWithoutSaving)
{
    const QByteArray stored = crlfText({QStringLiteral("Гречка;170"), QStringLiteral("Сыр;33,33")});
    // File and state start out equal, so a write or a change by the closing window would show in
    // either.
    writeBytes(pricesFile(), stored);
    state().priceList = {QStringLiteral("Гречка;170"), QStringLiteral("Сыр;33,33")};
    whileOpen([this] {
        // Cancelling the question keeps the row: the heading and two products remain.
        DialogService::queue(DialogService::Answer::cancel());
        dialog()->StringGrid1MouseDown(Qt::LeftButton, 2, 2, QPoint());
        EXPECT_EQ(grid().RowCount(), 3);
        DialogService::queue(DialogService::Answer::ok());
        dialog()->StringGrid1MouseDown(Qt::LeftButton, 2, 2, QPoint());
        EXPECT_EQ(DialogService::requests().last().text, QStringLiteral("Удалить - Сыр?"));
        EXPECT_EQ(rows(), QStringList{QStringLiteral("Гречка|170")});
        dialog()->close();
    });
    EXPECT_EQ(readBytes(pricesFile()), stored);
    EXPECT_EQ(state().priceList.size(), 2);
    // Opening again fills the grid from priceList, which the deletion did not touch, so the
    // deleted row is back.
    whileOpen([this] {
        EXPECT_EQ(rows(), QStringList({QStringLiteral("Гречка|170"), QStringLiteral("Сыр|33,33")}));
    });
}

TEST_F(CostsDialogTest, PriceClickOpensTheNumberPopupWhoseOkWritesTheCellOnly)
{
    state().priceList = {QStringLiteral("Гречка;170")};
    whileOpen([this] {
        StringGridView *view = dialog()->StringGrid1View;
        // A real click on the view, not a call of the handler, so the way from the view to the
        // popup is tested as well.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellCenter(1, 1));
        // The popup need not be up by the time the click returns, so the test waits for it up to
        // two seconds.
        ASSERT_TRUE(QTest::qWaitFor([this] { return numberPopup()->isVisible(); }, 2000));
        EXPECT_EQ(h.form1()->editContext.code, EditCode::MixerOrReading);
        EXPECT_TRUE(numberPopup()->sBitBtn2->isEnabled());
        EXPECT_FALSE(numberPopup()->isModal());
        EXPECT_EQ(numberPopup()->text(), QStringLiteral("170"));
        // Input reaches the popup above the modal window: it is the window's own meanwhile.
        EXPECT_EQ(numberPopup()->parentWidget(), dialog());
        QLineEdit *edit = numberPopup()->sSpinEdit1->edit();
        // Selecting the text first makes the typed 120 replace the 170 instead of being added to
        // it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("120"));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_FALSE(numberPopup()->isVisible());
        EXPECT_EQ(rows(), QStringList{QStringLiteral("Гречка|120")});
        EXPECT_TRUE(dialog()->isVisible());
    });
    // Accepting in the popup does not save: no file was made, and priceList still has the old
    // price although the grid showed 120.
    EXPECT_FALSE(QFileInfo::exists(pricesFile()));
    EXPECT_EQ(state().priceList, QStringList{QStringLiteral("Гречка;170")});
    // The popup belongs to the main window again.
    EXPECT_EQ(numberPopup()->parentWidget(), h.form1());
}

TEST_F(CostsDialogTest, SearchListsGeneralPrefixUserThenOtherGeneralHits)
{
    whileOpen([this] {
        QLineEdit *edit = dialog()->Edit2;
        // A widget gets the keyboard focus only in the active window, and it is the focus on the
        // empty search field that opens the list.
        QApplication::setActiveWindow(dialog());
        edit->setFocus();
        ASSERT_TRUE(dialog()->ListBox1->isVisible());
        // With nothing typed, all five names are listed, the user's product first.
        EXPECT_EQ(listed().size(), 5);
        EXPECT_EQ(listed().first(), QStringLiteral("Моя гречка"));
        // A press at (2, 2), on the window's own background, must close the list.
        QMouseEvent background(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2),
                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialog(), &background);
        EXPECT_FALSE(dialog()->ListBox1->isVisible());

        // Two letters are too few to open the list; the third one opens it.
        typeText(edit, QStringLiteral("гр"));
        EXPECT_FALSE(dialog()->ListBox1->isVisible());
        typeText(edit, QStringLiteral("е"));
        ASSERT_TRUE(dialog()->ListBox1->isVisible());
        // Case is ignored. General names that begin with the text come first, then the user's
        // products, then general names that have it further on. "Овсянка" does not match.
        EXPECT_EQ(listed(),
                  QStringList({QStringLiteral("Гречка отварная"), QStringLiteral("Гренки"),
                               QStringLiteral("Моя гречка"), QStringLiteral("Каша гречневая")}));
        EXPECT_EQ(dialog()->ListBox1->currentRow(), 0);
        // User products in red, just dark enough to read on white; the others in the list's
        // own text colour.
        const QColor user = dialog()->ListBox1->item(2)->foreground().color();
        EXPECT_GE(user.red(), 230);
        EXPECT_EQ(user.green(), 0);
        EXPECT_EQ(user.blue(), 0);
        // No colour is stored for a general product, so the list's palette decides and the text
        // follows the theme.
        EXPECT_FALSE(dialog()->ListBox1->item(0)->data(Qt::ForegroundRole).isValid());

        QListWidget *list = dialog()->ListBox1;
        // Choosing a name puts it into the search field, closes the list and moves the focus on to
        // the price, the next thing to enter.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(2)).center());
        EXPECT_EQ(edit->text(), QStringLiteral("Моя гречка"));
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(dialog()->focusWidget(), dialog()->sEdit1);

        // "греч" also fits "Гречка отварная" and "Каша гречневая", but with this setting on only
        // the user's product is listed.
        state().settings.sCheckBox5 = true;
        edit->setText(QStringLiteral("греч"));
        EXPECT_EQ(listed(), QStringList{QStringLiteral("Моя гречка")});
        // Return in the list takes the current row just as a click does.
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(edit->text(), QStringLiteral("Моя гречка"));
        EXPECT_FALSE(list->isVisible());
    });
}

TEST_F(CostsDialogTest, KeyFiltersOfPriceAndWeight)
{
    whileOpen([this] {
        dialog()->sEdit1->clear();
        // Letters, the point and the minus are dropped key by key while digits and the comma stay,
        // so "1a2.5,5-" becomes "125,5". Backspace must still pass the filter.
        QTest::keyClicks(dialog()->sEdit1, QStringLiteral("1a2.5,5-"));
        EXPECT_EQ(dialog()->sEdit1->text(), QStringLiteral("125,5"));
        QTest::keyClick(dialog()->sEdit1, Qt::Key_Backspace);
        EXPECT_EQ(dialog()->sEdit1->text(), QStringLiteral("125,"));
        QLineEdit *grams = dialog()->sComboBox1->lineEdit();
        grams->clear();
        // The weight is in whole grams, so here the comma is dropped too and "2,5a0" becomes
        // "250".
        QTest::keyClicks(grams, QStringLiteral("2,5a0"));
        EXPECT_EQ(grams->text(), QStringLiteral("250"));
    });
}

TEST_F(CostsDialogTest, FailedWriteIsShownAndTheWindowAndListStay)
{
    state().priceList = {QStringLiteral("Гречка;170")};
    // A folder where the file should be makes the write fail.
    QDir().mkpath(pricesFile());
    whileOpen([this] {
        add(QStringLiteral("Сыр"), QStringLiteral("10"), QStringLiteral("300"));
        DialogService::queue(DialogService::Answer::ok());
        dialog()->sBitBtn3Click();
        // The failed write gives a single error message, and adding the product before it asked
        // nothing.
        ASSERT_EQ(DialogService::requests().size(), 1);
        EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::Error);
        EXPECT_TRUE(dialog()->isVisible());
        // The row added before the failure is still in the grid, so the user can try to save again
        // without retyping it.
        EXPECT_EQ(rows(), QStringList({QStringLiteral("Гречка|170"), QStringLiteral("Сыр|33,33")}));
    });
    // priceList takes the new rows only after a successful write, so it stays in step with what
    // was last stored.
    EXPECT_EQ(state().priceList, QStringList{QStringLiteral("Гречка;170")});
}
