#include "fitness/TForm2.h"

#include "app/GridDesign.h"
#include "app/core/AppState.h"
#include "app/core/StringGrid.h"
#include "app/format/BasePacker.h"
#include "app/format/BuiltInBases.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/StringGridView.h"
#include "fitness/BurnerLists.h"
#include "fitness/BurnerPage.h"
#include "shell/ProfilePage.h"
#include "shell/TForm1.h"
#include "tests/support/FileBytes.h"
#include "tests/support/GridCells.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"
#include "tests/support/net/StandIn.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Qt::StringLiterals;
using S = ServerEndpoints::Server;

const QDate day(2024, 3, 7);

class UserActivitiesEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *name :
             {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
            qunsetenv(name);
        h.openProfile(u"Анна"_s, day);
        ProgramKey key;
        server.configure(key);
        // The built-in base holds a single activity, so ids and names from the user's file are
        // easy to tell from it. Other base names get empty data.
        const QByteArray packed = BasePacker::pack("Ходьба быстрая;5;1\n", 3).packed;
        // The packed bytes are captured by value because the source is called after SetUp has
        // returned.
        BuiltInBases::setSource([packed](const QString &name) {
            return name == BuiltInBases::activities() ? packed : QByteArray();
        });
        // The weight turns a rate into energy per hour in the editor: 12,9 at 70 kg is 903. The
        // name below comes back in the request's "im" field.
        form1()->profile->ves->setText(u"70"_s);
        form1()->profile->sEdit4->setText(u"Анна"_s);
        // Loaded last, once the built-in source is in place.
        page()->loadburn();
    }

    TForm1 *form1() const { return h.form1(); }
    BurnerPage *page() const { return form1()->burner; }
    TForm2 *form2() const { return h.forms().form2; }
    StringGrid &grid() const { return *form2()->StringGrid3; }
    // Lies directly in the data root, not in a profile's folder, unlike the templates in the last
    // test.
    QString userFile() const { return h.dataRoot() + u"userburn.csv"_s; }

    /** Opens the editor through its button and runs `inside` while it is shown. */
    void whileOpen(const std::function<void()> &inside)
    {
        bool shown = false;
        // Must be set before the click: the click blocks in the editor's own event loop, and that
        // loop is what fires the timer. Capturing by reference works because the locals live until
        // the click returns.
        QTimer::singleShot(0, form2(), [&] {
            shown = form2()->isVisible() && form2()->isModal();
            inside();
            // An editor left open would keep the click from returning and hang the run, so it is
            // reported and closed. This also covers an ASSERT failing in the callback, which
            // returns from the callback alone.
            if (form2()->isVisible()) {
                ADD_FAILURE() << "the editor stayed open";
                form2()->done(0);
            }
        });
        page()->sBitBtn16->click();
        EXPECT_TRUE(shown);
    }

    // Texts in the order they were asked, collected over the whole test and not per opening of the
    // editor.
    QStringList dialogTexts() const
    {
        QStringList out;
        for (const DialogService::Request &r : DialogService::requests())
            out << r.text;
        return out;
    }

    Harness h;
    StandIn server;
};

