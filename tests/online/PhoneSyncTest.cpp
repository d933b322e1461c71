#include "app/core/TextFile.h"
#include "app/platform/ProgramKey.h"
#include "app/platform/ProtectedText.h"
#include "app/widgets/DialogService.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "online/TForm18.h"
#include "online/TForm34.h"
#include "shell/DaySwitch.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"
#include "tests/support/FileBytes.h"
#include "tests/support/GridCells.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/WhileModal.h"
#include "tests/support/net/StandIn.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <chrono>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using S = ServerEndpoints::Server;

// Lies after the days most tests write, so those day files are not the one the meal grid shows and
// saves.
const QDate shownDay(2024, 3, 7);
const QString uploadPath = u"sync/upload.php"_s;
const QString lastSyncPath = u"sync/lastsync.php"_s;
// The address ties key and profile together: key "abcde" and profile "Анна" give abcde_анна.xml,
// with the profile name in lower case.
const QString documentPath = u"sync/abcde_анна.xml"_s;

// A day file as the program writes it, with one meal.
QStringList dayWith(const QString &meal)
{
    // The meal line sits between the empty first line and the 1%% marker. The markers must stay in
    // the order 1%% to 6%%; every other section holds only a placeholder.
    return {QString(), meal,     u"1%%"_s, u"0"_s, QString(), u"0"_s,   u"0"_s,  u"0"_s,
            u"2%%"_s,  u"3%%"_s, u"0"_s,   u"0"_s, u"4%%"_s,  u"5%%"_s, u"6%%"_s};
}

// The first field is the name the grid shows in column 1, and the tenth is the time. Tea and
// omelette differ in both, so a test can tell the local day from the downloaded one.
const QString tea = u"Чай;200;0;0;0;0;;0;;08:00;;0;;;;;;"_s;
const QString omelette = u"Омлет;120;10;12;2;180;;0;;09:00;;0;;;;;;"_s;

// Every test gets a fresh profile and server. The windows belong to the harness, and the accessors
// only pass on its pointers.
class PhoneSync : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StandIn::clearProxyVariables();
        h.openProfile(u"Анна"_s, shownDay);
        ProgramKey key;
        server.configure(key);
        QDir().mkpath(data());
        // The upload buttons come back 10 seconds after a click; a slow run must not see it.
        EXPECT_EQ(form18()->Timer1->interval(), 10000);
        // Must follow the check of the 10-second interval, which it overwrites. With an hour set,
        // a disabled button stays disabled until runTimer1 lets the timer fire.
        form18()->Timer1->setInterval(std::chrono::hours(1));
    }

    TForm1 *form1() const { return h.form1(); }
    TForm18 *form18() const { return h.forms().form18; }
    TForm34 *form34() const { return h.forms().form34; }
    QString data() const { return h.dataRoot() + u"data/"_s; }
    QString profileDir() const { return h.dataRoot() + u"Анна/"_s; }
    void writeDay(const QDate &day, const QString &meal) const
    {
        // A failed ASSERT in a helper leaves only the helper; the test is marked as failed but
        // runs on. An empty string from writeLines means the file was written.
        ASSERT_EQ(TextFile::writeLines(h.dayFile(day), dayWith(meal)), QString());
    }

    // Shows the dialog without running it modally, so the test goes on at once. A successful
    // transfer hides the dialog, so it has to be opened again before the next click. The default
    // account has capitals on purpose: the upload must send it in lower case.
    void open(const QString &account = u"User@Mail.RU"_s, const QString &key = u"abcde"_s) const
    {
        form18()->sEdit1->setText(account);
        form18()->sEdit2->setText(key);
        form18()->show();
    }

    // Queues an answer for one request only. When it is used up, the server goes back to its usual
    // answer, which lets a test see a refusal first and a success next.
    void reply(const QString &path, const QByteArray &body, int status = 200)
    {
        StandIn::Reply r;
        r.status = status;
        r.body = body;
        server.queueReply(S::Main, path, r);
    }

    // Answered so until the test ends.
    void serve(const QString &path, const QByteArray &body)
    {
        StandIn::Reply r;
        r.body = body;
        server.setReply(S::Main, path, r);
    }

    // Takes the last upload, so after two clicks it is the second document. Empty when nothing was
    // posted or the post has no DF2SOW part, which makes a search for a date in it fail instead of
    // crash.
    QByteArray postedDocument() const
    {
        const QList<StandIn::Request> posts = server.requestsTo(uploadPath);
        if (posts.isEmpty())
            return {};
        const StandIn::Part *file = posts.last().part(u"DF2SOW"_s);
        return file ? file->data : QByteArray();
    }

    // The sync document of the profile as it would be with this meal on the shown day; the day
    // file keeps what it had.
    QByteArray documentWith(const QString &meal) const
    {
        // The document is made from the day files on disk, so the day is swapped for the wanted
        // meal and put back byte for byte. Afterwards the local day and the document differ, which
        // is how a test sees that an import really replaced something.
        const QString day = h.dayFile(shownDay);
        const QByteArray before = readBytes(day);
        TextFile::writeLines(day, dayWith(meal));
        const QString path = h.root() + u"/made.xml"_s;
        // The 0 sets no limit to the newest days: a document made here also carries days other
        // than the shown one. EXPECT is used because ASSERT cannot leave a function that returns a
        // value.
        EXPECT_EQ(form1()->genSyncXML(path, 0), QString());
        writeBytes(day, before);
        return readBytes(path);
    }

    // The timer's wiring, without waiting its time.
    void runTimer1() const
    {
        QTimer *timer = form18()->Timer1;
        EXPECT_TRUE(timer->isActive());
        EXPECT_TRUE(timer->isSingleShot());
        const int interval = timer->interval();
        // Changing the interval of a running QTimer restarts it, so it fires after 1 ms instead of
        // the hour set in SetUp. The old interval comes back once the single shot is over, and
        // setting it on a stopped timer does not start it.
        timer->setInterval(1);
        EXPECT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, 2000));
        timer->setInterval(interval);
    }

    // Declared before the server, so it is built first and destroyed last: the windows outlive the
    // server they talk to.
    Harness h;
    StandIn server;
};

} // namespace

