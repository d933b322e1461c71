/*
 * Drives the readings page through its real widgets and checks three things after a step: the
 * grid, the bytes of the day file and the dialogs that were requested. The fixture starts a
 * program with its clock fixed at 13:07 on 31.01.2024 and opens a profile, so times and file names
 * are predictable. Dialog answers are queued before the action that raises the dialog, because the
 * click returns after the dialog is answered. Grid row 0 holds the headers, and a grid without
 * data still has one blank row, so a row count of 2 can mean empty. The log-in test at the end
 * uses no fixture, since it prepares files before the program starts.
 */
#include "fitness/ReadingsPage.h"

#include "app/TForm16.h"
#include "app/TForm19.h"
#include "app/core/StringGrid.h"
#include "app/widgets/ChartHover.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/GridPrint.h"
#include "app/widgets/ShellOpen.h"
#include "app/widgets/StringGridView.h"
#include "fitness/TForm22.h"
#include "nutrition/MealsPage.h"
#include "shell/TForm1.h"
#include "shell/TForm21.h"
#include "shell/TForm3.h"
#include "tests/support/AxisLabels.h"
#include "tests/support/ComboItems.h"
#include "tests/support/FileBytes.h"
#include "tests/support/GridCells.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/TypeText.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplineSeries>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The default date in readingsFile() is this day written as dd.MM.yyyy, so the two must change
// together.
const QDate day(2024, 1, 31);

// Builds a grid row in column order: time, name, value, comment, group. The last two stay blank; a
// test that needs a comment writes the row out in full.
QStringList reading(const QString &time, const QString &name, const QString &value = {})
{
    return {time, name, value, QString(), QString()};
}

class ReadingsPageTest : public ::testing::Test
{
protected:
    // The clock is fixed for the whole test, so "now" is 13:07 wherever the page asks for the
    // current time.
    ReadingsPageTest()
        : h(QDateTime(day, QTime(13, 7)))
    {
    }

    void SetUp() override
    {
        h.openProfile(u"Анна"_s, day);
        // The last hovered value is static and outlives a test. NaN compares unequal to every
        // number, so a value left by an earlier test cannot satisfy a later comparison.
        ChartHover::lastValue() = std::numeric_limits<double>::quiet_NaN();
    }

    // The opener and the default printer file are set outside the fixture object and would carry
    // over into the next test. The opener may also hold references to locals of the test that set
    // it, so it has to be dropped here.
    void TearDown() override
    {
        ShellOpen::setOpener({});
        setDefaultPrinterFile({});
    }

    TForm1 *form1() const { return h.form1(); }
    ReadingsPage *page() const { return h.form1()->readings; }
    StringGrid &med() const { return *page()->med; }
    QString profile() const { return h.dataRoot() + u"Анна/"_s; }
    // Path of one day file in the profile's med folder. The argument is the bare file name, so a
    // test can also pass one that is no date.
    QString readingsFile(const QString &date = u"31.01.2024"_s) const
    {
        return profile() + u"med/"_s + date + u".txt"_s;
    }

    /** The main window on the readings tab, shown and active, as a user sees it. */
    void showPage(bool statistics = false)
    {
        form1()->sPageControl1->setCurrentWidget(page());
        page()->sPageControl3->setCurrentIndex(statistics ? 1 : 0);
        form1()->show();
        QApplication::setActiveWindow(form1());
        // A fatal assertion returns from the function it stands in, which is why this helper
        // returns void. Clicks and focus checks need a window that is really exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form1()));
    }

    // Puts rows straight into the grid, bypassing the input fields, then runs the page's
    // recalculation and the main form's handler. Afterwards the rows are ordered latest first and
    // the day file exists, so tests may pass rows in any order but must address them by their
    // sorted position.
    void setReadings(const QList<QStringList> &rows)
    {
        med().setDataRows(rows);
        page()->peresch3();
        form1()->C1Click();
    }

    QPoint cellCenter(int col, int row) const
    {
        // Rows are counted as in the grid, with the header as row 0, while the model index starts
        // at the first data row. Grid row 1 is therefore model row 0.
        return page()->medView->visualRect(med().index(row - 1, col)).center();
    }

