/*
 * Edits the training program and the training diary through mouse, keyboard, menu actions and
 * popups, then compares the grid cells, the dialogs and the saved files byte for byte. The two
 * grids sit on separate tabs of one page: the program is saved as a .csv named after it, the diary
 * as a .txt named after the day, whose first line is a header. The fixture copies the program
 * fixtures before it starts the application, then opens a profile and shows the main window, since
 * mouse events need real cell positions. As a rule a test fills a grid with setDataRows(), acts on
 * it and reads the file back. Dialog answers have to be queued before the action that asks.
 */
#include "fitness/TrainingEdits.h"

#include "app/TForm19.h"
#include "app/TForm29.h"
#include "app/core/Clock.h"
#include "app/core/StringGrid.h"
#include "app/widgets/ClickLabel.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/SetSpinEdit.h"
#include "app/widgets/StringGridView.h"
#include "fitness/TrainingPage.h"
#include "shell/TForm1.h"
#include "tests/support/ComboItems.h"
#include "tests/support/FileBytes.h"
#include "tests/support/GridCells.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"
#include "tests/support/Utf8.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

const QDate day(2024, 3, 5);

// Rows named by their exercise, numbered as loaded.
QList<QStringList> named(const QStringList &exercises)
{
    // The number is taken before the row is appended, so the first exercise gets 1. Rows have just
    // two cells here; the grid fills up the rest.
    QList<QStringList> rows;
    for (const QString &e : exercises)
        rows << QStringList{QString::number(rows.size() + 1), e};
    return rows;
}

class TrainingEditing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The start is put off because the program folder has to be filled and set in the
        // environment before start() runs.
        h = Harness::startLater();
        const QString programDir = h->root() + QStringLiteral("/program/");
        const QString fixtures = QStringLiteral(DORV_FIXTURES "/training/data/training2/");
        QDir().mkpath(programDir + QStringLiteral("data/training2"));
        for (const QString &name : QDir(fixtures).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(fixtures + name,
                                    programDir + QStringLiteral("data/training2/") + name));
        h->environment().programDir = programDir;
        h->start();
        h->openProfile(QStringLiteral("Анна"), day);
        f()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f()));
    }

    // The clipboard belongs to the whole application and would carry text into the next test; an
    // open popup could do the same with its state.
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        f()->closePopups();
    }

    TForm1 *f() const { return h->form1(); }
    TrainingPage *t() const { return h->form1()->training; }
    TrainingEdits *e() const { return t()->edits; }
    TForm29 *sets() const { return h->forms().form29; }
    TForm19 *text() const { return h->forms().form19; }
    QString dir() const { return h->dataRoot() + QStringLiteral("Анна/training2/"); }
    // The file name is the fixture's day, 5 March 2024, as dd.MM.yyyy.
    QString dayFile() const { return dir() + QStringLiteral("05.03.2024.txt"); }

    // Puts a file into the profile behind the page's back; lists already built don't know about it
    // until they are rebuilt.
    void write(const QString &name, const QList<QByteArray> &lines)
    {
        writeBytes(dir() + name, crlfFile(lines));
    }

    void choose(const QString &name)
    {
        // The handler is called explicitly, so the page takes over the name at once. The name
        // needn't have a file: the tests choose one first and let the first save create it.
        t()->sComboBox7->setEditText(name);
        t()->sComboBox7Change();
    }

    // Whatever isn't the program grid is treated as the diary grid.
    StringGridView *viewOf(StringGrid *grid) const
    {
        return grid == t()->TrenPlan ? t()->TrenPlanView : t()->trenkaView;
    }

    void showPageOf(StringGrid *grid)
    {
        QTabWidget *tabs = f()->sPageControl1;
        for (int i = 0; i < tabs->count(); ++i) {
            // The training page may be a tab itself or lie deeper inside one, so both are checked.
            if (tabs->widget(i) == t() || tabs->widget(i)->isAncestorOf(t()))
                tabs->setCurrentIndex(i);
        }
        t()->sPageControl2->setCurrentIndex(grid == t()->TrenPlan ? 0 : 1);
        // Lets the layout settle, as cell positions are read from the view right afterwards.
        QApplication::processEvents();
    }

    QPoint cellCentre(StringGrid *grid, int col, int r)
    {
        StringGridView *view = viewOf(grid);
        const QModelIndex index = grid->index(r - 1, col);
        // visualRect() is relative to the viewport, so a cell scrolled out of sight would give a
        // point that a click can't hit.
        view->scrollTo(index);
        return view->visualRect(index).center();
    }

    void press(StringGrid *grid, int col, int r, Qt::MouseButton button = Qt::LeftButton)
    {
        showPageOf(grid);
        // Computed only after the page is shown, because a hidden view may not have its final size
        // yet.
        const QPoint at = cellCentre(grid, col, r);
        QTest::mousePress(viewOf(grid)->viewport(), button, {}, at);
        QTest::mouseRelease(viewOf(grid)->viewport(), button, {}, at);
    }

    // Only fills the clipboard; the test triggers the paste itself.
    void pasteText(const QString &text) { QGuiApplication::clipboard()->setText(text); }

    std::unique_ptr<Harness> h;
};

} // namespace