TEST_F(UserActivitiesEditor, OpensWithTheFileAndSavesItSorted)
{
    // The lines have two, three and four fields and stand out of order. Just the name and the rate
    // reach the grid, still in file order.
    writeBytes(userFile(), crlfFile({"Ходьба;3,5;", "бег;8", "Аэробика;6,5;;x"}));
    whileOpen([&] {
        EXPECT_EQ(form2()->Label3->text(), u"ккал на 70 кг / час"_s);
        EXPECT_EQ(grid().row(0), (QStringList{u"Вид деятельности"_s, u"ккал / кг (час)"_s, {}}));
        EXPECT_EQ(column(grid(), 0), (QStringList{u"Ходьба"_s, u"бег"_s, u"Аэробика"_s}));
        EXPECT_EQ(column(grid(), 1), (QStringList{u"3,5"_s, u"8"_s, u"6,5"_s}));
        EXPECT_FALSE(form2()->userActivitiesModified);
        EXPECT_FALSE(form2()->sButton1->isEnabled());
        EXPECT_LE(form2()->frameGeometry().width(), 1024);
        EXPECT_LE(form2()->frameGeometry().height(), 700);
        grid().setRowCount(grid().RowCount() + 1); // an empty row writes nothing
        DialogService::queue(DialogService::Answer::ok());
        form2()->sButton2->click();
    });
    EXPECT_EQ(dialogTexts(), QStringList{u"База сохранена. Все последние изменения внесены."_s});
    // Saving drops the extra fields and sorts without regard to case: by plain character codes the
    // lower-case "бег" would come after "Ходьба".
    EXPECT_EQ(readBytes(userFile()), crlfFile({"Аэробика;6,5", "бег;8", "Ходьба;3,5"}));
    // The id is the place in the sorted user file counted from 1, so the save has to refresh the
    // lookup as well. custombase marks an entry from the user's file.
    EXPECT_EQ(page()->getBurnId(u"бег"_s).id, u"2"_s);
    EXPECT_TRUE(page()->getBurnId(u"бег"_s).custombase);
    EXPECT_EQ(form1()->state().activityNames.last(), u"Ходьба"_s);
}

TEST_F(UserActivitiesEditor, WithoutAFileItOpensWithOneEmptyRow)
{
    whileOpen([&] {
        // The header and one blank row, whose three cells are empty strings.
        EXPECT_EQ(grid().RowCount(), 2);
        EXPECT_EQ(grid().row(1), QStringList(3));
        QTest::keyClick(form2(), Qt::Key_Escape);
    });
    // Closing without a change must not create the file.
    EXPECT_FALSE(QFileInfo::exists(userFile()));
}

TEST_F(UserActivitiesEditor, TheRateAndTheEnergyPerHourFollowEachOther)
{
    whileOpen([&] {
        // The dot is turned into a comma, and 12,9 * 70 gives 903.
        typeText(form2()->sEdit2, u"12.9"_s);
        EXPECT_EQ(form2()->sEdit2->text(), u"12,9"_s);
        EXPECT_EQ(form2()->sEdit3->text(), u"903"_s);
        form2()->sEdit3->clear();
        typeText(form2()->sEdit3, u"650"_s);
        // The rate is cut to one decimal, not rounded: 650 / 70 is 9,28..., where 9,3 would mean a
        // higher energy than was typed.
        EXPECT_EQ(form2()->sEdit2->text(), u"9,2"_s);
        form2()->sEdit3->clear();
        typeText(form2()->sEdit3, u"703"_s);
        // 703 / 70 is 10,04...; cut to one decimal the fraction is zero, and it is left out.
        EXPECT_EQ(form2()->sEdit2->text(), u"10"_s);
        // A weight of 0 or none: no division, the other edit stays empty.
        for (const QString &weight : {u"0"_s, QString()}) {
            form1()->profile->ves->setText(weight);
            form2()->sEdit2->clear();
            typeText(form2()->sEdit3, u"5"_s);
            EXPECT_EQ(form2()->sEdit2->text(), QString());
            typeText(form2()->sEdit2, u"3"_s);
            // The energy typed just before is wiped, not left next to a rate it was never computed
            // from.
            EXPECT_EQ(form2()->sEdit3->text(), QString());
        }
        form1()->profile->ves->setText(u"65"_s);
        form2()->sEdit2->clear();
        typeText(form2()->sEdit2, u"1,5"_s);
        // In this direction the result is rounded to a whole number: 1,5 * 65 = 97,5 becomes 98.
        EXPECT_EQ(form2()->sEdit3->text(), u"98"_s);
        form2()->reject();
    });
}

