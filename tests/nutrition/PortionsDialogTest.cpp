/*
 * Drives the dialog for general measures and per-product portions through its widgets and checks
 * the grids, the queued messages, the shared state and the CSV files. A typical test prepares
 * files or state, opens the dialog from the meals tab or the mixer, acts in a body run while the
 * dialog is shown, and checks the results after the close. Measures go to meri.csv when the dialog
 * closes, while portions go to one file per product under porcii as soon as one is added or
 * deleted. An answer must be queued before the action that asks for it, and the recorded requests
 * add up within a test.
 */
#include "nutrition/TForm17.h"

#include "app/core/AppState.h"
#include "app/core/StringGrid.h"
#include "app/widgets/DecimalSpinEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealsPage.h"
#include "nutrition/WeightSpinEdit.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"
#include "tests/support/DialogFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Takes the name and weight columns and leaves out column 2, the delete column. Row 0 gives the
// captions, and cell() takes the column before the row.
QStringList dataRow(const StringGrid &grid, int row)
{
    return {grid.cell(0, row), grid.cell(1, row)};
}

class PortionsDialogTest : public DialogFixture<TForm17, &Forms::form17>
{
protected:
    FoodEntry *entry() const { return h.form1()->meals->entry; }

    /** Opens from the meals tab with that search text and runs body in the shown dialog. */
    void openFromMeals(const QString &searchText, const std::function<void()> &body)
    {
        // Has to come before the opening, because the dialog takes its product from this text.
        h.form1()->meals->search->Edit2->setText(searchText);
        // Calls the dialog's own method of the same name, so this is no recursion.
        whileShown([this] { dialog()->openFromMeals(); }, body);
    }
};

} // namespace

// Looks at the dialog without opening it, so the grids are checked for their header row alone.
TEST_F(PortionsDialogTest, ControlsCaptionsAndWidth)
{
    EXPECT_EQ(dialog()->windowTitle(), QStringLiteral("Порции"));
    EXPECT_EQ(dataRow(*dialog()->sg, 0),
              QStringList({QStringLiteral("Мера"), QStringLiteral("Вес")}));
    EXPECT_EQ(dataRow(*dialog()->sg2, 0),
              QStringList({QStringLiteral("Порция"), QStringLiteral("Вес")}));
    EXPECT_EQ(dialog()->sEdit1->toolTip(), QStringLiteral("Например стакан 200 гр."));
    EXPECT_EQ(dialog()->sEdit3->toolTip(), QStringLiteral("Например квадратик шоколадки 5 гр."));
    EXPECT_EQ(dialog()->gram1->edit()->text(), QStringLiteral("100"));
    EXPECT_EQ(dialog()->gram2->edit()->text(), QStringLiteral("100"));
    EXPECT_EQ(dialog()->Button1->text(), QStringLiteral("Сохранить"));
    EXPECT_TRUE(dialog()->sLabel1->text().startsWith(QStringLiteral(
        "Здесь Вы можете настроить порции для каждого продукта или общие меры веса.\n\n")));
    // The hint limits the width the dialog asks for, the maximum limits how far it can be
    // stretched.
    EXPECT_LE(dialog()->sizeHint().width(), 710);
    EXPECT_LE(dialog()->maximumWidth(), 710);
    for (QPushButton *add : {dialog()->sButton1, dialog()->sButton2}) {
        EXPECT_EQ(add->text(), QStringLiteral("Добавить"));
        EXPECT_FALSE(add->isEnabled());
    }
    // Each add button follows its own name field: a measure name enables the measure button and
    // leaves the portion button off.
    dialog()->sEdit1->setText(QStringLiteral("ложка"));
    EXPECT_TRUE(dialog()->sButton1->isEnabled());
    EXPECT_FALSE(dialog()->sButton2->isEnabled());
    dialog()->sEdit1->clear();
    EXPECT_FALSE(dialog()->sButton1->isEnabled());
}

