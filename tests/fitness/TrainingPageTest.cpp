/*
 * Checks how a training page loads, lists, saves and clears two kinds of file in a profile's
 * folder: a text file for a day's diary and a csv file for a named program. The fixture sets up a
 * folder of built-in programs before the harness starts, then opens a profile on a fixed day.
 * Tests plant files or fill the grids trenka and TrenPlan, call savetrenka(), loaddata() or
 * buildProgramLists(), and compare file bytes, lists and dialogs. Much of it rests on one rule: a
 * file is rewritten or deleted only if its content was loaded in this run.
 */
#include "fitness/TrainingPage.h"

#include "app/core/StringGrid.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DialogService.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"
#include "tests/support/ComboItems.h"
#include "tests/support/FileBytes.h"
#include "tests/support/GridCells.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"
#include "tests/support/Utf8.h"

#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

const QDate day(2024, 3, 5);

// QDirIterator promises no order, so the full paths are sorted to let two listings be compared
// directly.
QStringList filesBelow(const QString &dir)
{
    QStringList files;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// The rows are numbered 5 and 7 on purpose. Loading renumbers them to 1 and 2, so a file still
// equal to these lines was not saved again, while one with 1 and 2 was loaded and written back.
const QList<QByteArray> strength{"5;Жим лёжа;50x10;52,5x8;;;;;;;DS Дроп-сеты;",
                                 "7;Планка;1 мин;;;;;;;;;"};

class Training : public ::testing::Test
{
protected:
    // The program folder has to be complete and entered in the environment before start(), and the
    // profile is opened last. That is why the harness is created with startLater() instead of
    // being started at once.
    void SetUp() override
    {
        h = Harness::startLater();
        // The built-in programs lie beside a program of the test's own.
        const QString programDir = h->root() + QStringLiteral("/program/");
        const QString fixtures = QStringLiteral(DORV_FIXTURES "/training/data/training2/");
        QDir().mkpath(programDir + QStringLiteral("data/training2"));
        // The fixtures are copied, so a test that deletes a built-in program cannot reach the
        // originals. A failed copy ends the set-up, since the expected lists count on these files.
        for (const QString &name : QDir(fixtures).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(fixtures + name,
                                    programDir + QStringLiteral("data/training2/") + name));
        builtIn = programDir + QStringLiteral("data/training2/");
        h->environment().programDir = programDir;
        h->start();
        h->openProfile(QStringLiteral("Анна"), day);
    }

    TForm1 *f() const { return h->form1(); }
    TrainingPage *t() const { return h->form1()->training; }
    QString dir() const { return h->dataRoot() + QStringLiteral("Анна/training2/"); }
    QString dayFile() const { return dir() + QStringLiteral("05.03.2024.txt"); }

    // Writes to the profile's folder behind the page's back. The page does not hold the content
    // until choose(), loaddata() or a rebuilt list loads it.
    void write(const QString &name, const QList<QByteArray> &lines)
    {
        writeBytes(dir() + name, crlfFile(lines));
    }

    // What a user's choice of a program does.
    void choose(const QString &name)
    {
        t()->sComboBox7->setEditText(name);
        t()->sComboBox7Change();
    }

    // These values form the first line of the day file: program, start, end, the value of
    // sComboBox5 and the notes, here "Сила;18:30;19:45;8;;" with the notes empty. The program name
    // is only put in as text, so no program is loaded.
    void fillDiary()
    {
        t()->sComboBox33->setEditText(QStringLiteral("Сила"));
        t()->sTimePicker4->setTime(QTime(18, 30));
        t()->sTimePicker5->setTime(QTime(19, 45));
        t()->sComboBox5->setEditText(QStringLiteral("8"));
        t()->sMemo1->clear();
        t()->trenka->setDataRows(
            {utf8({"1", "Жим лёжа", "50x10", "52,5x8", "", "", "", "", "", "", "DS Дроп-сеты"}),
             utf8({"2", "Планка", "1 мин"})});
    }

    // Runs the log-in form's handlers in the order a user sets them off: the form is shown, a name
    // is entered, the button is pressed.
    void logIn(const QString &name)
    {
        f()->state().dataRoot = h->dataRoot();
        TForm3 *form3 = h->forms().form3;
        form3->FormShow();
        form3->sComboBox1->setEditText(name);
        form3->sButton1Click();
    }

    // Held by pointer because SetUp creates it with startLater() and finishes the environment
    // before starting it.
    std::unique_ptr<Harness> h;
    QString builtIn;
};

} // namespace

