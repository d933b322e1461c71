#include "online/ReportShare.h"

#include "app/core/AppState.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/ShellOpen.h"
#include "fitness/TrainingExports.h"
#include "fitness/TrainingPage.h"
#include "nutrition/MealsPage.h"
#include "nutrition/core/MealTotals.h"
#include "shell/TForm1.h"
#include "shell/TForm21.h"
#include "shell/TForm3.h"
#include "tests/support/DefaultSettingsLines.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/net/StandIn.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using S = ServerEndpoints::Server;

// The harness clock starts at noon of this day. The same date is spelled out in the name of the
// day file and in the expected markup, so all of them have to change together.
const QDate shownDay(2024, 3, 7);
// Put on the clipboard before each test. A share that ends early leaves it there, which tells it
// from one that copied an address.
const QString before = u"прежний текст"_s;
// Paths are matched exactly against the ones in the request log, which carry no leading slash.
const QString pageUpload = u"share33/upload2.php"_s;
const QString csvUpload = u"share33/upload3.php"_s;
// The two questions differ in one character: a line break before the second sentence here, a space
// in the training one.
const QString rationQuestion =
    u"Ссылка скопирована в буфер обмена (CTRL+V для вставки).\nОткрыть страницу в браузере?"_s;
const QString trainingQuestion =
    u"Ссылка скопирована в буфер обмена (CTRL+V для вставки). Открыть страницу в браузере?"_s;
// One exercise as a program file stores it. The ampersand and the quotation marks have to be
// escaped in the shared table, and the text after the comment, from DS on, does not show there.
const QString programLine = u"1;Жим лёжа;50x10;52,5x8;;;;;;тяжело & \"быстро\";DS Дроп-сеты;"_s;

// Каша at 08:00 and Чай at 08:30, 250 ml of water.
const QStringList dayLines = {
    QString(),
    u"Каша;200;6,2;2;30,1;170;;2,5;;08:00;;0;;;;;;"_s,
    u"Чай;250;0;0;0;0;;0;;08:30;;0;;;;;;"_s,
    u"1%%"_s,
    u"170"_s,
    QString(),
    u"6,2"_s,
    u"2"_s,
    u"30,1"_s,
    u"2%%"_s,
    u"3%%"_s,
    u"0"_s,
    u"250"_s,
    u"4%%"_s,
    u"5%%"_s,
    u"6%%"_s,
};