// Goes the whole way by mouse and keyboard, from the button on the meals tab to the file, the
// state and the measure combo.
TEST_F(PortionsDialogTest, MealsButtonAddMeasureByKeysAndEscWritesMeri)
{
    // isVisible() is true only when the parents are shown too, so the option is applied and the
    // main form shown before the button is checked.
    state().settings.sCheckBox14 = true;
    entry()->applyOptions();
    h.form1()->show();
    ASSERT_TRUE(entry()->sBitBtn13->isVisible());
    h.form1()->meals->search->Edit2->setText(QStringLiteral("Хлеб"));
    whileShown([this] { QTest::mouseClick(entry()->sBitBtn13, Qt::LeftButton); },
               [this] {
                   EXPECT_EQ(dialog()->sComboBox1->currentText(), QStringLiteral("Хлеб"));
                   EXPECT_EQ(dialog()->sEdit3->text(), QStringLiteral("1 шт."));
                   typeText(dialog()->sEdit1, QStringLiteral("стакан"));
                   // The numbers cross over: gram2 is the weight for sButton1, which adds a
                   // measure, and gram1 the weight for sButton2, which adds a portion.
                   QLineEdit *weight = dialog()->gram2->edit();
                   // Selects the weight already in the field, so that 200 replaces it instead of
                   // being added to its digits.
                   QTest::keyClick(weight, Qt::Key_A, Qt::ControlModifier);
                   QTest::keyClicks(weight, QStringLiteral("200"));
                   QTest::mouseClick(dialog()->sButton1, Qt::LeftButton);
                   EXPECT_EQ(dataRow(*dialog()->sg, 1),
                             QStringList({QStringLiteral("стакан"), QStringLiteral("200")}));
                   // A successful add empties the name, and the empty name switches the button off
                   // again.
                   EXPECT_EQ(dialog()->sEdit1->text(), QString());
                   EXPECT_FALSE(dialog()->sButton1->isEnabled());
                   // Added measures are written at the close, not before.
                   EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("meri.csv"))));
                   // Escape closes with saving, not as a cancel: the file checks below depend on
                   // it.
                   QTest::keyClick(dialog(), Qt::Key_Escape);
               });
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(readBytes(file(QStringLiteral("meri.csv"))),
              crlfText({QStringLiteral("стакан;200")}));
    // The state holds the same name;weight lines as the file, while the combo shows only the part
    // before the semicolon.
    EXPECT_EQ(state().measureList, QStringList{QStringLiteral("стакан;200")});
    ASSERT_EQ(entry()->sComboBox12->count(), 1);
    EXPECT_EQ(entry()->sComboBox12->itemText(0), QStringLiteral("стакан"));
}

TEST_F(PortionsDialogTest, MeasureWithoutWeightIsRefused)
{
    openFromMeals(QString(), [this] {
        // The blanks around the name are there on purpose: the refused add still leaves it trimmed
        // in the field.
        dialog()->sEdit1->setText(QStringLiteral("  стакан "));
        dialog()->gram2->edit()->setText(QStringLiteral("0"));
        DialogService::queue(DialogService::Answer::ok());
        dialog()->sButton1Click();
        // A failed ASSERT returns from this lambda only, so the checks after the close still run.
        ASSERT_EQ(DialogService::requests().size(), 1);
        EXPECT_EQ(DialogService::requests().at(0).text,
                  QStringLiteral("Сперва нужно заполнить вес."));
        EXPECT_EQ(dialog()->sEdit1->text(), QStringLiteral("стакан"));
        // Focus may sit on the weight widget or on the line edit inside it, so both count.
        EXPECT_TRUE(dialog()->gram2->isAncestorOf(dialog()->focusWidget()) ||
                    dialog()->focusWidget() == dialog()->gram2);
        EXPECT_EQ(dialog()->sg->cell(0, 1), QString());
        // A grid without data still has two rows, the header and one blank row.
        EXPECT_EQ(dialog()->sg->RowCount(), 2);
        // A name of blanks alone adds nothing and says nothing.
        dialog()->sEdit1->setText(QStringLiteral("   "));
        dialog()->sButton1Click();
        EXPECT_EQ(DialogService::requests().size(), 1);
    });
    // With no measures the close still writes the file, which then holds just the UTF-8 byte order
    // mark.
    EXPECT_EQ(readBytes(file(QStringLiteral("meri.csv"))), QByteArray("\xEF\xBB\xBF"));
}