    void clickCell(int col, int row, Qt::MouseButton button = Qt::LeftButton) const
    {
        // Mouse events of an item view arrive at its viewport, and visualRect() gives viewport
        // coordinates, so the click goes there and not to the view itself.
        QTest::mouseClick(page()->medView->viewport(), button, Qt::NoModifier,
                          cellCenter(col, row));
    }

    Harness h;
};

} // namespace

TEST_F(ReadingsPageTest, RecordWritesTheReadingAtThePickerTimeAndEmptiesTheInputs)
{
    showPage();
    page()->lekar->setEditText(u"Глюкоза"_s);
    page()->znach->setText(u" 5,6 "_s);
    page()->sedit31->setText(u"натощак"_s);
    // The picker differs from the 13:07 clock, so the file shows which of the two was used.
    page()->sTimePicker2->setTime(QTime(7, 45));
    page()->sBitBtn35->click();

    // A line has four fields, each closed by a semicolon; the group column is not written. The
    // spaces around 5,6 are trimmed.
    EXPECT_EQ(readBytes(readingsFile()), crlfFile({"07:45;Глюкоза;5,6;натощак;"}));
    EXPECT_EQ(page()->lekar->currentText(), QString());
    EXPECT_EQ(page()->znach->text(), QString());
    EXPECT_EQ(page()->sedit31->text(), QString());
    // The time is kept on purpose of this check while the three text inputs are emptied: the next
    // reading starts from the same time.
    EXPECT_EQ(page()->sTimePicker2->time(), QTime(7, 45));
    // Focus may return to the name field after the click has been handled, so the test waits up to
    // two seconds instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([this] { return page()->lekar->hasFocus(); }, 2000));

    // A double click on the picker sets the clock's time.
    QTest::mouseDClick(page()->sTimePicker2->findChild<QLineEdit *>(), Qt::LeftButton);
    EXPECT_EQ(page()->sTimePicker2->time(), QTime(13, 7));

    // At 00:00 the picker stands for "now"; a second reading gets a row of its own.
    page()->sTimePicker2->setTime(QTime(0, 0));
    page()->lekar->setEditText(u"Пульс"_s);
    page()->sBitBtn35->click();
    // Latest first: 13:07 stands above 07:45. The first reading took over the blank row, so two
    // readings give exactly two data rows.
    EXPECT_EQ(column(med(), 0), (QStringList{u"13:07"_s, u"07:45"_s}));
    // Group numbers count upwards from the earliest reading, so the bottom row is group 1.
    EXPECT_EQ(column(med(), 4), (QStringList{u"2"_s, u"1"_s}));
    EXPECT_EQ(readBytes(readingsFile()),
              crlfFile({"13:07;Пульс;;;", "07:45;Глюкоза;5,6;натощак;"}));
}

TEST_F(ReadingsPageTest, RecordWithoutANameAsksForOneAndChangesNothing)
{
    page()->znach->setText(u"120"_s);
    // Without a queued answer the message raised by the next click would have nothing to reply to
    // it.
    DialogService::queue(DialogService::Answer::ok());
    page()->sBitBtn35->click();
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text,
              u"Введите название лекарства или измеряемый параметр."_s);
    // Two rows are the header and the blank row, so nothing was added. The typed value stays in
    // its field, and no day file is created.
    EXPECT_EQ(med().RowCount(), 2);
    EXPECT_EQ(med().cell(0, 1), QString());
    EXPECT_EQ(page()->znach->text(), u"120"_s);
    EXPECT_FALSE(QFile::exists(readingsFile()));
}

// A semicolon separates fields and a line break separates readings, so neither may reach the file
// from user text. Semicolons become commas and the line break a space: 120;80 is stored as 120,80
// and the line still has four fields.
TEST_F(ReadingsPageTest, NamesWithSeparatorsCannotShiftTheDayFileFields)
{
    page()->lekar->setEditText(u"Давление;верхнее"_s);
    page()->znach->setText(u"120;80"_s);
    page()->sedit31->setText(u"после\nпрогулки"_s);
    page()->sTimePicker2->setTime(QTime(9, 0));
    page()->sBitBtn35->click();
    EXPECT_EQ(readBytes(readingsFile()),
              crlfFile({"09:00;Давление,верхнее;120,80;после прогулки;"}));
}