// Holds a logged-in profile with a filled ration and a program file, and the server that receives
// the uploads. A fatal failure in SetUp keeps the test body from running, so the tests can count
// on the window and the files being there.
class ReportShareTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StandIn::clearProxyVariables();
        // Starts from the default lines and changes a few that the page prints: the two limits
        // give 170/2000 for calories and 250/2000 for water, and the 90 below is the protein limit
        // in 6/90.
        QStringList settings = defaultSettingsLines();
        settings[4] = u"2000"_s;  // the calorie limit
        settings[14] = u"2000"_s; // the water norm
        settings[17] = u"1"_s;    // norms of the user's own
        settings[18] = u"90"_s;
        settings[19] = u"60"_s;
        settings[20] = u"250"_s;
        // Creates the profile folder on the way, which the settings and the day file need as well.
        QDir().mkpath(profileDir() + u"training2"_s);
        // writeLines returns an error text, empty when the write worked. The files have to be
        // there before the log-in, which loads them.
        ASSERT_EQ(TextFile::writeLines(profileDir() + u"settings.ini"_s, settings), QString());
        ASSERT_EQ(TextFile::writeLines(profileDir() + u"07.03.2024.txt"_s, dayLines), QString());
        ASSERT_EQ(TextFile::writeLines(profileDir() + u"training2/Сила.csv"_s, {programLine}),
                  QString());
        ASSERT_TRUE(h.logIn(u"Анна"_s));
        // The stand-in answers only after the log-in: a slow one runs its version check already.
        h.forms().form3->Timer5->stop();
        ProgramKey key;
        server.configure(key);
        form1()->sPageControl1->setCurrentWidget(form1()->meals);
        form1()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form1()));
        QGuiApplication::clipboard()->setText(before);
    }
    // The clipboard belongs to the application and outlives the fixture, so it is emptied for
    // whatever runs next.
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    TForm1 *form1() const { return h.form1(); }
    StringGrid &sg() const { return *form1()->meals->sg; }
    TrainingPage *training() const { return form1()->training; }
    // Checked, the ration grid runs early to late; unchecked, late to early, which is why Чай of
    // 08:30 stands in row 1 after the log-in.
    QCheckBox *sortOption() const { return h.forms().form21->sCheckBox2; }
    ReportShare *share() const { return form1()->reportShare; }
    QString profileDir() const { return h.dataRoot() + u"Анна/"_s; }
    QString data() const { return h.dataRoot() + u"data/"_s; }
    QString address() const { return server.base(S::Main) + u"/share33/ab12.html"_s; }
    // In the order ration, program, diary; a test that picks a button by index counts on it.
    QList<QPushButton *> buttons() const
    {
        return {form1()->meals->sBitBtn11, training()->exports->sBitBtn21,
                training()->exports->sBitBtn65};
    }

    void reply(const QString &path, const QByteArray &body, int status = 200, int delayMs = 0)
    {
        StandIn::Reply r;
        r.status = status;
        r.body = body;
        r.delayMs = delayMs;
        server.queueReply(S::Main, path, r);
    }

    // The log runs on through a test, so a loop that counts requests for each case clears it
    // first.
    QList<StandIn::Request> requestsTo(const QString &path) const
    {
        QList<StandIn::Request> found;
        for (const StandIn::Request &r : server.requests()) {
            if (r.path == path)
                found.append(r);
        }
        return found;
    }

    // Gives no bytes when there is no such request or it has no file part, so a comparison with
    // the expected file fails in place of reading past the list. The index counts uploads to this
    // path alone, from 0.
    QByteArray uploaded(const QString &path, qsizetype index = 0) const
    {
        const QList<StandIn::Request> found = requestsTo(path);
        if (found.size() <= index || !found.at(index).part(u"DF2SOW"_s))
            return {};
        return found.at(index).part(u"DF2SOW"_s)->data;
    }

    // Splits at the line feed alone, so each line keeps its carriage return, and a check of a
    // line's end has to allow for it. A page with four line ends splits into five pieces; the
    // empty last one is dropped, which leaves 4.
    QList<QByteArray> shareLines() const
    {
        QList<QByteArray> lines = readBytes(data() + u"share.htm"_s).split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // The text goes in first, then the change handler is called by hand to act on it. The name may
    // be one that has no program file.
    void chooseProgram(const QString &name) const
    {
        training()->sComboBox7->setEditText(name);
        training()->sComboBox7Change();
    }

    // Declared before the server, so it is built first and destroyed last.
    Harness h{QDateTime(shownDay, QTime(12, 0))};
    StandIn server;
};

} // namespace

