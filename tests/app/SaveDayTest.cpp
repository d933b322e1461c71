/*
 * Saves a day and compares what lands on disk, byte for byte, with what the grids and fields held.
 * The fixture opens a profile on a fixed day; a test then alters the state, a grid or a file,
 * calls loaddata when a file has to be read in, and saves, usually through C1Click. A day is kept
 * in two files, the day file and a readings file under med, and the tests pin down which one wins
 * on loading and what a failed save leaves alone. Dialog answers are queued before the save that
 * asks for them.
 */
#include "app/core/StringGrid.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DialogService.h"
#include "fitness/BurnerPage.h"
#include "fitness/ReadingsPage.h"
#include "fitness/TrainingPage.h"
#include "nutrition/MealsPage.h"
#include "nutrition/TForm5.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

const QDate day(2024, 3, 7);

class SaveDay : public ::testing::Test
{
protected:
    void SetUp() override { h.openProfile(QStringLiteral("Анна"), day); }

    TForm1 *form1() const { return h.form1(); }
    StringGrid &med() const { return *form1()->readings->med; }
    QString readingsFile() const
    {
        return h.dataRoot() + QStringLiteral("Анна/med/07.03.2024.txt");
    }

    Harness h;
};

} // namespace

TEST_F(SaveDay, EmptyDayWritesBomAndCrlfAfterEveryLine)
{
    form1()->C1Click();
    // No line stands between 4%% and 5%%: that is where old files kept readings, and a save leaves
    // it empty even when there are readings.
    EXPECT_EQ(readBytes(h.dayFile(day)), crlfFile({"", "1%%", "0", "", "0", "0", "0", "2%%", "3%%",
                                                   "0", "0", "4%%", "5%%", "6%%"}));
    EXPECT_FALSE(QFile::exists(readingsFile()));
}

TEST_F(SaveDay, NothingIsWrittenWhileNoProfileIsLoaded)
{
    // Two separate guards are tried. The flag is cleared again before the name is emptied, so that
    // in the second half only the empty name can stop savedata.
    form1()->state().noProfileLoaded = true;
    form1()->C1Click();
    form1()->state().noProfileLoaded = false;
    form1()->state().profileName.clear();
    form1()->savedata(h.dataRoot() + QStringLiteral("07.03.2024.txt"));
    EXPECT_FALSE(QFile::exists(h.dayFile(day)));
    EXPECT_EQ(QDir(h.dataRoot()).entryList(QDir::Files), QStringList());
}

TEST_F(SaveDay, EmptyDatePathWritesNothingAndShowsToday)
{
    // 30.12.1899 is day zero of the Delphi date type, so a path with it stands for a date that was
    // not set.
    const QString path = h.dataRoot() + QStringLiteral("Анна/30.12.1899.txt");
    form1()->savedata(path);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(form1()->meals->sDateEdit1->date(), QDate(2026, 12, 16));
}

TEST_F(SaveDay, ReadingsGoToTheirOwnFileAndAnEmptyGridDeletesIt)
{
    // The value carries a trailing space on purpose: "64 " in the grid must come out as "64" in
    // the file.
    med().setDataRows({{QStringLiteral("07:30"), QStringLiteral("Пульс"), QStringLiteral("64 "),
                        QString(), QString()}});
    form1()->C1Click();
    EXPECT_EQ(readBytes(readingsFile()), crlfFile({"07:30;Пульс;64;;"}));

    med().setDataRows({});
    form1()->C1Click();
    EXPECT_FALSE(QFile::exists(readingsFile()));
}

TEST_F(SaveDay, OldReadingsMoveIntoTheReadingsFileOnTheNextSave)
{
    writeBytes(h.dayFile(day), crlfFile({"", "1%%", "0", "", "0", "0", "0", "2%%", "3%%", "0", "0",
                                         "4%%", "08:00;Давление;120/80;;", "5%%", "6%%"}));
    form1()->loaddata(h.dayFile(day));
    // Cells are addressed by column, then row, and row 0 is the header, so this is the value
    // column of the first reading.
    EXPECT_EQ(med().cell(2, 1), QStringLiteral("120/80"));

    form1()->C1Click();
    EXPECT_EQ(readBytes(readingsFile()), crlfFile({"08:00;Давление;120/80;;"}));
    EXPECT_EQ(readBytes(h.dayFile(day)), crlfFile({"", "1%%", "0", "", "0", "0", "0", "2%%", "3%%",
                                                   "0", "0", "4%%", "5%%", "6%%"}));
}

TEST_F(SaveDay, ReadingsFileWinsOverOldReadings)
{
    writeBytes(h.dayFile(day), crlfFile({"", "1%%", "0", "", "0", "0", "0", "2%%", "3%%", "0", "0",
                                         "4%%", "08:00;Давление;120/80;;", "5%%", "6%%"}));
    writeBytes(readingsFile(), crlfFile({"09:15;Сахар;5,4;натощак;"}));
    form1()->loaddata(h.dayFile(day));
    // Header plus one reading: the two sources are not merged, and the pressure line of the day
    // file is dropped.
    EXPECT_EQ(med().RowCount(), 2);
    EXPECT_EQ(med().cell(1, 1), QStringLiteral("Сахар"));
    EXPECT_EQ(med().cell(3, 1), QStringLiteral("натощак"));
}