TEST_F(Training, SavesTheDiaryAndTheProgramAsWindowsDid)
{
    // The program is chosen before its rows are put in, since choosing loads the named program
    // into the same grid.
    choose(QStringLiteral("Сила"));
    fillDiary();
    t()->TrenPlan->setDataRows(
        {utf8({"1", "Жим лёжа", "50x10", "52,5x8", "", "", "", "", "", "", "DS Дроп-сеты"}),
         utf8({"2", "Планка", "1 мин"})});
    f()->savetrenka();
    // The day file has a head line before its exercises; the program file below consists of
    // exercise rows alone.
    EXPECT_EQ(readBytes(dayFile()),
              crlfFile({"Сила;18:30;19:45;8;;", "1;Жим лёжа;50x10;52,5x8;;;;;;;DS Дроп-сеты;",
                        "2;Планка;1 мин;;;;;;;;;"}));
    EXPECT_EQ(readBytes(dir() + QStringLiteral("Сила.csv")),
              crlfFile({"1;Жим лёжа;50x10;52,5x8;;;;;;;DS Дроп-сеты;", "2;Планка;1 мин;;;;;;;;;"}));

    // The notes are one field of one line.
    t()->sMemo1->setPlainText(QStringLiteral("тяжело;\nно хорошо"));
    f()->savetrenka();
    EXPECT_TRUE(readBytes(dayFile()).contains("Сила;18:30;19:45;8;тяжело, но хорошо;\r\n1;"));
}

TEST_F(Training, AProgramWithoutRowsIsTheByteOrderMarkAndStaysListed)
{
    write(QStringLiteral("Сила.csv"), strength);
    choose(QStringLiteral("Сила"));
    t()->TrenPlan->setDataRows({});
    f()->savetrenka();
    // An emptied program keeps its file, three bytes long, whereas a day without exercises loses
    // its file. The lists are built from the files, so the name remains.
    EXPECT_EQ(readBytes(dir() + QStringLiteral("Сила.csv")), QByteArray("\xEF\xBB\xBF"));
    t()->buildProgramLists();
    EXPECT_TRUE(comboItems(t()->sComboBox7).contains(QStringLiteral("Сила")));
}

TEST_F(Training, TheDayFileFollowsAnyRowWithAnExercise)
{
    fillDiary();
    // The blank first row is dropped and the second is saved with its empty number. One named
    // exercise anywhere in the grid is enough to keep the day.
    t()->trenka->setDataRows({{}, utf8({"", "Планка", "1 мин"})});
    f()->savetrenka();
    EXPECT_EQ(readBytes(dayFile()), crlfFile({"Сила;18:30;19:45;8;;", ";Планка;1 мин;;;;;;;;;"}))
        << "an empty first row keeps the day";

    // A number and a set do not count as training; without an exercise name the day file is
    // removed.
    t()->trenka->setDataRows({utf8({"1", "", "60x8"})});
    f()->savetrenka();
    EXPECT_FALSE(QFile::exists(dayFile())) << "no exercise, no day file";
}

TEST_F(Training, ADateEditWithoutADateWritesAndDeletesNothing)
{
    // 30 December 1899 is day zero of the OLE and Delphi date count, so this is the file an empty
    // date would hit if it were formatted like a real one.
    write(QStringLiteral("30.12.1899.txt"), {"Сила;18:30;19:45;8;;", "1;Присед;60x10;;;;;;;;;"});
    {
        // Blocked signals keep the cleared date from setting off the page's own handling of a date
        // change.
        const QSignalBlocker blocker(t()->sDateEdit8);
        t()->sDateEdit8->clearDate();
    }
    // The empty grid tests for a deletion and the filled one below for a write; neither may happen
    // while there is no date.
    t()->trenka->setDataRows({});
    f()->savetrenka();
    fillDiary();
    f()->savetrenka();
    EXPECT_EQ(readBytes(dir() + QStringLiteral("30.12.1899.txt")),
              crlfFile({"Сила;18:30;19:45;8;;", "1;Присед;60x10;;;;;;;;;"}));
    EXPECT_EQ(filesBelow(dir()), QStringList{dir() + QStringLiteral("30.12.1899.txt")});
}