// The whole path for a ration, with both uploads and OK as the answer. The grid shows late to
// early while the shared copies run early to late, so the share has to sort for itself and put the
// grid back.
TEST_F(ReportShareTest, AClickSharesTheRationAndOpensItsAddress)
{
    ASSERT_EQ(form1()->state().waterMl, 250);
    ASSERT_EQ(sg().cell(MealColumn::Name, 1), u"Чай");
    // The reply ends in a line break; Edit1, the clipboard and the opened address must come
    // without it.
    reply(pageUpload, (address() + u"\r\n"_s).toUtf8());
    DialogService::queue(DialogService::Answer::ok());
    QTest::mouseClick(form1()->meals->sBitBtn11, Qt::LeftButton);

    // The whole log is compared, not just the two uploads, so another call in between, such as a
    // version check, would break the count.
    const QList<StandIn::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests.at(0).path, pageUpload);
    EXPECT_EQ(requests.at(1).path, csvUpload);
    ASSERT_TRUE(requests.at(0).part(u"DF2SOW"_s));
    EXPECT_EQ(requests.at(0).part(u"DF2SOW"_s)->fileName, u"share.htm");
    ASSERT_TRUE(requests.at(1).part(u"DF2SOW"_s));
    EXPECT_EQ(requests.at(1).part(u"DF2SOW"_s)->fileName, u"share.csv");
    EXPECT_EQ(uploaded(pageUpload), readBytes(data() + u"share.htm"_s));
    EXPECT_EQ(uploaded(csvUpload), readBytes(data() + u"share.csv"_s));

    const QByteArray page = readBytes(data() + u"share.htm"_s);
    EXPECT_FALSE(page.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(page.count("\r\n"), 4);
    EXPECT_TRUE(page.endsWith("</div>\r\n"));
    const QList<QByteArray> lines = shareLines();
    ASSERT_EQ(lines.size(), 4);
    // Widths are rounded to the nearest percent: 6 of 90 is 6.7 and gives 7. The day's protein is
    // 6,2 and is printed as 6.
    EXPECT_TRUE(
        QString::fromUtf8(lines.at(1))
            .startsWith(u"<div class=\"date-div\">07.03.2024</div><div class=\"progress\" "
                        u"style=\"margin-left:0px\"><div class=\"progress-bar progress-bar-prot\" "
                        u"role=\"progressbar\" aria-valuenow=\"6\" aria-valuemin=\"0\" "
                        u"aria-valuemax=\"90\" "
                        u"style=\"width: 7%;\">Белки&nbsp;6/90</div></div>"_s))
        << lines.at(1).toStdString();
    // 170 of 2000 is 8.5 percent and the water further down, 250 of 2000, is 12.5. The expected 8
    // and 12 show that a half does not go up.
    EXPECT_TRUE(QString::fromUtf8(lines.at(1))
                    .contains(u"style=\"width: 8%;\">Калории&nbsp;170/2000</div>"_s));
    // The table reads early to late, whatever the grid shows.
    EXPECT_TRUE(QString::fromUtf8(lines.at(1))
                    .contains(u"<tr class=\"even\"><td>08:00</td><td>Каша</td>"_s));
    EXPECT_EQ(QString::fromUtf8(lines.at(2)),
              u"<div class=\"progress\" style=\"width: 100%; margin-left: 0px;\"><div "
              u"class=\"progress-bar progress-bar-water\" role=\"progressbar\" "
              u"aria-valuenow=\"250\" aria-valuemin=\"0\" aria-valuemax=\"2000\" style=\"width: "
              u"12%;\">Вода&nbsp;250/2000</div></div>\r");
    const QStringList csv = TextFile::decode(uploaded(csvUpload));
    ASSERT_EQ(csv.size(), 5);
    EXPECT_TRUE(csv.at(0).startsWith(u"Время;Название"_s));
    // The time leads the row here, though it is the tenth cell of the same food in the day file.
    EXPECT_EQ(csv.at(1), u"08:00;Каша;200;6,2;2;30,1;170;;2,5;;1;;0;;;;;;"_s);

    EXPECT_EQ(share()->Edit1, address());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), address());
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::OkCancel);
    EXPECT_EQ(DialogService::requests().at(0).text, rationQuestion);
    // OK was queued above, so the address is opened; ShellOpen keeps a record of it, which is read
    // here.
    EXPECT_EQ(ShellOpen::recorded(), QList<QUrl>({QUrl(address())}));

    // Sorting for the share must not stick: the option is off again and the latest food is back in
    // row 1.
    EXPECT_FALSE(sortOption()->isChecked());
    EXPECT_EQ(sg().cell(MealColumn::Name, 1), u"Чай");
    EXPECT_EQ(sg().cell(MealColumn::Time, 1), u"08:30");
    for (QPushButton *button : buttons())
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
}

// The reply is copied whatever it says, but the question about the browser needs an address on the
// main server. No dialog answer is queued, as no dialog is expected.
TEST_F(ReportShareTest, RepliesThatAreNoPageOfTheMainServerAreCopiedButNeverOffered)
{
    const QString port = QString::number(QUrl(server.base(S::Main)).port());
    // In the second address the server's number is just the start of a longer host name. In the
    // third, all that stands before the @ is user name and password, and the host follows it. The
    // host has to be taken from the parsed address, as the start of the text says nothing about
    // it.
    const QString replies[] = {
        u"Ошибка"_s,
        u"https://127.0.0.1.evil.test/x"_s,
        u"https://127.0.0.1:"_s + port + u"@evil.test/x"_s,
    };
    for (const QString &text : replies) {
        SCOPED_TRACE(text.toStdString());
        reply(pageUpload, text.toUtf8());
        share()->sBitBtn11Click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    }
    EXPECT_TRUE(DialogService::requests().isEmpty());
    EXPECT_TRUE(ShellOpen::recorded().isEmpty());
    // Such a reply does not end the share: the csv still goes up, once for each of the three.
    EXPECT_EQ(requestsTo(csvUpload).size(), 3);
}