TEST_F(PortionsDialogTest, PortionChecksInOrderThenTheFileIsWrittenAtOnce)
{
    openFromMeals(QString(), [this] {
        // The weight is 0 in all three rows but is reported only in the last. A blank name is
        // reported ahead of it in the first row, a missing product ahead of it in the second. The
        // last column is the field that must receive the focus.
        const struct {
            QString name;
            QString product;
            QString weight;
            QString message;
            QWidget *focus;
        } refused[] = {
            {QStringLiteral("  "), QStringLiteral("Хлеб"), QStringLiteral("0"),
             QStringLiteral("Сперва нужно дать название порции."), dialog()->sEdit3},
            {QStringLiteral("ломтик"), QString(), QStringLiteral("0"),
             QStringLiteral("Не выбран продукт для которого добавляется порция."),
             dialog()->sComboBox1},
            {QStringLiteral("ломтик"), QStringLiteral("Хлеб"), QStringLiteral("0"),
             QStringLiteral("Сперва нужно заполнить вес."), dialog()->gram1},
        };
        for (const auto &c : refused) {
            dialog()->sEdit3->setText(c.name);
            dialog()->sComboBox1->setEditText(c.product);
            dialog()->gram1->edit()->setText(c.weight);
            DialogService::queue(DialogService::Answer::ok());
            // Requests from earlier rounds stay in the list, so each round counts from its own
            // starting size.
            const qsizetype before = DialogService::requests().size();
            dialog()->sButton2Click();
            ASSERT_EQ(DialogService::requests().size(), before + 1);
            EXPECT_EQ(DialogService::requests().last().text, c.message);
            QWidget *focused = dialog()->focusWidget();
            EXPECT_TRUE(focused == c.focus || c.focus->isAncestorOf(focused))
                << c.message.toStdString();
            EXPECT_EQ(dialog()->sg2->cell(0, 1), QString());
        }
        // None of the refused adds may create the product's file.
        EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("porcii/Хлеб.csv"))));

        // The product is still the one from the last refused row, so only the name and the weight
        // need setting for a valid add.
        dialog()->sEdit3->setText(QStringLiteral("ломтик"));
        dialog()->gram1->edit()->setText(QStringLiteral("30"));
        dialog()->sButton2Click();
        // Read while the dialog is still open, which shows that the add itself writes the file.
        EXPECT_EQ(readBytes(file(QStringLiteral("porcii/Хлеб.csv"))),
                  crlfText({QStringLiteral("ломтик;30")}));
        EXPECT_EQ(dialog()->sEdit3->text(), QString());
        // The weight is left empty after the add, not set back to 100.
        EXPECT_EQ(dialog()->gram1->edit()->text(), QString());
    });
}

