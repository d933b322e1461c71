/*
 * Drives the reminder list of the readings page through its real widgets and compares the grid
 * cells, the exact bytes of memo.ini and the alarm window with its melody. The fixture opens a
 * profile at a fixed clock time; add() then fills the inputs and clicks the button, while tick()
 * moves the clock and calls the timer handler directly, so due reminders need no waiting. One test
 * leaves the alarm to the running timer instead. Grid rows are counted with the header as row 0,
 * and answers to dialogs have to be queued before the click that opens them.
 */
#include "fitness/RemindersPanel.h"

#include "app/TForm16.h"
#include "app/TForm19.h"
#include "app/TForm33.h"
#include "app/core/Clock.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/widgets/AlarmPlayer.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/StringGridView.h"
#include "fitness/ReadingsPage.h"
#include "nutrition/MealsPage.h"
#include "shell/TForm1.h"
#include "shell/TForm21.h"
#include "shell/TForm3.h"
#include "tests/support/FileBytes.h"
#include "tests/support/GridCells.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QDate day(2024, 1, 31);

// Records instead of sounding: play() appends the current file name to a list held by the fixture,
// so a test can check both how often a melody started and which file it was.
class CountingPlayer : public AlarmPlayer
{
public:
    // The list is borrowed, not owned; it belongs to the fixture.
    explicit CountingPlayer(QStringList *plays)
        : m_plays(plays)
    {
    }

    void setFileName(const QString &path) override { m_fileName = path; }
    QString fileName() const override { return m_fileName; }
    void play() override { *m_plays << m_fileName; }
    // Stopping leaves no entry, so the size of the list counts starts only.
    void stop() override {}

private:
    QStringList *m_plays;
    QString m_fileName;
};

class RemindersTest : public ::testing::Test
{
protected:
    // 13:07 is the time that the first test expects when the picker stands at 00:00 or is
    // double-clicked.
    RemindersTest()
        : h(QDateTime(day, QTime(13, 7)))
    {
    }

    void SetUp() override
    {
        h.openProfile(u"Анна"_s, day);
        // The form takes ownership of the player, while the entries land in the fixture's list and
        // stay readable there.
        form33()->setPlayer(std::make_unique<CountingPlayer>(&plays));
        // A melody of the program folder that is sure to exist.
        form1()->state().programDir = h.root() + u"/"_s;
        // The content doesn't matter, because the recording player never opens the file; only its
        // existence does.
        writeBytes(h.root() + u"/data/eat.mp3"_s, "not really a sound");
    }

    // A test may end with the alarm still unanswered, as the meal test does, so the window is
    // hidden here.
    void TearDown() override { form33()->hide(); }

    TForm1 *form1() const { return h.form1(); }
    TForm33 *form33() const { return h.forms().form33; }
    TForm21 *form21() const { return h.forms().form21; }
    RemindersPanel *panel() const { return h.form1()->readings->reminders; }
    StringGrid &memory() const { return *panel()->memory; }
    QString memoFile() const { return h.dataRoot() + u"Анна/memo.ini"_s; }

    // Needed by tests that click cells or check focus, since both depend on a laid-out, active
    // window. A failed ASSERT here returns only from this helper, not from the calling test.
    void showPage()
    {
        form1()->sPageControl1->setCurrentWidget(form1()->readings);
        form1()->readings->sPageControl3->setCurrentIndex(0);
        form1()->show();
        QApplication::setActiveWindow(form1());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form1()));
    }

    // Goes through the button like a user, so the checks and the clearing of the inputs run too.
    // The page needn't be shown for this.
    void add(const QString &time, const QString &text, const QString &comment = {})
    {
        panel()->sTimePicker3->setTime(QTime::fromString(time, u"hh:mm"_s));
        panel()->napom->setEditText(text);
        panel()->sedit30->setText(comment);
        panel()->sBitBtn37->click();
    }

    void clickCell(int col, int row, Qt::MouseButton button = Qt::LeftButton) const
    {
        // The model has no header row, so grid row 1 is model row 0.
        const QPoint at = panel()->memoryView->visualRect(memory().index(row - 1, col)).center();
        QTest::mouseClick(panel()->memoryView->viewport(), button, Qt::NoModifier, at);
    }

    // Calls the handler itself, so the outcome doesn't depend on when the real timer next fires.
    void tick(const QTime &time)
    {
        Clock::setFixed(QDateTime(day, time));
        form1()->Timer2Timer();
    }

    // The order is time, name, comment, the same as the first three columns of the grid.
    QStringList alarmTexts() const
    {
        return {form33()->sPanel1->text(), form33()->sLabel1->text(), form33()->sLabel2->text()};
    }

    Harness h;
    QStringList plays;
};

} // namespace

