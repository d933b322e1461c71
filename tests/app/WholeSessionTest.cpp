/*
 * Drives the main window through two days of one profile, then compares the data folder with the
 * stored one. Some helpers fill edits and press buttons, others write a grid row and call a
 * handler of the page or form directly. They all work on one Harness, so the steps share state and
 * their order counts: the profile files must exist before the log-in, and the window is closed
 * before the bytes are read. Days are changed by the date edit of the meals tab.
 */
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DecimalSpinEdit.h"
#include "fitness/BurnerPage.h"
#include "fitness/MeasurementsPage.h"
#include "fitness/ReadingsPage.h"
#include "fitness/TrainingPage.h"
#include "nutrition/MealsPage.h"
#include "nutrition/TForm5.h"
#include "nutrition/core/MealTotals.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"
#include "tests/support/DefaultSettingsLines.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

// A whole session over a prepared profile: every file it leaves in the data folder must be
// what the stored folder holds, to the byte. Any reshaping of how the pages meet the day's load,
// reset and save must keep this test green without touching its expectation.

namespace {

// dayA has a prepared day file and dayB has none, so the session covers both adding to a loaded
// day and starting an empty one.
const QDate dayA(2024, 3, 7);
const QDate dayB(2024, 3, 8);

QString fixtureFolder()
{
    return QStringLiteral(DORV_FIXTURES "/session/");
}

QStringList food(const QString &time, const QString &name, const QString &grams,
                 const QString &kcal)
{
    QStringList cells(MealColumn::Count);
    cells[MealColumn::Time] = time;
    cells[MealColumn::Name] = name;
    cells[MealColumn::Grams] = grams;
    for (int c : {MealColumn::Protein, MealColumn::Fat, MealColumn::Carbs})
        cells[c] = QStringLiteral("1");
    cells[MealColumn::Kcal] = kcal;
    return cells;
}

/** The grid's rows with one more at the end; a lone blank row is no row. */
void appendRow(StringGrid &grid, const QStringList &cells)
{
    QList<QStringList> rows;
    // Row 0 is the header, so data starts at row 1. An empty grid still holds one blank row;
    // without the blank test the new row would land second, under an empty one.
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (!grid.row(r).join(QString()).trimmed().isEmpty())
            rows.append(grid.row(r));
    }
    rows.append(cells);
    grid.setDataRows(rows);
}

// Searches every data row, so the caller need not know at which position a meal stands after the
// day is reloaded.
bool hasRowNamed(const StringGrid &grid, const QString &name)
{
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (grid.cell(MealColumn::Name, r) == name)
            return true;
    }
    return false;
}

/** Every file below folder, by its path relative to it. */
QMap<QString, QByteArray> relativeFiles(const QString &folder)
{
    // Relative keys let two folders at different places be compared; QMap keeps them sorted, so
    // the key lists match whenever the sets of files do.
    QMap<QString, QByteArray> files;
    const QMap<QString, QByteArray> all = fileBytesBelow(folder);
    for (auto it = all.begin(); it != all.end(); ++it)
        files.insert(QDir(folder).relativeFilePath(it.key()), it.value());
    return files;
}

class WholeSession : public ::testing::Test
{
protected:
    TForm1 *form1() const { return h.form1(); }
    // Plain concatenation: dataRoot must end with a slash, and an empty name gives the profile
    // folder itself, which prepareProfile passes to mkpath.
    QString profileFile(const QString &name) const
    {
        return h.dataRoot() + QStringLiteral("Анна/") + name;
    }

    void prepareProfile() const
    {
        QDir().mkpath(profileFile(QString()));
        QStringList settings = defaultSettingsLines();
        settings[0] = QStringLiteral("Анна");
        settings[2] = QStringLiteral("170");
        settings[3] = QStringLiteral("65");
        settings[7] = QStringLiteral("30");
        ASSERT_EQ(TextFile::writeLines(profileFile(QStringLiteral("settings.ini")), settings),
                  QString());
        writeBytes(profileFile(QStringLiteral("07.03.2024.txt")),
                   crlfFile({"Утро", "Каша;200;6;3;30;170;;0;;08:00;;;;;;;;", "1%%", "65", "",
                             "170", "6", "3", "2%%", "Ходьба;30;90;;1", "3%%", "90", "250", "4%%",
                             "5%%", "08:10;250;", "6%%"}));
        writeBytes(profileFile(QStringLiteral("med/07.03.2024.txt")),
                   crlfFile({"07:30;Пульс;64;утром;1"}));
        writeBytes(profileFile(QStringLiteral("training2/07.03.2024.txt")),
                   crlfFile({"Сила;18:30;19:45;8;;", "1;Жим лёжа;50x10;;;;;;;;;"}));
        writeBytes(profileFile(QStringLiteral("zamer.ini")),
                   crlfFile({"01.03.2024;81;;;;;;;;;;;;;;;"}));
        // Widths stored already: a profile's first widths follow the machine's font.
        writeBytes(profileFile(QStringLiteral("ColWidths2.ini")),
                   readBytes(fixtureFolder() + QStringLiteral("Анна/ColWidths2.ini")));
    }

    void logIn(const QDate &date)
    {
        form1()->state().dataRoot = h.dataRoot();
        h.logIn(QStringLiteral("Анна"), {}, date);
    }

    void addMeal(const QStringList &cells) const
    {
        // The row goes straight into the grid, past the entry edits, so the page's peresch1 is
        // called by hand afterwards.
        appendRow(*form1()->meals->sg, cells);
        form1()->meals->peresch1();
    }