TEST_F(ReadingsPageTest, KeysAndClicksOfARealWindowRecordAReading)
{
    showPage();
    page()->sTimePicker2->setTime(QTime(8, 30));
    page()->lekar->setFocus();
    typeText(page()->lekar->lineEdit(), u"Пульс"_s);
    QTest::mouseClick(page()->znach, Qt::LeftButton);
    typeText(page()->znach, u"64"_s);
    // Return is the main key and Enter the one on the keypad; Qt reports them as different keys,
    // so both are tried, one in each field.
    QTest::keyClick(page()->znach, Qt::Key_Return);
    EXPECT_EQ(readBytes(readingsFile()), crlfFile({"08:30;Пульс;64;;"}));

    // Enter in the comment records too.
    page()->lekar->setEditText(u"Аспирин"_s);
    QTest::mouseClick(page()->sedit31, Qt::LeftButton);
    typeText(page()->sedit31, u"после еды"_s);
    QTest::keyClick(page()->sedit31, Qt::Key_Enter);
    // The picker still holds 08:30 from the first reading, so both have the same time. With equal
    // times the later entry goes below the earlier one.
    EXPECT_EQ(column(med(), 1), (QStringList{u"Пульс"_s, u"Аспирин"_s}));
}

TEST_F(ReadingsPageTest, DeletingTheOnlyReadingAsksAndDeletesTheDayFile)
{
    showPage();
    setReadings({reading(u"08:00"_s, u"Глюкоза"_s, u"5"_s)});
    // Without this check the final test for a missing file would also pass if the file had never
    // been written.
    ASSERT_TRUE(QFile::exists(readingsFile()));

    DialogService::queue(DialogService::Answer::cancel());
    // Column 4 is the delete cell. A cancelled question leaves the row as it was.
    clickCell(4, 1);
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text, u"Удалить \"Глюкоза\"?"_s);
    EXPECT_EQ(med().cell(1, 1), u"Глюкоза"_s);

    DialogService::queue(DialogService::Answer::ok());
    clickCell(4, 1);
    EXPECT_EQ(med().RowCount(), 2);
    // Deleting the last reading leaves one row of five empty cells, and the day file is removed
    // instead of being written empty.
    EXPECT_EQ(med().row(1), QStringList(5));
    EXPECT_FALSE(QFile::exists(readingsFile()));

    // An empty row has nothing to delete: no question.
    clickCell(4, 1);
    // The count covers the whole test, so it stays at the two earlier questions. No answer is
    // queued for this click.
    EXPECT_EQ(DialogService::requests().size(), 2);
}

TEST_F(ReadingsPageTest, PopupsEditTimeValueAndCommentOfTheClickedRow)
{
    showPage();
    setReadings({reading(u"07:45"_s, u"Глюкоза"_s, u"5"_s), reading(u"09:00"_s, u"Пульс"_s)});
    ASSERT_EQ(column(med(), 1), (QStringList{u"Пульс"_s, u"Глюкоза"_s}));
    TForm19 *text = h.forms().form19;
    TForm16 *time = h.forms().form16;

    // The rows were passed in ascending order but are sorted latest first, so Глюкоза at 07:45 is
    // in row 2.
    clickCell(2, 2);
    ASSERT_TRUE(text->isVisible());
    EXPECT_EQ(text->sEdit1->text(), u"5"_s);
    // The popup is a second way for text to reach the file, and the separator rule holds here as
    // well: 5;8 is stored as 5,8.
    text->sEdit1->setText(u"5;8"_s);
    text->sBitBtn2->click();
    EXPECT_EQ(med().cell(2, 2), u"5,8"_s);
    EXPECT_EQ(readBytes(readingsFile()), crlfFile({"09:00;Пульс;;;", "07:45;Глюкоза;5,8;;"}));

    clickCell(3, 2);
    ASSERT_TRUE(text->isVisible());
    text->sEdit1->setText(u"натощак"_s);
    text->sBitBtn2->click();
    EXPECT_EQ(med().cell(3, 2), u"натощак"_s);

    // A new time re-sorts: Глюкоза at 10:00 moves on top.
    clickCell(0, 2);
    ASSERT_TRUE(time->isVisible());
    EXPECT_EQ(time->sTimePicker1->time(), QTime(7, 45));
    time->sTimePicker1->setTime(QTime(10, 0));
    time->sBitBtn2->click();
    EXPECT_EQ(column(med(), 1), (QStringList{u"Глюкоза"_s, u"Пульс"_s}));
    EXPECT_EQ(readBytes(readingsFile()),
              crlfFile({"10:00;Глюкоза;5,8;натощак;", "09:00;Пульс;;;"}));
}