TEST_F(Training, FilesNotReadInThisRunAreNeverRewrittenOrDeleted)
{
    write(QStringLiteral("Сила.csv"), strength);
    write(QStringLiteral("06.03.2024.txt"), {"Сила;18:30;19:45;8;;", "1;Присед;60x10;;;;;;;;;"});
    // Text put in by code loads nothing, so the grid does not hold that program.
    t()->sComboBox7->setEditText(QStringLiteral("Сила"));
    // Saving this row under the chosen name would replace the two exercises on disk, which were
    // not loaded.
    t()->TrenPlan->setDataRows({utf8({"1", "Другое"})});
    {
        // A date moved without its day being loaded.
        const QSignalBlocker blocker(t()->sDateEdit8);
        // The diary grid is empty at this point, so a save that trusted the date alone would
        // delete the file of 6 March.
        t()->sDateEdit8->setDate(QDate(2024, 3, 6));
    }
    f()->savetrenka();
    EXPECT_EQ(readBytes(dir() + QStringLiteral("Сила.csv")), crlfFile(strength));
    EXPECT_EQ(readBytes(dir() + QStringLiteral("06.03.2024.txt")),
              crlfFile({"Сила;18:30;19:45;8;;", "1;Присед;60x10;;;;;;;;;"}));

    // The same program from another profile's folder is not this one.
    choose(QStringLiteral("Сила"));
    f()->state().profileName = QStringLiteral("Борис");
    f()->savetrenka();
    EXPECT_FALSE(QDir(h->dataRoot() + QStringLiteral("Борис")).exists());
}

TEST_F(Training, NotesOverSeveralStoredLinesAreKept)
{
    // The notes start in the fifth field and run on until a semicolon closes them, here on the
    // second line. The exercises begin on the line after that.
    write(QStringLiteral("05.03.2024.txt"),
          {"Сила;18:30;19:45;8;первая", "вторая;", "1;Присед;60x10;;;;;;;;;"});
    f()->loaddata(h->dayFile(day));
    EXPECT_EQ(t()->sMemo1->toPlainText(), QStringLiteral("первая\nвторая"));
    EXPECT_EQ(column(*t()->trenka, 1), QStringList{QStringLiteral("Присед")});
    f()->savetrenka();
    // The line break between the two notes has become a space, so the stored head is a single line
    // from now on.
    EXPECT_EQ(readBytes(dayFile()),
              crlfFile({"Сила;18:30;19:45;8;первая вторая;", "1;Присед;60x10;;;;;;;;;"}));
}

TEST_F(Training, NotesAreSavedBackAsTyped)
{
    // A stored file whose notes close on a line of their own.
    write(QStringLiteral("05.03.2024.txt"),
          {"Сила;18:30;19:45;8;первая", "вторая строка", ";", "1;Присед;60x10;;;;;;;;;"});
    f()->loaddata(h->dayFile(day));
    f()->savetrenka();
    EXPECT_EQ(readBytes(dayFile()),
              crlfFile({"Сила;18:30;19:45;8;первая вторая строка;", "1;Присед;60x10;;;;;;;;;"}));

    // Notes typed into the memo, a line break at their end as a person often leaves one.
    f()->show();
    f()->sPageControl1->setCurrentWidget(t());
    t()->sPageControl2->setCurrentWidget(t()->sMemo1->parentWidget());
    // Focus is given within the active window, and the focus check after the click depends on
    // that.
    QApplication::setActiveWindow(f());
    t()->sMemo1->clear();
    QTest::mouseClick(t()->sMemo1->viewport(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), t()->sMemo1);
    typeText(t()->sMemo1, QStringLiteral("тяжело"));
    // Return leaves an empty last line in the memo, which must not show up as a trailing space in
    // the file.
    QTest::keyClick(t()->sMemo1, Qt::Key_Return);
    f()->savetrenka();
    EXPECT_EQ(readBytes(dayFile()),
              crlfFile({"Сила;18:30;19:45;8;тяжело;", "1;Присед;60x10;;;;;;;;;"}));
}