TEST_F(UserActivitiesEditor, AddingReportsTheActivityOnceAndAddsTheRow)
{
    whileOpen([&] {
        // The blanks around the name are there to be trimmed. A refused click already does that,
        // as the check after the loop shows.
        form2()->sEdit1->setText(u"  Скалолазание "_s);
        EXPECT_TRUE(form2()->sButton1->isEnabled());
        // No rate, a zero one or a lone comma: the message, the focus, no row, no report.
        for (const QString &rate : {QString(), u"0"_s, u","_s, u"0,0"_s}) {
            form2()->sEdit2->setText(rate);
            DialogService::queue(DialogService::Answer::ok());
            form2()->sButton1->click();
            // Asks the form for its focus widget instead of testing hasFocus(), which would also
            // need the window to be active.
            EXPECT_EQ(form2()->focusWidget(), form2()->sEdit2);
        }
        EXPECT_EQ(form2()->sEdit1->text(), u"Скалолазание"_s);
        EXPECT_EQ(grid().row(1), QStringList(3));
        EXPECT_FALSE(form2()->userActivitiesModified);

        form2()->sEdit2->setText(u"12,9"_s);
        form2()->sEdit3->setText(u"903"_s);
        form2()->sButton1->click();
        // The first activity fills the blank row instead of being appended below it, so the column
        // has one entry.
        EXPECT_EQ(column(grid(), 0), QStringList{u"Скалолазание"_s});
        EXPECT_EQ(column(grid(), 1), QStringList{u"12,9"_s});
        EXPECT_TRUE(form2()->userActivitiesModified);
        EXPECT_FALSE(form2()->sButton1->isEnabled());
        for (QLineEdit *edit : {form2()->sEdit1, form2()->sEdit2, form2()->sEdit3})
            EXPECT_EQ(edit->text(), QString());
        // The request goes out while the editor is still open, so the test waits for it before
        // closing.
        ASSERT_TRUE(server.waitForRequests(1));
        // Saved on closing.
        DialogService::queue(DialogService::Answer::ok());
        // Two answers are needed: one for the question whether to save, one for the message that
        // the base was saved.
        DialogService::queue(DialogService::Answer::ok());
        QTest::keyClick(form2(), Qt::Key_Escape);
    });
    const QStringList rateMessage(
        4, u"Сперва нужно заполнить, сколько калорий в час на килограмм веса вы сожжете на этом "
           u"виде деятельности."_s);
    const QStringList closing{
        u"Вы не сохранили внесенные изменения в базу сжигателя калорий, сохранить?"_s,
        u"База сохранена. Все последние изменения внесены."_s};
    EXPECT_EQ(dialogTexts(), rateMessage + closing);
    EXPECT_EQ(readBytes(userFile()), crlfFile({"Скалолазание;12,9"}));

    const QList<StandIn::Request> requests = server.requests();
    // Exactly one: neither the refused clicks nor the save on closing may report anything.
    ASSERT_EQ(requests.size(), 1);
    const StandIn::Request &r = requests.at(0);
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, u"base/addburn.php"_s);
    EXPECT_TRUE(r.https);
    EXPECT_EQ(r.query, (QList<std::pair<QString, QString>>{{u"name"_s, u"Скалолазание"_s},
                                                           {u"kk"_s, u"12,9"_s},
                                                           {u"im"_s, u"Анна | 4.60"_s}}));
    // The decoded query would hide the encoding, so the raw target is checked too: the comma is
    // %2C, a space is %20 and not a plus sign, and Cyrillic letters are UTF-8 bytes.
    EXPECT_TRUE(r.target.contains("kk=12%2C9&im=%D0%90%D0%BD%D0%BD%D0%B0%20%7C%204.60"))
        << r.target.toStdString();
}