// The text popup is shared between grids, and its edit context names the grid and the kind of cell
// being edited. The page must react to its own codes only; if it took this one, the 5 in the
// readings would turn into 9.
TEST_F(ReadingsPageTest, PopupCodesOfOtherGridsLeaveTheReadingsAlone)
{
    setReadings({reading(u"07:45"_s, u"Глюкоза"_s, u"5"_s)});
    TForm19 *text = h.forms().form19;
    StringGrid other(5);
    // The foreign grid has the same shape and content as the readings, so only the code and the
    // grid pointer tell them apart.
    other.setDataRows({reading(u"07:45"_s, u"Глюкоза"_s, u"5"_s)});
    text->open(EditContext(EditCode::TrainingClick, &other), u"9"_s, QPoint());
    text->sBitBtn2->click();
    EXPECT_EQ(med().cell(2, 1), u"5"_s);
    EXPECT_EQ(readBytes(readingsFile()), crlfFile({"07:45;Глюкоза;5;;"}));
}

TEST_F(ReadingsPageTest, NamesDialogWritesUserNamesOnEveryCloseAndRefillsTheCombo)
{
    const QString program = h.root() + u"/program/"_s;
    writeBytes(program + u"data/med.csv"_s, crlfFile({"Пульс", "Глюкоза"}));
    // The program folder must be set before the lists are loaded, because the built-in names are
    // read from its data folder.
    form1()->state().programDir = program;
    page()->loadMedicineLists();
    EXPECT_EQ(comboItems(page()->lekar), (QStringList{u"Пульс"_s, u"Глюкоза"_s}));

    TForm22 *form22 = h.forms().form22;
    bool shown = false;
    // The click below opens a modal dialog and does not return until it closes. The zero timer is
    // set beforehand and fires inside the dialog's own event loop. The flag proves that these
    // steps ran, since a dialog that did not open would skip them.
    QTimer::singleShot(0, form22, [&] {
        shown = form22->isVisible() && form22->isModal();
        EXPECT_EQ(form22->sg->cell(0, 0), u"Название"_s);
        EXPECT_FALSE(form22->sButton1->isEnabled());
        // The same name is added twice to show that duplicates are kept. Spaces around it are
        // trimmed, and the add button is enabled only while the field has text.
        for (int i = 0; i < 2; ++i) {
            form22->sEdit1->setText(u"  Магний "_s);
            EXPECT_TRUE(form22->sButton1->isEnabled());
            form22->sButton1->click();
            EXPECT_EQ(form22->sEdit1->text(), QString());
            EXPECT_FALSE(form22->sButton1->isEnabled());
        }
        // Escape counts as a normal close: the names are saved, not discarded.
        QTest::keyClick(form22, Qt::Key_Escape);
    });
    page()->sBitBtn17->click();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(form22->isVisible());
    EXPECT_EQ(readBytes(h.dataRoot() + u"usermed.csv"_s), crlfFile({"Магний", "Магний"}));
    // Built-in names come first, then the user's, in file order and with duplicates kept.
    EXPECT_EQ(comboItems(page()->lekar),
              (QStringList{u"Пульс"_s, u"Глюкоза"_s, u"Магний"_s, u"Магний"_s}));
    EXPECT_EQ(page()->userMedicines(), (QStringList{u"Магний"_s, u"Магний"_s}));
    // The built-in list is only read.
    EXPECT_EQ(readBytes(program + u"data/med.csv"_s), crlfFile({"Пульс", "Глюкоза"}));

    // Reopened with the saved names; the delete icon removes one after the question.
    QTimer::singleShot(0, form22, [&] {
        EXPECT_EQ(column(*form22->sg, 0), (QStringList{u"Магний"_s, u"Магний"_s}));
        DialogService::queue(DialogService::Answer::ok());
        // Column 1 holds the delete icon, and row 1 is the first name. One of the two equal names
        // goes and the other stays.
        form22->sgMouseDown(Qt::LeftButton, 1, 1);
        form22->close();
    });
    page()->sBitBtn17->click();
    // One request in total: the first opening and both closes raised no question.
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text, u"Удалить \"Магний\"?"_s);
    EXPECT_EQ(readBytes(h.dataRoot() + u"usermed.csv"_s), crlfFile({"Магний"}));
}