// Whichever upload fails, the outcome is one error dialog, the old clipboard text, and the grid
// and its option as before. The csv case shows that the address is copied after both uploads,
// since by then the page has been accepted.
TEST_F(ReportShareTest, AFailedUploadShowsTheErrorAndEndsTheShare)
{
    // csvRequests tells how far the share got: 0 when the page is refused, 1 when the csv itself
    // is.
    const struct {
        const char *name;
        QString failing;
        bool sortedBefore;
        int csvRequests;
    } cases[] = {
        {"page", pageUpload, false, 0},
        {"csv", csvUpload, false, 1},
        {"page, sorted early to late before", pageUpload, true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        sortOption()->setChecked(c.sortedBefore);
        // Read after the option is set, because the option decides which food stands in row 1.
        const QString firstName = sg().cell(MealColumn::Name, 1);
        reply(c.failing, "down", 500);
        DialogService::queue(DialogService::Answer::ok());
        // The record of dialogs is not emptied between cases, so each case counts from here.
        const qsizetype shown = DialogService::requests().size();
        share()->sBitBtn11Click();

        ASSERT_EQ(DialogService::requests().size(), shown + 1);
        EXPECT_EQ(DialogService::requests().last().kind, DialogService::Kind::Error);
        EXPECT_EQ(DialogService::requests().last().text,
                  u"Ошибка сервера: 500 Internal Server Error");
        EXPECT_EQ(requestsTo(csvUpload).size(), c.csvRequests);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), before);
        EXPECT_EQ(sortOption()->isChecked(), c.sortedBefore);
        EXPECT_EQ(sg().cell(MealColumn::Name, 1), firstName);
        // The page is written before its upload and stays on disk when the upload fails.
        EXPECT_TRUE(QFile::exists(data() + u"share.htm"_s));
        EXPECT_TRUE(ShellOpen::recorded().isEmpty());
        for (QPushButton *button : buttons())
            EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    }
    // The grid must still follow the option after the failed shares: off means late to early
    // again.
    sortOption()->setChecked(false);
    EXPECT_EQ(sg().cell(MealColumn::Name, 1), u"Чай");
    EXPECT_EQ(sg().cell(MealColumn::Time, 1), u"08:30");
}

// The reply is held back for 400 ms and the timer fires at 150, so the three further tries fall
// into the wait. They must add no request and no dialog. This works because the share keeps
// handling events while it waits.
TEST_F(ReportShareTest, NoShareStartsWhileOneIsUnderWay)
{
    reply(pageUpload, address().toUtf8(), 200, 400);
    DialogService::queue(DialogService::Answer::cancel());
    QList<bool> enabledMeanwhile;
    // The lambda writes to a local list by reference, which holds because the share started below
    // returns after the timer has fired.
    QTimer::singleShot(150, form1(), [&] {
        for (QPushButton *button : buttons())
            enabledMeanwhile << button->isEnabled();
        // A click that still reaches a handler is turned away.
        share()->sBitBtn11Click();
        share()->sBitBtn21Click();
        QTest::mouseClick(buttons().at(2), Qt::LeftButton);
    });
    share()->sBitBtn11Click();

    EXPECT_EQ(enabledMeanwhile, QList<bool>({false, false, false}));
    EXPECT_EQ(requestsTo(pageUpload).size(), 1);
    EXPECT_EQ(DialogService::requests().size(), 1);
    EXPECT_FALSE(sortOption()->isChecked());
    for (QPushButton *button : buttons())
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
}

// An empty list is caught before a page is written or sent. Each of the three clicks shows a
// message, so three answers are queued, and the texts come in the order of the clicks.
TEST_F(ReportShareTest, EmptyGridsAreNotShared)
{
    sg().setDataRows({});
    training()->TrenPlan->setDataRows({});
    training()->trenka->setDataRows({});
    for (int i = 0; i < 3; ++i)
        DialogService::queue(DialogService::Answer::ok());
    share()->sBitBtn11Click();
    share()->sBitBtn21Click();
    share()->sBitBtn65Click();
    QStringList texts;
    for (const DialogService::Request &r : DialogService::requests())
        texts << r.text;
    EXPECT_EQ(texts, QStringList({u"Список продуктов пуст!"_s, u"Список упражнений пуст!"_s,
                                  u"Список упражнений пуст!"_s}));
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_FALSE(QFile::exists(data() + u"share.htm"_s));
}