TEST_F(SaveDay, RoundTripKeepsTheBytes)
{
    // The filled lines cover the comment, the weight and the water drunk, whose 1000 is the sum of
    // the 250 and 750 below it.
    const QByteArray bytes =
        crlfFile({"Сегодня без сладкого", "1%%", "0", "78,5", "0", "0", "0", "2%%", "3%%", "0",
                  "1000", "4%%", "5%%", "08:10;250;", "12:00;750;", "6%%"});
    writeBytes(h.dayFile(day), bytes);
    // Readings are kept latest first, as every save orders them.
    writeBytes(readingsFile(), crlfFile({"21:00;Пульс;60;;", "07:00;Вес;78,5;;"}));
    form1()->loaddata(h.dayFile(day));
    form1()->C1Click();
    EXPECT_EQ(readBytes(h.dayFile(day)), bytes);
    EXPECT_EQ(readBytes(readingsFile()), crlfFile({"21:00;Пульс;60;;", "07:00;Вес;78,5;;"}));
}

TEST_F(SaveDay, LoadsWindows1251WithLfEndingsAndTheTrainingDay)
{
    // "Обед" and "Гречка" in Windows-1251, lines ending in LF only.
    writeBytes(h.dayFile(day), QByteArray("\xCE\xE1\xE5\xE4\n"
                                          "\xC3\xF0\xE5\xF7\xEA\xE0;150;6,3;1,2;30,9;165;;;;12:00\n"
                                          "1%%\n0\n70\n"));
    writeBytes(h.dataRoot() + QStringLiteral("Анна/training2/07.03.2024.txt"),
               crlfFile({"Сила;18:00;19:10;7;после работы;", "1;Присед;60x10;;;;;;;;;"}));
    form1()->loaddata(h.dayFile(day));

    EXPECT_EQ(form1()->state().dayComment, QStringLiteral("Обед"));
    EXPECT_EQ(form1()->meals->sg->cell(1, 1), QStringLiteral("Гречка"));
    // The one weight line of the day file feeds the edits of two pages, so both are checked.
    EXPECT_EQ(form1()->meals->sEdit6->text(), QStringLiteral("70"));
    EXPECT_EQ(form1()->burner->sEdit13->text(), QStringLiteral("70"));
    TrainingPage *training = form1()->training;
    EXPECT_EQ(training->sComboBox33->currentText(), QStringLiteral("Сила"));
    EXPECT_EQ(training->sTimePicker4->time(), QTime(18, 0));
    EXPECT_EQ(training->sTimePicker5->time(), QTime(19, 10));
    EXPECT_EQ(training->sComboBox5->currentText(), QStringLiteral("7"));
    EXPECT_EQ(training->sMemo1->toPlainText(), QStringLiteral("после работы"));
    EXPECT_EQ(training->trenka->cell(1, 1), QStringLiteral("Присед"));
    // The log puts the time first, although the day file holds it as the last field of the
    // product's line.
    EXPECT_EQ(form1()->meals->Memo3,
              (QStringList{QStringLiteral(">>"),
                           QStringLiteral("12:00;Гречка;150;6,3;1,2;30,9;165;;0;;;;;;;;;;")}));
}

TEST_F(SaveDay, SavingTwiceWritesTheSameFileAndTwoSnapshots)
{
    form1()->meals->sg->setDataRows({{QStringLiteral("08:00"), QStringLiteral("Чай")}});
    // Opening the day already rebuilt the log from the load.
    const qsizetype loaded = form1()->meals->Memo3.count(QStringLiteral(">>"));
    form1()->C1Click();
    const QByteArray first = readBytes(h.dayFile(day));
    form1()->C1Click();
    EXPECT_EQ(readBytes(h.dayFile(day)), first);
    // Each save adds one block opened by ">>", even when nothing changed. Counting from the number
    // after loading keeps the check independent of what opening the day logged.
    EXPECT_EQ(form1()->meals->Memo3.count(QStringLiteral(">>")), loaded + 2);
}

TEST_F(SaveDay, FailedWriteKeepsTheOldFilesAndTellsTheUser)
{
    // This file appears after the profile was opened, so the readings grid is still empty. A save
    // that carried on past the failed day file would therefore delete it, which is what the last
    // check would notice.
    writeBytes(readingsFile(), crlfFile({"07:00;Вес;78,5;;"}));
    // A folder where the day file should be: the write cannot succeed.
    QDir().mkpath(h.dayFile(day));
    DialogService::queue(DialogService::Answer::ok());
    form1()->C1Click();
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::Error);
    EXPECT_EQ(readBytes(readingsFile()), crlfFile({"07:00;Вес;78,5;;"}))
        << "the readings file is not touched after a failed day file";
}

TEST_F(SaveDay, ProfileFolderThatCannotBeCreated)
{
    // The data folder is a regular file, so no profile folder can be made below it.
    const QString blocked = h.root() + QStringLiteral("/blocked");
    writeBytes(blocked, "x");
    form1()->state().dataRoot = blocked + QStringLiteral("/");
    form1()->state().profileName = QStringLiteral("Анна");
    DialogService::queue(DialogService::Answer::ok());
    // One answer is queued for two saves, since the second one must fail without asking again.
    form1()->C1Click();
    form1()->C1Click();
    ASSERT_EQ(DialogService::requests().size(), 1) << "the message is shown once";
    EXPECT_EQ(DialogService::requests().at(0).text,
              QStringLiteral("Не могу создать папку для профиля \"%1/Анна\"\n"
                             " попробуйте установить программу в другую папку.")
                  .arg(blocked));
}

TEST_F(SaveDay, HiddenMenuItemSaveIsSaveNow)
{
    // The action is looked up by object name because a user cannot reach it in the menu; being
    // hidden does not stop trigger() from firing it.
    auto *save = form1()->findChild<QAction *>(QStringLiteral("C1"));
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->isVisible());
    save->trigger();
    EXPECT_TRUE(QFile::exists(h.dayFile(day)));
}