TEST_F(Training, ClearingTheDayDeletesOnlyItsFile)
{
    write(QStringLiteral("Сила.csv"), strength);
    write(QStringLiteral("05.03.2024.txt"),
          {"Сила;18:30;19:45;8;;", "1;Жим лёжа;50x10;52,5x8;;;;;;;DS Дроп-сеты;"});
    // Loading ties the grid to the day file; without it the file would count as not read and would
    // not be deleted.
    f()->loaddata(h->dayFile(day));
    choose(QStringLiteral("Сила"));

    // Cancel comes first, so the same click is shown to change neither the grid nor the file.
    DialogService::queue(DialogService::Answer::cancel());
    t()->sBitBtn67Click();
    EXPECT_EQ(t()->trenka->cell(1, 1), QStringLiteral("Жим лёжа"));
    EXPECT_TRUE(QFile::exists(dayFile()));

    DialogService::queue(DialogService::Answer::ok());
    t()->sBitBtn67Click();
    ASSERT_EQ(DialogService::requests().size(), 2);
    EXPECT_EQ(DialogService::requests().at(1).text,
              QStringLiteral("Вы действительно хотите очистить текущую тренировку?"));
    EXPECT_EQ(DialogService::requests().at(1).kind, DialogService::Kind::OkCancel);
    EXPECT_FALSE(QFile::exists(dayFile()));
    // A cleared grid keeps its header row and one blank row, hence two.
    EXPECT_EQ(t()->trenka->RowCount(), 2);
    EXPECT_EQ(t()->trenka->cell(1, 1), QString());
    // Clearing takes the exercises but leaves the other fields of the day as they were.
    EXPECT_EQ(t()->sComboBox5->currentText(), QStringLiteral("8"));
    EXPECT_EQ(t()->sComboBox33->currentText(), QStringLiteral("Сила"));
    // The program was loaded and renumbered in the grid, yet its file still has 5 and 7: clearing
    // the day did not save it.
    EXPECT_EQ(readBytes(dir() + QStringLiteral("Сила.csv")), crlfFile(strength));
}

TEST_F(Training, ListsTheProfileProgramsThenTheBuiltInOnesOnce)
{
    // The built-in programs are "1 Базовая" and "Кардио". The profile has its own "1 Базовая", so
    // that name appears once, among the profile's programs, and "Кардио" follows them. The day
    // file is no program and stays out.
    write(QStringLiteral("Сила.csv"), strength);
    write(QStringLiteral("1 Базовая.csv"), {"1;Присед;70x8;;;;;;;;DS Дроп-сеты;"});
    write(QStringLiteral("05.03.2024.txt"), {"Сила;18:30;19:45;8;;", "1;Присед;60x10;;;;;;;;;"});
    t()->buildProgramLists();
    const QStringList expected{QStringLiteral("1 Базовая"), QStringLiteral("Сила"),
                               QStringLiteral("Кардио")};
    EXPECT_EQ(comboItems(t()->sComboBox7), expected);
    EXPECT_EQ(comboItems(t()->sComboBox33), expected);
}

