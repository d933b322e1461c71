/*
 * Drives the mixer form through its widgets and checks what a save leaves behind: the recipe text
 * file, the user base file with its backup copy, the product grid, the name box and the dialogs
 * asked. The fixture opens a profile, fills the two product grids and supplies a fixed
 * two-ingredient dish whose totals are known. A test opens the mixer, composes a dish, saves it
 * under a name and then compares bytes, rows and counts. Answers to dialogs have to be queued
 * before the save that asks for them. Loading a saved recipe back into the mixer is covered as
 * well.
 */
#include "nutrition/TForm10.h"

#include "app/core/AppState.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/WeightSpinEdit.h"
#include "nutrition/core/FoodBase.h"
#include "nutrition/core/MixerDish.h"
#include "shell/TForm1.h"
#include "tests/support/BaseRows.h"
#include "tests/support/FileBytes.h"
#include "tests/support/GridCells.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QDate day(2024, 3, 7);

// The mix flag "0" marks a plain product, so a "1" found in that column later was put there by the
// save.
QStringList userProduct(const QString &name, const QString &p, const QString &f, const QString &c,
                        const QString &kcal)
{
    return baseRow(FoodBase::userColumns, name, p, f, c, kcal, FoodBase::mixColumn, u"0"_s);
}

// The dish of two ingredients as the mixer adds them: 150 g raw, 100 g after cooking.
const QList<QStringList> soupRows = {
    {u"А"_s, u"100"_s, u"10"_s, u"5"_s, u"20"_s, u"165"_s, {}, {}, u"1,6"_s},
    {u"Б"_s, u"50"_s, u"1"_s, u"0"_s, u"10"_s, u"45"_s, {}, {}, u"0,8"_s},
};

// Bytes as they stand on disk, with the UTF-8 mark and CRLF, because the backup is compared byte
// for byte.
const QByteArray previousUserBase = "\xEF\xBB\xBF"
                                    "Б;2;0;20;90;;0;;;;;;\r\n";

class RecipeSaveTest : public ::testing::Test
{
protected:
    // The products go straight into the grids, so there is no userbase.csv on disk until a test
    // writes one or a save creates it. The refused saves rely on that when they check that the
    // file does not exist.
    void SetUp() override
    {
        h.openProfile(u"Анна"_s, day);
        ProductsPage *products = h.form1()->products;
        products->StringGrid1->setDataRows(
            {baseRow(FoodBase::generalColumns, u"Гречка"_s, u"10"_s, u"5"_s, u"20"_s, u"165"_s, 5,
                     u"50"_s),
             baseRow(FoodBase::generalColumns, u"А"_s, u"10"_s, u"5"_s, u"20"_s, u"165"_s)});
        products->StringGrid4->setDataRows(
            {userProduct(u"Б"_s, u"2"_s, u"0"_s, u"20"_s, u"90"_s),
             userProduct(u"Молоко"_s, u"2"_s, u"0"_s, u"20"_s, u"90"_s)});
        h.form1()->show();
        // Qt reports a focus widget just for the active window, and several tests ask which widget
        // has the focus.
        QApplication::setActiveWindow(h.form1());
    }

    AppState &state() const { return h.form1()->state(); }
    TForm10 *mixer() const { return h.forms().form10; }
    StringGrid &sg() const { return *mixer()->sg; }
    StringGrid &users() const { return *h.form1()->products->StringGrid4; }
    // dataRoot ends in a slash, so the folder name is appended as it is. The result has no slash
    // at its end; callers add it.
    QString recipes() const { return h.dataRoot() + u"recipes"_s; }
    // Bare file names without the folder. The list is empty when the folder does not exist, and
    // folders inside it are not counted.
    QStringList recipeFiles() const { return QDir(recipes()).entryList(QDir::Files); }

    // The products page is made current first so that the button is on screen. A failed
    // ASSERT_TRUE ends this helper and not the calling test.
    void openMixer() const
    {
        ProductsPage *products = h.form1()->products;
        h.form1()->sPageControl1->setCurrentWidget(products);
        QTest::mouseClick(products->sBitBtn10, Qt::LeftButton);
        ASSERT_TRUE(mixer()->isVisible());
        QApplication::setActiveWindow(mixer());
    }

