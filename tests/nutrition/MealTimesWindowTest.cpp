/*
 * Drives the window of six meal times with clicks and keys and compares its pickers, the profile's
 * times.ini and the time picker on the meals page. Showing the window reads the file into the
 * pickers, and closing it writes them back, also when a choice is what closed it. Choosing a time
 * or clicking the clock picture sets the meals page's picker. Because the file is read during the
 * show, a test prepares the file and queues dialog answers before it opens the window.
 */
#include "nutrition/TForm32.h"

#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/widgets/ClickLabel.h"
#include "app/widgets/DialogService.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/core/FoodBase.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"
#include "tests/support/DialogFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The two-digit form lets the lists compare as text: a line read as 7:05 comes out as "07:05".
QStringList pickerTimes(const TForm32 *form)
{
    QStringList out;
    for (const QTimeEdit *picker : form->pickers)
        out << picker->time().toString(u"hh:mm"_s);
    return out;
}

class MealTimesWindowTest : public DialogFixture<TForm32, &Forms::form32>
{
protected:
    TForm32 *times() const { return dialog(); }
    QTimeEdit *mealPicker() const { return form1()->meals->entry->sTimePicker1; }
    // The name is joined straight onto the data root, so the root has to end with a separator
    // already.
    QString timesFile(const QString &profile = u"Анна"_s) const
    {
        return h.dataRoot() + profile + u"/times.ini"_s;
    }

    // A failed ASSERT leaves this helper but not the calling test, whose next steps still run.
    void openTimes() const
    {
        QTest::mouseClick(form1()->meals->entry->sBitBtn83, Qt::LeftButton);
        ASSERT_TRUE(times()->isVisible());
    }

    // The name goes in after FormShow(), so nothing FormShow() puts in the box can replace it.
    void logIn(const QString &name) const
    {
        TForm3 *form3 = h.forms().form3;
        form3->FormShow();
        form3->sComboBox1->setEditText(name);
        form3->sButton1Click();
        ASSERT_EQ(form1()->state().profileName, name);
    }
};

} // namespace