TEST_F(PhoneSync, AccountChecksStopEveryButtonBeforeAnyRequest)
{
    // Each row breaks one rule. "user" has no "@" though its key is long enough; "a@b" passes, but
    // its key has four characters where five are needed. The last column is a pointer to member
    // naming the field that must get the focus.
    const struct {
        const char *account;
        const char *key;
        const char16_t *message;
        QLineEdit *TForm18::*focus;
    } cases[] = {
        {"user", "abcde", u"Заполните аккаунт.", &TForm18::sEdit1},
        {"a@b", "abcd", u"Нужно ввести ключ \"синхронизации\".", &TForm18::sEdit2},
    };
    for (QPushButton *TForm18::*button :
         {&TForm18::sBitBtn5, &TForm18::sBitBtn7, &TForm18::sBitBtn6}) {
        for (const auto &c : cases) {
            SCOPED_TRACE((form18()->*button)->objectName().toStdString() + " " + c.account);
            open(QString::fromUtf8(c.account), QString::fromUtf8(c.key));
            // Puts the focus on a third field, so finding it on sEdit1 or sEdit2 afterwards proves
            // that the check moved it there.
            form18()->sEdit3->setFocus();
            DialogService::queue(DialogService::Answer::ok());
            (form18()->*button)->click();
            ASSERT_FALSE(DialogService::requests().isEmpty());
            EXPECT_EQ(DialogService::requests().last().text, QString::fromUtf16(c.message));
            EXPECT_EQ(form18()->focusWidget(), form18()->*(c.focus));
            // A refused click must not start the lock that follows an upload, or the user could
            // not correct the entry and try at once.
            EXPECT_TRUE((form18()->*button)->isEnabled());
            EXPECT_FALSE(form34()->isVisible());
        }
    }
    EXPECT_TRUE(server.requests().isEmpty());

    // Five characters and an "@" go on to the server.
    open(u"a@b"_s, u"abcde"_s);
    // The answer is for the failure message: the server holds no document for this key, so the
    // request is made but brings nothing.
    DialogService::queue(DialogService::Answer::ok());
    form18()->sBitBtn6->click();
    EXPECT_EQ(server.requestsTo(documentPath).size(), 1);
}