TEST_F(UserActivitiesEditor, AServerThatCannotBeReachedCostsNothing)
{
    // The report is a side effect: with the listener closed the row must still be added, and no
    // error may be shown.
    server.closeListener(S::Main, true);
    whileOpen([&] {
        form2()->sEdit1->setText(u"Гребля"_s);
        form2()->sEdit2->setText(u"7"_s);
        form2()->sButton1->click();
        EXPECT_EQ(column(grid(), 0), QStringList{u"Гребля"_s});
        EXPECT_TRUE(DialogService::requests().isEmpty());
        // Answers the save question raised by reject(). Refusing to save leaves no file behind.
        DialogService::queue(DialogService::Answer::cancel());
        form2()->reject();
    });
    EXPECT_FALSE(QFileInfo::exists(userFile()));
}

TEST_F(UserActivitiesEditor, UnsavedChangesAreAskedForAndCancelKeepsTheFile)
{
    const QByteArray bytes = crlfFile({"Бег;8", "Гребля;7"});
    writeBytes(userFile(), bytes);
    whileOpen([&] {
        form2()->show();
        // Column 2 holds the delete icon; model row 0 is the first activity, "Бег".
        const QRect icon = form2()->StringGrid3View->visualRect(grid().index(0, 2));
        DialogService::queue(DialogService::Answer::ok());
        QTest::mouseClick(form2()->StringGrid3View->viewport(), Qt::LeftButton, {}, icon.center());
        EXPECT_EQ(column(grid(), 0), QStringList{u"Гребля"_s});
        EXPECT_TRUE(form2()->userActivitiesModified);
        // Cancel here means closing without saving. Had the window stayed open, whileOpen would
        // report it.
        DialogService::queue(DialogService::Answer::cancel());
        QTest::keyClick(form2(), Qt::Key_Escape);
    });
    EXPECT_EQ(dialogTexts(),
              (QStringList{u"Удалить - Бег?"_s, u"Вы не сохранили внесенные изменения в базу "
                                                u"сжигателя калорий, сохранить?"_s}));
    EXPECT_EQ(readBytes(userFile()), bytes);
    // The second opening reads the file again, so the deleted row is back and the changed mark is
    // gone.
    whileOpen([&] {
        EXPECT_EQ(column(grid(), 0), (QStringList{u"Бег"_s, u"Гребля"_s}));
        EXPECT_FALSE(form2()->userActivitiesModified);
        QTest::keyClick(form2(), Qt::Key_Escape);
    });
}

TEST_F(UserActivitiesEditor, AFailedSaveKeepsTheWindowAndTheChanges)
{
    // Emptied first, so the last check can show that a failed save leaves the list in memory
    // untouched.
    h.form1()->state().userActivities.clear();
    whileOpen([&] {
        // A folder in the file's place cannot be replaced.
        writeBytes(userFile() + u"/x"_s, "x");
        form2()->sEdit1->setText(u"Гребля"_s);
        form2()->sEdit2->setText(u"7"_s);
        form2()->sButton1->click();
        DialogService::queue(DialogService::Answer::ok()); // the close question
        DialogService::queue(DialogService::Answer::ok()); // the error
        form2()->reject();
        EXPECT_TRUE(form2()->isVisible());
        EXPECT_TRUE(form2()->userActivitiesModified);
        ASSERT_EQ(DialogService::requests().size(), 2);
        EXPECT_EQ(DialogService::requests().at(1).kind, DialogService::Kind::Error);
        // The changes are still pending, so the question comes up again, and Cancel is the way out
        // of the window.
        DialogService::queue(DialogService::Answer::cancel());
        form2()->reject();
    });
    EXPECT_TRUE(form1()->state().userActivities.isEmpty());
}