TEST_F(ReadingsPageTest, UserNamesThatCouldNotBeReadAreNeverOverwritten)
{
    // A folder in the file's place cannot be read, and must survive the dialog.
    QDir().mkpath(h.dataRoot() + u"usermed.csv"_s);
    // Answers the message raised by the load on the next line, which is the first of the two
    // requests counted below.
    DialogService::queue(DialogService::Answer::ok());
    page()->loadMedicineLists();
    TForm22 *form22 = h.forms().form22;
    // Told once: the second try when opening and the reload after the close say nothing.
    DialogService::queue(DialogService::Answer::ok()); // the close that may not write
    QTimer::singleShot(0, form22, [&] {
        // A name is added so that there is a change to save; the close must then report that it
        // was not written.
        form22->sEdit1->setText(u"Магний"_s);
        form22->sButton1->click();
        form22->reject();
    });
    page()->sBitBtn17->click();
    ASSERT_EQ(DialogService::requests().size(), 2);
    EXPECT_EQ(DialogService::requests().at(1).text,
              u"Файл \"usermed.csv\" не удалось прочитать, изменения не сохранены."_s);
    EXPECT_TRUE(QFileInfo(h.dataRoot() + u"usermed.csv"_s).isDir());
}

TEST_F(ReadingsPageTest, StatisticsListFilterAndChartTheReadingsOfAllDays)
{
    // The day files are written before the tab is shown, because showing it fills the list.
    writeBytes(readingsFile(u"31.01.2024"_s), crlfFile({"20:00;A;7;;", "08:00;A;5;;"}));
    writeBytes(readingsFile(u"01.02.2024"_s), crlfFile({"09:00;A;6;;", "10:00;Пульс;5.5;;"}));
    // The line itself has valid fields, so it is the file name, which is no date, that keeps it
    // out of the list.
    writeBytes(readingsFile(u"notes"_s), crlfFile({"x;y;z;;"}));
    showPage(true);
    ASSERT_TRUE(page()->sDateEdit9->isEmpty());
    EXPECT_EQ(comboItems(page()->sComboBoxEx1), (QStringList{u"A"_s, u"Пульс"_s}));
    // Days run in calendar order, not text order, which would put 01.02 before 31.01.
    EXPECT_EQ(column(*page()->statMed, 0),
              (QStringList{u"31.01.2024"_s, u"31.01.2024"_s, u"01.02.2024"_s, u"01.02.2024"_s}));
    // Within a day the lines are taken from the bottom up, since day files are kept latest first.
    // They are not sorted again: the second file lists 09:00 before 10:00 and comes out as 10:00,
    // 09:00.
    EXPECT_EQ(column(*page()->statMed, 1),
              (QStringList{u"08:00"_s, u"20:00"_s, u"10:00"_s, u"09:00"_s}));
    EXPECT_EQ(page()->medSeries->count(), 0) << "no chart for the unfiltered list";

    page()->sComboBoxEx1->lineEdit()->setFocus();
    typeText(page()->sComboBoxEx1->lineEdit(), u"a"_s);
    // The filter ignores case: a finds the three readings named A, across both days.
    EXPECT_EQ(column(*page()->statMed, 3), (QStringList{u"5"_s, u"7"_s, u"6"_s}));
    ASSERT_EQ(page()->medSeries->count(), 3);
    // The x value is the position in the filtered list, counted from 0, not a date. The second
    // reading, 7 at 20:00, is therefore the point (1, 7).
    EXPECT_EQ(page()->medSeries->at(1), QPointF(1, 7));
    EXPECT_EQ(page()->medSeries->color(), QColor(Qt::red));
    EXPECT_EQ(page()->medChart->chart()->title(), u"График по дням"_s);

    // A value that is no comma number is listed, not charted.
    page()->sComboBoxEx1->setEditText(u"пульс"_s);
    EXPECT_EQ(column(*page()->statMed, 3), QStringList{u"5.5"_s});
    EXPECT_EQ(page()->medSeries->count(), 0);

    page()->sBitBtn88->click();
    EXPECT_EQ(page()->sComboBoxEx1->currentText(), QString());
    // The header and the four readings: clearing the name brings back the full list, and with it
    // the empty chart.
    EXPECT_EQ(page()->statMed->RowCount(), 5);
    EXPECT_EQ(page()->medSeries->count(), 0);

    page()->sDateEdit9->setDate(QDate(2024, 2, 1));
    EXPECT_EQ(column(*page()->statMed, 0), (QStringList{u"01.02.2024"_s, u"01.02.2024"_s}));
    // The period now starts on 01.02 and ends on 31.01, so no reading can match. The grid falls
    // back to its one blank row.
    page()->sDateEdit10->setDate(QDate(2024, 1, 31));
    EXPECT_EQ(page()->statMed->RowCount(), 2);
    EXPECT_EQ(page()->statMed->cell(0, 1), QString());
}

