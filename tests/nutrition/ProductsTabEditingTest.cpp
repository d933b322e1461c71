/*
 * Drives the products page of a running main window with simulated keys and clicks, then checks
 * the two grids, the shared state and the files on disk. A common fixture opens a profile and
 * brings the page to the front; derived fixtures pick a grid and load its rows. Edits of the
 * general base are held in the state as semicolon-separated lines, while edits of the user base
 * live in the grid and are marked by a flag until saved or dropped. Answers to dialogs must be
 * queued before the action that opens them. Grid row 0 is the header, so grid row r is model row r
 * - 1.
 */
#include "nutrition/ProductsPage.h"

#include "app/core/StringGrid.h"
#include "app/format/BasePacker.h"
#include "app/format/BuiltInBases.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/NewProductPanel.h"
#include "nutrition/core/FoodBase.h"
#include "shell/TForm1.h"
#include "tests/support/FileBytes.h"
#include "tests/support/GridCells.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Compared in full with the recorded dialog text, so a change of wording on the page has to be
// repeated here.
const QString tooMany = QStringLiteral("Ошибка! Вы редактируете слишком много продуктов.");
const QString unsaved =
    QStringLiteral("Вы не сохранили внесенные изменения в базу продуктов, сохранить?");

// Builds a full row of the user grid with fixed figures. The list is sized to userColumns first
// because the assignments by index need existing entries; columns not set here stay empty. The
// tests pass mix "1" for a recipe and "deleted" for a row that the filter must hide.
QStringList userRow(const QString &name, const QString &mix = QStringLiteral("0"),
                    const QString &deleted = {})
{
    QStringList row(FoodBase::userColumns);
    row[0] = name;
    row[1] = QStringLiteral("1");
    row[2] = QStringLiteral("2");
    row[3] = QStringLiteral("3");
    row[4] = QStringLiteral("34");
    row[FoodBase::mixColumn] = mix;
    row[FoodBase::deletedColumn] = deleted;
    return row;
}

class ProductsEditingTab : public ::testing::Test
{
protected:
    // The window has to be shown and active, and the page has to be the current tab, before a test
    // runs: keys go to the focus widget, and a widget on a hidden tab can't take the focus.
    void SetUp() override
    {
        h.openProfile(QStringLiteral("Анна"), QDate(2024, 3, 7));
        h.form1()->show();
        QApplication::setActiveWindow(h.form1());
        h.form1()->sPageControl1->setCurrentWidget(page());
    }

    ProductsPage *page() const { return h.form1()->products; }
    StringGrid &general() const { return *page()->StringGrid1; }
    StringGrid &user() const { return *page()->StringGrid4; }
    AppState &state() const { return h.form1()->state(); }
    QString userBaseFile() const { return h.dataRoot() + QStringLiteral("userbase.csv"); }

    // Serves the given lines as the Russian built-in base and an empty array for any other name.
    // The lambda holds its own copy of the packed bytes, so the source still works after this
    // method returns. Call loadbase() afterwards to bring the lines into the grid.
    void setBases(const QStringList &russian)
    {
        const QByteArray ru = BasePacker::pack(russian.join(u'\n').toUtf8(), 9).packed;
        BuiltInBases::setSource([ru](const QString &name) {
            return name == BuiltInBases::russian() ? ru : QByteArray();
        });
    }

    // The path is appended to the data root without a separator, so it has to be relative, such as
    // "data/redact.csv".
    void writeLines(const QString &relative, const QStringList &lines)
    {
        writeBytes(h.dataRoot() + relative, crlfText(lines));
    }

    // Returns the grid row, counted from 1 because row 0 is the header, or -1 when no product has
    // that name. With duplicate names the first one wins.
    static int rowOf(const StringGrid &grid, const QString &name)
    {
        for (int r = 1; r < grid.RowCount(); ++r) {
            if (grid.cell(0, r) == name)
                return r;
        }
        return -1;
    }

    // Takes column then row, as the grid does, while the model wants row then column and has no
    // header row: cell (2, 5) of the grid is index(4, 2). The result is in viewport coordinates,
    // which is why the clicks are sent to the viewport and not to the view.
    static QPoint cellCentre(StringGridView *view, int col, int row)
    {
        return view->visualRect(view->model()->index(row - 1, col)).center();
    }

    static void click(StringGridView *view, int col, int row,
                      Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(view->viewport(), button, modifiers, cellCentre(view, col, row));
    }

    static void clickHeader(StringGridView *view, int col)
    {
        QHeaderView *header = view->horizontalHeader();
        // sectionViewportPosition already allows for horizontal scrolling, so the point stays in
        // the middle of the wanted column.
        const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    // Types into a cell as the user does: the cell becomes current and the grid gets the keys.
    static void typeInCell(StringGridView *view, int col, int row, const QString &text)
    {
        // Moving the current cell through the grid avoids a mouse click, which would run the
        // page's click handling too, such as enabling J4. Focus must be set before typing because
        // typeToFocus addresses no widget of its own.
        view->grid()->setCurrent(col, row);
        view->setFocus();
        typeToFocus(text);
    }

    // Enter in the editor; the view closes it once the key is handled.
    static bool pressEnter(StringGridView *view)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The wait runs the event loop, so a close that is deferred can take place. If the editor
        // is still there after 1000 ms the result is false.
        return QTest::qWaitFor([view] { return openEditor(view) == nullptr; }, 1000);
    }