TEST_F(PortionsDialogTest, DeleteQuestionsCancelKeepsOkDeletes)
{
    // Both files must exist before the opening, since that is when the grids are filled from them.
    writeBytes(file(QStringLiteral("meri.csv")), crlfText({QStringLiteral("стакан;200")}));
    writeBytes(file(QStringLiteral("porcii/Хлеб.csv")),
               crlfText({QStringLiteral("ломтик;30"), QStringLiteral("горбушка;50")}));
    openFromMeals(QStringLiteral("Хлеб"), [this] {
        EXPECT_EQ(dataRow(*dialog()->sg2, 2),
                  QStringList({QStringLiteral("горбушка"), QStringLiteral("50")}));
        DialogService::queue(DialogService::Answer::cancel());
        // The last two arguments are the column and the row: column 2 deletes, and row 1 is the
        // first one below the header.
        dialog()->gridMouseDown(dialog()->sg, Qt::LeftButton, 2, 1);
        DialogService::queue(DialogService::Answer::cancel());
        dialog()->gridMouseDown(dialog()->sg2, Qt::LeftButton, 2, 1);
        ASSERT_EQ(DialogService::requests().size(), 2);
        EXPECT_EQ(DialogService::requests().at(0).text, QStringLiteral("Удалить меру \"стакан\"?"));
        EXPECT_EQ(DialogService::requests().at(1).text,
                  QStringLiteral("Удалить порцию \"ломтик\"?"));
        EXPECT_EQ(dialog()->sg->cell(0, 1), QStringLiteral("стакан"));
        EXPECT_EQ(dialog()->sg2->cell(0, 1), QStringLiteral("ломтик"));

        // A click on the delete column of the portion grid, through the view.
        StringGridView *view = dialog()->sg2View;
        DialogService::queue(DialogService::Answer::ok());
        // The view's model does not count the header, so its row 0 is row 1 of the grid.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(0, 2)).center());
        EXPECT_EQ(DialogService::requests().size(), 3);
        // The second portion moves up into the freed row, and the file is rewritten without
        // waiting for the close.
        EXPECT_EQ(dataRow(*dialog()->sg2, 1),
                  QStringList({QStringLiteral("горбушка"), QStringLiteral("50")}));
        EXPECT_EQ(readBytes(file(QStringLiteral("porcii/Хлеб.csv"))),
                  crlfText({QStringLiteral("горбушка;50")}));

        DialogService::queue(DialogService::Answer::ok());
        dialog()->gridMouseDown(dialog()->sg, Qt::LeftButton, 2, 1);
        EXPECT_EQ(dialog()->sg->cell(0, 1), QString());
        // A deleted measure waits for the save.
        EXPECT_EQ(readBytes(file(QStringLiteral("meri.csv"))),
                  crlfText({QStringLiteral("стакан;200")}));
        // No question on a row without a name, nor on a right click.
        dialog()->gridMouseDown(dialog()->sg, Qt::LeftButton, 2, 1);
        // This row still holds a portion, so it is the right button alone that keeps the question
        // away.
        dialog()->gridMouseDown(dialog()->sg2, Qt::RightButton, 2, 1);
        // Two cancelled and two confirmed questions make four; the last two clicks add none.
        EXPECT_EQ(DialogService::requests().size(), 4);
    });
    // The close saves the now empty measure list, so the old line is gone and the byte order mark
    // remains.
    EXPECT_EQ(readBytes(file(QStringLiteral("meri.csv"))), QByteArray("\xEF\xBB\xBF"));
}

// Product files are found by name under porcii, where "../userbase" plus ".csv" would lead to
// userbase.csv one folder up. The text must neither load that file as portions nor cause a write
// to it, and no file may appear under the shortened name either.
TEST_F(PortionsDialogTest, APathInTheSearchTextNeverReachesTheUserBase)
{
    // The last hex escape ends where the Cyrillic letter begins. A text starting with a digit or a
    // letter from a to f would be read as part of the escape and would need a separate literal.
    const QByteArray userBase("\xEF\xBB\xBFмой;1;2;3;4\r\n");
    writeBytes(file(QStringLiteral("userbase.csv")), userBase);
    openFromMeals(QStringLiteral("../userbase"),
                  [this] { EXPECT_EQ(dialog()->sg2->cell(0, 1), QString()); });
    EXPECT_EQ(readBytes(file(QStringLiteral("userbase.csv"))), userBase);
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("porcii/userbase.csv"))));
}

TEST_F(PortionsDialogTest, DeletedLastPortionIsNeverUsedOnTheMealsTab)
{
    writeBytes(file(QStringLiteral("porcii/Хлеб.csv")), crlfText({QStringLiteral("ломтик;30")}));
    h.form1()->meals->search->Edit2->setText(QStringLiteral("Хлеб"));
    entry()->loadmeri(QStringLiteral("Хлеб"));
    // Makes sure the portion was really loaded first; otherwise the empty list checked after the
    // delete would prove nothing.
    ASSERT_EQ(state().portionList, QStringList{QStringLiteral("ломтик;30")});
    entry()->gram1->edit()->setText(QStringLiteral("100"));
    openFromMeals(QStringLiteral("Хлеб"), [this] {
        DialogService::queue(DialogService::Answer::ok());
        dialog()->gridMouseDown(dialog()->sg2, Qt::LeftButton, 2, 1);
    });
    // Deleting the last portion removes the product's file, whereas an empty measure list leaves
    // meri.csv in place.
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("porcii/Хлеб.csv"))));
    EXPECT_EQ(state().portionList, QStringList());
    // The weight of 100 set before the opening has to survive this change, because the list no
    // longer holds a portion to take a weight from.
    entry()->sComboBox11->setCurrentText(QStringLiteral("2"));
    entry()->sComboBox11Change();
    EXPECT_EQ(entry()->gram1->edit()->text(), QStringLiteral("100"));
    // Gone from the product list at the next opening.
    openFromMeals(QString(), [this] { EXPECT_EQ(dialog()->sComboBox1->count(), 0); });
}