TEST_F(Training, AProfileProgramHidesTheBuiltInUntilItIsDeleted)
{
    // This copy has 70x8 where the built-in program has 60x10, so the set in the grid tells which
    // of the two files was loaded.
    write(QStringLiteral("1 Базовая.csv"), {"1;Присед;70x8;;;;;;;;DS Дроп-сеты;"});
    // buildProgramLists() takes the current program from this stored value and loads it.
    ProgramKey().writeString(QStringLiteral("tren"), QStringLiteral("1 Базовая"));
    t()->buildProgramLists();
    EXPECT_EQ(t()->sComboBox7->currentText(), QStringLiteral("1 Базовая"));
    EXPECT_EQ(t()->TrenPlan->row(1),
              utf8({"1", "Присед", "70x8", "", "", "", "", "", "", "", "DS Дроп-сеты"}));
    EXPECT_EQ(t()->sEdit8->text(), QStringLiteral("Присед"));

    DialogService::queue(DialogService::Answer::cancel());
    t()->sBitBtn20Click();
    EXPECT_TRUE(QFile::exists(dir() + QStringLiteral("1 Базовая.csv")));

    // The diary's box holds a different name, so a deletion that reset both boxes would be
    // noticed.
    t()->sComboBox33->setEditText(QStringLiteral("Сила"));
    DialogService::queue(DialogService::Answer::ok());
    t()->sBitBtn20Click();
    EXPECT_EQ(t()->sComboBox33->currentText(), QStringLiteral("Сила"))
        << "the diary's program belongs to the day";
    EXPECT_EQ(DialogService::requests().at(1).text,
              QStringLiteral("Удалить выбранный тренировочный план?"));
    EXPECT_FALSE(QFile::exists(dir() + QStringLiteral("1 Базовая.csv")));
    // The name stays selected after the deletion but now leads to the built-in file, whose sets
    // 60x10 and "1 мин" fill the grid.
    EXPECT_EQ(t()->sComboBox7->currentText(), QStringLiteral("1 Базовая"));
    EXPECT_EQ(column(*t()->TrenPlan, 2),
              (QStringList{QStringLiteral("60x10"), QStringLiteral("1 мин")}));
    EXPECT_EQ(column(*t()->TrenPlan, 10), (QStringList{QString(), QString()}))
        << "a built-in program brings no technique";
    EXPECT_TRUE(QFile::exists(builtIn + QStringLiteral("1 Базовая.csv")));

    // Deleting the built-in program deletes nothing.
    DialogService::queue(DialogService::Answer::ok());
    // With the profile's copy gone, the same confirmed click meets the built-in program, and both
    // its file and the grid must come through unchanged.
    t()->sBitBtn20Click();
    EXPECT_TRUE(QFile::exists(builtIn + QStringLiteral("1 Базовая.csv")));
    EXPECT_EQ(t()->TrenPlan->cell(2, 1), QStringLiteral("60x10"));
}