TEST_F(UserActivitiesEditor, CellsEditedInPlaceMarkTheGridChanged)
{
    writeBytes(userFile(), crlfFile({"Бег;8"}));
    whileOpen([&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form2()));
        StringGridView *view = form2()->StringGrid3View;
        view->setFocus();
        // Grid and model address the same cell differently: cell() takes the column first and
        // counts the header, index() takes the row first without it.
        grid().setCurrent(1, 1);
        view->edit(grid().index(0, 1));
        auto *editor = view->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        // Without the selection the 9 would be typed next to the old 8 instead of replacing it.
        editor->selectAll();
        typeText(editor, u"9"_s);
        EXPECT_EQ(grid().cell(1, 1), u"9"_s);
        EXPECT_TRUE(form2()->userActivitiesModified);
        DialogService::queue(DialogService::Answer::ok());
        DialogService::queue(DialogService::Answer::ok());
        // Sent to the form and not to the cell editor, so it closes the window and does not cancel
        // the edit.
        QTest::keyClick(form2(), Qt::Key_Escape);
    });
    EXPECT_EQ(readBytes(userFile()), crlfFile({"Бег;9"}));
}

TEST_F(UserActivitiesEditor, TheMainWindowFindsTheBurnersGridByName)
{
    // The editor has a StringGrid3 of its own and is a child of the main window, so a search by
    // name could find the wrong one. The burner page's grid has to win.
    EXPECT_EQ(GridDesign::grid(form1(), u"StringGrid3"_s), page()->StringGrid3);
    EXPECT_EQ(GridDesign::viewOf(form1(), page()->StringGrid3), page()->StringGrid3View);
    EXPECT_EQ(form2()->parent(), form1());
}

TEST_F(UserActivitiesEditor, ATemplateAndAnActivityThroughKeysAndClicks)
{
    form1()->loadTemplate();
    form1()->show();
    form1()->sPageControl1->setCurrentWidget(page());
    // Keys and focus changes need an active window, since this test works through real clicks and
    // typing.
    QApplication::setActiveWindow(form1());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form1()));
    page()->StringGrid3->setDataRows(
        {QStringList{u"Бег"_s, u"30"_s, u"250"_s, QString(), QString(), QString(), u"12"_s}});

    BurnerLists *lists = page()->lists;
    QTest::mouseClick(lists->sComboBox32->lineEdit(), Qt::LeftButton);
    typeText(lists->sComboBox32->lineEdit(), u"Утро"_s);
    QTest::mouseClick(lists->sBitBtn81, Qt::LeftButton);
    // Five fields are written from a row of seven cells, with the last cell, 12, kept at the end.
    EXPECT_EQ(readBytes(h.dataRoot() + u"Анна/template2/Утро.csv"_s), crlfFile({"Бег;30;250;;12"}));

    bool shown = false;
    // Armed before the click for the same reason as in whileOpen, but the editor is opened here by
    // a mouse click.
    QTimer::singleShot(0, form2(), [&] {
        shown = QTest::qWaitForWindowExposed(form2());
        QTest::mouseClick(form2()->sEdit1, Qt::LeftButton);
        typeText(form2()->sEdit1, u"Скалолазание"_s);
        QTest::mouseClick(form2()->sEdit2, Qt::LeftButton);
        typeText(form2()->sEdit2, u"12,9"_s);
        EXPECT_EQ(form2()->sEdit3->text(), u"903"_s);
        QTest::mouseClick(form2()->sButton1, Qt::LeftButton);
        // One answer is enough: the save button asks nothing and just shows the message that the
        // base was saved.
        DialogService::queue(DialogService::Answer::ok());
        QTest::mouseClick(form2()->sButton2, Qt::LeftButton);
        if (form2()->isVisible())
            form2()->done(0);
    });
    QTest::mouseClick(page()->sBitBtn16, Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(form2()->isVisible());
    EXPECT_EQ(readBytes(userFile()), crlfFile({"Скалолазание;12,9"}));
    // The report may still be on its way when the editor has closed.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.requests().at(0).queryValue(u"name"_s), u"Скалолазание"_s);
    EXPECT_EQ(server.requests().at(0).queryValue(u"kk"_s), u"12,9"_s);
    // The new activity is found at once.
    EXPECT_EQ(page()->getBurnId(u"Скалолазание"_s).id, u"1"_s);
}

} // namespace