TEST_F(ReadingsPageTest, ChartHintShowsTheValueAndDateUnderTheMouse)
{
    writeBytes(readingsFile(u"31.01.2024"_s), crlfFile({"08:00;A;5,25;;"}));
    writeBytes(readingsFile(u"01.02.2024"_s), crlfFile({"09:00;A;6;;"}));
    showPage(true);
    page()->sComboBoxEx1->setEditText(u"A"_s);
    ASSERT_EQ(page()->medSeries->count(), 2);
    QChart *chart = page()->medChart->chart();
    // Finds the widget position of a point: from series values to the chart item, from there to
    // the scene, and then to the view, whose coordinates the hover takes.
    const auto viewPos = [&](int i) {
        const QPointF inChart = chart->mapToPosition(page()->medSeries->at(i), page()->medSeries);
        return page()->medChart->mapFromScene(chart->mapToScene(inChart));
    };
    // Forty pixels off in both directions is too far from the point, so no hint appears.
    EXPECT_FALSE(page()->medChartHover->mouseMove(viewPos(0) + QPoint(40, 40)));
    EXPECT_TRUE(page()->medChartHover->mouseMove(viewPos(0)));
    // The hint rounds to one decimal, so 5,25 shows as 5,2, while a whole number such as 6 gets no
    // decimals.
    EXPECT_EQ(page()->medChartHover->shownText(), u"5,2 (31.01.2024)"_s);
    EXPECT_TRUE(page()->medChartHover->mouseMove(viewPos(1)));
    EXPECT_EQ(page()->medChartHover->shownText(), u"6 (01.02.2024)"_s);
    EXPECT_EQ(ChartHover::lastValue(), 6.0);
}

// 365 daily files run back from 31.01.2024 to 01.02.2023. The weights lie between 79,8 and 80,3,
// so the value axis needs labels with a decimal comma, and the date axis has far more days than it
// has room for.
TEST_F(ReadingsPageTest, AYearOfWeightsIsChartedWithEveryLabelWhole)
{
    for (int i = 0; i < 365; ++i) {
        const QByteArray weight = i % 3 ? "79,8" : "80,3";
        writeBytes(readingsFile(day.addDays(-i).toString(u"dd.MM.yyyy"_s)),
                   crlfFile({"08:00;Вес;" + weight + ";;"}));
    }
    ASSERT_TRUE(showOnSmallScreen(form1()));
    showPage(true);
    page()->sComboBoxEx1->setEditText(u"Вес"_s);
    ASSERT_EQ(page()->medSeries->count(), 365);
    const QChartView &chart = *page()->medChart;
    // The labels are read from what is drawn, so the chart has to come to rest before its texts
    // are collected.
    settle(chart);
    EXPECT_EQ(elidedTexts(drawnTexts(chart)), QStringList());
    const QStringList values = axisLabels(chart, Qt::AlignLeft);
    EXPECT_GE(values.size(), 3);
    EXPECT_TRUE(values.first().contains(u',')) << values.join(u' ').toStdString();
    // A year over two calendar years: day, month and the year's last two digits.
    const QStringList dates = axisLabels(chart, Qt::AlignBottom);
    EXPECT_GE(dates.size(), 4);
    const QRegularExpression shortDate(u"^\\d\\d\\.\\d\\d\\.\\d\\d$"_s);
    for (const QString &date : dates)
        EXPECT_TRUE(shortDate.match(date).hasMatch()) << date.toStdString();
}