// The limit counts grid rows, not foods: 48 + 1 + 1 + 1 = 51, just over fifty. The page still goes
// up and its address is copied.
TEST_F(ReportShareTest, ARationOfMoreThanFiftyRowsGoesWithoutACsv)
{
    // 48 foods of one meal, its subtotal, the header and the day total.
    QList<QStringList> foods;
    for (int i = 0; i < 48; ++i) {
        QStringList cells(MealColumn::Count);
        // Pads the minutes to two digits, which gives 08:00 to 08:47.
        cells[MealColumn::Time] = QStringLiteral("08:%1").arg(i, 2, 10, QLatin1Char('0'));
        cells[MealColumn::Name] = u"Орех"_s;
        for (int col = MealColumn::Grams; col <= MealColumn::Kcal; ++col)
            cells[col] = u"1"_s;
        foods << cells;
    }
    sg().setDataRows(foods);
    form1()->meals->peresch1();
    // Plays a leftover of an earlier share. It has to be gone afterwards, or it could pass for the
    // csv of this ration.
    writeBytes(data() + u"share.csv"_s, "older report");
    DialogService::queue(DialogService::Answer::cancel());
    share()->sBitBtn11Click();

    EXPECT_EQ(requestsTo(pageUpload).size(), 1);
    EXPECT_TRUE(requestsTo(csvUpload).isEmpty());
    EXPECT_FALSE(QFile::exists(data() + u"share.csv"_s));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), address());
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_TRUE(ShellOpen::recorded().isEmpty());
}

// The csv of a program is its own file under training2, sent byte for byte. Sharing twice, with a
// leftover share.csv at the start, shows that the copy replaces what is there both times.
TEST_F(ReportShareTest, TheProgramGoesWithItsOwnFileEachTime)
{
    chooseProgram(u"Сила"_s);
    ASSERT_EQ(training()->TrenPlan->cell(1, 1), u"Жим лёжа");
    const QByteArray file = readBytes(profileDir() + u"training2/Сила.csv"_s);
    writeBytes(data() + u"share.csv"_s, "older report");
    DialogService::queue(DialogService::Answer::cancel());
    DialogService::queue(DialogService::Answer::cancel());
    share()->sBitBtn21Click();
    // Taken now, because the next share writes the page anew.
    const QList<QByteArray> lines = shareLines();
    share()->sBitBtn21Click();

    ASSERT_EQ(requestsTo(csvUpload).size(), 2);
    EXPECT_EQ(uploaded(csvUpload, 0), file);
    EXPECT_EQ(uploaded(csvUpload, 1), file);
    ASSERT_EQ(lines.size(), 3);
    // Drops the carriage return that shareLines leaves on the line.
    const QString table = QString::fromUtf8(lines.at(1)).chopped(1);
    EXPECT_TRUE(table.startsWith(u"<table class=\"simple-little-table\" cellspacing=\"0\">"
                                 u"<tr class=\"onerow\"><td><b>№</b></td>"_s))
        << table.toStdString();
    EXPECT_TRUE(table.endsWith(u"</table>"));
    // Nine cells: the number, the name, six for the sets, four of them empty here, and the comment
    // with its special characters escaped.
    EXPECT_TRUE(table.contains(u"<tr><td>1</td><td>Жим лёжа</td><td>50x10</td><td>52,5x8</td>"
                               u"<td></td><td></td><td></td><td></td><td>тяжело &amp; "
                               u"&quot;быстро&quot;</td></tr>"_s));
    QStringList questions;
    for (const DialogService::Request &r : DialogService::requests())
        questions << r.text;
    EXPECT_EQ(questions, QStringList({trainingQuestion, trainingQuestion}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), address());

    // Comments hidden: eight cells a row.
    h.forms().form21->sCheckBox9->setChecked(true);
    DialogService::queue(DialogService::Answer::cancel());
    share()->sBitBtn21Click();
    // With comments hidden the row ends after the eighth cell; no empty cell is left in the
    // comment's place.
    const QString hidden = QString::fromUtf8(shareLines().at(1));
    EXPECT_TRUE(hidden.contains(u"<tr><td>1</td><td>Жим лёжа</td><td>50x10</td><td>52,5x8</td>"
                                u"<td></td><td></td><td></td><td></td></tr>"_s))
        << hidden.toStdString();
}