TEST_F(RemindersTest, AddWritesTheReminderAndEmptiesTheInputs)
{
    showPage();
    EXPECT_EQ(memory().ColCount(), 5);
    // The columns are time, name, comment, bell (1 on, 0 off) and the group number, whose cell
    // also deletes the row when clicked.
    const QList<int> widths{60, 243, 276, 29, 29};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(memory().colWidth(c), widths.at(c)) << c;

    add(u"07:30"_s, u"Витамин D"_s, u"после еды"_s);
    // Each of the five fields is followed by a semicolon. A new reminder starts with its bell on,
    // and as the only row it forms group 1.
    EXPECT_EQ(readBytes(memoFile()), crlfFile({"07:30;Витамин D;после еды;1;1;"}));
    EXPECT_EQ(panel()->napom->currentText(), QString());
    EXPECT_EQ(panel()->sedit30->text(), QString());
    // The focus may arrive only after events have been processed, hence the wait instead of a
    // direct check.
    EXPECT_TRUE(QTest::qWaitFor([this] { return panel()->napom->hasFocus(); }, 2000));

    // At 00:00 the picker stands for "now"; separators cannot shift the fields.
    add(u"00:00"_s, u"Давление;верхнее"_s, u"после\nпрогулки"_s);
    // Groups are numbered from the bottom up, so adding a row below moves 07:30 from 1 to 2. The
    // semicolon in the name becomes a comma and the line break in the comment a space, as either
    // would otherwise break the line format.
    EXPECT_EQ(readBytes(memoFile()), crlfFile({"07:30;Витамин D;после еды;1;2;",
                                               "13:07;Давление,верхнее;после прогулки;1;1;"}));

    // A double click on the picker sets the clock's time.
    QTest::mouseDClick(panel()->sTimePicker3->findChild<QLineEdit *>(), Qt::LeftButton);
    EXPECT_EQ(panel()->sTimePicker3->time(), QTime(13, 7));
}

TEST_F(RemindersTest, AddWithoutATextAsksForOneAndChangesNothing)
{
    panel()->sedit30->setText(u"после еды"_s);
    DialogService::queue(DialogService::Answer::ok());
    panel()->sBitBtn37->click();
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text,
              u"Введите название лекарства или измеряемый параметр."_s);
    // Header plus one blank row: a grid without reminders still has two rows.
    EXPECT_EQ(memory().RowCount(), 2);
    EXPECT_EQ(memory().row(1).join(QString()), QString());
    EXPECT_EQ(panel()->sedit30->text(), u"после еды"_s);
    // A refused add must not even create the file.
    EXPECT_FALSE(QFile::exists(memoFile()));
}

TEST_F(RemindersTest, RemindersKeepTheirOrderAndGroupOnlyAdjacentTimes)
{
    add(u"08:00"_s, u"A"_s);
    add(u"08:00"_s, u"B"_s);
    add(u"09:00"_s, u"C"_s);
    add(u"08:00"_s, u"D"_s);
    EXPECT_EQ(column(memory(), 1), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}));
    // Counted from the bottom: D is 1, C is 2, and A and B share 3. D has the same time as A and B
    // but stays apart, because C stands between them.
    EXPECT_EQ(column(memory(), 4), (QStringList{u"3"_s, u"3"_s, u"2"_s, u"1"_s}));
    EXPECT_EQ(readBytes(memoFile()),
              crlfFile({"08:00;A;;1;3;", "08:00;B;;1;3;", "09:00;C;;1;2;", "08:00;D;;1;1;"}));
}