    static void doubleClick(StringGridView *view, int col, int row)
    {
        const QPoint at = cellCentre(view, col, row);
        // A real double click begins with a complete single click, so the page's click handling
        // runs before the double click arrives. The last release ends the second press.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    }

    // Looks only at the grid's current cell, so an editor on another cell is not found. The result
    // is null when the cell has no editor widget or one that is not a QLineEdit.
    static QLineEdit *openEditor(StringGridView *view)
    {
        return qobject_cast<QLineEdit *>(view->indexWidget(
            view->model()->index(view->grid()->currentRow() - 1, view->grid()->currentCol())));
    }

    // GoogleTest builds a new fixture object for each test, so the window, state and data folder
    // behind this member are not carried from one test to the next.
    Harness h;
};

} // namespace

// ---- The general base -------------------------------------------------------------------

class GeneralBaseEditing : public ProductsEditingTab
{
protected:
    // Loads thirteen products. More than eleven are needed because the limit test edits twelve of
    // them, one after another.
    void SetUp() override
    {
        ProductsEditingTab::SetUp();
        QStringList records = {QStringLiteral("Гречка отварная;4,2;1,1;18,6;101;40;Крупы;1;")};
        // The number is padded to two digits so that sorting names as text gives the same order as
        // sorting by number; i = 3 gives "Продукт 03" with 103 in its last filled field.
        for (int i = 1; i <= 12; ++i)
            records.append(QStringLiteral("Продукт %1;1;1;1;17;;Разное;%2;")
                               .arg(i, 2, 10, QLatin1Char('0'))
                               .arg(100 + i));
        // The source has to be replaced before loadbase(), which fills the grid from it.
        setBases(records);
        page()->loadbase();
        buckwheat = rowOf(general(), QStringLiteral("Гречка отварная"));
        ASSERT_GE(buckwheat, 1);
    }

    StringGridView *view() const { return page()->StringGrid1View; }

    // The row found after the load. It holds only while the rows keep their order, so a test that
    // sorts or reloads has to look the product up again.
    int buckwheat = -1;
};

TEST_F(GeneralBaseEditing, TypedChangesAreRecordedAsOneLineOfTheProduct)
{
    // The checks that follow run while the editor is still open, so the grid and the recorded line
    // must be up to date before Enter.
    typeInCell(view(), 1, buckwheat, QStringLiteral("5"));
    EXPECT_EQ(general().cell(1, buckwheat), QStringLiteral("5"));
    // The line carries the name and all five figures, not just the changed one: 4,2 became 5 and
    // the other four are the built-in values.
    EXPECT_EQ(state().baseEdits,
              QStringList({QStringLiteral("Гречка отварная;5;1,1;18,6;101;40;;")}));
    EXPECT_EQ(general().cell(FoodBase::editedColumn, buckwheat), QStringLiteral("1"));

    // Enter ends the editor.
    EXPECT_TRUE(pressEnter(view()));

    // A second change of the same product replaces its line, so the list still has one entry, now
    // with 5 and 2.
    typeInCell(view(), 2, buckwheat, QStringLiteral("2"));
    EXPECT_EQ(state().baseEdits,
              QStringList({QStringLiteral("Гречка отварная;5;2;18,6;101;40;;")}));
}

TEST_F(GeneralBaseEditing, KeysOfTheGeneralBase)
{
    // The name takes no key: nothing opens and the current row does not jump to a match.
    typeInCell(view(), 0, buckwheat, QStringLiteral("П"));
    EXPECT_EQ(openEditor(view()), nullptr);
    EXPECT_EQ(general().currentRow(), buckwheat);
    EXPECT_EQ(general().cell(0, buckwheat), QStringLiteral("Гречка отварная"));

    // In a nutrient column the point becomes a comma and letters are dropped, so "3.5x" leaves
    // "3,5".
    typeInCell(view(), 1, buckwheat, QStringLiteral("3.5x"));
    EXPECT_EQ(general().cell(1, buckwheat), QStringLiteral("3,5"));
    EXPECT_TRUE(pressEnter(view()));

    // Column 5 takes whole numbers: the comma and the point are both dropped and "4,.5" leaves
    // "45", replacing the 40 that was there.
    typeInCell(view(), 5, buckwheat, QStringLiteral("4,.5"));
    EXPECT_EQ(general().cell(5, buckwheat), QStringLiteral("45"));
    EXPECT_EQ(state().baseEdits,
              QStringList({QStringLiteral("Гречка отварная;3,5;1,1;18,6;101;45;;")}));
}