TEST_F(ReadingsPageTest, ExportsAreUtf8WithTheirHeadersAndOfferToOpenTheFile)
{
    setReadings({{u"07:45"_s, u"Глюкоза"_s, u"5,6"_s, u"натощак"_s, QString()}});
    QList<QUrl> opened;
    ShellOpen::setOpener([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    // The name has no extension; the export adds .csv, which belongs to the first filter.
    const QString diary = h.root() + u"/out/diary"_s;
    QDir().mkpath(h.root() + u"/out"_s);
    // Two answers are used in order: the file name for the save dialog, then the reply to the
    // question about opening the file.
    DialogService::queue(DialogService::Answer::file(diary));
    DialogService::queue(DialogService::Answer::ok());
    page()->sBitBtn38->click();
    ASSERT_EQ(DialogService::requests().size(), 2);
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::SaveFile);
    EXPECT_EQ(DialogService::requests().at(0).filter, u"Excel CSV (*.csv);;TXT (*.txt)"_s);
    EXPECT_EQ(DialogService::requests().at(1).text, u"Экспорт завершен, открыть файл?"_s);
    // Unlike the day file and the statistics export, these lines have no semicolon at the end.
    EXPECT_EQ(readBytes(diary + u".csv"_s),
              crlfFile({"Время;Лекарство или измеряемый параметр;Значение;Комментарий",
                        "07:45;Глюкоза;5,6;натощак"}));
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(diary + u".csv"_s)});

    // Fills the statistics list from the day files without showing the window. The row exported
    // below comes from the file that setReadings() wrote.
    page()->sTabSheet19Show();
    const QString stats = h.root() + u"/out/stats.txt"_s;
    DialogService::queue(DialogService::Answer::file(stats));
    DialogService::queue(DialogService::Answer::cancel());
    page()->sBitBtn87->click();
    EXPECT_EQ(readBytes(stats),
              crlfFile({"Дата;Время;Лекарство или измеряемый параметр;Значение;Комментарий;",
                        "31.01.2024;07:45;Глюкоза;5,6;натощак;"}));
    // The question was cancelled, so the opener was not called again. The name already ended in
    // .txt and is used as it is.
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(ReadingsPageTest, PrintGoesToTheDefaultPrinterWithoutADialog)
{
    setReadings({reading(u"07:45"_s, u"Глюкоза"_s, u"5"_s)});
    const QString pdf = h.root() + u"/readings.pdf"_s;
    // Sends the default printer's output to a file, so the test can see that something was
    // printed. PDF files begin with the bytes %PDF.
    setDefaultPrinterFile(pdf);
    page()->sBitBtn53->click();
    EXPECT_TRUE(DialogService::requests().isEmpty());
    EXPECT_TRUE(readBytes(pdf).startsWith("%PDF"));

    setDefaultPrinterFile({});
    // With a real printer installed, the next click would print on it instead of failing, so the
    // test ends here on such a machine.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    DialogService::queue(DialogService::Answer::ok());
    page()->sBitBtn53->click();
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text, u"Не удалось начать печать."_s);
}

TEST_F(ReadingsPageTest, BothSubTabsFitTheSmallestScreen)
{
    for (bool statistics : {false, true}) {
        SCOPED_TRACE(statistics);
        showPage(statistics);
        QCoreApplication::processEvents();
        // A window can be no smaller than the larger of its layout's minimum and its explicit
        // minimum, so both are combined for width and height separately.
        const QSize hint = form1()->minimumSizeHint().expandedTo(form1()->minimumSize());
        EXPECT_LE(hint.width(), 1024);
        EXPECT_LE(hint.height(), 700);
    }
}