TEST_F(RemindersTest, BellClickTogglesAndDeletingEveryRowLeavesTheMarkAlone)
{
    showPage();
    add(u"08:00"_s, u"A"_s);
    add(u"09:00"_s, u"B"_s);
    clickCell(3, 1);
    EXPECT_EQ(readBytes(memoFile()), crlfFile({"08:00;A;;0;2;", "09:00;B;;1;1;"}));
    clickCell(3, 1, Qt::RightButton); // a right click only selects
    EXPECT_EQ(memory().cell(3, 1), u"0"_s);
    clickCell(3, 1);
    EXPECT_EQ(memory().cell(3, 1), u"1"_s);

    DialogService::queue(DialogService::Answer::cancel());
    clickCell(4, 2);
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text, u"Удалить \"B\"?"_s);
    EXPECT_EQ(memory().RowCount(), 3);

    DialogService::queue(DialogService::Answer::ok());
    // One answer for each of the two deletions that follow.
    DialogService::queue(DialogService::Answer::ok());
    // The lower row goes first, so the number of the upper one is still valid for the next click.
    clickCell(4, 2);
    clickCell(4, 1);
    EXPECT_EQ(memory().RowCount(), 2);
    // With no reminders left the file remains and holds only the UTF-8 byte order mark.
    EXPECT_EQ(readBytes(memoFile()), QByteArray("\xEF\xBB\xBF"));

    // The empty row left has nothing to delete or toggle.
    clickCell(4, 1);
    clickCell(3, 1);
    // One cancelled and two confirmed deletions make three; the click on the blank row asked
    // nothing.
    EXPECT_EQ(DialogService::requests().size(), 3);
    EXPECT_EQ(memory().cell(3, 1), QString());
}

TEST_F(RemindersTest, TimeAndCommentPopupsWriteTheClickedReminder)
{
    showPage();
    add(u"08:00"_s, u"A"_s);
    add(u"09:00"_s, u"B"_s, u"до еды"_s);
    TForm16 *timePopup = h.forms().form16;
    TForm19 *textPopup = h.forms().form19;

    clickCell(0, 2);
    ASSERT_TRUE(timePopup->isVisible());
    EXPECT_EQ(timePopup->timeText(), u"09:00"_s);
    timePopup->sTimePicker1->setTime(QTime(8, 0));
    timePopup->sBitBtn2Click();
    // At 08:00 B joins the group of A above it, so A drops from 2 to 1 and both rows share the
    // number.
    EXPECT_EQ(readBytes(memoFile()), crlfFile({"08:00;A;;1;1;", "08:00;B;до еды;1;1;"}));

    // Any click closes the open popup; the comment popup has its right edge at the cursor.
    clickCell(0, 1);
    ASSERT_TRUE(timePopup->isVisible());
    // The click lands on the centre of the cell, so this point is where the cursor will be when
    // the popup opens.
    const QRect cell = panel()->memoryView->visualRect(memory().index(1, 2));
    const QPoint cursor = panel()->memoryView->viewport()->mapToGlobal(cell.center());
    clickCell(2, 2);
    EXPECT_FALSE(timePopup->isVisible());
    ASSERT_TRUE(textPopup->isVisible());
    EXPECT_EQ(textPopup->sEdit1->text(), u"до еды"_s);
    // QRect::right() is left + width - 1, so a popup at 100 with width 50 gives 149 and its edge
    // is 150. One pixel of rounding is allowed.
    EXPECT_LE(std::abs(textPopup->geometry().right() + 1 - cursor.x()), 1);
    textPopup->sEdit1->setText(u"после; еды"_s);
    textPopup->sBitBtn2Click();
    EXPECT_EQ(readBytes(memoFile()), crlfFile({"08:00;A;;1;1;", "08:00;B;после, еды;1;1;"}));
}

TEST_F(RemindersTest, LogInLoadsTheSavedRemindersAsTheyAre)
{
    // The file is written before the log-in, which is what reads it. An empty return value counts
    // as success.
    ASSERT_EQ(TextFile::writeLines(memoFile(),
                                   {u"07:30;Витамин D;после еды;1;7;"_s, u"21:00;Давление"_s}),
              QString());
    TForm3 *form3 = h.forms().form3;
    form3->FormShow();
    form3->sComboBox1->setEditText(u"Анна"_s);
    form3->sButton1Click();
    ASSERT_FALSE(form1()->state().noProfileLoaded);
    EXPECT_EQ(memory().RowCount(), 3);
    // The group number 7 is kept although a recount would give 2; loading at log-in doesn't
    // renumber.
    EXPECT_EQ(memory().row(1),
              (QStringList{u"07:30"_s, u"Витамин D"_s, u"после еды"_s, u"1"_s, u"7"_s}));
    // The stored line has only two fields, and the remaining cells are empty.
    EXPECT_EQ(memory().row(2), (QStringList{u"21:00"_s, u"Давление"_s, {}, {}, {}}));
    // A day switch only regroups.
    form1()->loaddata(h.dayFile(day.addDays(1)));
    EXPECT_EQ(column(memory(), 4), (QStringList{u"2"_s, u"1"_s}));
}