TEST_F(GeneralBaseEditing, ElevenProductsAfterALoadThenEveryChangeIsRefused)
{
    struct Case {
        int linesAtLoad;
    };
    // The limit counts from the lines present at the load, not from zero. With none loaded eleven
    // products are accepted; with five loaded the list may grow to 5 + 11 = 16 before the next one
    // is refused.
    for (const Case c : {Case{0}, Case{5}}) {
        SCOPED_TRACE(c.linesAtLoad);
        QStringList atLoad;
        // These names match no product in the grid, so none of the twelve edits below can reuse a
        // loaded line.
        for (int i = 0; i < c.linesAtLoad; ++i)
            atLoad.append(QStringLiteral("Нет в базе %1;1;1;1;17;;;").arg(i));
        if (c.linesAtLoad > 0)
            writeLines(QStringLiteral("data/redact.csv"), atLoad);
        // The state outlives a pass of the loop: the first pass leaves eleven lines here, which
        // must not be counted in the second.
        state().baseEdits.clear();
        page()->loadbase();
        ASSERT_EQ(state().baseEditsAtLoad, c.linesAtLoad);

        for (int r = 1; r <= 12; ++r) {
            // An answer is queued for the twelfth product alone, so an earlier refusal would show
            // up as an unexpected dialog. One key is typed per product, so one refusal means one
            // dialog.
            if (r == 12)
                DialogService::queue(DialogService::Answer::ok());
            typeInCell(view(), 1, r, QStringLiteral("7"));
            EXPECT_TRUE(pressEnter(view()));
        }
        ASSERT_EQ(DialogService::requests().size(), 1);
        EXPECT_EQ(DialogService::requests().at(0).text, tooMany);
        EXPECT_EQ(state().baseEdits.size(), c.linesAtLoad + 11);
        // The refused product keeps the typed text, but no mark and no line.
        EXPECT_EQ(general().cell(1, 12), QStringLiteral("7"));
        EXPECT_EQ(general().cell(FoodBase::editedColumn, 12), QString());

        // A product already recorded is refused too, its line unchanged.
        const QStringList before = state().baseEdits;
        DialogService::queue(DialogService::Answer::ok());
        typeInCell(view(), 2, 1, QStringLiteral("9"));
        EXPECT_TRUE(pressEnter(view()));
        EXPECT_EQ(DialogService::requests().size(), 2);
        EXPECT_EQ(state().baseEdits, before);
        // Restarting the script clears the recorded requests, which lets the next pass count from
        // one again. The new handler turns a dialog without a queued answer into a test failure.
        DialogService::stopScript();
        DialogService::startScript([](const DialogService::Request &r) {
            ADD_FAILURE() << "unexpected dialog: " << r.text.toStdString();
        });
    }
}

TEST_F(GeneralBaseEditing, UndoOfAnEditRestoresTheBuiltInValues)
{
    typeInCell(view(), 1, buckwheat, QStringLiteral("5"));
    EXPECT_TRUE(pressEnter(view()));
    // Any row but the edited one will do; row 2 is taken when the edited product itself is in row
    // 1.
    const int other = buckwheat == 1 ? 2 : 1;

    // Only a click on an edited row enables the undo.
    EXPECT_FALSE(page()->J4->isEnabled());
    // Clicking an unedited product enables N47 but leaves J4 disabled, so the two commands follow
    // different conditions.
    click(view(), 0, other);
    EXPECT_FALSE(page()->J4->isEnabled());
    EXPECT_TRUE(page()->N47->isEnabled());
    click(view(), 0, buckwheat);
    ASSERT_TRUE(page()->J4->isEnabled());
    page()->J4->trigger();

    // With its last line undone the file is still written, holding nothing but the UTF-8 byte
    // order mark.
    EXPECT_EQ(readBytes(h.dataRoot() + QStringLiteral("data/redact.csv")),
              QByteArray("\xEF\xBB\xBF"));
    EXPECT_TRUE(state().baseEdits.isEmpty());
    // Looked up again because the undo may refill the grid, and the row found in SetUp need not
    // hold after that.
    const int row = rowOf(general(), QStringLiteral("Гречка отварная"));
    EXPECT_EQ(general().row(row).mid(1, 5),
              QStringList({QStringLiteral("4,2"), QStringLiteral("1,1"), QStringLiteral("18,6"),
                           QStringLiteral("101"), QStringLiteral("40")}));
    EXPECT_EQ(general().cell(FoodBase::editedColumn, row), QString());
    EXPECT_FALSE(page()->J4->isEnabled());
}

TEST_F(GeneralBaseEditing, AnUndoNeverReplacesEditsThatCouldNotBeRead)
{
    // A folder in the file's place cannot be read; the undo would write the file afresh.
    const QString edits = h.dataRoot() + QStringLiteral("data/redact.csv");
    QDir().mkpath(edits);
    // The load opens a dialog of its own because of the folder, so that is request 0 and the
    // refused undo is request 1. Each needs its own answer.
    DialogService::queue(DialogService::Answer::ok());
    page()->loadbase();
    // The edit itself is still accepted and marks the row; it is the undo, which has to write the
    // file, that is refused.
    typeInCell(view(), 1, buckwheat, QStringLiteral("5"));
    EXPECT_TRUE(pressEnter(view()));
    click(view(), 0, buckwheat);
    ASSERT_TRUE(page()->J4->isEnabled());
    DialogService::queue(DialogService::Answer::ok());
    page()->J4->trigger();
    ASSERT_EQ(DialogService::requests().size(), 2);
    EXPECT_EQ(DialogService::requests().at(1).text,
              QStringLiteral("Файл \"redact.csv\" не удалось прочитать, изменения не сохранены."));
    EXPECT_TRUE(QFileInfo(edits).isDir());
}