TEST_F(PortionsDialogTest, ShowingListsTheProductsSortedAndKeepsTheText)
{
    for (const QString &name :
         {QStringLiteral("сыр"), QStringLiteral("Банан"), QStringLiteral("Хлеб")})
        writeBytes(file(QStringLiteral("porcii/") + name + QStringLiteral(".csv")),
                   crlfText({QStringLiteral("кусок;10")}));
    openFromMeals(QStringLiteral("хлеб"), [this] {
        QStringList items;
        for (int i = 0; i < dialog()->sComboBox1->count(); ++i)
            items << dialog()->sComboBox1->itemText(i);
        // The sort ignores case. By character code both capitalised names would come before "сыр",
        // giving Банан, Хлеб, сыр.
        EXPECT_EQ(items, QStringList({QStringLiteral("Банан"), QStringLiteral("сыр"),
                                      QStringLiteral("Хлеб")}));
        // The text keeps its small first letter and is not replaced by the matching list item.
        EXPECT_EQ(dialog()->sComboBox1->currentText(), QStringLiteral("хлеб"));
        // The file of "Хлеб" is found for "хлеб".
        EXPECT_EQ(dataRow(*dialog()->sg2, 1),
                  QStringList({QStringLiteral("кусок"), QStringLiteral("10")}));
        dialog()->sComboBox1->setEditText(QStringLiteral("Банан"));
        EXPECT_EQ(dataRow(*dialog()->sg2, 1),
                  QStringList({QStringLiteral("кусок"), QStringLiteral("10")}));
        dialog()->sComboBox1->setEditText(QStringLiteral("нет такого"));
        // An unknown product takes the grid back to its header and one blank row, so the previous
        // product's portions do not linger.
        EXPECT_EQ(dialog()->sg2->RowCount(), 2);
        EXPECT_EQ(dialog()->sg2->cell(0, 1), QString());
        EXPECT_EQ(dialog()->sg2->cell(0, 0), QStringLiteral("Порция"));
    });
    // Typing a product name creates no file, not even at the close.
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("porcii/нет такого.csv"))));
}

TEST_F(PortionsDialogTest, ProductBoxRefusesFileNameCharactersTypedOrPasted)
{
    openFromMeals(QString(), [this] {
        QLineEdit *edit = dialog()->sComboBox1->lineEdit();
        // The characters from * to | are dropped, while the space and the double quotes stay, and
        // ё turns into е.
        typeText(edit, QStringLiteral("Мёд*/:<>?\\`| \"Лесной\""));
        EXPECT_EQ(edit->text(), QStringLiteral("Мед \"Лесной\""));
        edit->clear();
        // insert() brings the whole string in at once, as a paste does, so the rules must hold for
        // more than single key presses: "a/b|ёж" loses two characters and its ё.
        edit->insert(QStringLiteral("a/b|ёж"));
        EXPECT_EQ(edit->text(), QStringLiteral("abеж"));
    });
}