TEST_F(RemindersTest, DueReminderRaisesTheAlarmOnceWithItsMelody)
{
    EXPECT_EQ(form1()->Timer2->interval(), 1000);
    EXPECT_EQ(form1()->Timer2->timerType(), Qt::PreciseTimer);
    EXPECT_TRUE(form1()->Timer2->isActive());
    add(u"07:30"_s, u"Витамин D"_s, u"после еды"_s);
    // Two reminders share the minute: the window shows the first, and the melody starts once for
    // both.
    add(u"07:30"_s, u"Железо"_s);

    tick(QTime(7, 30, 0, 10));
    ASSERT_TRUE(form33()->isVisible());
    EXPECT_EQ(alarmTexts(), (QStringList{u"07:30"_s, u"Витамин D"_s, u"после еды"_s}));
    const QString melody = h.root() + u"/data/eat.mp3"_s;
    EXPECT_EQ(plays, QStringList{melody});
    EXPECT_EQ(form21()->sEdit1->text(), melody);

    // Two ticks can fall into one second, here at 10 ms and 990 ms. Neither the second of them nor
    // the tick a second later may start the melody again.
    tick(QTime(7, 30, 0, 990));
    tick(QTime(7, 30, 1));
    EXPECT_EQ(plays.size(), 1);

    // Once answered, a reminder that is off never comes back.
    form33()->sBitBtn1->click();
    // Column 3 is the bell, so these calls switch both reminders off without the page having to be
    // shown.
    panel()->memoryMouseDown(Qt::LeftButton, 3, 1, QPoint());
    panel()->memoryMouseDown(Qt::LeftButton, 3, 2, QPoint());
    tick(QTime(7, 30, 0));
    // The same minute on another day rules out that the alarm stayed away only because this minute
    // had already been handled.
    Clock::setFixed(QDateTime(day.addDays(1), QTime(7, 30)));
    form1()->Timer2Timer();
    EXPECT_FALSE(form33()->isVisible());
    EXPECT_EQ(plays.size(), 1);
}

TEST_F(RemindersTest, MealRowInTheSameMinuteIsShownAndTheMelodyStartsTwice)
{
    // The alarm takes its time from cell 0, its name from cell 1 and its comment from cell 11 of
    // the meal row.
    QStringList oats(19);
    oats[0] = u"13:00"_s;
    oats[1] = u"Овсянка"_s;
    oats[11] = u"с ягодами"_s;
    oats[13] = u"1"_s;
    form1()->meals->sg->setDataRows({oats});

    tick(QTime(13, 0));
    ASSERT_TRUE(form33()->isVisible());
    EXPECT_EQ(alarmTexts(), (QStringList{u"13:00"_s, u"Овсянка"_s, u"с ягодами"_s}));
    EXPECT_EQ(plays.size(), 1);
    form33()->sBitBtn1->click();

    add(u"13:01"_s, u"Витамин D"_s);
    oats[0] = u"13:01"_s;
    form1()->meals->sg->setDataRows({oats});
    tick(QTime(13, 1));
    // Both are due at 13:01, and the window ends up with the meal's texts instead of the
    // reminder's.
    EXPECT_EQ(alarmTexts(), (QStringList{u"13:01"_s, u"Овсянка"_s, u"с ягодами"_s}));
    // One start from 13:00 plus two at 13:01, one for the reminder and one for the meal.
    EXPECT_EQ(plays.size(), 3);
}