TEST_F(GeneralBaseEditing, UndoAsksAboutUnsavedUserEditsFirst)
{
    writeLines(QStringLiteral("userbase.csv"), {QStringLiteral("Омлет;9,6;15,4;1,9;184;;0;;;;;;")});
    state().baseEdits = {QStringLiteral("Гречка отварная;5;1,1;18,6;101;40;;")};
    page()->loadbase();
    const int row = rowOf(general(), QStringLiteral("Гречка отварная"));

    struct Case {
        bool save;
        QString protein;
    };
    // The order of the cases matters. Refusing to save reloads 9,6 from the file; agreeing writes
    // 10 to it. Run the other way round, the first case would find 10 in the file.
    for (const Case &c : {Case{false, QStringLiteral("9,6")}, Case{true, QStringLiteral("10")}}) {
        SCOPED_TRACE(c.save);
        // The cell, the flag and the edit line are set directly, standing in for typed changes,
        // and are set anew in each pass because the undo before it cleared them.
        user().setCell(1, 1, QStringLiteral("10"));
        state().userBaseModified = true;
        state().baseEdits = {QStringLiteral("Гречка отварная;5;1,1;18,6;101;40;;")};
        general().setCell(FoodBase::editedColumn, row, QStringLiteral("1"));
        general().setCurrent(0, row);
        DialogService::queue(c.save ? DialogService::Answer::ok()
                                    : DialogService::Answer::cancel());
        // J4 gets enabled by a click on an edited row, which this test doesn't make, so the
        // handler is called directly for the row chosen with setCurrent.
        page()->J4Click();
        EXPECT_EQ(DialogService::requests().last().text, unsaved);
        EXPECT_FALSE(state().userBaseModified);
        EXPECT_EQ(user().cell(1, 1), c.protein);
        EXPECT_TRUE(state().baseEdits.isEmpty());
    }
}

TEST_F(GeneralBaseEditing, HeaderSortsRightClickSelectsDoubleClickNamesTheNewProduct)
{
    // The toggle is read before the click and flipped by it. When true, names sort downwards and
    // "Продукт 12" comes first; when false, upwards with "Гречка отварная" first. Both starting
    // values are handled, so the test does not depend on the default.
    const bool toggle = state().sortToggle;
    clickHeader(view(), 0);
    EXPECT_EQ(general().cell(0, 1),
              toggle ? QStringLiteral("Продукт 12") : QStringLiteral("Гречка отварная"));
    EXPECT_EQ(state().sortToggle, !toggle);
    clickHeader(view(), 4);
    EXPECT_EQ(state().sortToggle, toggle);
    // The second click sorts the opposite way to the first. Energy values compare as numbers:
    // upwards gives 17 before 101, whereas comparing them as text would put "101" first.
    const QStringList kcal = column(general(), 4);
    EXPECT_EQ(kcal.front(), toggle ? QStringLiteral("17") : QStringLiteral("101"));

    click(view(), 2, 5, Qt::RightButton);
    EXPECT_EQ(general().currentRow(), 5);

    doubleClick(view(), 0, 3);
    EXPECT_EQ(page()->newProduct->Edit5->text(), general().cell(0, 3));
}

TEST_F(GeneralBaseEditing, IndexColoursAndTheEditedShadeArePainted)
{
    ProfileSettings &s = state().settings;
    s.giLowColor = QStringLiteral("clLime");
    s.giMiddleColor = QStringLiteral("clYellow");
    s.giHighColor = QStringLiteral("$00AAAAFF");
    // The hexadecimal form lists blue, green, red from left to right: AA, AA, FF is the
    // QColor(255, 170, 170) expected further down.
    general().setDataRows({});
    QList<QStringList> rows;
    // One index each for the low, middle and high colour, and an empty one that must leave the
    // plain background.
    for (const char *gi : {"20", "45", "70", ""}) {
        QStringList row(FoodBase::generalColumns);
        row[0] = QStringLiteral("Продукт");
        row[5] = QString::fromLatin1(gi);
        rows.append(row);
    }
    rows[2][FoodBase::editedColumn] = QStringLiteral("1");
    general().setDataRows(rows);
    // Moves the current cell out of the sampled ones and drops the selection, since a highlight
    // would hide the background colours being checked.
    general().setCurrent(0, 4);
    view()->clearSelection();

    // Samples two pixels in from the top right corner, clear of the cell's edge. The viewport is
    // grabbed anew on each call, so changes made between two calls are seen.
    const auto pixel = [&](int col, int row) {
        const QRect r = view()->visualRect(view()->model()->index(row - 1, col));
        return view()->viewport()->grab().toImage().pixelColor(r.right() - 2, r.top() + 2);
    };
    EXPECT_EQ(pixel(5, 1), QColor(0, 255, 0));
    EXPECT_EQ(pixel(5, 2), QColor(255, 255, 0));
    const QColor shade = view()->palette().color(QPalette::AlternateBase);
    EXPECT_EQ(pixel(5, 3), shade) << "an edited row is shaded over its index colour";
    EXPECT_EQ(pixel(1, 3), shade);
    EXPECT_EQ(pixel(5, 4), view()->palette().color(QPalette::Base));

    // The list is a local copy, so clearing the mark takes effect only once the rows are set
    // again. The high index colour then shows in place of the shade.
    rows[2][FoodBase::editedColumn].clear();
    general().setDataRows(rows);
    EXPECT_EQ(pixel(5, 3), QColor(255, 170, 170));
    s.giHighColor = QStringLiteral("clBlue");
    // Tells the page that the settings changed; the cell takes the new colour without its rows
    // being set again.
    page()->giColoursChanged();
    EXPECT_EQ(pixel(5, 3), QColor(0, 0, 255));
}