    // The dish of rows with its weight change, as the totals run leaves it.
    void composeSoup(const QString &change = u"50"_s) const
    {
        QList<QStringList> rows = soupRows;
        // The blank last row takes the totals, which makes RowCount 4: header, А, Б and totals.
        rows.append(QStringList());
        sg().setDataRows(rows);
        mixer()->sComboBox2->setCurrentText(change);
        mixer()->peresch3();
        // 150 g raw less the change of 50 leave 100 g, so the value per 100 g is (165 + 45) * 100
        // / 100 = 210. Checking it here shows that the totals were computed before a save reads
        // the fields.
        ASSERT_EQ(mixer()->Edit9->text(), u"210"_s);
    }

    // The name is set by code and not confirmed with Enter, which would load a recipe of that name
    // over the composed dish.
    void save(const QString &name) const
    {
        mixer()->sComboBox1->setCurrentText(name);
        QTest::mouseClick(mixer()->sBitBtn6, Qt::LeftButton);
    }

    QStringList boxItems() const
    {
        QStringList items;
        for (int i = 0; i < mixer()->sComboBox1->count(); ++i)
            items << mixer()->sComboBox1->itemText(i);
        return items;
    }

    // An editable combo box and its line edit share the focus, so either one counts as the name
    // box.
    bool nameBoxHasFocus() const
    {
        const QWidget *focus = QApplication::focusWidget();
        return focus == mixer()->sComboBox1 || focus == mixer()->sComboBox1->lineEdit();
    }

    Harness h;
};

} // namespace

// Besides writing the new dish, a save marks products that already have a recipe. Борщ starts with
// flag "0", its file is БОРЩ.txt, and the flag ends as "1", so that match ignores case.
TEST_F(RecipeSaveTest, SavesTheRecipeFileAndTheMixProduct)
{
    writeBytes(h.dataRoot() + u"userbase.csv"_s, previousUserBase);
    writeBytes(recipes() + u"/БОРЩ.txt"_s, "1%%\r\n\r\n2%%\r\n");
    users().setRow(2, userProduct(u"Борщ"_s, u"1"_s, u"1"_s, u"1"_s, u"10"_s));
    state().recipeNames = {u"БОРЩ"_s};
    openMixer();
    composeSoup();
    mixer()->zametka->setText(u"вкусно"_s);
    save(u"Суп"_s);

    EXPECT_TRUE(DialogService::requests().isEmpty());
    // Each ingredient line carries the weight change 50 in its eighth field, though soupRows
    // leaves that cell empty. The note stands between the markers 1%% and 2%%.
    EXPECT_EQ(readBytes(recipes() + u"/Суп.txt"_s),
              crlfText({u"А;100;10;5;20;165;;50;1,6;;"_s, u"Б;50;1;0;10;45;;50;0,8;;"_s, u"1%%"_s,
                        u"вкусно"_s, u"2%%"_s}));
    // Values per 100 g of the cooked dish: (10 + 1) * 100 / 100 = 11, then 5, 30 and 210. After
    // them come the mix flag 1, the weight change 50 and the note.
    EXPECT_EQ(readBytes(h.dataRoot() + u"userbase.csv"_s),
              crlfText({u"Б;2;0;20;90;;0;;;;;;"_s, u"Борщ;1;1;1;10;;1;;;;;;"_s,
                        u"Суп;11;5;30;210;;1;50;вкусно;;;;"_s}));
    // The copy holds the content from before the save, so it has to be made before the new base is
    // written.
    EXPECT_EQ(readBytes(h.dataRoot() + u"copy_userbase.csv"_s), previousUserBase);
    EXPECT_EQ(column(users(), FoodBase::mixColumn), (QStringList{u"0"_s, u"1"_s, u"1"_s}));
    EXPECT_EQ(state().recipeNames, (QStringList{u"БОРЩ"_s, u"Суп"_s}));
    // The grid has changed but is already on disk, so no unsaved change may be left flagged.
    EXPECT_FALSE(state().userBaseModified);

    // Emptied and closed; the name set by the save loaded nothing back.
    EXPECT_FALSE(mixer()->isVisible());
    // Header and one blank row: the grid of an empty mixer.
    EXPECT_EQ(sg().RowCount(), 2);
    EXPECT_TRUE(mixer()->zametka->text().isEmpty());
    EXPECT_EQ(mixer()->sComboBox1->currentText(), u"Суп"_s);
    EXPECT_EQ(boxItems(), (QStringList{u"БОРЩ"_s, u"Суп"_s}));
}