TEST_F(RemindersTest, MelodySettingDecidesWhatPlaysAndTheAlarmShowsAnyway)
{
    struct Case {
        QString setting;
        bool plays;
        bool madeAbsolute;
    };
    // A relative path is made absolute even if its file is missing, but then nothing plays. An
    // empty setting and a path with a drive letter stay as they are.
    const Case cases[] = {
        {u"data\\eat.mp3"_s, true, true},
        {u"data\\missing.mp3"_s, false, true},
        {QString(), false, false},
        {u"C:\\x.mp3"_s, false, false},
    };
    add(u"07:30"_s, u"Витамин D"_s);
    int minute = 30;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        plays.clear();
        form21()->sEdit1->setText(c.setting);
        // Each case gets a minute of its own, 07:30 to 07:33, because an alarm is raised only once
        // for a minute.
        memory().setCell(0, 1, QStringLiteral("07:%1").arg(minute));
        tick(QTime(7, minute++));
        EXPECT_TRUE(form33()->isVisible());
        // replace() changes the string in place, so it works on a copy of the constant setting:
        // data\eat.mp3 becomes data/eat.mp3 below the root.
        const QString absolute = h.root() + u"/"_s + QString(c.setting).replace(u'\\', u'/');
        EXPECT_EQ(plays, c.plays ? QStringList{absolute} : QStringList());
        EXPECT_EQ(form21()->sEdit1->text(), c.madeAbsolute ? absolute : c.setting);
        // Closing the window makes the visibility check of the next case meaningful.
        form33()->sBitBtn1->click();
    }

    // The next save of the settings stores the melody absolute.
    form21()->sEdit1->setText(u"data\\eat.mp3"_s);
    memory().setCell(0, 1, u"07:59"_s);
    tick(QTime(7, 59));
    form1()->savesettings();
    const QStringList lines =
        TextFile::loadReadOnly(h.dataRoot() + u"Анна/settings.ini"_s).value_or(QStringList());
    // Guards the access below: index 69 needs at least 70 lines.
    ASSERT_GT(lines.size(), 69);
    EXPECT_EQ(lines.at(69), h.root() + u"/data/eat.mp3"_s);
}

TEST_F(RemindersTest, AlarmCanBeAnsweredWhileTheSettingsDialogIsOpen)
{
    showPage();
    add(u"07:30"_s, u"Витамин D"_s);
    bool closedThroughItsWindow = false;
    // exec() blocks in its own event loop, so the steps are queued beforehand and run inside it.
    QTimer::singleShot(0, form21(), [&] {
        tick(QTime(7, 30));
        if (form33()->isVisible() && QTest::qWaitForWindowExposed(form33())) {
            const QPoint ok =
                form33()->sBitBtn1->mapTo(form33(), form33()->sBitBtn1->rect().center());
            // The click goes to the native window, not straight to the button, so it would be lost
            // if the modal settings dialog blocked the alarm.
            QTest::mouseClick(form33()->windowHandle(), Qt::LeftButton, Qt::NoModifier, ok);
            closedThroughItsWindow = !form33()->isVisible();
        }
        // Runs whether or not the alarm was answered; otherwise exec() would never return and the
        // test would hang.
        form21()->reject();
    });
    form21()->exec();
    EXPECT_TRUE(closedThroughItsWindow);
    EXPECT_FALSE(form33()->isVisible());
}

TEST_F(RemindersTest, TypedReminderRaisesTheAlarmFromTheRunningTimer)
{
    showPage();
    panel()->sTimePicker3->setTime(QTime(7, 45));
    panel()->napom->setFocus();
    typeText(panel()->napom->lineEdit(), u"Магний"_s);
    QTest::keyClick(panel()->napom->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return panel()->sedit30->hasFocus(); }, 2000));
    typeText(panel()->sedit30, u"перед сном"_s);
    QTest::mouseClick(panel()->sBitBtn37, Qt::LeftButton);
    EXPECT_EQ(readBytes(memoFile()), crlfFile({"07:45;Магний;перед сном;1;1;"}));

    // Only the clock moves here; the handler isn't called. The one-second timer has to notice it,
    // and three seconds leave room for several ticks.
    Clock::setFixed(QDateTime(day, QTime(7, 45)));
    ASSERT_TRUE(QTest::qWaitFor([this] { return form33()->isVisible(); }, 3000));
    EXPECT_EQ(alarmTexts(), (QStringList{u"07:45"_s, u"Магний"_s, u"перед сном"_s}));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form33()));
    QTest::mouseClick(form33()->sBitBtn1, Qt::LeftButton);
    EXPECT_FALSE(form33()->isVisible());

    // Enter in the comment adds too, and its character reaches no other edit.
    panel()->napom->setEditText(u"Пульс"_s);
    panel()->sedit30->setFocus();
    QTest::keyClick(panel()->sedit30, Qt::Key_Return);
    EXPECT_EQ(memory().cell(1, 2), u"Пульс"_s);
    EXPECT_EQ(panel()->napom->currentText(), QString());
}