TEST_F(PhoneSync, FullUploadSendsEveryDayAndLeavesNoFileBehind)
{
    writeDay(QDate(2024, 3, 5), tea);
    writeDay(QDate(2024, 3, 6), omelette);
    const QMap<QString, QByteArray> dataBefore = fileBytesBelow(data());
    StandIn::Reply late;
    // The fourth field is the stamp of the image on the server: split at the semicolons, the reply
    // gives 1700000123, which is looked for in the settings below.
    late.body = "OK;x;y;1700000123";
    // The delay holds the upload open long enough for the zero timer below to run and look into
    // the folder while the document is still there.
    late.delayMs = 200;
    server.queueReply(S::Main, uploadPath, late);

    // While it is posted, the document is the one file added, owner-only, not named after the key.
    QStringList inFlight;
    QFileDevice::Permissions permissions;
    QSignalSpy steps(form34(), &TForm34::stepShown);
    QObject::connect(form34(), &TForm34::stepShown, form18(), [&](const QString &text) {
        if (text != u"Отправка XML")
            return;
        // The step is announced from inside the upload code. A zero timer puts the look off to the
        // next turn of the event loop, which runs while the upload waits for its reply.
        QTimer::singleShot(0, form18(), [&] {
            inFlight = QDir(data()).entryList(QDir::Files | QDir::Hidden);
            if (!inFlight.isEmpty())
                permissions = QFile::permissions(data() + inFlight.first());
        });
    });

    open();
    form18()->sBitBtn5->click();

    // Exactly one file is expected, so the day files do not lie directly in this folder. ASSERT
    // protects the first() calls below from an empty list.
    ASSERT_EQ(inFlight.size(), 1);
    EXPECT_FALSE(inFlight.first().contains(u"abcde"_s));
    // Masks out reading and writing for the owner; whatever is left would be a right of group or
    // others, or a right to execute. Qt may report the owner's rights also as those of the current
    // user, so both sets are removed.
    EXPECT_EQ(permissions & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::Permissions());
    QStringList shown;
    for (const QList<QVariant> &step : steps)
        shown.append(step.at(0).toString());
    EXPECT_EQ(shown, (QStringList{u"Генерация XML"_s, u"Отправка XML"_s, u"Успешно"_s}));

    const QList<StandIn::Request> posts = server.requestsTo(uploadPath);
    ASSERT_EQ(posts.size(), 1);
    const StandIn::Part *file = posts.at(0).part(u"DF2SOW"_s);
    ASSERT_NE(file, nullptr);
    // The uploaded name is built from the key alone, without the profile, unlike the address the
    // document is later fetched from.
    EXPECT_EQ(file->fileName, u"abcde.xml"_s);
    EXPECT_TRUE(file->data.contains("date=\"05.03.2024\""));
    EXPECT_TRUE(file->data.contains("date=\"06.03.2024\""));
    EXPECT_EQ(posts.at(0).part(u"ACC"_s)->data, "user@mail.ru");
    EXPECT_EQ(posts.at(0).part(u"KEY"_s)->data, "abcde");

    // Comparing the whole folder before and after shows that the temporary document is gone and
    // nothing else was changed.
    EXPECT_EQ(fileBytesBelow(data()), dataBefore);
    EXPECT_FALSE(form34()->isVisible());
    EXPECT_FALSE(form18()->isVisible());
    EXPECT_TRUE(form1()->state().syncedThisRun);
    EXPECT_TRUE(DialogService::requests().isEmpty());

    form1()->savesettings();
    const QStringList settings =
        TextFile::loadReadOnly(profileDir() + u"settings.ini"_s).value_or(QStringList());
    ASSERT_GT(settings.size(), 87);
    EXPECT_EQ(settings.at(87), u"1700000123"_s);

    // Both upload buttons stay locked after a full upload until Timer1 fires.
    EXPECT_FALSE(form18()->sBitBtn5->isEnabled());
    EXPECT_FALSE(form18()->sBitBtn7->isEnabled());
    runTimer1();
    EXPECT_TRUE(form18()->sBitBtn5->isEnabled());
    EXPECT_TRUE(form18()->sBitBtn7->isEnabled());
}

TEST_F(PhoneSync, PartialUploadSendsTheNewestDaysOrEveryDayWhenEmptied)
{
    // The days cross a month end and include 29 February. Day files are named like 07.03.2024.txt,
    // so sorting by name would put 28.02 and 29.02 after 03.03 and pick the wrong three; only
    // sorting by date gives 1, 2 and 3 March.
    const QList<QDate> days = {QDate(2024, 2, 28), QDate(2024, 2, 29), QDate(2024, 3, 1),
                               QDate(2024, 3, 2), QDate(2024, 3, 3)};
    for (const QDate &day : days)
        writeDay(day, tea);
    // Lists which of the five days occur in the last posted document. The result follows this
    // list, not the document, so it says nothing about the order of the days there.
    const auto sent = [this] {
        QStringList dates;
        const QByteArray document = postedDocument();
        for (const char *date :
             {"28.02.2024", "29.02.2024", "01.03.2024", "02.03.2024", "03.03.2024"}) {
            if (document.contains("date=\"" + QByteArray(date) + '"'))
                dates.append(QString::fromLatin1(date));
        }
        return dates;
    };

    open();
    EXPECT_EQ(form18()->sSpinEdit1->text(), u"3"_s);
    form18()->sBitBtn7->click();
    EXPECT_EQ(sent(), (QStringList{u"01.03.2024"_s, u"02.03.2024"_s, u"03.03.2024"_s}));
    // A partial upload locks only the full one. The second click below can therefore follow
    // without running the timer.
    EXPECT_FALSE(form18()->sBitBtn5->isEnabled());
    EXPECT_TRUE(form18()->sBitBtn7->isEnabled());

    open();
    // An empty field means no limit, so all five days go out, and the field must stay empty rather
    // than be filled with a default.
    form18()->sSpinEdit1->clear();
    form18()->sBitBtn7->click();
    EXPECT_EQ(sent().size(), 5);
    EXPECT_EQ(form18()->sSpinEdit1->text(), QString());
}