TEST_F(GeneralBaseEditing, MixerButtonAsksForAnEmptyMixer)
{
    // A spy records only what is emitted after it was built, so it has to come before the click.
    QSignalSpy spy(page(), &ProductsPage::newDishRequested);
    QTest::mouseClick(page()->sBitBtn10, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
}

// ---- The user base ----------------------------------------------------------------------

class UserBaseEditing : public ProductsEditingTab
{
protected:
    StringGridView *view() const { return page()->StringGrid4View; }

    // Replaces the rows without raising the change flag, so a flag seen later comes from the
    // action under test. An empty name gives a row that has figures but no product.
    void fill(const QStringList &names)
    {
        QList<QStringList> rows;
        for (const QString &name : names)
            rows.append(userRow(name));
        user().setDataRows(rows);
    }

    // The filter hides rows in the view and leaves them in the grid, so names are read from grid
    // row r and the hidden state from view row r - 1.
    QStringList shownNames() const
    {
        QStringList names;
        for (int r = 1; r < user().RowCount(); ++r) {
            if (!view()->isRowHidden(r - 1))
                names.append(user().cell(0, r));
        }
        return names;
    }
};

TEST_F(UserBaseEditing, KeysOfTheUserBaseAndTheChangeFlag)
{
    fill({QStringLiteral("Омлет")});
    EXPECT_FALSE(state().userBaseModified);
    user().setCell(0, 1, QString());
    typeInCell(view(), 0, 1, QStringLiteral("Сыр;твердый"));
    EXPECT_EQ(user().cell(0, 1), QStringLiteral("Сыр;твердый"));
    EXPECT_TRUE(state().userBaseModified);
    EXPECT_TRUE(pressEnter(view()));

    struct Case {
        int col;
        QString typed;
        QString cell;
    };
    // Column 1 turns the point into a comma and drops letters, column 5 keeps digits alone, and
    // column 12 is free text that stays as typed.
    const Case cases[] = {{1, QStringLiteral("2.5a"), QStringLiteral("2,5")},
                          {5, QStringLiteral("3,5"), QStringLiteral("35")},
                          {12, QStringLiteral("Ж; 1.5"), QStringLiteral("Ж; 1.5")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.col);
        typeInCell(view(), c.col, 1, c.typed);
        EXPECT_EQ(user().cell(c.col, 1), c.cell);
        EXPECT_TRUE(pressEnter(view()));
    }
    // The delete icon's column opens no editor.
    typeInCell(view(), 6, 1, QStringLiteral("1"));
    EXPECT_EQ(openEditor(view()), nullptr);

    ASSERT_TRUE(page()->sBitBtn6Click());
    // Semicolons separate the fields, so those inside the name and the free text are written as
    // commas. Grid columns and file fields do not line up: the text of grid column 12 is the
    // eleventh field, and the seventh holds mixColumn.
    EXPECT_EQ(readBytes(userBaseFile()),
              crlfText({QStringLiteral("Сыр,твердый;2,5;2;3;34;35;0;;;;Ж, 1.5;;")}));
}

TEST_F(UserBaseEditing, FilterShowsByRecipeAndHidesTheDeletedAlsoAfterASort)
{
    user().setDataRows(
        {userRow(QStringLiteral("Борщ"), QStringLiteral("1")),
         userRow(QStringLiteral("Кефир"), QStringLiteral("0")),
         userRow(QStringLiteral("Плов"), QStringLiteral("1"), QStringLiteral("deleted"))});
    // Item 0 shows both kinds, item 1 those with mix "1" and item 2 those with mix "0". "Плов" has
    // mix "1" but is marked deleted, so it appears under none of them.
    const QStringList expected[] = {{QStringLiteral("Борщ"), QStringLiteral("Кефир")},
                                    {QStringLiteral("Борщ")},
                                    {QStringLiteral("Кефир")}};
    for (int item = 0; item < 3; ++item) {
        SCOPED_TRACE(item);
        page()->BaseDisplay->setCurrentIndex(item);
        // Setting the index in code does not emit activated, which Qt keeps for a choice made by
        // the user, so the signal is sent by hand.
        Q_EMIT page()->BaseDisplay->activated(item);
        EXPECT_EQ(shownNames(), expected[item]);
    }
    page()->BaseDisplay->setCurrentIndex(1);
    Q_EMIT page()->BaseDisplay->activated(1);
    // Hidden rows belong to positions in the view, not to products. Once a sort moves products the
    // filter has to be applied again, or the wrong rows would stay hidden.
    clickHeader(view(), 0);
    EXPECT_EQ(shownNames(), QStringList({QStringLiteral("Борщ")}));
}

TEST_F(UserBaseEditing, DeleteIconAsksThenRemovesTheRowAndItsRecipeFile)
{
    // The recipe file carries the product's name in lower case: "Борщ" goes with "борщ.txt".
    writeLines(QStringLiteral("recipes/борщ.txt"), {QStringLiteral("Свекла;100")});
    fill({QStringLiteral("Кефир"), QStringLiteral("Борщ")});
    const QString question =
        QStringLiteral("Если вы уже использовали этот продукт в приемах пищи или шаблонах,\nего "
                       "удаление приведет к невозможности редактирования.\n\nУдалить продукт - "
                       "Борщ?");

    // Cancel comes first because it must leave the rows and the flag untouched, which lets the
    // same cell be clicked again for the real removal.
    DialogService::queue(DialogService::Answer::cancel());
    click(view(), 6, 2);
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::OkCancel);
    EXPECT_EQ(DialogService::requests().at(0).text, question);
    EXPECT_EQ(column(user(), 0), QStringList({QStringLiteral("Кефир"), QStringLiteral("Борщ")}));
    EXPECT_FALSE(state().userBaseModified);

    DialogService::queue(DialogService::Answer::ok());
    click(view(), 6, 2);
    EXPECT_EQ(column(user(), 0), QStringList({QStringLiteral("Кефир")}));
    EXPECT_FALSE(QFile::exists(h.dataRoot() + QStringLiteral("recipes/борщ.txt")));
    EXPECT_TRUE(state().userBaseModified);

    // A right click on the icon only selects the row; an empty row has no icon to click.
    click(view(), 6, 1, Qt::RightButton);
    EXPECT_EQ(user().currentRow(), 1);
    fill({QStringLiteral("Кефир"), QString()});
    click(view(), 6, 2);
    EXPECT_EQ(DialogService::requests().size(), 2);
}