TEST_F(Training, TheStoredCurrentProgramIsTakenOnlyWhenListed)
{
    write(QStringLiteral("Сила.csv"), strength);
    write(QStringLiteral("Бег.csv"), {"1;Бег;20 мин;;;;;;;;;"});
    // An exact name, another case and a built-in program are found. An unknown or empty name falls
    // back to the first entry, "Бег", which sorts before "Сила" among the profile's programs.
    struct Case {
        const char *tren;
        const char *shown;
    } cases[] = {
        {"Сила", "Сила"}, {"сила", "Сила"}, {"Кардио", "Кардио"}, {"Удалённая", "Бег"}, {"", "Бег"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tren);
        ProgramKey().writeString(QStringLiteral("tren"), QString::fromUtf8(c.tren));
        logIn(QStringLiteral("Анна"));
        EXPECT_EQ(t()->sComboBox7->currentText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(t()->sComboBox33->currentText(), QString()) << "the day has no training";
        EXPECT_FALSE(t()->TrenPlan->cell(1, 1).isEmpty());
        // Saving in each round shows that a stored name without a matching file creates none, and
        // that "сила" is saved under the file's own spelling.
        f()->savetrenka();
        EXPECT_FALSE(QFile::exists(dir() + QStringLiteral("Удалённая.csv")));
        EXPECT_FALSE(QFile::exists(dir() + QStringLiteral("сила.csv")));
    }
    EXPECT_EQ(readBytes(dir() + QStringLiteral("Сила.csv")),
              crlfFile({"1;Жим лёжа;50x10;52,5x8;;;;;;;DS Дроп-сеты;", "2;Планка;1 мин;;;;;;;;;"}))
        << "renumbered from 1 and saved";
}

TEST_F(Training, ClosingStoresTheProgramShownForTheNextLogIn)
{
    write(QStringLiteral("Сила.csv"), strength);
    logIn(QStringLiteral("Анна"));
    choose(QStringLiteral("Сила"));
    // Closing the window is what stores the current program's name.
    f()->close();
    EXPECT_EQ(ProgramKey().readString(QStringLiteral("tren")), QStringLiteral("Сила"));

    // This later choice is not followed by a close, so the next log-in must bring back the stored
    // program and not this one.
    choose(QStringLiteral("Кардио"));
    logIn(QStringLiteral("Анна"));
    EXPECT_EQ(t()->sComboBox7->currentText(), QStringLiteral("Сила"));
    EXPECT_EQ(t()->TrenPlan->cell(1, 1), QStringLiteral("Жим лёжа"));
}

TEST_F(Training, TypedNamesFindTheFileIgnoringCaseAndRefuseForbiddenCharacters)
{
    write(QStringLiteral("Сила.csv"), strength);
    t()->buildProgramLists();
    const QStringList listed = comboItems(t()->sComboBox7);
    QLineEdit *edit = t()->sComboBox7->lineEdit();
    edit->clear();
    // Typed keys reach the focused combo box, which hands them on to its edit.
    typeText(t()->sComboBox7, QStringLiteral("сила"));
    // The numbers 1 and 2 instead of the file's 5 and 7, along with the exercises, show that
    // typing the name loaded the program.
    EXPECT_EQ(column(*t()->TrenPlan, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(column(*t()->TrenPlan, 1),
              (QStringList{QStringLiteral("Жим лёжа"), QStringLiteral("Планка")}));
    EXPECT_EQ(comboItems(t()->sComboBox7), listed) << "the list keeps the file's own spelling";
    // The edited set must land in the existing file: a save that used the typed spelling would
    // leave a second file beside it.
    t()->TrenPlan->setCell(2, 2, QStringLiteral("2 мин"));
    f()->savetrenka();
    EXPECT_EQ(filesBelow(dir()), QStringList{dir() + QStringLiteral("Сила.csv")});
    EXPECT_TRUE(readBytes(dir() + QStringLiteral("Сила.csv")).contains("2;Планка;2 мин;"));

    edit->clear();
    // The slash, asterisk and question mark cannot be part of a Windows file name, so they are
    // dropped while typing and the letters around them close up.
    typeText(t()->sComboBox7, QStringLiteral("Ноги/Руки*?"));
    EXPECT_EQ(edit->text(), QStringLiteral("НогиРуки"));
    // By default an editable QComboBox adds its text to the list on Enter, so the unchanged list
    // shows that this is turned off here.
    QTest::keyClick(t()->sComboBox7, Qt::Key_Return);
    EXPECT_EQ(comboItems(t()->sComboBox7), listed) << "Enter adds no item";
    EXPECT_EQ(edit->text(), QStringLiteral("НогиРуки"));
}

TEST_F(Training, ANewProgramNameJoinsBothListsOnce)
{
    t()->buildProgramLists();
    t()->sComboBox33->setEditText(QStringLiteral("Кардио"));
    choose(QStringLiteral("Ноги"));
    t()->TrenPlan->setDataRows({utf8({"", "Присед"})});
    // The second call finds the name already listed and must not add it again. The row went in
    // without a number, and these calls also give it its 1.
    t()->peresch5();
    t()->peresch5();
    const QStringList expected{QStringLiteral("1 Базовая"), QStringLiteral("Кардио"),
                               QStringLiteral("Ноги")};
    EXPECT_EQ(comboItems(t()->sComboBox7), expected);
    EXPECT_EQ(comboItems(t()->sComboBox33), expected);
    // The list behind this box has grown, but the program chosen for the diary must stay selected.
    EXPECT_EQ(t()->sComboBox33->currentText(), QStringLiteral("Кардио"));
    EXPECT_EQ(t()->TrenPlan->cell(0, 1), QStringLiteral("1"));

    choose(QStringLiteral("кардио"));
    t()->peresch5();
    EXPECT_EQ(comboItems(t()->sComboBox7), expected) << "listed ignoring case";
}

TEST_F(Training, ANameOfPathCharactersStaysInsideTheFolder)
{
    // The listing covers the whole test root, so a file that slipped out of the profile's folder
    // would show up as a new path.
    const QStringList before = filesBelow(h->root());
    choose(QStringLiteral("../x"));
    t()->TrenPlan->setDataRows({utf8({"1", "Присед"})});
    f()->savetrenka();
    for (const QString &file : filesBelow(h->root())) {
        if (!before.contains(file)) {
            EXPECT_TRUE(file.startsWith(dir())) << file.toStdString();
        }
    }

    // A name that is nothing but such characters reads and writes nothing.
    choose(QStringLiteral("/.."));
    t()->TrenPlan->setDataRows({utf8({"1", "Присед"})});
    // Taken after the first save, so whatever that one wrote is part of the comparison.
    const QStringList written = filesBelow(dir());
    f()->savetrenka();
    EXPECT_EQ(filesBelow(dir()), written);
}

TEST_F(Training, AFailedWriteIsShown)
{
    choose(QStringLiteral("Сила"));
    t()->TrenPlan->setDataRows({utf8({"1", "Присед"})});
    // A folder where the program file should be.
    QDir().mkpath(dir() + QStringLiteral("Сила.csv"));
    DialogService::queue(DialogService::Answer::ok());
    f()->savetrenka();
    // The diary is empty and has nothing to write, so the one request belongs to the program file.
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::Error);
    EXPECT_TRUE(DialogService::requests().at(0).text.startsWith(
        QStringLiteral("Не удалось записать файл")));
}

TEST_F(Training, NothingIsSavedWithoutAProfile)
{
    choose(QStringLiteral("Сила"));
    fillDiary();
    // Set after both grids are filled, so there is something to save and the flag alone holds it
    // back. Not even the folder may appear.
    f()->state().noProfileLoaded = true;
    f()->savetrenka();
    EXPECT_FALSE(QDir(dir()).exists());
}

TEST_F(Training, ChoosingAProgramByKeyboardAndClearingTheDayByMouse)
{
    write(QStringLiteral("Сила.csv"), strength);
    write(QStringLiteral("05.03.2024.txt"), {"Сила;18:30;19:45;8;;", "1;Присед;60x10;;;;;;;;;"});
    f()->loaddata(h->dayFile(day));
    ProgramKey().writeString(QStringLiteral("tren"), QStringLiteral("1 Базовая"));
    t()->buildProgramLists();
    f()->show();
    f()->sPageControl1->setCurrentWidget(t());
    t()->sPageControl2->setCurrentIndex(0);
    // The profile's program comes first, so the stored "1 Базовая" sits at index 1 and one press
    // of Up reaches "Сила" at index 0. The order is asserted because the key press depends on it.
    ASSERT_EQ(comboItems(t()->sComboBox7),
              (QStringList{QStringLiteral("Сила"), QStringLiteral("1 Базовая"),
                           QStringLiteral("Кардио")}));
    ASSERT_EQ(t()->sComboBox7->currentText(), QStringLiteral("1 Базовая"));
    t()->sComboBox7->setFocus();
    QTest::keyClick(t()->sComboBox7, Qt::Key_Up);
    EXPECT_EQ(t()->sComboBox7->currentText(), QStringLiteral("Сила"));
    // The file has 5 and 7, so 1 and 2 show that moving through the list by key loaded the program
    // and did not merely change the text.
    EXPECT_EQ(column(*t()->TrenPlan, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(t()->TrenPlan->cell(1, 1), QStringLiteral("Жим лёжа"));

    t()->sPageControl2->setCurrentIndex(1);
    // The mouse click needs the window on screen, so exposure is awaited first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f()));
    DialogService::queue(DialogService::Answer::ok());
    QTest::mouseClick(t()->sBitBtn67, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(dayFile()));
    EXPECT_EQ(t()->trenka->cell(1, 1), QString());
}

TEST_F(Training, TheTabFitsTheSmallScreen)
{
    for (int page = 0; page < 2; ++page) {
        t()->sPageControl2->setCurrentIndex(page);
        // The minimum hint is the least size the layout asks for; if it exceeded the limits, the
        // window could not shrink to fit. It is read with both pages in turn as the current one.
        const QSize hint = t()->minimumSizeHint();
        EXPECT_LE(hint.width(), 1000);
        EXPECT_LE(hint.height(), 600);
    }
}