TEST_F(PhoneSync, AFailedDownloadChangesNothing)
{
    writeDay(shownDay, tea);
    writeBytes(h.dataRoot() + u"userbase.csv"_s, "Сырник;1;1;2;100;;0;;;;;;\r\n");
    // Taken over the whole data root, not just the data folder, so a changed day file or user base
    // would show up as well.
    const QMap<QString, QByteArray> before = fileBytesBelow(h.dataRoot());

    open(u"user@mail.ru"_s, u"abcde"_s);
    DialogService::queue(DialogService::Answer::ok());
    form18()->sBitBtn6->click();

    const QList<StandIn::Request> gets = server.requestsTo(documentPath);
    ASSERT_EQ(gets.size(), 1);
    // The lower-cased profile name is sent as percent-encoded UTF-8: а is D0 B0 and н is D0 BD, so
    // анна becomes eight encoded bytes.
    EXPECT_EQ(gets.at(0).target, "/sync/abcde_%D0%B0%D0%BD%D0%BD%D0%B0.xml");
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text,
              u"Нет связи или данные по профилю и ключу не хранятся на сервере.\nПроверьте "
              u"соединение, \"Ключ синхронизации\" и \"Имя профиля\"."_s);
    EXPECT_EQ(fileBytesBelow(h.dataRoot()), before);
    // The backup is made only after the document has arrived, so a failed download must not leave
    // one or replace an older one.
    EXPECT_FALSE(QFile::exists(data() + u"anna.bak"_s));
    EXPECT_FALSE(QFile::exists(data() + u"sync.xml"_s));
    EXPECT_TRUE(form18()->sBitBtn6->isEnabled());
    EXPECT_FALSE(form34()->isVisible());
    EXPECT_TRUE(form18()->isVisible());
    EXPECT_FALSE(form1()->state().syncedThisRun);
    EXPECT_TRUE(server.requestsTo(lastSyncPath).isEmpty());
}

TEST_F(PhoneSync, DownloadBacksUpImportsAndReloadsTheShownDay)
{
    writeDay(shownDay, tea);
    serve(documentPath, documentWith(omelette));
    // Read after documentWith has put the day back, so these are the bytes with the tea, which the
    // backup must hold.
    const QByteArray oldDay = readBytes(h.dayFile(shownDay));
    QSignalSpy steps(form34(), &TForm34::stepShown);

    open();
    form18()->sBitBtn6->click();

    QStringList shown;
    for (const QList<QVariant> &step : steps)
        shown.append(step.at(0).toString());
    // The order matters: the backup comes after the data has arrived and before the first day is
    // overwritten.
    EXPECT_EQ(shown, (QStringList{u"Получение данных с сервера"_s,
                                  u"Создание резервной копии: anna.bak"_s, u"Обработка XML"_s}));
    const QByteArray backup = readBytes(data() + u"anna.bak"_s);
    // The backup has a single byte order mark at its very start. The day file begins with its own
    // three-byte mark, which mid(3) drops. The header keeps the profile name as written, with its
    // capital.
    const QByteArray head = "\xEF\xBB\xBF"_ba + u"[DATE=16.12.2026. Профиль: Анна]\r\n"_s.toUtf8() +
                            "[FILE=07.03.2024.txt]\r\n" + oldDay.mid(3);
    EXPECT_TRUE(backup.startsWith(head)) << backup.left(300).toStdString();
    EXPECT_FALSE(QFile::exists(data() + u"sync.xml"_s));
    EXPECT_TRUE(column(*form1()->meals->sg, 1).contains(u"Омлет"_s));
    EXPECT_FALSE(column(*form1()->meals->sg, 1).contains(u"Чай"_s));
    EXPECT_FALSE(form18()->isVisible());
    EXPECT_FALSE(form34()->isVisible());

    const QList<StandIn::Request> queries = server.requestsTo(lastSyncPath);
    ASSERT_EQ(queries.size(), 1);
    EXPECT_EQ(queries.at(0).target,
              "/sync/lastsync.php?key=abcde&prof=%D0%B0%D0%BD%D0%BD%D0%B0&anti=16122026120000");
    EXPECT_EQ(form1()->state().settings.lastSyncStamp, u"1700000999"_s);
    EXPECT_TRUE(form1()->state().syncedThisRun);

    // The reply is remembered for the run: a second download asks no more.
    form1()->state().settings.lastSyncStamp.clear();
    // The stamp was cleared just before, so finding it again with still one query proves that it
    // came from the remembered reply.
    open();
    form18()->sBitBtn6->click();
    EXPECT_EQ(server.requestsTo(documentPath).size(), 2);
    EXPECT_EQ(server.requestsTo(lastSyncPath).size(), 1);
    EXPECT_EQ(form1()->state().settings.lastSyncStamp, u"1700000999"_s);
    EXPECT_TRUE(DialogService::requests().isEmpty());
}