// The product is found by name and its row overwritten where it stands, with the 5 in the extra
// column kept. The file keeps its own spelling суп.txt although the name given is Суп, so no
// second file appears where the file system tells case apart.
TEST_F(RecipeSaveTest, ExistingProductAndRecipeAreRewrittenInPlace)
{
    users().setRow(2, userProduct(u"Суп"_s, u"1"_s, u"1"_s, u"1"_s, u"10"_s));
    users().setCell(FoodBase::userExtraColumn, 2, u"5"_s);
    writeBytes(recipes() + u"/суп.txt"_s, "old\r\n1%%\r\n\r\n2%%\r\n");
    openMixer();
    // Two passes show that a save leaves nothing behind that makes the next one add a second row
    // or file.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // The second time the mixer comes back as the save left it.
        mixer()->show();
        composeSoup();
        save(u"Суп"_s);
        EXPECT_FALSE(mixer()->isVisible());
    }
    EXPECT_TRUE(DialogService::requests().isEmpty());
    EXPECT_EQ(column(users(), 0), (QStringList{u"Б"_s, u"Суп"_s}));
    // Counted from zero, column 8 is the mix flag, 9 the weight change and 11 the extra value. In
    // a line of userbase.csv the flag is the seventh field, so grid columns and file fields do not
    // line up.
    EXPECT_EQ(users().row(2), (QStringList{u"Суп"_s,
                                           u"11"_s,
                                           u"5"_s,
                                           u"30"_s,
                                           u"210"_s,
                                           {},
                                           {},
                                           {},
                                           u"1"_s,
                                           u"50"_s,
                                           {},
                                           u"5"_s,
                                           {},
                                           {}}));
    EXPECT_EQ(recipeFiles(), QStringList{u"суп.txt"_s});
    // UTF-8 mark, then А in its two bytes: the former first line is replaced and not kept in front
    // of the new text.
    EXPECT_TRUE(readBytes(recipes() + u"/суп.txt"_s).startsWith("\xEF\xBB\xBF\xD0\x90;100;"));
    EXPECT_EQ(boxItems(), (QStringList{u"суп"_s, u"Суп"_s, u"Суп"_s}));
}