TEST_F(ReadingsPageTest, TimeOfEveryReadingIsShownOnlyWhenTheOptionIsOn)
{
    // Sorted, the times are 12:00, 10:30, 09:40 and 09:00, with gaps of 90, 50 and 40 minutes. The
    // 90 minutes start a new group, the shorter gaps do not. The distance to the neighbouring row
    // counts: 09:00 is also 90 minutes from 10:30, yet belongs to its group through 09:40.
    setReadings({reading(u"09:00"_s, u"A"_s), reading(u"12:00"_s, u"B"_s),
                 reading(u"09:40"_s, u"C"_s), reading(u"10:30"_s, u"D"_s)});
    // Collects the text the page gives for drawing, which may be blank although the cell holds a
    // time.
    const auto shownTimes = [this] {
        QStringList times;
        for (int r = 1; r < med().RowCount(); ++r)
            times.append(page()->medDrawCell(0, r));
        return times;
    };
    // A group shows its time once, in its top row.
    EXPECT_EQ(shownTimes(), (QStringList{u"12:00"_s, u"10:30"_s, QString(), QString()}));
    h.forms().form21->sCheckBox4->setChecked(true);
    EXPECT_EQ(shownTimes(), (QStringList{u"12:00"_s, u"10:30"_s, u"09:40"_s, u"09:00"_s}));
    EXPECT_EQ(page()->medDrawCell(4, 1), QString()) << "the group column shows its icon only";
}

TEST_F(ReadingsPageTest, GridHeadersAndWidthsAtCreation)
{
    EXPECT_EQ(med().row(0), (QStringList{u"Время"_s, u"Лекарство или измеряемый параметр"_s,
                                         u"Значение"_s, u"Комментарий"_s, QString()}));
    QList<int> widths;
    for (int c = 0; c < 5; ++c)
        widths.append(med().colWidth(c));
    EXPECT_EQ(widths, (QList<int>{55, 338, 87, 134, 28}));
    widths.clear();
    for (int c = 0; c < 5; ++c)
        widths.append(page()->statMed->colWidth(c));
    EXPECT_EQ(widths, (QList<int>{87, 59, 263, 112, 127}));
    EXPECT_EQ(page()->sTimePicker2->toolTip(), u"Двойной клик чтобы установить текущее время"_s);
}

TEST(ReadingsLogIn, LogInLoadsTheBuiltInAndTheUserNamesIntoTheNameCombo)
{
    // The start is split in two here, so the files and the program folder are in place before the
    // program runs and logs in.
    auto h = Harness::startLater();
    const QString program = h->root() + u"/program/"_s;
    writeBytes(program + u"data/med.csv"_s, crlfFile({"Пульс", "Глюкоза"}));
    // A list brought from the other program: Windows-1251, LF only.
    writeBytes(h->dataRoot() + u"usermed.csv"_s, QByteArray("\xCC\xE0\xE3\xED\xE8\xE9\n"));
    h->environment().programDir = program;
    h->start();
    TForm3 *form3 = h->forms().form3;
    form3->FormShow();
    form3->sComboBox1->setEditText(u"Анна"_s);
    DialogService::queue(DialogService::Answer::ok()); // create the new profile
    form3->sButton1Click();
    ASSERT_FALSE(h->form1()->state().noProfileLoaded);
    EXPECT_EQ(comboItems(h->form1()->readings->lekar),
              (QStringList{u"Пульс"_s, u"Глюкоза"_s, u"Магний"_s}));
    // The main form's state holds the same merged list as the combo, in the same order.
    EXPECT_EQ(h->form1()->state().medicineNames,
              (QStringList{u"Пульс"_s, u"Глюкоза"_s, u"Магний"_s}));
    // Reading it wrote nothing.
    EXPECT_EQ(readBytes(h->dataRoot() + u"usermed.csv"_s),
              QByteArray("\xCC\xE0\xE3\xED\xE8\xE9\n"));
}