TEST_F(TrainingEditing, SetPopupWritesRepetitionsWeightsOrMinutes)
{
    struct Case {
        const char *repetitions;
        const char *weight;
        const char *minutes;
        const char *cell;
    };
    // A weight of 0 counts as none, so 10 repetitions give "10". With 52,5 and 8 the weight comes
    // first, "52,5x8", and minutes alone get their unit, "20 мин".
    for (const Case &c : {Case{"10", "0", "", "10"}, Case{"8", "52,5", "", "52,5x8"},
                          Case{"", "", "20", "20 мин"}, Case{"12", "", "", "12"}}) {
        // Starts every case with an empty set cell, so no earlier value fills the popup.
        t()->trenka->setDataRows({utf8({"1", "Жим лёжа"})});
        press(t()->trenka, 2, 1);
        ASSERT_TRUE(sets()->isVisible());
        sets()->sSpinEdit1->setEditText(QString::fromUtf8(c.repetitions));
        sets()->sSpinEdit2->setEditText(QString::fromUtf8(c.weight));
        sets()->sSpinEdit3->setEditText(QString::fromUtf8(c.minutes));
        sets()->okClick();
        EXPECT_FALSE(sets()->isVisible());
        EXPECT_EQ(t()->trenka->cell(2, 1), QString::fromUtf8(c.cell)) << c.cell;
        // The header line comes first: program name (empty here), two times and further fields. An
        // exercise line has eleven fields, each closed by a semicolon.
        EXPECT_EQ(
            readBytes(dayFile()),
            crlfText({QStringLiteral(";12:00;12:00;;;"),
                      QStringLiteral("1;Жим лёжа;%1;;;;;;;;;").arg(QString::fromUtf8(c.cell))}));
    }

    // A weight needs its repetitions: nothing is written and the popup stays.
    t()->trenka->setCell(2, 1, QStringLiteral("50x10"));
    press(t()->trenka, 2, 1);
    sets()->sSpinEdit1->clearValue();
    sets()->sSpinEdit2->setEditText(QStringLiteral("60"));
    // Answers the warning that a weight without repetitions brings up; it has to be queued before
    // okClick().
    DialogService::queue(DialogService::Answer::ok());
    sets()->okClick();
    EXPECT_TRUE(sets()->isVisible());
    // The old set survives, so the check runs before anything is written.
    EXPECT_EQ(t()->trenka->cell(2, 1), QStringLiteral("50x10"));
    ASSERT_FALSE(DialogService::requests().isEmpty());
    EXPECT_EQ(DialogService::requests().last().text,
              QStringLiteral("Введите число повторений с указанным весом."));
}