TEST_F(PortionsDialogTest, MixerOpenerTakesMeasureListAndTheProductsCurrentPortions)
{
    writeBytes(file(QStringLiteral("porcii/Хлеб.csv")), crlfText({QStringLiteral("ломтик;30")}));
    // This first opening and closing leaves the dialog with the product and its single portion
    // already loaded.
    openFromMeals(QStringLiteral("Хлеб"), [] {});
    // Set after the first close, because a close puts the dialog's own measures into the state.
    // meri.csv holds none of these two, so the rows seen below can come only from the state.
    state().measureList = {QStringLiteral("ложка;15"), QStringLiteral("стакан;200")};
    // Meanwhile the file changed elsewhere: the close of the mixer's opening keeps it.
    writeBytes(file(QStringLiteral("porcii/Хлеб.csv")),
               crlfText({QStringLiteral("ломтик;30"), QStringLiteral("горбушка;50")}));
    whileShown([this] { dialog()->openFromMixer(); },
               [this] {
                   EXPECT_EQ(dataRow(*dialog()->sg, 2),
                             QStringList({QStringLiteral("стакан"), QStringLiteral("200")}));
                   // This portion exists only in the rewritten file, so the opening must have read
                   // the file again.
                   EXPECT_EQ(dataRow(*dialog()->sg2, 2),
                             QStringList({QStringLiteral("горбушка"), QStringLiteral("50")}));
               });
    EXPECT_EQ(readBytes(file(QStringLiteral("porcii/Хлеб.csv"))),
              crlfText({QStringLiteral("ломтик;30"), QStringLiteral("горбушка;50")}));
    // The measures taken from the state are written out by this close as well.
    EXPECT_EQ(readBytes(file(QStringLiteral("meri.csv"))),
              crlfText({QStringLiteral("ложка;15"), QStringLiteral("стакан;200")}));
}

TEST_F(PortionsDialogTest, CellsEditedInPlaceAreSavedAndWeightsTakeDigitsAndOneComma)
{
    writeBytes(file(QStringLiteral("meri.csv")), crlfText({QStringLiteral("стакан;200")}));
    openFromMeals(QString(), [this] {
        StringGridView *view = dialog()->sgView;
        view->setFocus();
        // Model row 0, column 1 is the cell read below as cell(1, 1), as the grid counts its
        // header row.
        const QModelIndex weight = view->model()->index(0, 1);
        view->setCurrentIndex(weight);
        view->edit(weight);
        // The cell editor is created by the view and takes the focus, which is how it is found
        // here. The cast gives null if no editor opened.
        auto *editor = qobject_cast<QLineEdit *>(dialog()->focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        // The letter and the second comma are refused: of 2, a, 5, comma, 5, comma, 0 there
        // remains 25,50.
        QTest::keyClicks(editor, QStringLiteral("2a5,5,0"));
        EXPECT_EQ(editor->text(), QStringLiteral("25,50"));
        // The grid cell already holds the new text while the editor is still open.
        EXPECT_EQ(dialog()->sg->cell(1, 1), QStringLiteral("25,50"));
        const QModelIndex name = view->model()->index(0, 0);
        view->setCurrentIndex(name);
        view->edit(name);
        editor = qobject_cast<QLineEdit *>(dialog()->focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        // The editor is left open on purpose, so the close has to save its text too. The semicolon
        // separates fields in the file, so it arrives there as a comma.
        QTest::keyClicks(editor, QStringLiteral("cup;big"));
    });
    EXPECT_EQ(readBytes(file(QStringLiteral("meri.csv"))),
              crlfText({QStringLiteral("cup,big;25,50")}));
}

// Uses a bare Harness instead of the dialog fixture, so that the test performs the log-in itself
// and never touches the dialog.
TEST(PortionsAtLogIn, TheMeasureComboHoldsTheMeasuresFromTheStart)
{
    Harness h;
    h.form1()->state().dataRoot = h.dataRoot();
    // Names are appended straight to the data root, so it has to end with a separator. The measure
    // file lies beside the profile folder, not inside it.
    QDir().mkpath(h.dataRoot() + QStringLiteral("Анна"));
    writeBytes(h.dataRoot() + QStringLiteral("meri.csv"),
               crlfText({QStringLiteral("стакан;200"), QStringLiteral("ложка;15")}));
    TForm3 *form3 = h.forms().form3;
    form3->FormShow();
    form3->sComboBox1->setEditText(QStringLiteral("Анна"));
    form3->sButton1Click();
    // Without a loaded profile the checks below would say nothing about the measures.
    ASSERT_FALSE(h.form1()->state().noProfileLoaded);
    EXPECT_EQ(h.form1()->state().measureList,
              QStringList({QStringLiteral("стакан;200"), QStringLiteral("ложка;15")}));
    const QComboBox *combo = h.form1()->meals->entry->sComboBox12;
    ASSERT_EQ(combo->count(), 2);
    // The combo keeps the order of the file; sorted by name, "ложка" would come first.
    EXPECT_EQ(combo->itemText(1), QStringLiteral("ложка"));
}