TEST_F(RecipeSaveTest, RefusedSavesWriteNothing)
{
    // An empty per100Kcal leaves Edit9 as the totals run filled it; other text replaces it.
    // mixerStaysOpen tells whether the dish stays on screen to be corrected.
    struct Case {
        const char *what;
        QString name;
        QString per100Kcal;
        bool recipesIsAFile;
        QString message;
        bool mixerStaysOpen;
    };
    // A name of blanks and quotes is empty once cleaned. The general base holds Гречка, so гречка
    // is refused although the case differs.
    const QList<Case> cases = {
        {"empty name", u" \"\" "_s, {}, false, u"Введите название создаваемого блюда."_s, true},
        {"a general product in another case",
         u"гречка"_s,
         {},
         false,
         u"Название создаваемого блюда не должно совпадать с названиями продуктов из общей "
         "базы."_s,
         true},
        {"a per-100 g value that is no number", u"Суп"_s, u","_s, false,
         u"\",\" не является правильным числом"_s, true},
        {"no folder for the recipes",
         u"Суп"_s,
         {},
         true,
         u"Не могу создать папку для рецептов \""_s + h.dataRoot() +
             u"recipes/\"\nвозможно не обладаю достаточными правами."_s,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Both calls are needed to be independent of the order of cases: the first removes a
        // folder, the second a plain file at the same path.
        QDir(recipes()).removeRecursively();
        QFile::remove(recipes());
        // A plain file named recipes keeps a folder of that name from being created, which makes
        // the save fail.
        if (c.recipesIsAFile)
            writeBytes(recipes(), "x");
        openMixer();
        composeSoup();
        if (!c.per100Kcal.isEmpty())
            mixer()->Edit9->setText(c.per100Kcal);
        // Requests pile up over the cases, so the count is taken just before the save and has to
        // grow by one.
        const qsizetype asked = DialogService::requests().size();
        DialogService::queue(DialogService::Answer::ok());
        save(c.name);

        ASSERT_EQ(DialogService::requests().size(), asked + 1);
        EXPECT_EQ(DialogService::requests().last().text, c.message);
        EXPECT_EQ(mixer()->isVisible(), c.mixerStaysOpen);
        if (c.mixerStaysOpen) {
            EXPECT_EQ(sg().RowCount(), 4);
            // The focus goes to the field that needs correcting: Edit9 for the bad number, the
            // name box for a bad name.
            QWidget *focus = c.per100Kcal.isEmpty() ? nullptr : mixer()->Edit9;
            if (focus)
                EXPECT_EQ(QApplication::focusWidget(), focus);
            else
                EXPECT_TRUE(nameBoxHasFocus());
        }
        EXPECT_TRUE(recipeFiles().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(h.dataRoot() + u"userbase.csv"_s));
        EXPECT_EQ(column(users(), 0), (QStringList{u"Б"_s, u"Молоко"_s}));
        EXPECT_TRUE(state().recipeNames.isEmpty());
        EXPECT_FALSE(state().userBaseModified);
        EXPECT_TRUE(boxItems().isEmpty());
        // Hidden again, so that the visibility check in openMixer tells something in the next
        // case.
        mixer()->hide();
    }
}

// Double quotes, the semicolon and blanks at the ends go; the semicolon separates the fields of
// the user base. Guillemets stay in the product name and are dropped from the file name alone:
// «Оливье» is saved in Оливье.txt.
TEST_F(RecipeSaveTest, NamesAreCleanedBeforeTheChecksAndTheWrite)
{
    struct Case {
        QString typed;
        QString shown;
        QString file;
    };
    const QList<Case> cases = {
        {u"Суп \"Харчо\""_s, u"Суп Харчо"_s, u"Суп Харчо.txt"_s},
        {u"  Рагу; "_s, u"Рагу"_s, u"Рагу.txt"_s},
        {u"«Оливье»"_s, u"«Оливье»"_s, u"Оливье.txt"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        openMixer();
        composeSoup();
        save(c.typed);
        EXPECT_FALSE(mixer()->isVisible());
        EXPECT_EQ(mixer()->sComboBox1->currentText(), c.shown);
        EXPECT_TRUE(QFileInfo::exists(recipes() + u'/' + c.file));
        // New products are appended, so the last row is the one just saved.
        EXPECT_EQ(users().cell(0, users().RowCount() - 1), c.shown);
        EXPECT_EQ(users().cell(FoodBase::mixColumn, users().RowCount() - 1), u"1"_s);
    }
    // As many files as cases: no save has overwritten the file of another.
    EXPECT_EQ(recipeFiles().size(), cases.size());
    // The general-base check meets the cleaned name.
    openMixer();
    composeSoup();
    DialogService::queue(DialogService::Answer::ok());
    save(u" Гречка"_s);
    // The count runs from the start of the test, so 1 also says that the three saves before asked
    // nothing.
    EXPECT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(mixer()->sComboBox1->currentText(), u"Гречка"_s);
    EXPECT_EQ(recipeFiles().size(), cases.size());
}

TEST_F(RecipeSaveTest, FailedRecipeWriteStopsBeforeTheUserBase)
{
    // A folder at the path of the recipe file makes the write fail. The recipe is written ahead of
    // the product, so a failure here leaves no product without its recipe.
    QDir().mkpath(recipes() + u"/Суп.txt"_s);
    openMixer();
    composeSoup();
    DialogService::queue(DialogService::Answer::ok());
    save(u"Суп"_s);
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().first().kind, DialogService::Kind::Error);
    EXPECT_TRUE(mixer()->isVisible());
    EXPECT_EQ(sg().RowCount(), 4);
    EXPECT_EQ(column(users(), 0), (QStringList{u"Б"_s, u"Молоко"_s}));
    EXPECT_TRUE(state().recipeNames.isEmpty());
    EXPECT_TRUE(boxItems().isEmpty());
    EXPECT_FALSE(state().userBaseModified);
    EXPECT_FALSE(QFileInfo::exists(h.dataRoot() + u"userbase.csv"_s));
}

TEST_F(RecipeSaveTest, ConfirmedOrChosenNameLoadsItsRecipe)
{
    users().setRow(2, userProduct(u"Суп"_s, u"1"_s, u"1"_s, u"1"_s, u"10"_s));
    // The product says 50 and the file below says 999, which tells the two sources of the weight
    // change apart: the product's value is used.
    users().setCell(FoodBase::mixColumn + 1, 2, u"50"_s);
    // The load has to cope with a blank line, a line with a surplus field and Соль;5, which is too
    // short and gives no row. The two note lines are joined with a blank.
    writeBytes(recipes() + u"/суп.txt"_s,
               crlfText({u"А;100;10;5;20;165;;999;1,6;;"_s, QString(),
                         u"Б;50;1;0;10;45;;999;0,8;;;лишнее"_s, u"Соль;5"_s, u"1%%"_s, u"а"_s,
                         u"б"_s, u"2%%"_s}));
    openMixer();
    mixer()->zametka->setText(u"прежняя"_s);
    QTest::mouseClick(mixer()->sComboBox1->lineEdit(), Qt::LeftButton);
    typeToFocus(u"Суп"_s);
    EXPECT_EQ(sg().RowCount(), 2) << "typing alone loads nothing";
    pressToFocus(Qt::Key_Return);

    EXPECT_EQ(column(sg(), MixerColumn::Name), (QStringList{u"А"_s, u"Б"_s, u"Итого:"_s}));
    // The first eleven cells equal the composed row, whose weight change cell is empty, so the 999
    // is not taken into the grid.
    EXPECT_EQ(sg().row(2).mid(0, 11), (soupRows.at(1) + QStringList{{}, {}}));
    EXPECT_EQ(mixer()->zametka->text(), u"а б"_s);
    EXPECT_EQ(mixer()->sComboBox2->currentText(), u"50"_s);
    EXPECT_EQ(mixer()->MixWeightEdit->text(), u"100"_s);
    EXPECT_EQ(mixer()->Edit9->text(), u"210"_s);

    // Without a product of exactly that name the weight change stays as it was.
    writeBytes(recipes() + u"/плов.txt"_s,
               crlfText({u"А;100;10;5;20;165;;999;1,6;;"_s, u"1%%"_s, QString(), u"2%%"_s}));
    // The file holds 100 g of А, so a kept change of 25 gives 75 g. A change taken from the file
    // or reset by the load would give another weight.
    mixer()->sComboBox2->setCurrentText(u"25"_s);
    mixer()->sComboBox1->lineEdit()->clear();
    typeToFocus(u"Плов"_s);
    pressToFocus(Qt::Key_Return);
    EXPECT_EQ(column(sg(), MixerColumn::Name), (QStringList{u"А"_s, u"Итого:"_s}));
    EXPECT_TRUE(mixer()->zametka->text().isEmpty());
    EXPECT_EQ(mixer()->sComboBox2->currentText(), u"25"_s);
    EXPECT_EQ(mixer()->MixWeightEdit->text(), u"75"_s);

    // Choosing a dish from the list loads it too.
    mixer()->clearMixer();
    // плов is listed although its file was written after the mixer had been opened.
    ASSERT_EQ(boxItems(), (QStringList{u"плов"_s, u"суп"_s}));
    EXPECT_EQ(sg().RowCount(), 2);
    ASSERT_EQ(QApplication::focusWidget(), mixer()->sComboBox1);
    // One step down ends on суп, the second item, and the grid again has header, А, Б and totals.
    pressToFocus(Qt::Key_Down);
    EXPECT_EQ(mixer()->sComboBox1->currentText(), u"суп"_s);
    EXPECT_EQ(sg().RowCount(), 4);
    mixer()->hide();
}

// The characters * : ; ? are dropped while typing, and ё becomes е. Pasted text is filtered in the
// same way; the bar stood between two blanks and both stay, hence the double blank.
TEST_F(RecipeSaveTest, NameBoxRefusesCharactersTypedOrPasted)
{
    openMixer();
    QLineEdit *edit = mixer()->sComboBox1->lineEdit();
    edit->setFocus();
    typeText(edit, u"Су*п:ё;?"_s);
    EXPECT_EQ(edit->text(), u"Супе"_s);
    edit->clear();
    QGuiApplication::clipboard()->setText(u"Борщ \"Красный\" | ёж"_s);
    edit->paste();
    EXPECT_EQ(edit->text(), u"Борщ Красный  еж"_s);
    // Enter keeps the list of recipe files as it is.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(boxItems().isEmpty());
    mixer()->hide();
}

// Гречка comes from the general base and Молоко from the user base, where 50 g give 90 / 2 = 45
// kcal and 20 / 2 = 10 carbohydrates. The totals therefore equal those of the fixed dish: 11, 5,
// 30 and 210.
TEST_F(RecipeSaveTest, ComposedDishIsSavedAndOpensAgainFromTheUserBase)
{
    writeBytes(h.dataRoot() + u"userbase.csv"_s, previousUserBase);
    openMixer();
    // Enter on the name takes the product. The old grams are selected so that the typed number
    // replaces them, and Enter there adds the row.
    const auto addIngredient = [this](const QString &name, const QString &grams) {
        mixer()->Edit2->setFocus();
        typeText(mixer()->Edit2, name);
        QTest::keyClick(mixer()->Edit2, Qt::Key_Return);
        mixer()->gram1->edit()->selectAll();
        QTest::keyClicks(mixer()->gram1->edit(), grams);
        QTest::keyClick(mixer()->gram1->edit(), Qt::Key_Return);
    };
    addIngredient(u"Гречка"_s, u"100"_s);
    addIngredient(u"Молоко"_s, u"50"_s);
    mixer()->sComboBox2->lineEdit()->selectAll();
    QTest::keyClicks(mixer()->sComboBox2->lineEdit(), u"50"_s);
    QTest::mouseClick(mixer()->zametka, Qt::LeftButton);
    typeText(mixer()->zametka, u"на ужин"_s);
    ASSERT_EQ(sg().RowCount(), 4);
    // Copied now because the save empties the grid; the reopened recipe has to give the same
    // cells.
    QList<QStringList> composed = {sg().row(1), sg().row(2)};

    QTest::mouseClick(mixer()->sComboBox1->lineEdit(), Qt::LeftButton);
    typeText(mixer()->sComboBox1->lineEdit(), u"Каша"_s);
    QTest::mouseClick(mixer()->sBitBtn6, Qt::LeftButton);

    EXPECT_TRUE(DialogService::requests().isEmpty());
    EXPECT_FALSE(mixer()->isVisible());
    EXPECT_EQ(readBytes(recipes() + u"/Каша.txt"_s),
              crlfText({u"Гречка;100;10;5;20;165;50;50;1,6;10;"_s,
                        u"Молоко;50;1;0;10;45;;50;0,8;;"_s, u"1%%"_s, u"на ужин"_s, u"2%%"_s}));
    // Молоко appears although the file on disk lacked it: the save writes the whole grid and does
    // not append to the old text.
    EXPECT_EQ(readBytes(h.dataRoot() + u"userbase.csv"_s),
              crlfText({u"Б;2;0;20;90;;0;;;;;;"_s, u"Молоко;2;0;20;90;;0;;;;;;"_s,
                        u"Каша;11;5;30;210;;1;50;на ужин;;;;"_s}));

    ProductsPage *products = h.form1()->products;
    StringGridView *view = products->StringGrid4View;
    QApplication::setActiveWindow(h.form1());
    // The view's model has no header row, so its row 2 is grid row 3: Б, Молоко, then Каша.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(2, 0)).center());
    ASSERT_EQ(users().currentRow(), 3);
    products->V1->trigger();

    ASSERT_TRUE(mixer()->isVisible());
    EXPECT_TRUE(mixer()->isModal());
    EXPECT_EQ(mixer()->sComboBox1->currentText(), u"Каша"_s);
    ASSERT_EQ(sg().RowCount(), 4);
    EXPECT_EQ((QList<QStringList>{sg().row(1), sg().row(2)}), composed);
    EXPECT_EQ(mixer()->zametka->text(), u"на ужин"_s);
    EXPECT_EQ(mixer()->sComboBox2->currentText(), u"50"_s);
    EXPECT_EQ(mixer()->Edit9->text(), u"210"_s);
    mixer()->hide();
}