TEST_F(TrainingEditing, SetPopupTakesTheSetBeforeAnEmptyOneAndKeepsSetsOneKind)
{
    t()->trenka->setDataRows(
        {utf8({"1", "Жим лёжа", "50x10", "60x8"}), utf8({"2", "Планка", "", "", "", "", "", ""})});
    // Column 4 is empty and column 3 holds 60x8, so the popup offers weight 60 and 8 repetitions.
    // Confirming it unchanged writes the same set again.
    press(t()->trenka, 4, 1);
    ASSERT_TRUE(sets()->isVisible());
    EXPECT_EQ(sets()->sSpinEdit2->text(), QStringLiteral("60"));
    EXPECT_EQ(sets()->sSpinEdit1->text(), QStringLiteral("8"));
    EXPECT_EQ(sets()->sSpinEdit3->text(), QString());
    sets()->okClick();
    EXPECT_EQ(t()->trenka->row(1),
              utf8({"1", "Жим лёжа", "50x10", "60x8", "60x8", "", "", "", "", "", ""}));

    // Column 2 is the first set, and to its left stands only the exercise, so there is nothing to
    // offer.
    press(t()->trenka, 2, 2);
    EXPECT_EQ(sets()->sSpinEdit1->text(), QString());
    EXPECT_EQ(sets()->sSpinEdit2->text(), QString());
    EXPECT_EQ(sets()->sSpinEdit3->text(), QString());
    QTest::keyClicks(sets()->sSpinEdit1, QStringLiteral("10"));
    QTest::keyClicks(sets()->sSpinEdit2, QStringLiteral("50"));
    // A set is either repetitions with a weight or minutes. Typing 5 minutes empties the 10 and
    // the 50, and typing repetitions afterwards empties the minutes again.
    QTest::keyClicks(sets()->sSpinEdit3, QStringLiteral("5"));
    EXPECT_EQ(sets()->sSpinEdit1->text(), QString());
    EXPECT_EQ(sets()->sSpinEdit2->text(), QString());
    EXPECT_EQ(sets()->sSpinEdit3->text(), QStringLiteral("5"));
    QTest::keyClicks(sets()->sSpinEdit1, QStringLiteral("3"));
    EXPECT_EQ(sets()->sSpinEdit3->text(), QString()) << "repetitions empty the minutes";
    sets()->okClick();
    EXPECT_EQ(t()->trenka->cell(2, 2), QStringLiteral("3"));
}

TEST_F(TrainingEditing, SetPopupWritesTheCellItOpenedOnWhicheverPageIsShown)
{
    choose(QStringLiteral("Сила"));
    t()->TrenPlan->setDataRows({utf8({"1", "Присед"}), utf8({"2", "Тяга"})});
    t()->trenka->setDataRows({utf8({"1", "Жим лёжа"}), utf8({"2", "Планка"})});
    // The press also copies the exercise of the row into the input below the program.
    press(t()->TrenPlan, 3, 2);
    EXPECT_EQ(t()->sEdit8->text(), QStringLiteral("Тяга"));
    // Another page is shown and another cell made current while the popup is open; it must still
    // write to program row 2, column 3, where it was opened.
    t()->sPageControl2->setCurrentIndex(1);
    t()->trenka->setCurrent(5, 1);
    sets()->sSpinEdit3->setEditText(QStringLiteral("15"));
    sets()->okClick();
    EXPECT_EQ(t()->TrenPlan->cell(3, 2), QStringLiteral("15 мин"));
    // Both diary rows are still empty in the column of the diary's current cell.
    EXPECT_EQ(column(*t()->trenka, 5), QStringList(2, QString()));
    EXPECT_EQ(readBytes(dir() + QStringLiteral("Сила.csv")),
              crlfFile({"1;Присед;;;;;;;;;;", "2;Тяга;;15 мин;;;;;;;;"}));
}

TEST_F(TrainingEditing, ACharacterOnASetCellOpensThePopupThere)
{
    // The second row has a set but no exercise name, and the name is what decides whether the
    // popup may open.
    t()->trenka->setDataRows({utf8({"1", "Жим лёжа", "40x12"}), utf8({"", "", "5"})});
    showPageOf(t()->trenka);
    t()->trenkaView->setFocus();
    t()->trenka->setCurrent(2, 2);
    QTest::keyClick(t()->trenkaView, Qt::Key_7);
    EXPECT_FALSE(sets()->isVisible()) << "a row without an exercise";
    t()->trenka->setCurrent(2, 1);
    QTest::keyClick(t()->trenkaView, Qt::Key_7);
    ASSERT_TRUE(sets()->isVisible());
    // The cell isn't empty, so its own 40x12 is loaded. The typed 7 only opens the popup and
    // doesn't reach its fields.
    EXPECT_EQ(sets()->sSpinEdit2->text(), QStringLiteral("40"));
    EXPECT_EQ(sets()->sSpinEdit1->text(), QStringLiteral("12"));
    EXPECT_EQ(sets()->context().col, 2);
}