TEST_F(UserBaseEditing, DeleteRemovesTheRowOrEveryShownRowOfTheRange)
{
    QStringList names;
    for (int i = 1; i <= 8; ++i)
        names.append(QStringLiteral("Продукт %1").arg(i));
    fill(names);

    click(view(), 0, 1);
    DialogService::queue(DialogService::Answer::ok());
    page()->MenuItem1->trigger();
    EXPECT_EQ(DialogService::requests().last().text, QStringLiteral("Удалить - Продукт 1?"));
    // RowCount includes the header: eight products less one, plus the header, is 8 again.
    EXPECT_EQ(user().RowCount(), 8);
    EXPECT_TRUE(state().userBaseModified);

    // A hidden row inside the range stays.
    user().setCell(FoodBase::deletedColumn, 4, QStringLiteral("deleted"));
    page()->BaseDisplayChange();
    click(view(), 1, 2);
    // Rows 2 to 7 are "Продукт 3" to "Продукт 8". Row 4 is hidden and survives, so "Продукт 2",
    // which lies above the range, and "Продукт 5" remain.
    click(view(), 1, 7, Qt::LeftButton, Qt::ShiftModifier);
    view()->setFocus();
    DialogService::queue(DialogService::Answer::ok());
    QTest::keyClick(view(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(DialogService::requests().last().text, QStringLiteral("Удалить выделенные строки?"));
    EXPECT_EQ(column(user(), 0),
              QStringList({QStringLiteral("Продукт 2"), QStringLiteral("Продукт 5")}));
}

TEST_F(UserBaseEditing, ClearAllEmptiesTheGridAndSetsTheFlag)
{
    fill({QStringLiteral("Кефир"), QStringLiteral("Борщ")});
    DialogService::queue(DialogService::Answer::cancel());
    page()->J3->trigger();
    EXPECT_EQ(user().RowCount(), 3);
    DialogService::queue(DialogService::Answer::ok());
    page()->J3->trigger();
    EXPECT_EQ(DialogService::requests().last().text,
              QStringLiteral("Вы уверены что хотите удалить все?"));
    // Clearing leaves one blank row under the header, so the count is 2 and not 1.
    EXPECT_EQ(user().RowCount(), 2);
    EXPECT_EQ(user().row(1), QStringList(FoodBase::userColumns, QString()));
    EXPECT_TRUE(state().userBaseModified);
}

TEST_F(UserBaseEditing, HeaderSortsNeedEnoughRowsAndTheIndexNeverSorts)
{
    // Two products are too few for a sort by name, yet enough for one by column 1. A click that
    // sorts nothing must leave the toggle alone as well, or the next real sort would run the wrong
    // way.
    fill({QStringLiteral("Сыр"), QStringLiteral("Кефир")});
    user().setCell(1, 1, QStringLiteral("25"));
    user().setCell(5, 1, QStringLiteral("10"));
    user().setCell(5, 2, QStringLiteral("90"));
    const bool toggle = state().sortToggle;

    clickHeader(view(), 0);
    EXPECT_EQ(column(user(), 0), QStringList({QStringLiteral("Сыр"), QStringLiteral("Кефир")}));
    clickHeader(view(), 5);
    EXPECT_EQ(column(user(), 0), QStringList({QStringLiteral("Сыр"), QStringLiteral("Кефир")}));
    EXPECT_EQ(state().sortToggle, toggle);

    clickHeader(view(), 1);
    EXPECT_EQ(state().sortToggle, !toggle);
    EXPECT_EQ(column(user(), 1), toggle ? QStringList({QStringLiteral("25"), QStringLiteral("1")})
                                        : QStringList({QStringLiteral("1"), QStringLiteral("25")}));

    fill({QStringLiteral("Сыр"), QStringLiteral("Кефир"), QStringLiteral("Йогурт")});
    // Fixes the direction so that three names are expected in rising order whatever the earlier
    // clicks did.
    state().sortToggle = false;
    clickHeader(view(), 0);
    EXPECT_EQ(column(user(), 0), QStringList({QStringLiteral("Йогурт"), QStringLiteral("Кефир"),
                                              QStringLiteral("Сыр")}));

    // While several rows are selected a click does nothing.
    click(view(), 1, 1);
    // The last sort left the toggle true, so a sort here would run downwards and put "Сыр" first.
    // "Йогурт" still in front shows that none took place.
    click(view(), 1, 2, Qt::LeftButton, Qt::ShiftModifier);
    clickHeader(view(), 0);
    EXPECT_EQ(column(user(), 0).front(), QStringLiteral("Йогурт"));
}

TEST_F(UserBaseEditing, ClicksEnableTheRowCommandsOnlyOnProducts)
{
    fill({QStringLiteral("Кефир")});
    const auto enabled = [&] {
        QList<bool> states;
        for (QAction *a : {page()->MenuItem1, page()->N56, page()->V1, page()->R2})
            states.append(a->isEnabled());
        states.append(page()->sBitBtn77->isEnabled());
        return states;
    };
    // Five pixels above the bottom edge the viewport is empty with a single product loaded, so
    // this click hits no row.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {},
                      QPoint(10, view()->viewport()->height() - 5));
    EXPECT_EQ(enabled(), QList<bool>(5, false));
    click(view(), 0, 1);
    EXPECT_EQ(enabled(), QList<bool>(5, true));
    // A header click disables the commands again, even with one product, so they need a fresh
    // click on a row.
    clickHeader(view(), 0);
    EXPECT_EQ(enabled(), QList<bool>(5, false));
}

TEST_F(UserBaseEditing, SelectionModeThenEditModeEditsAgain)
{
    fill({QStringLiteral("Кефир"), QStringLiteral("Сыр")});
    page()->D4->trigger();
    doubleClick(view(), 1, 1);
    EXPECT_EQ(openEditor(view()), nullptr);
    // The selection model counts single cells, so one fully selected row gives as many indexes as
    // the grid has columns.
    EXPECT_EQ(view()->selectionModel()->selectedIndexes().size(), FoodBase::userColumns)
        << "the whole row";

    page()->H1->trigger();
    doubleClick(view(), 1, 2);
    EXPECT_NE(openEditor(view()), nullptr);
}

TEST_F(UserBaseEditing, CopyAndRecipeCommands)
{
    fill({QStringLiteral("Салат «Оливье» \"домашний\""), QString()});
    click(view(), 4, 1);
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("34"));

    QSignalSpy spy(page(), &ProductsPage::recipeRequested);
    page()->V1->trigger();
    QTest::mouseClick(page()->sBitBtn77, Qt::LeftButton);
    ASSERT_EQ(spy.count(), 2);
    // Straight quotes are taken out of the name that is sent, while the angled ones stay.
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("Салат «Оливье» домашний"));
    click(view(), 0, 2);
    // Triggering a disabled action does nothing, so the handler is called directly to check that
    // it refuses a row without a name by itself.
    page()->V1Click();
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(UserBaseEditing, EvenRowsAreShadedAndNamedRowsShowTheDeleteIcon)
{
    fill({QStringLiteral("Кефир"), QStringLiteral("Сыр"), QString()});
    // Puts the current cell in the last row, away from the pixels sampled below, and clears the
    // selection so that no highlight covers them.
    user().setCurrent(12, 3);
    view()->clearSelection();
    const QImage image = view()->viewport()->grab().toImage();
    const auto rect = [&](int col, int row) {
        return view()->visualRect(view()->model()->index(row - 1, col));
    };
    EXPECT_EQ(image.pixelColor(rect(1, 2).right() - 2, rect(1, 2).top() + 2),
              view()->palette().color(QPalette::AlternateBase));
    EXPECT_EQ(image.pixelColor(rect(1, 1).right() - 2, rect(1, 1).top() + 2),
              view()->palette().color(QPalette::Base));
    // One strongly red pixel is enough to count as the icon. Green is tested too because a white
    // background also has full red: (255, 255, 255) fails on green < 90.
    const auto hasRed = [&](int row) {
        const QRect r = rect(6, row);
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 180 && c.green() < 90)
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(hasRed(1));
    EXPECT_TRUE(hasRed(2));
    EXPECT_FALSE(hasRed(3));
}