// Whatever stops the download before the import completes, the phone's image is not synced and
// the dialog stays for another try.
TEST_F(PhoneSync, ADownloadThatStopsIsNoSync)
{
    const QDate dayBefore(2024, 3, 6);
    writeDay(shownDay, tea);
    writeDay(dayBefore, tea);
    writeBytes(h.dataRoot() + u"userbase.csv"_s, "Сырник;1;1;2;100;;0;;;;;;\r\n");
    // The document carries the products of the base as the program holds it.
    form1()->products->sBitBtn32Click();
    // Newest day first: the shown day is written before the day before it.
    const QByteArray whole = documentWith(omelette);
    // Removed only after the document was made, so the document carries this day while its place
    // on disk is free for the blocking folder of the last case.
    QFile::remove(h.dayFile(dayBefore));

    // The rows follow the course of a download: backup, reading the document, products, then days.
    // Each stops one stage later than the one before. The row that lets the shown day through must
    // stay last, because it leaves the omelette in the grid and on disk, and the earlier rows
    // expect it to be absent.
    const struct {
        const char *what;
        QByteArray body;
        QString blocked; // a folder in this file's place
        DialogService::Kind kind;
        const char16_t *text; // nullptr: the write's own error
        bool untouched;       // not a file below the data folder changed
        bool shownDayTaken;
    } cases[] = {
        {"no backup", whole, data() + u"anna.bak"_s, DialogService::Kind::Error, nullptr, true,
         false},
        {"a page", "<html><body>Not Found</body></html>", QString(),
         DialogService::Kind::Information, u"Документ пуст. Действие отменено.", false, false},
        {"a user base that cannot be saved", whole, h.dataRoot() + u"copy_userbase.csv"_s,
         DialogService::Kind::Error, nullptr, false, false},
        {"a day that cannot be written", whole, h.dayFile(dayBefore), DialogService::Kind::Error,
         nullptr, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.blocked.isEmpty())
            QDir().mkpath(c.blocked);
        serve(documentPath, c.body);
        // Set anew in each round to a value the server never sends here, so any change to the
        // stamp would be seen.
        form1()->state().settings.lastSyncStamp = u"1600000000"_s;
        // Taken after the blocking folder is made, so the test's own preparation does not count as
        // a change.
        const QMap<QString, QByteArray> before = fileBytesBelow(h.dataRoot());
        const qsizetype earlier = DialogService::requests().size();
        DialogService::queue(DialogService::Answer::ok());
        open();
        form18()->sBitBtn6->click();

        // The one message is the one of what stopped it.
        ASSERT_EQ(DialogService::requests().size(), earlier + 1);
        EXPECT_EQ(DialogService::requests().last().kind, c.kind);
        if (c.text) {
            EXPECT_EQ(DialogService::requests().last().text, QString::fromUtf16(c.text));
        }
        if (c.untouched) {
            EXPECT_EQ(fileBytesBelow(h.dataRoot()), before);
        }
        EXPECT_FALSE(QFile::exists(data() + u"sync.xml"_s));
        EXPECT_TRUE(server.requestsTo(lastSyncPath).isEmpty());
        EXPECT_EQ(form1()->state().settings.lastSyncStamp, u"1600000000"_s);
        EXPECT_FALSE(form1()->state().syncedThisRun);
        EXPECT_TRUE(form18()->isVisible());
        EXPECT_TRUE(form18()->sBitBtn6->isEnabled());
        EXPECT_FALSE(form34()->isVisible());
        // What a stopped import wrote is what the window shows.
        EXPECT_EQ(column(*form1()->meals->sg, 1).contains(u"Омлет"_s), c.shownDayTaken);
        // The folder has to go before the next round: the later cases need a backup that can be
        // written.
        if (!c.blocked.isEmpty())
            QDir(c.blocked).removeRecursively();
    }
}

TEST_F(PhoneSync, LastSyncValuesAreEncodedAndEachProfileAsksForItsOwn)
{
    // Five characters is just long enough for a key. Its "&" may stand as it is in a path, but in
    // the query it must become %26, or the server would read the key as "ab" and "cd" as another
    // parameter.
    serve(u"sync/ab&cd_анна.xml"_s, documentWith(omelette));
    reply(lastSyncPath, "ERR");
    open(u"a@b"_s, u"ab&cd"_s);
    form18()->sBitBtn6->click();
    ASSERT_EQ(server.requestsTo(lastSyncPath).size(), 1);
    EXPECT_TRUE(server.requestsTo(lastSyncPath)
                    .at(0)
                    .target.startsWith(
                        "/sync/lastsync.php?key=ab%26cd&prof=%D0%B0%D0%BD%D0%BD%D0%B0&anti="));
    // A refusal leaves the stamp as it was.
    EXPECT_EQ(form1()->state().settings.lastSyncStamp, QString());

    // Another key is another image on the server, with its own stamp.
    serve(documentPath, documentWith(omelette));
    open(u"a@b"_s, u"abcde"_s);
    form18()->sBitBtn6->click();
    EXPECT_EQ(server.requestsTo(lastSyncPath).size(), 2);
    EXPECT_EQ(form1()->state().settings.lastSyncStamp, u"1700000999"_s);
}