    void burn(const QString &name, const QString &minutes, const QString &kcal) const
    {
        BurnerPage *page = form1()->burner;
        page->sEdit1->setText(name);
        page->sSpinEdit7->setText(QString());
        page->sSpinEdit8->setText(minutes);
        page->sEdit11->setText(kcal);
        page->sbutton4->click();
    }

    void drinkAGlass() const
    {
        TForm5 *water = h.forms().form5;
        // The gauge click has to open form5 before its button can be pressed, and Escape has to
        // hide it again; both are asserted because the second day repeats these steps on the same
        // form.
        QTest::mouseClick(form1()->meals->waterGauge, Qt::LeftButton);
        ASSERT_TRUE(water->isVisible());
        QTest::mouseClick(water->sBitBtn3, Qt::LeftButton);
        QTest::keyClick(water, Qt::Key_Escape);
        ASSERT_FALSE(water->isVisible());
    }

    void recordReading(const QString &name, const QString &value, const QTime &time) const
    {
        ReadingsPage *page = form1()->readings;
        page->lekar->setEditText(name);
        page->znach->setText(value);
        page->sTimePicker2->setTime(time);
        page->sBitBtn35->click();
    }

    void measureWaist(const QString &value) const
    {
        MeasurementsPage *page = form1()->measurements;
        // The page reads its file when it is first shown.
        form1()->show();
        // The tab rectangle used for the click is dependable only once the window is laid out and
        // on screen, hence the wait.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form1()));
        QTabBar *tabs = form1()->sPageControl1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {},
                          tabs->tabRect(form1()->sPageControl1->indexOf(page)).center());
        ASSERT_TRUE(page->isVisible());
        page->valueEdits[0]->edit()->setText(value);
        page->sBitBtn50->click();
    }

    void train(const QString &program, const QString &exercise) const
    {
        TrainingPage *page = form1()->training;
        page->sComboBox33->setEditText(program);
        page->sTimePicker4->setTime(QTime(7, 0));
        page->sTimePicker5->setTime(QTime(7, 40));
        page->sComboBox5->setEditText(QStringLiteral("6"));
        page->sMemo1->setPlainText(QStringLiteral("легко"));
        // The row is as wide as the grid, with the cells past the third left empty. On dayA it
        // joins the prepared Жим лёжа row.
        QStringList row(page->trenka->ColCount());
        row[0] = QStringLiteral("1");
        row[1] = exercise;
        row[2] = QStringLiteral("20");
        appendRow(*page->trenka, row);
        form1()->savetrenka();
    }

    Harness h;
};

} // namespace

TEST_F(WholeSession, EveryFileWrittenIsTheStoredOneToTheByte)
{
    prepareProfile();
    logIn(dayA);
    ASSERT_FALSE(form1()->state().noProfileLoaded);
    ASSERT_EQ(form1()->meals->sg->cell(MealColumn::Name, 1), QStringLiteral("Каша"));

    addMeal(food(QStringLiteral("13:00"), QStringLiteral("Суп"), QStringLiteral("300"),
                 QStringLiteral("120")));
    burn(QStringLiteral("Плавание"), QStringLiteral("40"), QStringLiteral("280"));
    drinkAGlass();
    recordReading(QStringLiteral("Давление"), QStringLiteral("120"), QTime(9, 15));
    measureWaist(QStringLiteral("80,5"));
    train(QStringLiteral("Кардио"), QStringLiteral("Бег"));
    form1()->C1Click();

    // The next day through the meals tab's date: the shown day is saved, the new one empty.
    form1()->meals->sDateEdit1->setDate(dayB);
    ASSERT_EQ(form1()->state().dayFile, profileFile(QStringLiteral("08.03.2024.txt")));
    // Row 1 exists even in an empty grid. Blank cells here show that neither meals nor readings of
    // dayA were carried over.
    ASSERT_EQ(form1()->meals->sg->cell(MealColumn::Name, 1), QString());
    ASSERT_EQ(form1()->readings->med->cell(0, 1), QString());
    addMeal(food(QStringLiteral("09:00"), QStringLiteral("Творог"), QStringLiteral("150"),
                 QStringLiteral("180")));
    drinkAGlass();
    recordReading(QStringLiteral("Пульс"), QStringLiteral("70"), QTime(10, 0));
    train(QStringLiteral("Сила"), QStringLiteral("Присед"));

    // Back to the first day: what was saved comes back.
    form1()->meals->sDateEdit1->setDate(dayA);
    EXPECT_TRUE(hasRowNamed(*form1()->meals->sg, QStringLiteral("Суп")));
    // Cells are addressed column first: column 0, row 2, the second data row, below the prepared
    // Ходьба.
    ASSERT_EQ(form1()->burner->StringGrid3->cell(0, 2), QStringLiteral("Плавание"));
    ASSERT_EQ(form1()->training->sComboBox33->currentText(), QStringLiteral("Кардио"));

    // Closing comes before the comparison so that anything written on exit counts too; a window
    // still visible would mean the close was refused.
    form1()->close();
    ASSERT_FALSE(form1()->isVisible());

    const QMap<QString, QByteArray> written = relativeFiles(h.dataRoot());
    const QMap<QString, QByteArray> expected = relativeFiles(fixtureFolder());
    // The key lists catch both a missing and an extra file. The loop goes on after a mismatch, and
    // value() gives an empty array for a file not written, so every differing file is named in one
    // run.
    EXPECT_EQ(written.keys(), expected.keys());
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(written.value(it.key()), it.value());
    }
}