// ---- Save, cancel and leaving the tab ---------------------------------------------------

class UserBaseSave : public ProductsEditingTab
{
protected:
    void SetUp() override
    {
        ProductsEditingTab::SetUp();
        // The file must be in place before loadbase(), and the inherited SetUp must have run first
        // because it opens the profile and the window.
        writeBytes(userBaseFile(), previous);
        page()->loadbase();
    }

    // The first line loads into the grid. The second writes 25.5 with a point, and the tests
    // expect it to come back from a save unchanged. As a member of the fixture this text exists
    // before SetUp writes it.
    const QByteArray previous = crlfText({QStringLiteral("Омлет;9,6;15,4;1,9;184;;1;;;;заметка;;"),
                                          QStringLiteral("Сыр;25.5;30;0;370;;0;;;;;;")});
};

TEST_F(UserBaseSave, SaveKeepsABackupAndTheLinesThatDidNotLoad)
{
    ASSERT_EQ(user().cell(0, 1), QStringLiteral("Омлет"));
    // The file has 1 in this field, but the grid shows 0 after the load, and 0 is what the save
    // writes.
    EXPECT_EQ(user().cell(FoodBase::mixColumn, 1), QStringLiteral("0"));
    state().userBaseModified = true;
    ASSERT_TRUE(page()->sBitBtn6Click());
    EXPECT_FALSE(state().userBaseModified);
    // The backup is compared byte for byte with the old file, so it must be a copy of what was on
    // disk and not of the grid.
    EXPECT_EQ(readBytes(h.dataRoot() + QStringLiteral("copy_userbase.csv")), previous);
    EXPECT_EQ(readBytes(userBaseFile()),
              crlfText({QStringLiteral("Омлет;9,6;15,4;1,9;184;;0;;;;заметка;;"),
                        QStringLiteral("Сыр;25.5;30;0;370;;0;;;;;;")}));
    // A line that did not load is kept in the state and written after the grid's rows, so saving
    // does not drop it.
    EXPECT_EQ(state().userBaseLines.last(), QStringLiteral("Сыр;25.5;30;0;370;;0;;;;;;"));
}

