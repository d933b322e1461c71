/*
 * Checks what happens when the shown day changes, whether by log-in, by a tab's date edit or by
 * its day buttons. Tests put day files into the profile's folder, change a date and then compare
 * the other date edits, the grids and the shown day held in AppState. A day's file has to exist
 * before the switch to that day, since the switch is what loads it. Switching does not save, while
 * pressing a date edit does, so several tests leave an unsaved row in the meals grid and look for
 * it in memory or on disk.
 */
#include "shell/DaySwitch.h"

#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/widgets/DateEdit.h"
#include "fitness/BurnerPage.h"
#include "fitness/MeasurementsPage.h"
#include "fitness/PhotoPage.h"
#include "fitness/ReadingsPage.h"
#include "fitness/TrainingPage.h"
#include "nutrition/MealsPage.h"
#include "nutrition/TForm7.h"
#include "shell/ProfilePage.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"
#include "tests/support/DefaultSettingsLines.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QDate dayA(2024, 3, 7);
const QDate dayB(2024, 5, 3);
const QByteArray readingA = "08:00;Давление;120;;";

// A row for the meals grid, used as an unsaved change. The list is created at full width with
// empty cells, so the indexes below are valid.
QStringList meal(const QString &time, const QString &name)
{
    QStringList cells(MealsPage::mealColumns);
    cells[0] = time;
    cells[1] = name;
    for (int c : {2, 3, 4, 5, 6, 8})
        cells[c] = QStringLiteral("0");
    return cells;
}

// The bytes of a day file with one meal: an empty first line, the meal's row, then the sections
// that "1%%" to "6%%" mark. The lines below "1%%" repeat the meal's own figures, 10 and then 1, 1,
// 1 after an empty line.
QByteArray dayWithMeal(const char *name)
{
    return crlfFile({"", QByteArray(name) + ";100;1;1;1;10;;0;;09:00;;;;;;;;", "1%%", "10", "", "1",
                     "1", "1", "2%%", "3%%", "0", "0", "4%%", "5%%", "6%%"});
}

class DaySwitchTest : public ::testing::Test
{
protected:
    TForm1 *form1() const { return h.form1(); }
    // An empty name gives the profile's folder itself, which is how the tests create it.
    QString profileFile(const QString &name) const
    {
        return h.dataRoot() + QStringLiteral("Анна/") + name;
    }
    QList<DateEdit *> allDates() const
    {
        return {form1()->meals->sDateEdit1,    form1()->measurements->sDateEdit2,
                form1()->photos->sDateEdit3,   form1()->burner->sDateEdit4,
                form1()->readings->sDateEdit5, form1()->training->sDateEdit8};
    }
    void expectAllDates(const QDate &date) const
    {
        for (const DateEdit *edit : allDates()) {
            SCOPED_TRACE(edit->objectName().toStdString());
            EXPECT_EQ(edit->date(), date);
        }
    }
    void logIn(const QDate &date)
    {
        form1()->state().dataRoot = h.dataRoot();
        h.logIn(QStringLiteral("Анна"), {}, date);
    }
    // Writes the settings with the alternation on and a week that starts with Monday. Fields in a
    // row are protein, fat, carbs and calories; the other six days have no norms. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void writeAlternation(const QByteArray &monday) const
    {
        QStringList settings = defaultSettingsLines();
        settings[49] = QStringLiteral("1");
        ASSERT_EQ(TextFile::writeLines(profileFile(QStringLiteral("settings.ini")), settings),
                  QString());
        QList<QByteArray> week{monday};
        for (int i = 0; i < 6; ++i)
            week << ";;;0";
        writeBytes(profileFile(QStringLiteral("chered.ini")), crlfFile(week));
    }
    // Puts the limit's edit, the norms in the state and the gram edits into one list, so that a
    // norm changed in the state but not on screen, or the reverse, fails the comparison.
    QStringList norms() const
    {
        const ProfilePage *p = form1()->profile;
        const AppState &s = form1()->state();
        return {p->sEdit3->text(),        generalNumber(s.kcalNorm),  generalNumber(s.proteinNorm),
                generalNumber(s.fatNorm), generalNumber(s.carbsNorm), p->sEdit27->text(),
                p->sEdit28->text(),       p->sEdit29->text()};
    }
    // QString::number gives six significant digits and no trailing zeros, so 1900.0 compares equal
    // to the edit's "1900".
    static QString generalNumber(double value) { return QString::number(value); }