TEST_F(PhoneSync, AFailedUploadKeepsTheWindowsOpenAndAnOddReplyIsShown)
{
    writeDay(shownDay, tea);
    const QMap<QString, QByteArray> dataBefore = fileBytesBelow(data());
    // The 500 and the later "ERR" are each used by one click, so the two uploads see different
    // failures.
    reply(uploadPath, "down", 500);
    DialogService::queue(DialogService::Answer::ok());
    open();
    form18()->sBitBtn5->click();

    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::Error);
    EXPECT_EQ(DialogService::requests().at(0).text, u"Ошибка сервера: 500 Internal Server Error"_s);
    // With an HTTP error both windows stay, so the user can read the state and try again. The
    // "ERR" further down arrives as an ordinary reply: its text is shown and both windows close.
    EXPECT_TRUE(form34()->isVisible());
    EXPECT_TRUE(form18()->isVisible());
    // The window left open covers none of the buttons that try again.
    for (const QWidget *retry :
         std::initializer_list<const QWidget *>{form18()->sBitBtn5, form18()->sBitBtn7}) {
        // The button's corner is turned into screen coordinates, because frameGeometry of a window
        // is given in those, title bar included.
        const QRect button(retry->mapToGlobal(QPoint(0, 0)), retry->size());
        EXPECT_FALSE(form34()->frameGeometry().intersects(button))
            << retry->objectName().toStdString();
    }
    EXPECT_FALSE(form1()->state().syncedThisRun);
    EXPECT_EQ(fileBytesBelow(data()), dataBefore);
    EXPECT_TRUE(server.stored(documentPath).isEmpty());
    // The lock on the buttons runs its time after a failure too, and sBitBtn7 can be clicked below
    // only once it is over.
    runTimer1();
    EXPECT_TRUE(form18()->sBitBtn5->isEnabled());
    EXPECT_TRUE(form18()->sBitBtn7->isEnabled());

    reply(uploadPath, "ERR");
    DialogService::queue(DialogService::Answer::ok());
    form18()->sBitBtn7->click();
    ASSERT_EQ(DialogService::requests().size(), 2);
    EXPECT_EQ(DialogService::requests().at(1).text, u"ERR"_s);
    EXPECT_FALSE(form18()->isVisible());
    EXPECT_FALSE(form34()->isVisible());
    EXPECT_EQ(fileBytesBelow(data()), dataBefore);
}

TEST_F(PhoneSync, TheKeyFilterHoldsForTypedAndPastedText)
{
    open(QString(), QString());
    QLineEdit *key = form18()->sEdit2;
    // Refused characters are dropped one by one and the rest is kept, so the quote and the star
    // vanish from between the letters.
    QTest::keyClicks(key, u"a\"b*c"_s);
    EXPECT_EQ(key->text(), u"abc"_s);
    key->clear();
    QApplication::clipboard()->setText(u"x/y"_s);
    key->paste();
    EXPECT_EQ(key->text(), u"xy"_s);

    QLineEdit *account = form18()->sEdit1;
    QTest::keyClicks(account, u"u\"`*/:<>?\\|s@m"_s);
    EXPECT_EQ(account->text(), u"us@m"_s);
    // This text arrives whole through setText instead of key by key, and the line break still has
    // to go.
    account->setText(u"x\ny@z"_s);
    EXPECT_EQ(account->text(), u"xy@z"_s);

    // Enter presses no button of the dialog.
    form18()->sBitBtn5->setFocus();
    key->setFocus();
    // Qt lets Return in a dialog's line edit press the default button, which here could start a
    // transfer while the user is still typing.
    QTest::keyClick(key, Qt::Key_Return);
    QTest::keyClick(account, Qt::Key_Enter);
    EXPECT_TRUE(form18()->isVisible());
    EXPECT_TRUE(server.requests().isEmpty());

    // Days: whole numbers from 1, never negative.
    QLineEdit *days = form18()->sSpinEdit1;
    days->clear();
    // The minus is refused, the 0 is refused as a leading digit, 5 is taken, the letter is refused
    // and 7 is taken, which leaves 57.
    QTest::keyClicks(days, u"-05a7"_s);
    EXPECT_EQ(days->text(), u"57"_s);
}