TEST_F(TrainingEditing, PastedRowsGoAboveTheCurrentRowInClipboardOrder)
{
    choose(QStringLiteral("Сила"));
    for (StringGrid *grid : {t()->TrenPlan, t()->trenka}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        grid->setDataRows(named(
            {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
        // Mixes both line endings with a blank line and a line of bare separators. Only X and Y
        // have an exercise and are pasted; the 7 in front of Y is replaced by the renumbering.
        pasteText(QStringLiteral("1;X;50x10;;;;;;;;;\r\n\r\n;;;\n7;Y;;;;;;;;;SS Суперсеты"));
        // Row 3 is C, so the pasted rows push C and D down to 5 and 6.
        grid->setCurrent(1, 3);
        (grid == t()->TrenPlan ? e()->N44 : e()->MenuItem6)->trigger();
        EXPECT_EQ(column(*grid, 1), (utf8({"A", "B", "X", "Y", "C", "D"})));
        EXPECT_EQ(column(*grid, 0), (utf8({"1", "2", "3", "4", "5", "6"})));
        EXPECT_EQ(grid->cell(10, 4), QStringLiteral("SS Суперсеты"));
    }
    EXPECT_EQ(readBytes(dir() + QStringLiteral("Сила.csv")),
              crlfFile({"1;A;;;;;;;;;;", "2;B;;;;;;;;;;", "3;X;50x10;;;;;;;;;",
                        "4;Y;;;;;;;;;SS Суперсеты;", "5;C;;;;;;;;;;", "6;D;;;;;;;;;;"}));
    // One header line and six exercises.
    EXPECT_EQ(readBytes(dayFile()).count("\r\n"), 7);

    // Nothing with an exercise to paste: only the renumbering.
    pasteText(QStringLiteral(";;50x10"));
    e()->MenuItem6->trigger();
    // Still the header and six rows: a line without an exercise adds nothing, even if it holds a
    // set.
    EXPECT_EQ(t()->trenka->RowCount(), 7);
}

TEST_F(TrainingEditing, CopyCutAndDuplicateUseTheGridsClipboardForms)
{
    choose(QStringLiteral("Сила"));
    // Within this test the name hides the fixture's press() method, so cells are chosen with
    // setCurrent().
    const QStringList press =
        utf8({"2", "Жим", "50x10", "", "", "", "", "", "", "", "DS Дроп-сеты"});
    t()->TrenPlan->setDataRows({press});
    t()->trenka->setDataRows({press});
    t()->TrenPlan->setCurrent(1, 1);
    t()->trenka->setCurrent(1, 1);
    QClipboard *clipboard = QGuiApplication::clipboard();

    e()->N39->trigger();
    // The two grids write different forms: the program row ends without a semicolon, the diary row
    // with one.
    EXPECT_EQ(clipboard->text(), QStringLiteral("2;Жим;50x10;;;;;;;;DS Дроп-сеты"));
    e()->MenuItem2->trigger();
    EXPECT_EQ(clipboard->text(), QStringLiteral("2;Жим;50x10;;;;;;;;DS Дроп-сеты;"));

    t()->TrenPlan->setDataRows({press, utf8({"3", "Тяга"})});
    // Takes all rows of the program, not only the current one. They are joined by a line feed,
    // with none after the last row.
    e()->N41->trigger();
    EXPECT_EQ(clipboard->text(),
              QStringLiteral("2;Жим;50x10;;;;;;;;DS Дроп-сеты;\n3;Тяга;;;;;;;;;;"));

    t()->TrenPlan->setCurrent(1, 1);
    e()->N42->trigger();
    // Unlike copying, cutting leaves out the technique in the last field, so the row pasted back
    // below has none either.
    EXPECT_EQ(clipboard->text(), QStringLiteral("2;Жим;50x10;;;;;;;;"));
    EXPECT_EQ(column(*t()->TrenPlan, 1), QStringList{QStringLiteral("Тяга")});
    e()->N44->trigger();
    EXPECT_EQ(t()->TrenPlan->row(1), utf8({"1", "Жим", "50x10", "", "", "", "", "", "", "", ""}));

    t()->TrenPlan->setCurrent(1, 2);
    e()->N50->trigger();
    // Row 2 is repeated directly below itself, and the whole column is numbered anew.
    EXPECT_EQ(column(*t()->TrenPlan, 1), (utf8({"Жим", "Тяга", "Тяга"})));
    EXPECT_EQ(column(*t()->TrenPlan, 0), (utf8({"1", "2", "3"})));
}

TEST_F(TrainingEditing, RowItemsAreEnabledOnlyOnARowWithAnExercise)
{
    t()->trenka->setDataRows({utf8({"1", "Жим лёжа"}), utf8({"", ""})});
    // Row 2 has no exercise, so its set cell opens no popup, but the press still makes the row
    // current and updates the menu items.
    press(t()->trenka, 3, 2);
    EXPECT_FALSE(sets()->isVisible());
    for (QAction *item : {e()->MenuItem2, e()->MenuItem5, e()->MenuItem8, e()->N49})
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    // Pasting stays possible, because it needs only a position and not an exercise there.
    EXPECT_TRUE(e()->MenuItem6->isEnabled());
    // A right press makes the row current too, so the menu items act on the row under the cursor.
    press(t()->trenka, 1, 1, Qt::RightButton);
    for (QAction *item : {e()->MenuItem2, e()->MenuItem5, e()->MenuItem8, e()->N49})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    EXPECT_EQ(t()->trenka->currentRow(), 1);
    EXPECT_EQ(e()->MenuItem5->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_EQ(e()->N37->text(), QStringLiteral("Очистить все"));
}

TEST_F(TrainingEditing, DeletingAskAndRenumbers)
{
    f()->loaddata(h->dayFile(day));
    t()->trenka->setDataRows(
        {utf8({"1", "Присед", "60x10"}), utf8({"2", "Жим лёжа", "50x10"}), utf8({"3", "Тяга"})});
    f()->savetrenka();
    // Remembered to show that a deletion also refreshes what the page derives from the diary, not
    // just the grid and the file.
    const QString hintBefore = t()->star7->property("hintText").toString();

    DialogService::queue(DialogService::Answer::cancel());
    // Column 8 is the delete cell of a row; the sets end at column 7.
    press(t()->trenka, 8, 2);
    EXPECT_EQ(DialogService::requests().last().text, QStringLiteral("Удалить \"Жим лёжа\"?"));
    EXPECT_EQ(t()->trenka->RowCount(), 4);

    DialogService::queue(DialogService::Answer::ok());
    // The cancelled deletion left everything in place, so the same cell can be pressed again.
    press(t()->trenka, 8, 2);
    EXPECT_EQ(column(*t()->trenka, 1), (utf8({"Присед", "Тяга"})));
    EXPECT_EQ(column(*t()->trenka, 0), (utf8({"1", "2"})));
    EXPECT_NE(t()->star7->property("hintText").toString(), hintBefore);
    EXPECT_EQ(readBytes(dayFile()),
              crlfFile({";12:00;12:00;;;", "1;Присед;60x10;;;;;;;;;", "2;Тяга;;;;;;;;;;"}));

    t()->trenka->setCurrent(1, 1);
    DialogService::queue(DialogService::Answer::ok());
    e()->MenuItem8->trigger();
    // The menu action deletes the current row and words its question differently from the delete
    // cell.
    EXPECT_EQ(DialogService::requests().last().text, QStringLiteral("Удалить - Присед?"));
    EXPECT_EQ(column(*t()->trenka, 1), QStringList{QStringLiteral("Тяга")});
    EXPECT_EQ(t()->trenka->cell(0, 1), QStringLiteral("1"));
}

TEST_F(TrainingEditing, ClearingTheProgramAsksFirst)
{
    choose(QStringLiteral("Сила"));
    t()->TrenPlan->setDataRows(named({QStringLiteral("A"), QStringLiteral("B")}));
    DialogService::queue(DialogService::Answer::cancel());
    e()->N37->trigger();
    EXPECT_EQ(t()->TrenPlan->RowCount(), 3);
    DialogService::queue(DialogService::Answer::ok());
    e()->N37->trigger();
    EXPECT_EQ(
        DialogService::requests().last().text,
        QStringLiteral("Вы уверены что хотите удалить всё из текущего тренировочного плана?"));
    // The header and one blank row are what is left of a cleared grid.
    EXPECT_EQ(t()->TrenPlan->RowCount(), 2);
    // The program's file isn't removed but emptied down to the byte order mark.
    EXPECT_EQ(readBytes(dir() + QStringLiteral("Сила.csv")), QByteArray("\xEF\xBB\xBF"));
}

TEST_F(TrainingEditing, LoadingAProgramAppendsItsRows)
{
    f()->loaddata(h->dayFile(day));
    write(QStringLiteral("Сила.csv"),
          {"1;Присед;60x10;;;;;;;;DS Дроп-сеты;", "2;Жим;;;;;;;;;;", "3;Тяга;;;;;;;;;Негативы;",
           "4;Выпады;;;;;;;;;;", "5;Планка;1 мин;;;;;;;;;"});
    t()->trenka->setDataRows(
        named({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));

    t()->sComboBox33->setEditText(QStringLiteral("Нет такой"));
    t()->sBitBtn70->click();
    // An unknown program name changes nothing: still the header and three rows.
    EXPECT_EQ(t()->trenka->RowCount(), 4);

    t()->sComboBox33->setEditText(QStringLiteral("Сила"));
    t()->sBitBtn70->click();
    EXPECT_EQ(column(*t()->trenka, 1),
              (utf8({"A", "B", "C", "Присед", "Жим", "Тяга", "Выпады", "Планка"})));
    EXPECT_EQ(column(*t()->trenka, 0), (utf8({"1", "2", "3", "4", "5", "6", "7", "8"})));
    // The three rows already there shift the loaded ones, so the first and third exercises of the
    // program, which have techniques, land in rows 4 and 6.
    EXPECT_EQ(t()->trenka->cell(10, 4), QStringLiteral("DS Дроп-сеты"));
    EXPECT_EQ(t()->trenka->cell(10, 6), QStringLiteral("Негативы"));
    // Loading also puts the name of the program into the first field of the day's header.
    EXPECT_TRUE(readBytes(dayFile()).startsWith("\xEF\xBB\xBF"
                                                "Сила;12:00;12:00;;;\r\n1;A;"));

    // A built-in program comes without its techniques, after the day's rows.
    t()->trenka->setDataRows(named({QStringLiteral("A")}));
    t()->sComboBox33->setEditText(QStringLiteral("1 Базовая"));
    t()->sBitBtn70->click();
    EXPECT_EQ(column(*t()->trenka, 1), (utf8({"A", "Присед", "Планка"})));
    // All three rows have an empty technique, the one that was there before included.
    EXPECT_EQ(column(*t()->trenka, 10), QStringList(3, QString()));
}

TEST_F(TrainingEditing, RenamingTheProgramMovesItsFileAndNeverOverwritesAnother)
{
    write(QStringLiteral("A.csv"), {"1;Присед;;;;;;;;;;", "2;Жим;;;;;;;;;;", "3;Тяга;;;;;;;;;;"});
    write(QStringLiteral("Сила.csv"), {"1;Бег;20 мин;;;;;;;;;"});
    // The files were written directly, so the lists have to be rebuilt before A can be chosen.
    t()->buildProgramLists();
    choose(QStringLiteral("A"));
    ASSERT_EQ(t()->TrenPlan->RowCount(), 4);

    e()->sBitBtn79Click(f()->mapToGlobal(QPoint(400, 200)));
    ASSERT_TRUE(text()->isVisible());
    EXPECT_EQ(text()->sEdit1->text(), QStringLiteral("A"));
    text()->sEdit1->setText(QStringLiteral("Сила"));
    // For the warning that the name is taken. The popup then stays open, so another name can be
    // entered without starting over.
    DialogService::queue(DialogService::Answer::ok());
    text()->sBitBtn2Click();
    EXPECT_TRUE(text()->isVisible());
    EXPECT_EQ(DialogService::requests().last().text,
              QStringLiteral("Программа тренировок с таким названием уже существует."));
    EXPECT_EQ(readBytes(dir() + QStringLiteral("Сила.csv")), crlfFile({"1;Бег;20 мин;;;;;;;;;"}));
    EXPECT_TRUE(QFile::exists(dir() + QStringLiteral("A.csv")));

    // The slash can't be part of a file name and is dropped, so the program becomes BC.
    text()->sEdit1->setText(QStringLiteral("B/C"));
    text()->sBitBtn2Click();
    EXPECT_FALSE(text()->isVisible());
    EXPECT_FALSE(QFile::exists(dir() + QStringLiteral("A.csv")));
    EXPECT_EQ(readBytes(dir() + QStringLiteral("BC.csv")),
              crlfFile({"1;Присед;;;;;;;;;;", "2;Жим;;;;;;;;;;", "3;Тяга;;;;;;;;;;"}));
    // The program box and the diary's load box are separate lists, and both have to follow the
    // rename.
    for (QComboBox *combo : {t()->sComboBox7, t()->sComboBox33}) {
        EXPECT_TRUE(comboItems(combo).contains(QStringLiteral("BC")));
        EXPECT_FALSE(comboItems(combo).contains(QStringLiteral("A")));
    }
    EXPECT_EQ(t()->sComboBox7->currentText(), QStringLiteral("BC"));
    EXPECT_EQ(t()->TrenPlan->RowCount(), 4) << "the rename loads nothing";
}

TEST_F(TrainingEditing, DraggingARowByItsNumberMovesAndSavesIt)
{
    choose(QStringLiteral("Сила"));
    t()->TrenPlan->setDataRows(named(
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
    showPageOf(t()->TrenPlan);
    QWidget *viewport = t()->TrenPlanView->viewport();
    // The drag starts on the number column, on row 4.
    QTest::mousePress(viewport, Qt::LeftButton, {}, cellCentre(t()->TrenPlan, 0, 4));
    QTest::mouseMove(viewport, cellCentre(t()->TrenPlan, 0, 2));
    // The row under the release decides: D ends up in row 1, not in row 2, which the cursor passed
    // on the way.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, cellCentre(t()->TrenPlan, 0, 1));
    EXPECT_EQ(column(*t()->TrenPlan, 1), (utf8({"D", "A", "B", "C"})));
    EXPECT_EQ(column(*t()->TrenPlan, 0), (utf8({"1", "2", "3", "4"})));
    EXPECT_EQ(readBytes(dir() + QStringLiteral("Сила.csv")),
              crlfFile({"1;D;;;;;;;;;;", "2;A;;;;;;;;;;", "3;B;;;;;;;;;;", "4;C;;;;;;;;;;"}));
}

TEST_F(TrainingEditing, CommentsAndTechniquesAreWrittenAndSaved)
{
    f()->loaddata(h->dayFile(day));
    t()->trenka->setDataRows({utf8({"1", "Жим лёжа", "", "", "", "", "", "", "", "старое"})});
    press(t()->trenka, 9, 1);
    ASSERT_TRUE(text()->isVisible());
    // The text popup serves several kinds of cells; this code tells it where to write, here to the
    // comment of a diary row.
    EXPECT_EQ(f()->editContext.code, EditCode::DiaryComment);
    EXPECT_EQ(text()->sEdit1->text(), QStringLiteral("старое"));
    text()->sEdit1->setText(QStringLiteral("легко; быстро"));
    text()->sBitBtn2Click();
    // The semicolon separates the fields of the file, so it is turned into a comma before the text
    // is stored.
    EXPECT_EQ(t()->trenka->cell(9, 1), QStringLiteral("легко, быстро"));

    press(t()->trenka, 10, 1);
    ASSERT_TRUE(e()->sComboBox10->isVisible());
    e()->sComboBox10->hidePopup();
    EXPECT_FALSE(e()->sComboBox10->isVisible()) << "closing the drop-down hides the list";
    press(t()->trenka, 10, 1);
    EXPECT_EQ(comboItems(e()->sComboBox10).size(), 11);
    e()->sComboBox10->setCurrentIndex(7);
    // setCurrentIndex() doesn't emit activated(), which Qt keeps for choices made by the user, so
    // the signal is sent by hand.
    Q_EMIT e()->sComboBox10->activated(7);
    EXPECT_FALSE(e()->sComboBox10->isVisible());
    EXPECT_EQ(t()->trenka->cell(10, 1), QStringLiteral("Негативы"));
    EXPECT_EQ(readBytes(dayFile()),
              crlfFile({";12:00;12:00;;;", "1;Жим лёжа;;;;;;;;легко, быстро;Негативы;"}));
}

TEST_F(TrainingEditing, AddingAnExerciseAndANewProgram)
{
    choose(QStringLiteral("Сила"));
    // The button follows the text of the input, so a nameless exercise can't be added.
    EXPECT_FALSE(t()->sBitBtn55->isEnabled());
    t()->sEdit8->setText(QStringLiteral("Присед"));
    EXPECT_TRUE(t()->sBitBtn55->isEnabled());
    t()->sBitBtn55->click();
    t()->sEdit8->setText(QStringLiteral("Жим"));
    t()->sBitBtn55->click();
    EXPECT_EQ(column(*t()->TrenPlan, 1), (utf8({"Присед", "Жим"})));
    // The added row becomes the current one.
    EXPECT_EQ(t()->TrenPlan->currentRow(), 2);
    EXPECT_TRUE(t()->sEdit8->text().isEmpty());
    EXPECT_EQ(readBytes(dir() + QStringLiteral("Сила.csv")),
              crlfFile({"1;Присед;;;;;;;;;;", "2;Жим;;;;;;;;;;"}));

    t()->sPageControl2->setCurrentIndex(1);
    // Starts a new program from whichever page is shown: it returns to the program page and
    // empties the name and the grid.
    t()->sBitBtn63->click();
    EXPECT_EQ(t()->sPageControl2->currentIndex(), 0);
    EXPECT_TRUE(t()->sComboBox7->currentText().isEmpty());
    EXPECT_EQ(t()->TrenPlan->RowCount(), 2);
    // The emptied grid must not be saved under the old name, which would wipe the previous
    // program.
    EXPECT_EQ(readBytes(dir() + QStringLiteral("Сила.csv")),
              crlfFile({"1;Присед;;;;;;;;;;", "2;Жим;;;;;;;;;;"}));
    typeText(t()->sComboBox7->lineEdit(), QStringLiteral("Ноги"));
    t()->sEdit8->setText(QStringLiteral("Выпады"));
    t()->sBitBtn55->click();
    EXPECT_EQ(readBytes(dir() + QStringLiteral("Ноги.csv")), crlfFile({"1;Выпады;;;;;;;;;;"}));
    // The first save of a new program also adds it to the list from which the diary loads
    // programs.
    EXPECT_TRUE(comboItems(t()->sComboBox33).contains(QStringLiteral("Ноги")));
}

TEST_F(TrainingEditing, DiaryHeaderTimesAndLeavingSave)
{
    Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(18, 42, 10)));
    t()->sTimePicker4->setTime(QTime(9, 0));
    // The double click has to hit the line edit inside the picker, as that is the widget which
    // receives the mouse events.
    QWidget *edit = t()->sTimePicker4->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    showPageOf(t()->trenka);
    QTest::mouseDClick(edit, Qt::LeftButton);
    // The seconds of 18:42:10 are dropped.
    EXPECT_EQ(t()->sTimePicker4->time(), QTime(18, 42));
    QTest::mouseDClick(edit, Qt::LeftButton);
    // With the current time already set, a second double click puts the picker back to 00:00.
    EXPECT_EQ(t()->sTimePicker4->time(), QTime(0, 0));
    Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));

    f()->loaddata(h->dayFile(day));
    t()->trenka->setDataRows({utf8({"1", "Планка"})});
    t()->sComboBox5->setCurrentIndex(t()->sComboBox5->findText(QStringLiteral("8")));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // Leaving the box is what saves the header. sendEvent() delivers at once and doesn't take
    // ownership, so the event may live on the stack.
    QApplication::sendEvent(t()->sComboBox5, &out);
    EXPECT_EQ(readBytes(dayFile()), crlfFile({";12:00;12:00;8;;", "1;Планка;;;;;;;;;;"}));
    EXPECT_EQ(t()->sTimePicker4->toolTip(),
              QStringLiteral("Двойной клик чтобы установить текущее время"));
}

TEST_F(TrainingEditing, DiaryDoubleClickOnAnExerciseShowsItsStatistics)
{
    QString shown;
    // Replaces the callback, so the test sees which exercise is handed over without depending on
    // the statistics themselves.
    e()->showExerciseStatistics = [&shown](const QString &exercise) { shown = exercise; };
    t()->trenka->setDataRows({utf8({"1", "Жим лёжа"})});
    showPageOf(t()->trenka);
    QTest::mouseDClick(t()->trenkaView->viewport(), Qt::LeftButton, {},
                       cellCentre(t()->trenka, 1, 1));
    // Index 2 is the statistics tab, after the program (0) and the diary (1).
    EXPECT_EQ(t()->sPageControl2->currentIndex(), 2);
    EXPECT_EQ(shown, QStringLiteral("Жим лёжа"));
}

TEST_F(TrainingEditing, AWholeDiaryEntryByKeyboardAndMouse)
{
    f()->loaddata(h->dayFile(day));
    showPageOf(t()->trenka);
    t()->sEdit12->setFocus();
    typeText(t()->sEdit12, QStringLiteral("Жим лёжа"));
    QTest::mouseClick(t()->sBitBtn60, Qt::LeftButton);
    ASSERT_EQ(t()->trenka->cell(1, 1), QStringLiteral("Жим лёжа"));
    press(t()->trenka, 2, 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return sets()->isVisible(); }, 2000));
    QTest::keyClicks(sets()->sSpinEdit1, QStringLiteral("10"));
    QTest::keyClicks(sets()->sSpinEdit2, QStringLiteral("50"));
    // Return in the weight field confirms the popup just as its button does, so the set is written
    // and saved.
    QTest::keyClick(sets()->sSpinEdit2, Qt::Key_Return);
    EXPECT_FALSE(sets()->isVisible());
    // The bytes are spelled out here instead of being built by the helper, which pins down the
    // byte order mark and the CRLF line ends independently of it.
    EXPECT_EQ(readBytes(dayFile()), QByteArray("\xEF\xBB\xBF;12:00;12:00;;;\r\n"
                                               "1;Жим лёжа;50x10;;;;;;;;;\r\n"));
}