    Harness h;
};

} // namespace

TEST_F(DaySwitchTest, LogInOpensTheDayThroughTheSwitchAndAlternationAppliesTheWeekdayRow)
{
    // The folder is made here because the files go into it before any log-in.
    QDir().mkpath(profileFile(QString()));
    writeAlternation("120;60;200;1900");
    const QDate monday(2024, 5, 6);
    writeBytes(profileFile(QStringLiteral("06.05.2024.txt")), dayWithMeal("Каша"));
    logIn(monday);
    expectAllDates(monday);
    EXPECT_EQ(form1()->state().shownDate, QStringLiteral("06.05.2024"));
    EXPECT_EQ(form1()->state().dayFile, profileFile(QStringLiteral("06.05.2024.txt")));
    EXPECT_EQ(form1()->meals->sg->cell(1, 1), QStringLiteral("Каша"));
    const QStringList mondayNorms{QStringLiteral("1900"), QStringLiteral("1900"),
                                  QStringLiteral("120"),  QStringLiteral("60"),
                                  QStringLiteral("200"),  QStringLiteral("120"),
                                  QStringLiteral("60"),   QStringLiteral("200")};
    // With parts 20/30/50 a limit of 1900 alone would give 95, 63 and 238 g. The row's 120, 60 and
    // 200 must therefore outlast the calculation that follows a change of the limit.
    EXPECT_EQ(norms(), mondayNorms);

    // Tuesday's row is empty: Monday's norms stay.
    form1()->meals->sDateEdit1->setDate(QDate(2024, 5, 7));
    EXPECT_EQ(form1()->state().shownDate, QStringLiteral("07.05.2024"));
    // Tuesday's row is ";;;0", so a zero in the calorie field counts as no norm and does not
    // replace 1900.
    EXPECT_EQ(norms(), mondayNorms);
}

TEST_F(DaySwitchTest, SavingTheWeekdayNormsAppliesTheShownDaysRowAtOnce)
{
    h.openProfile(QStringLiteral("Анна"), QDate(2024, 5, 6));
    TForm7 *form7 = h.forms().form7;
    form7->sCheckBox1->setChecked(true);
    // Row 1 is Monday, and 6 May 2024 is a Monday, so this is the row of the day already shown.
    // The cells after the weekday's name keep the order of the file: protein, fat, carbs,
    // calories.
    form7->sg->setRow(1, {QStringLiteral("Понедельник"), QStringLiteral("120"),
                          QStringLiteral("60"), QStringLiteral("200"), QStringLiteral("1900")});
    form7->sButton1Click();
    EXPECT_EQ(norms(),
              (QStringList{QStringLiteral("1900"), QStringLiteral("1900"), QStringLiteral("120"),
                           QStringLiteral("60"), QStringLiteral("200"), QStringLiteral("120"),
                           QStringLiteral("60"), QStringLiteral("200")}));
    // The norms above were applied without any change of date.
    EXPECT_EQ(form1()->state().shownDate, QStringLiteral("06.05.2024"));
}