// In its own suite because GoogleTest does not allow TEST and TEST_F under one suite name.
TEST(PhoneSyncStore, TheAccountStaysSealedBetweenRuns)
{
    // Carries the stored values by hand from the first harness to the second, which stands for the
    // next run of the program.
    QMap<QString, QString> kept;
    {
        Harness h;
        // Closing writes the account also while no profile is open.
        QTest::keyClicks(h.forms().form18->sEdit1, u"User@Mail.RU"_s);
        QTest::keyClicks(h.forms().form18->sEdit2, u"abcde"_s);
        h.form1()->close();
        const ProgramKey store;
        // The three values belong together: a sealed text reads as empty when the key at hand
        // cannot open it, so the account could not come back alone.
        for (const QString &name : {u"syncacc"_s, u"synckey"_s, u"datakey"_s})
            kept.insert(name, store.readString(name).value_or(QString()));
    }
    EXPECT_TRUE(kept.value(u"syncacc"_s).startsWith(u"enc1:"_s));
    EXPECT_FALSE(kept.value(u"syncacc"_s).contains(u"User"_s, Qt::CaseInsensitive));
    EXPECT_TRUE(kept.value(u"synckey"_s).startsWith(u"enc1:"_s));

    // startLater prepares the surroundings without starting the program, so the values can be
    // written before the windows read them. Written after start, they would come too late for the
    // fields.
    auto next = Harness::startLater();
    ProgramKey store;
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        store.writeString(it.key(), it.value());
    next->start();
    EXPECT_EQ(next->forms().form18->sEdit1->text(), u"User@Mail.RU"_s);
    EXPECT_EQ(next->forms().form18->sEdit2->text(), u"abcde"_s);
}

TEST(PhoneSyncStore, PlainValuesReadAsPlainAndForeignSealsAsEmpty)
{
    auto h = Harness::startLater();
    ProgramKey store;
    // A key of this user exists, so the foreign seal meets a key that cannot open it.
    ASSERT_FALSE(ProtectedText(store).protect(u"x"_s).isEmpty());
    store.writeString(u"syncacc"_s, u"plain@mail.ru"_s);
    // Sealed with a key made up here, so the text has the right form but cannot be opened. It must
    // read as empty, never as the raw sealed string. The account beside it carries no seal and is
    // taken as it stands.
    store.writeString(u"synckey"_s, ProtectedText::sealWithKey(u"abcde"_s, QByteArray(32, 'k')));
    h->start();
    EXPECT_EQ(h->forms().form18->sEdit1->text(), u"plain@mail.ru"_s);
    EXPECT_EQ(h->forms().form18->sEdit2->text(), QString());
}

TEST_F(PhoneSync, TheDialogRemembersItsTabAndHoldsThePhoneControls)
{
    QTabWidget *tabs = form18()->sPageControl1;
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), u"Синхронизация с Андроид"_s);
    EXPECT_EQ(tabs->tabText(1), u"Синхронизация между двумя ПК"_s);
    EXPECT_EQ(tabs->currentIndex(), 1);
    // The dialog is not open here, so isVisibleTo asks whether the box would appear if the dialog
    // did.
    EXPECT_FALSE(form18()->sCheckBox3->isVisibleTo(form18()));
    EXPECT_TRUE(form18()->sEdit3->isReadOnly());

    // Esc closes it; the next opening shows the tab and the texts of the last one.
    whileModal(form18(), [this, tabs] {
        tabs->setCurrentIndex(0);
        form18()->sEdit1->setText(u"a@b.ru"_s);
        QTest::keyClick(form18(), Qt::Key_Escape);
    });
    form1()->C3Click();
    EXPECT_FALSE(form18()->isVisible());
    whileModal(form18(), [this] { form18()->reject(); });
    form1()->C3Click();
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(form18()->sEdit1->text(), u"a@b.ru"_s);
}

TEST_F(PhoneSync, DaysAndTheAutoSyncOptionLiveInTheProfileSettings)
{
    form18()->sSpinEdit1->setText(u"12"_s);
    form18()->sCheckBox3->setChecked(true);
    form1()->savesettings();
    const QStringList settings =
        TextFile::loadReadOnly(profileDir() + u"settings.ini"_s).value_or(QStringList());
    ASSERT_GT(settings.size(), 88);
    EXPECT_EQ(settings.at(86), u"12"_s);
    EXPECT_EQ(settings.at(88), u"1"_s);

    // Other values are put into the controls after saving, so getting 12 and the tick back proves
    // that loadsettings read them from the file.
    form18()->sSpinEdit1->setText(u"3"_s);
    form18()->sCheckBox3->setChecked(false);
    form1()->loadsettings();
    EXPECT_EQ(form18()->sSpinEdit1->text(), u"12"_s);
    EXPECT_TRUE(form18()->sCheckBox3->isChecked());
}