// The name has no file under training2, so a row is put into the grid by hand to get past the
// check for an empty list. The leftover share.csv must be removed and not sent.
TEST_F(ReportShareTest, AProgramWithoutAFileOfItsOwnGoesWithoutACsv)
{
    chooseProgram(u"Новая"_s);
    training()->TrenPlan->setRow(1, {u"1"_s, u"Присед"_s, u"100x5"_s});
    writeBytes(data() + u"share.csv"_s, "older report");
    DialogService::queue(DialogService::Answer::cancel());
    share()->sBitBtn21Click();

    EXPECT_EQ(requestsTo(pageUpload).size(), 1);
    EXPECT_TRUE(requestsTo(csvUpload).isEmpty());
    EXPECT_FALSE(QFile::exists(data() + u"share.csv"_s));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), address());
}

// The uploaded csv is compared with what exportTrenka writes for the same grid, so the format is
// not spelled out here.
TEST_F(ReportShareTest, TheDayGoesWithItsDateAndTheDiaryCsv)
{
    training()->trenka->setDataRows(
        {{u"1"_s, u"Жим лёжа"_s, u"50x10"_s}, {u"2"_s, u"Планка"_s, u"1 мин"_s}});
    DialogService::queue(DialogService::Answer::ok());
    QTest::mouseClick(training()->exports->sBitBtn65, Qt::LeftButton);

    const QList<QByteArray> lines = shareLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.at(1).startsWith("<div class=\"date-div\">07.03.2024</div><table "));
    // Lies outside the data folder, away from the share's own files.
    const QString csv = form1()->state().dataRoot + u"expected.csv"_s;
    ASSERT_EQ(training()->exports->exportTrenka(csv), QString());
    EXPECT_EQ(uploaded(csvUpload), readBytes(csv));
    EXPECT_EQ(DialogService::requests().last().text, trainingQuestion);
    EXPECT_EQ(ShellOpen::recorded(), QList<QUrl>({QUrl(address())}));
}

// The two files are written at different points. With share.htm blocked nothing is sent; with
// share.csv blocked the page has gone up already, hence pageRequests 0 and 1. The address is not
// copied in either case.
TEST_F(ReportShareTest, AFileThatCannotBeWrittenEndsTheShare)
{
    const struct {
        const char *name;
        const char16_t *blocked;
        // Wraps a member function, so the share object is passed as the argument when it is
        // called.
        std::function<void(ReportShare *)> click;
        int pageRequests;
    } cases[] = {
        {"ration page", u"share.htm", &ReportShare::sBitBtn11Click, 0},
        {"ration copy", u"share.csv", &ReportShare::sBitBtn11Click, 1},
        {"diary copy", u"share.csv", &ReportShare::sBitBtn65Click, 1},
        {"program copy", u"share.csv", &ReportShare::sBitBtn21Click, 1},
    };
    // Both training lists are filled, or their shares would end at the message about an empty list
    // before reaching a file.
    training()->trenka->setDataRows({{u"1"_s, u"Жим лёжа"_s, u"50x10"_s}});
    chooseProgram(u"Сила"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        // A folder in the file's place: neither removed nor written over.
        const QString blocked = data() + QString::fromUtf16(c.blocked);
        // The inner folder matters: an empty folder could be removed, one with something in it
        // can't be without clearing it first.
        ASSERT_TRUE(QDir().mkpath(blocked + u"/inside"_s));
        DialogService::queue(DialogService::Answer::ok());
        const qsizetype shown = DialogService::requests().size();
        c.click(share());

        ASSERT_EQ(DialogService::requests().size(), shown + 1);
        EXPECT_EQ(DialogService::requests().last().kind, DialogService::Kind::Error);
        EXPECT_TRUE(DialogService::requests().last().text.contains(blocked))
            << DialogService::requests().last().text.toStdString();
        EXPECT_EQ(requestsTo(pageUpload).size(), c.pageRequests);
        EXPECT_TRUE(requestsTo(csvUpload).isEmpty());
        EXPECT_EQ(QGuiApplication::clipboard()->text(), before);
        EXPECT_FALSE(sortOption()->isChecked());
        EXPECT_EQ(sg().cell(MealColumn::Name, 1), u"Чай");
        // Makes room for the next case; the csv cases need share.htm to be writable again.
        ASSERT_TRUE(QDir(blocked).removeRecursively());
    }
}