TEST_F(MealTimesWindowTest, IsAFramelessToolWindowWithTheDesignTimes)
{
    openTimes();
    EXPECT_FALSE(times()->isModal());
    EXPECT_TRUE(times()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(pickerTimes(times()), (QStringList{u"07:00"_s, u"10:00"_s, u"13:00"_s, u"16:00"_s,
                                                 u"19:00"_s, u"20:30"_s}));
    // List positions count from 0 and object names from 1, so at(5) is sBitBtn6.
    EXPECT_EQ(times()->pickers.at(0)->objectName(), u"sTimePicker1"_s);
    EXPECT_EQ(times()->chooseButtons.at(5)->objectName(), u"sBitBtn6"_s);
    EXPECT_EQ(times()->Image1->toolTip(), u"Клик по часикам установит текущее время"_s);
    EXPECT_FALSE(times()->Image1->pixmap().isNull());
    QTest::mouseClick(times()->sBitBtn7, Qt::LeftButton);
    EXPECT_FALSE(times()->isVisible());
}

TEST_F(MealTimesWindowTest, ClosingWritesTheTimesAndTheNextShowReadsThem)
{
    openTimes();
    times()->pickers.at(2)->setTime(QTime(12, 30));
    QTest::mouseClick(times()->sBitBtn7, Qt::LeftButton);
    // A UTF-8 byte-order mark, then one time a line with CRLF. The literal is split after \xBF
    // because a hex escape takes in the hex digits that follow it and would swallow the "07".
    EXPECT_EQ(readBytes(timesFile()),
              QByteArray("\xEF\xBB\xBF"
                         "07:00\r\n10:00\r\n12:30\r\n16:00\r\n19:00\r\n20:30\r\n"));

    // Changed while the window is hidden, so no close saves it: 12:30 after the next show must
    // have come from the file.
    times()->pickers.at(2)->setTime(QTime(13, 0));
    openTimes();
    EXPECT_EQ(times()->pickers.at(2)->time(), QTime(12, 30));
    QTest::keyClick(times(), Qt::Key_Escape);
    EXPECT_FALSE(times()->isVisible());
    EXPECT_EQ(readBytes(timesFile()),
              QByteArray("\xEF\xBB\xBF"
                         "07:00\r\n10:00\r\n12:30\r\n16:00\r\n19:00\r\n20:30\r\n"));
}

TEST_F(MealTimesWindowTest, ADamagedFileIsReportedAndTheLinesBeforeTheFaultApply)
{
    // A known start for the fourth picker: a reader that went on past the fault would turn it into
    // 15:00.
    times()->pickers.at(3)->setTime(QTime(16, 0));
    writeBytes(timesFile(), "06:00\r\n7:05\r\n25:00\r\n15:00\r\n");
    // The report appears while the window opens, so its answer has to be waiting before that.
    DialogService::queue(DialogService::Answer::ok());
    openTimes();
    ASSERT_EQ(DialogService::requests().size(), 1);
    // The close writes the times read: what the fault hid is kept beside the file first.
    EXPECT_EQ(DialogService::requests().first().text,
              u"Ошибка в файле times.ini\nФайл %1 прочитан не полностью: часть его данных "
              "повреждена.\nФайл в прежнем виде сохранён как %1.damaged."_s.arg(timesFile()));
    // The first two lines apply, 7:05 even without its zero. Hour 25 is the fault, so the third
    // picker stays at 13:00 and the valid 15:00 after it is not used.
    EXPECT_EQ(pickerTimes(times()), (QStringList{u"06:00"_s, u"07:05"_s, u"13:00"_s, u"16:00"_s,
                                                 u"19:00"_s, u"20:30"_s}));
    times()->close();
    EXPECT_EQ(TextFile::loadReadOnly(timesFile()).value_or(QStringList()).at(2), u"13:00"_s)
        << "closing rewrites the file from the pickers";
    EXPECT_EQ(readBytes(timesFile() + u".damaged"_s), "06:00\r\n7:05\r\n25:00\r\n15:00\r\n");
}

TEST_F(MealTimesWindowTest, ComingBackFromTheMainWindowKeepsAnUnsavedChange)
{
    // The file has no byte-order mark and is still read: 07:30 differs from the design time of
    // 07:00, so the ASSERT below proves it.
    writeBytes(timesFile(), "07:30\r\n10:00\r\n13:00\r\n16:00\r\n19:00\r\n20:30\r\n");
    openTimes();
    ASSERT_EQ(times()->pickers.at(0)->time(), QTime(7, 30));
    times()->pickers.at(0)->setTime(QTime(6, 45));
    // The window loses and regains activation while it stays open. Reading the file at that point
    // would put 07:30 back over the 06:45.
    QApplication::setActiveWindow(form1());
    QApplication::setActiveWindow(times());
    EXPECT_EQ(times()->pickers.at(0)->time(), QTime(6, 45));
    times()->close();
}

TEST_F(MealTimesWindowTest, ChoosingSetsTheMealsTimeAndCloses)
{
    const struct {
        const char *how;
        int index;
        bool enter;
    } cases[] = {{"button 1", 0, false}, {"button 5", 4, false}, {"Enter in 6", 5, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        // Midnight is none of the six times, so a value left by the previous case cannot pass the
        // check.
        mealPicker()->setTime(QTime(0, 0));
        openTimes();
        if (c.enter)
            QTest::keyClick(times()->pickers.at(c.index), Qt::Key_Return);
        else
            QTest::mouseClick(times()->chooseButtons.at(c.index), Qt::LeftButton);
        EXPECT_FALSE(times()->isVisible());
        EXPECT_EQ(mealPicker()->time(), times()->pickers.at(c.index)->time());
    }
    EXPECT_TRUE(QFileInfo::exists(timesFile())) << "a choice is a close, too";
}

TEST_F(MealTimesWindowTest, TheClockPictureSetsTheCurrentTime)
{
    mealPicker()->setTime(QTime(8, 0));
    openTimes();
    QTest::mouseClick(times()->Image1, Qt::LeftButton);
    EXPECT_FALSE(times()->isVisible());
    // The program's current time has to read 12:00 here, so the test relies on a clock fixed
    // outside it.
    EXPECT_EQ(mealPicker()->time(), QTime(12, 0));
}

TEST_F(MealTimesWindowTest, DinnerChosenIsTheTimeOfTheNextFoodEaten)
{
    QStringList row(FoodBase::generalColumns);
    row[0] = u"Гречка отварная"_s;
    row[1] = u"8"_s;
    row[2] = u"1"_s;
    row[3] = u"20"_s;
    row[4] = u"159"_s;
    form1()->products->StringGrid1->setDataRows({row});
    openTimes();
    QTest::mouseClick(times()->chooseButtons.at(4), Qt::LeftButton);
    ASSERT_EQ(mealPicker()->time(), QTime(19, 0));
    QLineEdit *search = form1()->meals->search->Edit2;
    search->setFocus();
    typeText(search, u"греч"_s);
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_EQ(search->text(), u"Гречка отварная"_s);
    QTest::mouseClick(form1()->meals->entry->add_item, Qt::LeftButton);
    const QStringList lines = TextFile::loadReadOnly(h.dayFile(day)).value_or(QStringList());
    // The anchor and the semicolon match the whole first field, so a longer name with the same
    // beginning is not counted.
    const QStringList eaten = lines.filter(QRegularExpression(u"^Гречка отварная;"_s));
    ASSERT_EQ(eaten.size(), 1) << lines.join(u'\n').toStdString();
    // Fields count from 0: the time is the tenth field of a saved food line.
    EXPECT_EQ(eaten.first().split(u';').value(9), u"19:00"_s) << eaten.first().toStdString();
}

TEST_F(MealTimesWindowTest, AccessorsReadAndSetTheSixTimes)
{
    // Unlike a fault in the file, a bad entry here is passed over alone: "нет" leaves 13:00 and
    // the entries after it still apply.
    times()->setTimes({u"06:00"_s, u"9:15"_s, u"нет"_s, u"15:45"_s, u"18:00"_s, u"22:00"_s});
    EXPECT_EQ(times()->times(), (QStringList{u"06:00"_s, u"09:15"_s, u"13:00"_s, u"15:45"_s,
                                             u"18:00"_s, u"22:00"_s}));
}

TEST_F(MealTimesWindowTest, EachLogInStartsFromTheDesignTimesAndTheProfilesOwnFile)
{
    for (const QString &name : {u"Анна"_s, u"Борис"_s})
        QDir().mkpath(h.dataRoot() + name);
    form1()->state().dataRoot = h.dataRoot();
    writeBytes(timesFile(), "07:00\r\n10:00\r\n12:00\r\n16:00\r\n19:00\r\n20:30\r\n");
    logIn(u"Анна"_s);
    // Checked before the window is opened: the log-in has already read the file.
    EXPECT_EQ(times()->pickers.at(2)->time(), QTime(12, 0));

    logIn(u"Борис"_s);
    openTimes();
    // Борис has no times.ini yet, so the third picker must return to 13:00 and not keep the 12:00
    // read for Анна.
    EXPECT_EQ(times()->pickers.at(2)->time(), QTime(13, 0));
    QTest::mouseClick(times()->sBitBtn7, Qt::LeftButton);
    EXPECT_EQ(TextFile::loadReadOnly(timesFile(u"Борис"_s)).value_or(QStringList()).value(2),
              u"13:00"_s);
    EXPECT_EQ(TextFile::loadReadOnly(timesFile()).value_or(QStringList()).value(2), u"12:00"_s);
}