TEST_F(PhoneSync, CtrlSUploadsTheShownDayAndTheDownloadFillsTheMealGrid)
{
    writeDay(shownDay, tea);
    // The day switch loads the shown day's file, as a log-in does.
    form1()->state().shownDate.clear();
    form1()->days->sDateEdit1Change();
    ASSERT_TRUE(column(*form1()->meals->sg, 1).contains(u"Чай"_s));
    // With the file gone, the meal exists only in the grid. Finding the file again later proves
    // that the program saved the day before sending it.
    QFile::remove(h.dayFile(shownDay));

    form1()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form1()));
    form1()->activateWindow();
    // A shortcut reaches only an active window, so the key press must wait until the main window
    // is both shown and active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form1()));
    QString title;
    whileModal(form18(), [&] {
        title = form18()->windowTitle();
        EXPECT_EQ(form18()->sEdit3->text(), u"Анна"_s);
        form18()->sPageControl1->setCurrentWidget(form18()->sTabSheet1);
        QTest::keyClicks(form18()->sEdit1, u"User@Mail.RU"_s);
        QTest::keyClicks(form18()->sEdit2, u"abcde"_s);
        QTest::mouseClick(form18()->sBitBtn5, Qt::LeftButton);
        // Never left waiting, whatever went wrong.
        if (form18()->isVisible())
            form18()->reject();
    });
    // The key goes to the native window, as from a keyboard, and the call returns only after the
    // steps above have closed the dialog.
    QTest::keyClick(form1()->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(title, u"Синхронизация профиля: Анна"_s);
    // Saved before it was sent.
    EXPECT_TRUE(QFile::exists(h.dayFile(shownDay)));
    const QByteArray stored = server.stored(documentPath);
    EXPECT_TRUE(stored.contains("date=\"07.03.2024\""));
    EXPECT_TRUE(stored.contains(u"n=\"Чай\""_s.toUtf8()));

    // Takes the place of the document just uploaded, so the download brings a different meal and
    // its arrival can be seen in the grid.
    serve(documentPath, documentWith(omelette));
    whileModal(form18(), [&] {
        QTest::mouseClick(form18()->sBitBtn6, Qt::LeftButton);
        if (form18()->isVisible())
            form18()->reject();
    });
    QTest::mouseClick(form1()->sBitBtn84, Qt::LeftButton);
    const QStringList foods = column(*form1()->meals->sg, 1);
    EXPECT_TRUE(foods.contains(u"Омлет"_s));
    EXPECT_FALSE(foods.contains(u"Чай"_s));
    EXPECT_TRUE(DialogService::requests().isEmpty());
}

// The auto-sync option uploads the newest days when the user leaves the profile, but only
// after a synchronisation of this run.
TEST_F(PhoneSync, LeavingTheProfileUploadsOnlyAfterASyncOfThisRun)
{
    // Not the shown day, which each switch saves from the grid.
    writeDay(QDate(2024, 3, 6), tea);
    // Entered once for all rounds: the account belongs to the program and not to the profile, so
    // it is still there after the later log-ins.
    form18()->sEdit1->setText(u"User@Mail.RU"_s);
    form18()->sEdit2->setText(u"abcde"_s);
    form18()->sCheckBox3->setChecked(true);

    ASSERT_TRUE(form1()->D2Click());
    EXPECT_TRUE(server.requestsTo(uploadPath).isEmpty()) << "no sync ran in this run";

    h.logIn(u"Анна"_s);
    // Set again after the log-in, so the round does not depend on what the profile's settings put
    // into the box.
    form18()->sCheckBox3->setChecked(true);
    form1()->state().syncedThisRun = true;
    ASSERT_TRUE(form1()->D2Click());
    ASSERT_EQ(server.requestsTo(uploadPath).size(), 1);
    EXPECT_TRUE(postedDocument().contains("date=\"06.03.2024\""));

    h.logIn(u"Анна"_s);
    form18()->sCheckBox3->setChecked(false);
    ASSERT_TRUE(form1()->D2Click());
    // The count covers the whole test, so 1 means that no upload was added to the one of the
    // second round.
    EXPECT_EQ(server.requestsTo(uploadPath).size(), 1) << "the option is off";
}

// Started by the switch, a failed upload has no dialog to stay with: its progress window goes.
TEST_F(PhoneSync, AFailedAutoSyncUploadLeavesNoProgressWindowOverTheStartDialog)
{
    writeDay(QDate(2024, 3, 6), tea);
    form18()->sEdit1->setText(u"User@Mail.RU"_s);
    form18()->sEdit2->setText(u"abcde"_s);
    form18()->sCheckBox3->setChecked(true);
    form1()->state().syncedThisRun = true;
    reply(uploadPath, "down", 500);
    DialogService::queue(DialogService::Answer::ok());
    // Leaving the profile must succeed although the upload failed, and the start dialog appears
    // once the one error message is answered.
    ASSERT_TRUE(form1()->D2Click());

    ASSERT_EQ(server.requestsTo(uploadPath).size(), 1);
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::Error);
    EXPECT_FALSE(form34()->isVisible());
    EXPECT_FALSE(form18()->isVisible());
    EXPECT_TRUE(h.forms().form3->isVisible());
}