TEST_F(DaySwitchTest, BurnerAndDiarySwitchesMoveEveryDateBeforeTheyLoad)
{
    // The edits are looked up through functions because each pass of the loop builds a new form; a
    // stored pointer would belong to another one.
    const struct {
        const char *name;
        DateEdit *(*edit)(TForm1 *);
    } switches[] = {
        {"burner", [](TForm1 *f) { return f->burner->sDateEdit4; }},
        {"training diary", [](TForm1 *f) { return f->training->sDateEdit8; }},
    };
    for (const auto &s : switches) {
        SCOPED_TRACE(s.name);
        // Hides the fixture's harness, so allDates() and expectAllDates(), which read the
        // fixture's form, cannot be used in this loop.
        Harness h;
        const QString profile = h.dataRoot() + QStringLiteral("Анна/");
        const QString readingsA = profile + QStringLiteral("med/07.03.2024.txt");
        const QString readingsB = profile + QStringLiteral("med/03.05.2024.txt");
        writeBytes(readingsA, crlfFile({readingA}));
        writeBytes(profile + QStringLiteral("03.05.2024.txt"), dayWithMeal("Суп"));
        h.openProfile(QStringLiteral("Анна"), dayA);
        TForm1 *f = h.form1();
        // Makes sure that day A's reading was loaded; otherwise the empty cell checked after the
        // switch would prove nothing.
        ASSERT_EQ(f->readings->med->cell(1, 1), QStringLiteral("Давление"));

        s.edit(f)->setDate(dayB);
        for (DateEdit *edit :
             {f->meals->sDateEdit1, f->measurements->sDateEdit2, f->photos->sDateEdit3,
              f->burner->sDateEdit4, f->readings->sDateEdit5, f->training->sDateEdit8}) {
            SCOPED_TRACE(edit->objectName().toStdString());
            EXPECT_EQ(edit->date(), dayB);
        }
        EXPECT_EQ(f->state().dayFile, profile + QStringLiteral("03.05.2024.txt"));
        EXPECT_EQ(f->meals->sg->cell(1, 1), QStringLiteral("Суп"));
        // If the readings were loaded before their date had moved, day A's row would still be
        // here, under day B's date.
        EXPECT_EQ(f->readings->med->cell(1, 1), QString()) << "day B has no readings";

        // Whatever is written from here until the window has closed, day A's reading must not end
        // up in a file for day B, and day A's own file must keep its exact bytes.
        f->C1Click();
        f->show();
        f->close();
        EXPECT_EQ(f->readings->med->cell(0, 1), QString());
        EXPECT_FALSE(QFile::exists(readingsB));
        EXPECT_EQ(readBytes(readingsA), crlfFile({readingA}));
    }
}

TEST_F(DaySwitchTest, ReadingsDateMovesTheMealsDateWhichSwitches)
{
    h.openProfile(QStringLiteral("Анна"), dayA);
    // Writing the file after the profile is opened is early enough, as day B is first loaded by
    // the switch below.
    writeBytes(profileFile(QStringLiteral("03.05.2024.txt")), dayWithMeal("Суп"));
    // Noted before the switch and compared afterwards: the readings date works through the meals
    // date, which does not take the measurements along, unlike the burner and diary switches.
    const QDate measured = form1()->measurements->sDateEdit2->date();
    form1()->readings->sDateEdit5->setDate(dayB);
    EXPECT_EQ(form1()->meals->sDateEdit1->date(), dayB);
    EXPECT_EQ(form1()->training->sDateEdit8->date(), dayB);
    EXPECT_EQ(form1()->burner->sDateEdit4->date(), dayB);
    EXPECT_EQ(form1()->measurements->sDateEdit2->date(), measured)
        << "the meals switch leaves the measurements' date";
    EXPECT_EQ(form1()->meals->sg->cell(1, 1), QStringLiteral("Суп"));
}

TEST_F(DaySwitchTest, TheShownDayAgainReloadsNothing)
{
    h.openProfile(QStringLiteral("Анна"), dayA);
    // Day A has no file, so a reload would empty the grid and lose this row.
    form1()->meals->sg->setDataRows({meal(QStringLiteral("08:00"), QStringLiteral("Чай"))});
    DaySwitch *days = form1()->days;
    // The handlers are called directly while their edits still show day A, so each has to notice
    // by itself that the day is already open.
    days->sDateEdit1Change();
    days->sDateEdit4Change();
    days->sDateEdit8Change();
    EXPECT_EQ(form1()->meals->sg->cell(1, 1), QStringLiteral("Чай"))
        << "the unsaved change is still in memory";
    EXPECT_FALSE(QFile::exists(h.dayFile(dayA)));
}