TEST_F(UserBaseSave, FailedWritesAreShownAndKeepTheFlag)
{
    const QByteArray before = readBytes(userBaseFile());
    // A folder in the backup's place: the backup cannot be written, so the file stays.
    QDir().mkpath(h.dataRoot() + QStringLiteral("copy_userbase.csv"));
    user().setCell(1, 1, QStringLiteral("10"));
    state().userBaseModified = true;
    DialogService::queue(DialogService::Answer::ok());
    // The backup is written before the base itself. When that step fails the save stops, returns
    // false and keeps the flag, so the changes can be saved later.
    EXPECT_FALSE(page()->sBitBtn6Click());
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::Error);
    EXPECT_TRUE(DialogService::requests().at(0).text.contains(QStringLiteral("copy_userbase.csv")));
    EXPECT_TRUE(state().userBaseModified);
    EXPECT_EQ(readBytes(userBaseFile()), before);

    // A data folder that cannot be written: the close keeps the window open, nothing lost.
    writeBytes(h.root() + QStringLiteral("/blocker"), "x");
    state().dataRoot = h.root() + QStringLiteral("/blocker/qm/");
    // Closing opens two dialogs, the question about unsaved changes and then the error of the
    // failed save, so two answers are queued. Request 0 came from the save above.
    DialogService::queue(DialogService::Answer::ok());
    DialogService::queue(DialogService::Answer::ok());
    EXPECT_FALSE(h.form1()->close());
    EXPECT_EQ(DialogService::requests().at(1).text, unsaved);
    EXPECT_EQ(DialogService::requests().at(2).kind, DialogService::Kind::Error);
    EXPECT_TRUE(state().userBaseModified);
    EXPECT_TRUE(h.form1()->isVisible());
    EXPECT_EQ(user().cell(1, 1), QStringLiteral("10"));
}

TEST_F(UserBaseSave, CancelReloadsTheFile)
{
    user().setCell(1, 1, QStringLiteral("10"));
    state().userBaseModified = true;
    // No answer is queued because this button drops the changes without asking and reads 9,6 back
    // from the file.
    QTest::mouseClick(page()->sBitBtn32, Qt::LeftButton);
    EXPECT_FALSE(state().userBaseModified);
    EXPECT_EQ(user().cell(1, 1), QStringLiteral("9,6"));
}

TEST_F(UserBaseSave, LeavingThePageAsksOnlyWhenTheUserChangesIt)
{
    QTabWidget *pages = h.form1()->sPageControl1;
    QTabBar *bar = pages->tabBar();
    // Clicks the tab itself, since the page asks only for a change made this way and not for
    // setCurrentIndex.
    const auto clickTab = [&](int index) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    };

    // The program's own page changes stay silent.
    state().userBaseModified = true;
    pages->setCurrentIndex(1);
    pages->setCurrentIndex(3);
    EXPECT_TRUE(DialogService::requests().isEmpty());

    user().setCell(1, 1, QStringLiteral("10"));
    // Cancel means "do not save", not "stay here": the tab still changes, the flag is cleared and
    // the grid goes back to the file's 9,6.
    DialogService::queue(DialogService::Answer::cancel());
    clickTab(1);
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text, unsaved);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_FALSE(state().userBaseModified);
    EXPECT_EQ(user().cell(1, 1), QStringLiteral("9,6"));
    EXPECT_EQ(readBytes(userBaseFile()), previous);

    // The reload dropped the edit and the flag, so both are set again before the second departure,
    // this time with a save.
    clickTab(3);
    user().setCell(1, 1, QStringLiteral("10"));
    state().userBaseModified = true;
    DialogService::queue(DialogService::Answer::ok());
    clickTab(2);
    EXPECT_EQ(DialogService::requests().size(), 2);
    EXPECT_FALSE(state().userBaseModified);
    EXPECT_TRUE(readBytes(userBaseFile()).contains("Омлет;10;"));

    // Without unsaved edits nothing is asked.
    clickTab(3);
    EXPECT_EQ(DialogService::requests().size(), 2);
}

TEST_F(UserBaseSave, EditedWithMouseAndKeysAndSavedWithTheButton)
{
    StringGridView *view = page()->StringGrid4View;
    doubleClick(view, 4, 1);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(qobject_cast<QLineEdit *>(editor), nullptr);
    // Selecting the whole text first makes the typed 190 replace the old 184 instead of being
    // added to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("190"));
    EXPECT_TRUE(pressEnter(view));
    EXPECT_TRUE(state().userBaseModified);
    QTest::mouseClick(page()->sBitBtn6, Qt::LeftButton);
    EXPECT_FALSE(state().userBaseModified);
    EXPECT_EQ(readBytes(userBaseFile()),
              crlfText({QStringLiteral("Омлет;9,6;15,4;1,9;190;;0;;;;заметка;;"),
                        QStringLiteral("Сыр;25.5;30;0;370;;0;;;;;;")}));
}