TEST_F(DaySwitchTest, PressingADateEditSavesTheDayButASwitchNever)
{
    const struct {
        const char *name;
        DateEdit *(*edit)(TForm1 *);
    } edits[] = {
        {"meals", [](TForm1 *f) { return f->meals->sDateEdit1; }},
        {"burner", [](TForm1 *f) { return f->burner->sDateEdit4; }},
        {"readings", [](TForm1 *f) { return f->readings->sDateEdit5; }},
        {"training diary", [](TForm1 *f) { return f->training->sDateEdit8; }},
    };
    // Each edit goes through two steps: a switch from A to B with an unsaved row, which must leave
    // no file for either day, then a press with a new row, which must write day B although no date
    // has changed.
    for (const auto &e : edits) {
        SCOPED_TRACE(e.name);
        Harness h;
        h.openProfile(QStringLiteral("Анна"), dayA);
        TForm1 *f = h.form1();
        f->meals->sg->setDataRows({meal(QStringLiteral("08:00"), QStringLiteral("Чай"))});
        e.edit(f)->setDate(dayB);
        EXPECT_FALSE(QFile::exists(h.dayFile(dayA))) << "the switch saved the day left";
        EXPECT_FALSE(QFile::exists(h.dayFile(dayB))) << "the switch saved the new day";

        // A new row is needed because the switch has replaced the grid's content with that of day
        // B.
        f->meals->sg->setDataRows({meal(QStringLiteral("09:00"), QStringLiteral("Кофе"))});
        QTest::mousePress(e.edit(f), Qt::LeftButton);
        EXPECT_TRUE(readBytes(h.dayFile(dayB)).contains("Кофе;"));
    }
}

// The "<" and ">" of the burner, training diary and readings tabs step the meals date, whose
// switch loads the day and moves every date with it; the search popup closes first.
TEST_F(DaySwitchTest, DayButtonsOfEveryTabStepTheShownDay)
{
    QDir().mkpath(profileFile(QString()));
    writeBytes(profileFile(QStringLiteral("08.03.2024.txt")), dayWithMeal("Каша"));
    h.openProfile(QStringLiteral("Анна"), dayA);
    // Each pair is back, then forward. The numbers in the names do not follow that order, so the
    // loop checks the "<" and the tooltip of the next day before it clicks.
    const struct {
        QPushButton *back;
        QPushButton *forward;
    } tabs[] = {
        {form1()->meals->sBitBtn30, form1()->meals->sBitBtn45},
        {form1()->burner->sBitBtn47, form1()->burner->sBitBtn46},
        {form1()->training->sBitBtn62, form1()->training->sBitBtn61},
        {form1()->readings->sBitBtn48, form1()->readings->sBitBtn49},
    };
    // Leaves out the measurements date, which stepping the meals date does not move.
    const auto expectTabDates = [this](const QDate &date) {
        for (const DateEdit *edit :
             {form1()->meals->sDateEdit1, form1()->photos->sDateEdit3, form1()->burner->sDateEdit4,
              form1()->readings->sDateEdit5, form1()->training->sDateEdit8}) {
            SCOPED_TRACE(edit->objectName().toStdString());
            EXPECT_EQ(edit->date(), date);
        }
    };
    QWidget *pc2 = form1()->findChild<QWidget *>(QStringLiteral("pc2"));
    // The popup is found by its object name, and a failed search gives null, which the loop would
    // dereference.
    ASSERT_TRUE(pc2);
    // A child counts as visible only while its window is shown. With the form hidden, the check
    // that the popup has closed would pass without proving anything.
    form1()->show();
    for (const auto &tab : tabs) {
        SCOPED_TRACE(tab.back->objectName().toStdString());
        EXPECT_EQ(tab.back->text(), QStringLiteral("<"));
        EXPECT_EQ(tab.forward->toolTip(), QStringLiteral("Следующий день"));
        pc2->show();
        tab.forward->click();
        EXPECT_FALSE(pc2->isVisible());
        expectTabDates(dayA.addDays(1));
        EXPECT_EQ(form1()->meals->sg->cell(1, 1), QStringLiteral("Каша"));
        // From 8 March two steps back pass over 7 March to the 6th, and the step forward returns
        // to the 7th. Each tab must end on day A, because the next one counts from there.
        tab.back->click();
        tab.back->click();
        expectTabDates(dayA.addDays(-1));
        tab.forward->click();
        expectTabDates(dayA);
    }
}
