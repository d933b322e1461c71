#include "app/TForm12.h"
#include "app/core/Clock.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/platform/ProcessStarter.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/DialogService.h"
#include "online/TForm26.h"
#include "online/core/UpdateCheck.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/net/StandIn.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

using S = ServerEndpoints::Server;

// Fields are counted from 0, and the leading semicolon makes field 0 empty. The tests rely on 1 as
// the token, 2 as the newest version, 3 as the lowest version still allowed, 7 as the status text,
// 8 as the news id, 12 as the word that makes a reply valid and 13 as the news topic.
const QByteArray cannedReply = ";TKN1;4.61.0.0;4.50.0.0;;;;Сервер на связи;17;0;;;test;promo";
// Compared as a whole, so each character and the line break count. The mail address is the
// contactmail value that start puts into the key.
const QString offerText =
    QStringLiteral("Доступна новая версия программы! Запустить процесс обновления?\n"
                   "Информацию о найденных ошибках присылайте на почту mail@vomo.test. Спасибо!");
const QString forcedText =
    QStringLiteral("Версия программы устарела и будет закрыта.\n"
                   "Для продолжения использования ее необходимо обновить с сайта.");

/** The canned reply with some of its fields replaced. */
QByteArray replyWith(std::initializer_list<std::pair<int, const char *>> fields)
{
    QList<QByteArray> parts = cannedReply.split(';');
    for (const auto &[index, value] : fields)
        parts[index] = value;
    return parts.join(';');
}

class UpdateWindow : public ::testing::Test
{
protected:
    void SetUp() override { start(QStringLiteral("4.60.0.0")); }

    /**
     * A fresh program whose own file is programDir + program; in a system folder, programDir is
     * one the user cannot write to.
     */
    void start(const std::optional<QString> &version, const QString &program = u"dorv-4.60"_s,
               bool otherDorv = false, bool systemFolder = false)
    {
        for (const char *name :
             {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
            qunsetenv(name);
        // The old program is destroyed before the new one is created. With the assignment alone,
        // both would exist for a moment.
        h.reset();
        h = Harness::startLater();
        // This moment shows up in the addresses as 07032024090503 (day, month, year, hour, minute,
        // second) and in stored dates as 07.03.2024.
        Clock::setFixed(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3)));
        // The key and the environment are filled between startLater and start, so the program
        // finds them already in place when it comes up.
        ProgramKey key;
        server.configure(key);
        key.writeString(QStringLiteral("contactmail"), QStringLiteral("mail@vomo.test"));
        programDir = h->root() + QStringLiteral("/bin/");
        QDir().mkpath(programDir);
        h->environment().programDir = programDir;
        h->environment().programPath = programDir + program;
        h->environment().fileVersion = version;
        if (systemFolder) {
            DataFolderProbes probes = DataFolderProbes::system();
            // Only programDir is reported as not writable, and the folder's real permissions stay
            // as they are. The test can therefore still write the program file there.
            probes.isWritable = [dir = programDir](const QString &d) { return d != dir; };
            h->environment().dataFolderProbes = probes;
        }
        // The contents "running" and "other" tell the two files apart later, when a test reads
        // "dorv" to see whether the rename took place.
        writeFile(h->environment().programPath, "running");
        if (otherDorv)
            writeFile(programDir + QStringLiteral("dorv"), "other");
        h->start();
        // A test may call start several times, so records of an earlier program are dropped. The
        // new starter launches nothing and reports success, which lets the code under test go on
        // as if the updater had started.
        started.clear();
        ProcessStarter::setStarter([this](const QString &path, const QStringList &arguments) {
            started.append({path, arguments});
            return true;
        });
    }

    // The file is closed, and so flushed, when the function returns. Existing content is replaced.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    TForm1 *form1() const { return h->form1(); }
    TForm3 *form3() const { return h->forms().form3; }
    AppState &state() const { return form1()->state(); }
    QString store(const QString &name) const
    {
        return ProgramKey().readString(name).value_or(QStringLiteral("<none>"));
    }

    /** One check against the stand-in with the given reply. */
    void check(const QByteArray &body)
    {
        // Only the check gets a prepared reply. The news page that may be requested afterwards has
        // none queued here.
        StandIn::Reply reply;
        reply.body = body;
        server.queueReply(S::Main, QStringLiteral("base/update3.php"), reply);
        runCheck();
    }
    void runCheck()
    {
        // Sets the address that a log-in would otherwise leave in the state, then calls the
        // timer's handler instead of waiting for the timer. The callers read the results straight
        // after it returns.
        state().updateCheckUrl = UpdateCheck::address(QStringLiteral("Анна"), TForm1::AntiCache())
                                     .toString(QUrl::FullyEncoded);
        form3()->Timer5Timer();
    }
    // Looks for an exact text among the dialogs recorded since the script was last started.
    bool asked(const QString &text) const
    {
        for (const DialogService::Request &r : DialogService::requests()) {
            if (r.text == text)
                return true;
        }
        return false;
    }
    QStringList backups() const
    {
        return QDir(h->dataRoot() + QStringLiteral("data")).entryList({QStringLiteral("*.bak")});
    }

    // Declared before h and therefore destroyed after it, so the server outlives the program that
    // talks to it.
    StandIn server;
    std::unique_ptr<Harness> h;
    QString programDir;
    // One entry for each start the program asked for: the path, then its arguments.
    QList<std::pair<QString, QStringList>> started;
};

TEST_F(UpdateWindow, FirstLogInAsksTheServerOnceAndTheDeclinedOfferShowsTheServerOnline)
{
    // The profile's folder must be there before the dialog is shown, so that the typed name is an
    // existing profile.
    QDir().mkpath(h->dataRoot() + QStringLiteral("Анна"));
    form3()->FormShow();
    EXPECT_TRUE(form1()->Image17->isVisibleTo(form1()));
    EXPECT_FALSE(form1()->Image16->isVisibleTo(form1()));
    EXPECT_FALSE(h->forms().form12->sBitBtn1->isEnabled());
    EXPECT_FALSE(form3()->Timer5->isActive());

    // Queued before the log-in, because the offer opens by itself once the reply arrives in one of
    // the waits below.
    DialogService::queue(DialogService::Answer::cancel());
    form3()->sComboBox1->setEditText(QStringLiteral("Анна"));
    QTest::keyClick(form3()->sComboBox1->lineEdit(), Qt::Key_Return);
    // The timer fires 1000 ms after the log-in, so 2000 ms leaves room for the request. The second
    // wait ends when the offer has used up the queued answer.
    ASSERT_TRUE(server.waitForRequests(1, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return DialogService::pendingAnswers() == 0; }, 5000));

    // The check, then the news page of its reply.
    const QList<StandIn::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests.at(1).target, "/info.html?07032024090503");
    EXPECT_EQ(requests.at(0).method, "GET");
    EXPECT_TRUE(requests.at(0).https);
    EXPECT_EQ(requests.at(0).target, "/base/update3.php?id=1&base=1&ver=460&prof=%D0%90%D0%BD%D0%BD"
                                     "%D0%B0&anti=07032024090503");
    EXPECT_EQ(requests.at(0).header("User-Agent"), "Vomo-Soft");

    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::OkCancel);
    EXPECT_EQ(DialogService::requests().at(0).text, offerText);
    // Declining stores the day of the offer, which is what holds back another offer on the same
    // day.
    EXPECT_EQ(store(QStringLiteral("xupd")), u"07.03.2024");
    EXPECT_EQ(form1()->Label57->text(), u"Сервер на связи");
    EXPECT_TRUE(form1()->Image16->isVisibleTo(form1()));
    EXPECT_FALSE(form1()->Image17->isVisibleTo(form1()));
    EXPECT_EQ(state().searchToken, u"TKN1");
    EXPECT_EQ(state().infoTopic, u"promo");
    EXPECT_TRUE(h->forms().form12->sBitBtn1->isEnabled());
    EXPECT_FALSE(form3()->Timer5->isActive());
    EXPECT_TRUE(started.isEmpty());

    // A later log-in of the run starts no check.
    server.clearRequests();
    form3()->sComboBox1->setEditText(QStringLiteral("Анна"));
    form3()->sButton1Click();
    EXPECT_FALSE(form3()->Timer5->isActive());
    // Waits longer than the timer's 1000 ms, so a check that had been started would be seen here.
    EXPECT_FALSE(server.waitForRequests(1, 1500));
}

TEST_F(UpdateWindow, TheProfileNameCannotAddQueryKeys)
{
    // A raw ampersand in the name would begin a new query key. It has to arrive as %26, with the
    // spaces as %20, which keeps the whole name inside prof.
    QDir().mkpath(h->dataRoot() + QStringLiteral("Анна & Co"));
    form3()->FormShow();
    form3()->sComboBox1->setEditText(QStringLiteral("Анна & Co"));
    form3()->sButton1Click();
    EXPECT_EQ(state().updateCheckUrl,
              server.base(S::Main) + QStringLiteral("/base/update3.php?id=1&base=1&ver=460&prof=%D0"
                                                    "%90%D0%BD%D0%BD%D0%B0%20%26%20Co&anti="
                                                    "07032024090503"));
    EXPECT_TRUE(form3()->Timer5->isActive());
    EXPECT_EQ(form3()->Timer5->interval(), 1000);
}

TEST_F(UpdateWindow, FirstLogInWidensANarrowIndexColumnButKeepsAStoredOrHiddenOne)
{
    // The seventh width belongs to column 6, which is the one looked at. A stored 10 is raised to
    // 25, 40 is wide enough and stays, and -1 stays hidden. Without a file the column is hidden as
    // well.
    const struct {
        const char *widths; // "ColWidths2.ini" line 1, empty: no file
        int expected;
    } cases[] = {{"", -1},
                 {"200;60;60;60;60;-1;10", 25},
                 {"200;60;60;60;60;-1;40", 40},
                 {"200;60;60;60;60;-1;-1", -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.widths);
        // The widening belongs to the first log-in of a run, so each case needs a new program. The
        // widths file is written after the start, since that sets the data folder, but before the
        // log-in that reads it.
        start(QStringLiteral("4.60.0.0"));
        const QString folder = h->dataRoot() + QStringLiteral("Анна/");
        QDir().mkpath(folder);
        if (*c.widths) {
            ASSERT_EQ(TextFile::writeLines(folder + QStringLiteral("ColWidths2.ini"),
                                           {QString::fromUtf8(c.widths)}),
                      QString());
        }
        StringGrid *poisk = form1()->findChild<StringGrid *>(QStringLiteral("poisk"));
        ASSERT_NE(poisk, nullptr);
        form3()->FormShow();
        form3()->sComboBox1->setEditText(QStringLiteral("Анна"));
        form3()->sButton1Click();
        EXPECT_EQ(poisk->colWidth(6), c.expected);
    }
}

TEST_F(UpdateWindow, OnlyTheNewerVersionsAreOffered)
{
    // Parts are compared as numbers: 4.100 is newer than 4.60, although as text it would sort
    // before it. "4.61" with only two parts and "4.6a" are not accepted as newer versions, so they
    // bring no offer.
    const struct {
        const char *newest;
        bool offered;
    } cases[] = {{"4.61.0.0", true}, {"4.61", false}, {"4.100.0.0", true}, {"4.6a", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.newest);
        // Without this, the date stored by an earlier case would suppress the offer in the next
        // one. Restarting the script likewise empties the list of recorded dialogs, so the count
        // below is for one case alone.
        ProgramKey().remove(QStringLiteral("xupd"));
        DialogService::stopScript();
        DialogService::startScript([](const DialogService::Request &) {});
        if (c.offered)
            DialogService::queue(DialogService::Answer::cancel());
        check(replyWith({{2, c.newest}}));
        EXPECT_EQ(DialogService::requests().size(), c.offered ? 1 : 0);
        EXPECT_EQ(form1()->Label57->text(), u"Сервер на связи");
    }
}

TEST_F(UpdateWindow, WithoutAnOwnVersionNothingIsOfferedOrForced)
{
    // No version at all falls back to 4.60.0.0. An empty one stays unknown, and then neither a
    // newer nor a minimum version leads to a dialog, while the server still counts as reachable.
    start(std::nullopt);
    EXPECT_EQ(form1()->fileVersion(), QStringLiteral("4.60.0.0"));
    start(QString());
    check(replyWith({{2, "4.61.0.0"}, {3, "4.61.0.0"}}));
    EXPECT_TRUE(DialogService::requests().isEmpty());
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(form1()->exitRequested());
    EXPECT_EQ(form1()->Label57->text(), u"Сервер на связи");
}

TEST_F(UpdateWindow, ADeclinedOfferIsAskedAgainOnlyTheNextDay)
{
    DialogService::queue(DialogService::Answer::cancel());
    check(cannedReply);
    EXPECT_TRUE(asked(offerText));
    DialogService::stopScript();
    // The callback is for dialogs that find no queued answer. It stays installed for the next
    // day's check, whose offer is answered from the queue and so does not trip it.
    DialogService::startScript([](const DialogService::Request &r) {
        ADD_FAILURE() << "unexpected dialog: " << r.text.toStdString();
    });
    check(cannedReply);
    EXPECT_TRUE(DialogService::requests().isEmpty());

    // The stored date is 07.03.2024, so a clock on the 8th makes the offer due again although less
    // than 24 hours have passed.
    Clock::setFixed(QDateTime(QDate(2024, 3, 8), QTime(8, 0)));
    DialogService::queue(DialogService::Answer::cancel());
    check(cannedReply);
    EXPECT_TRUE(asked(offerText));
    EXPECT_EQ(store(QStringLiteral("xupd")), u"08.03.2024");
}

TEST_F(UpdateWindow, AnInvalidReplyLeavesTheProgramOfflineForTheRun)
{
    // The first reply differs only in the case of field 12, "TEST" for "test", and is refused. The
    // second has no semicolons and so no such field.
    const QByteArray replies[] = {replyWith({{12, "TEST"}}), "<html><body>Not here</body></html>"};
    for (const QByteArray &body : replies) {
        SCOPED_TRACE(body.toStdString());
        check(body);
        EXPECT_EQ(form1()->Label57->text(), u"Нет связи с сервером");
        EXPECT_TRUE(form1()->Image17->isVisibleTo(form1()));
        EXPECT_FALSE(form1()->Image16->isVisibleTo(form1()));
        EXPECT_TRUE(state().searchToken.isEmpty());
        // A server that answers wrongly is not asked again in this run, unlike one that cannot be
        // reached.
        EXPECT_FALSE(form3()->Timer5->isActive());
        EXPECT_FALSE(h->forms().form12->sBitBtn1->isEnabled());
    }
}

TEST_F(UpdateWindow, AnUnreachableServerIsAskedAgainLaterAtTheSameAddress)
{
    // Marks today's offer as already made, so the check that finally succeeds opens no dialog.
    ProgramKey().writeString(QStringLiteral("xupd"), QStringLiteral("07.03.2024"));
    server.closeListener(S::Main, true);
    runCheck();
    const QString address = state().updateCheckUrl;
    ASSERT_TRUE(address.startsWith(u"https://"));
    // Each failure adds 20000 ms to the first interval of 1000: 21000, 41000, 61000. A pass
    // inspects the failure before it and then causes the next, except the last pass, so there are
    // three failed attempts in all.
    for (int interval : {21000, 41000, 61000}) {
        SCOPED_TRACE(interval);
        EXPECT_EQ(form1()->Label57->text(), u"Нет связи с сервером");
        EXPECT_TRUE(form3()->Timer5->isActive());
        EXPECT_EQ(form3()->Timer5->interval(), interval);
        EXPECT_EQ(state().updateCheckUrl, address);
        if (interval != 61000)
            form3()->Timer5Timer();
    }
    EXPECT_TRUE(server.requests().isEmpty());

    server.reopenListener(S::Main, true);
    form3()->Timer5Timer();
    EXPECT_FALSE(form3()->Timer5->isActive());
    EXPECT_EQ(form1()->Label57->text(), u"Сервер на связи");
    const QList<StandIn::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 2) << "the check and its news page";
    EXPECT_TRUE(requests.at(0).https);
    EXPECT_EQ(server.base(S::Main) + QString::fromLatin1(requests.at(0).target), address);
}

TEST_F(UpdateWindow, AVersionBelowTheMinimumStartsTheUpdaterAndEnds)
{
    h->openProfile(QStringLiteral("Анна"), QDate(2024, 3, 7));
    const QString settings = h->dataRoot() + QStringLiteral("Анна/settings.ini");
    // A marker in place of real settings: if the forced ending saved the profile, this text would
    // be gone.
    writeFile(settings, "as it was");
    form3()->sComboBox1->setEditText(QStringLiteral("Анна"));
    // Today's offer counts as made, yet the forced update must still appear. The once-a-day rule
    // holds back only the offer.
    ProgramKey().writeString(QStringLiteral("xupd"), QStringLiteral("07.03.2024"));
    DialogService::queue(DialogService::Answer::ok());
    // Own version 4.60 lies below the minimum of 4.61. The user gets a notice instead of a
    // question, then the updater starts and the program asks to end, with no backup and no rename.
    check(replyWith({{3, "4.61.0.0"}}));

    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::Information);
    EXPECT_EQ(DialogService::requests().at(0).text, forcedText);
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started.at(0).first, programDir + QStringLiteral("update_dorv"));
    EXPECT_TRUE(started.at(0).second.isEmpty());
    EXPECT_TRUE(form1()->exitRequested());
    EXPECT_TRUE(backups().isEmpty());
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "as it was");
    EXPECT_TRUE(QFileInfo::exists(h->environment().programPath)); // not renamed
}

TEST_F(UpdateWindow, AnAcceptedOfferBacksUpRenamesStartsTheUpdaterAndEnds)
{
    // The three cases are a rename that works, one that is left out because "dorv" is taken, and a
    // program already named "dorv". The empty profile box in the last case also shows that no
    // profile means no backup.
    const struct {
        const char *program; // the running program's file name
        bool otherDorv;      // a "dorv" lies beside it already
        const char *boxText; // the start dialog's profile box
        bool renamed;
    } cases[] = {
        {"dorv-4.60", false, "Анна", true},
        {"dorv-4.60", true, "Анна", false},
        {"dorv", false, "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program);
        start(QStringLiteral("4.60.0.0"), QString::fromUtf8(c.program), c.otherDorv);
        const QString path = h->environment().programPath;
        h->openProfile(QStringLiteral("Анна"), QDate(2024, 3, 7));
        form3()->sComboBox1->setEditText(QString::fromUtf8(c.boxText));
        QStringList backupPaths;
        // Stands in for the real writer: it notes the path and returns an empty text, which means
        // success.
        form1()->profileBackupWriter = [&backupPaths](const QString &p) {
            backupPaths.append(p);
            return QString();
        };
        DialogService::queue(DialogService::Answer::ok());
        // A program not named "dorv" brings a second dialog, even where the taken name prevents
        // the rename. It needs its own answer.
        const bool renameNotice = QString::fromUtf8(c.program) != u"dorv";
        if (renameNotice)
            DialogService::queue(DialogService::Answer::ok());
        check(cannedReply);

        EXPECT_EQ(store(QStringLiteral("install")), programDir);
        // The backup is named after the profile in the start dialog and the current date.
        const QStringList expectedBackups =
            *c.boxText ? QStringList{h->dataRoot() + QStringLiteral("data/Анна_07.03.2024.bak")}
                       : QStringList();
        EXPECT_EQ(backupPaths, expectedBackups);
        ASSERT_EQ(DialogService::requests().size(), renameNotice ? 2 : 1);
        if (renameNotice) {
            EXPECT_EQ(DialogService::requests().at(1).text, u"!");
        }
        // The old path is gone only in the first case. There "dorv" now holds "running", while in
        // the second it must still hold "other", so an existing file is not overwritten.
        EXPECT_EQ(QFileInfo::exists(path), !c.renamed || path.endsWith(u"/dorv"));
        QFile dorv(programDir + QStringLiteral("dorv"));
        ASSERT_TRUE(dorv.open(QIODevice::ReadOnly));
        EXPECT_EQ(dorv.readAll(), c.otherDorv ? "other" : "running");
        ASSERT_EQ(started.size(), 1);
        EXPECT_EQ(started.at(0).first, programDir + QStringLiteral("update_dorv"));
        EXPECT_TRUE(form1()->exitRequested());
        // The ending skips the close: no status text, no news.
        EXPECT_TRUE(form1()->Label57->text().isEmpty());
    }
}

TEST_F(UpdateWindow, AFailedBackupKeepsTheProgramRunning)
{
    form3()->sComboBox1->setEditText(QStringLiteral("Анна"));
    // A non-empty return is the error text. The update must stop there: the updater is not
    // started, the program file keeps its name and no exit is requested.
    form1()->profileBackupWriter = [](const QString &) {
        return QStringLiteral("Не удалось записать файл");
    };
    // One answer for the offer and one for the error message.
    DialogService::queue(DialogService::Answer::ok());
    DialogService::queue(DialogService::Answer::ok());
    check(cannedReply);
    ASSERT_EQ(DialogService::requests().size(), 2);
    EXPECT_EQ(DialogService::requests().at(1).kind, DialogService::Kind::Error);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(form1()->exitRequested());
    EXPECT_TRUE(QFileInfo::exists(h->environment().programPath));
}

TEST_F(UpdateWindow, TheBackupBeforeAnUpdateIsTheProfilesTransferFile)
{
    h->openProfile(QStringLiteral("Анна"), QDate(2024, 3, 7));
    form3()->sComboBox1->setEditText(QStringLiteral("Анна"));
    // Written without a line end, but the backup must close the line with CRLF, as the check for
    // the TRN2TXT section shows.
    writeBytes(h->dataRoot() + QStringLiteral("Анна/training2/05.03.2024.txt"), "Сила;;;;;");
    writeBytes(h->dataRoot() + QStringLiteral("Анна/times.ini"), "07:00\r\n");
    DialogService::queue(DialogService::Answer::ok());
    DialogService::queue(DialogService::Answer::ok());
    check(cannedReply);

    ASSERT_EQ(backups(), QStringList{QStringLiteral("Анна_07.03.2024.bak")});
    const QByteArray backup = readBytes(h->dataRoot() + QStringLiteral("data/Анна_07.03.2024.bak"));
    // The file begins with the UTF-8 byte order mark, followed by a header line with the date and
    // the profile. Each packed file then follows under its own bracketed line.
    EXPECT_TRUE(backup.startsWith("\xEF\xBB\xBF[DATE=07.03.2024. Профиль: Анна]\r\n"));
    EXPECT_TRUE(backup.contains("\r\n[FILE=times.ini]\r\n07:00\r\n"));
    EXPECT_TRUE(backup.contains("\r\n[TRN2TXT=05.03.2024.txt]\r\nСила;;;;;\r\n"));
    ASSERT_EQ(started.size(), 1);
    EXPECT_TRUE(form1()->exitRequested());
}

TEST_F(UpdateWindow, TheNewsPageIsHandedOverOnlyWhenItIsNewAndWanted)
{
    // The reply carries news id 17 and topic "promo". Stored id 16 makes it new and 17 makes it
    // known. It is also held back when field 9 is 1, when the hidden topics are ";promo2" and when
    // the id is empty.
    const struct {
        const char *info;
        const char *hidden;
        std::initializer_list<std::pair<int, const char *>> fields;
        bool handed;
    } cases[] = {
        {"16", "", {}, true},         {"17", "", {}, false},        {"16", "", {{9, "1"}}, false},
        {"16", ";promo2", {}, false}, {"16", "", {{8, ""}}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.info) + " " + c.hidden);
        // Clears the address left by an earlier case, so a page handed over before cannot pass for
        // a new one.
        h->forms().form26->showNews(QString());
        ProgramKey key;
        // Today's offer counts as made, so no dialog interrupts the check.
        key.writeString(QStringLiteral("xupd"), QStringLiteral("07.03.2024"));
        key.writeString(QStringLiteral("info"), QString::fromUtf8(c.info));
        state().settings.hiddenInfoTopics = QString::fromUtf8(c.hidden);
        const QByteArray body = replyWith(c.fields);
        check(body);
        EXPECT_EQ(h->forms().form26->newsUrl(),
                  c.handed ? server.base(S::Main) + QStringLiteral("/info.html?07032024090503")
                           : QString());
        // The id from the reply is remembered in the state even if the page is not handed over,
        // but the stored one stays as it was: the check alone does not mark news as seen.
        EXPECT_EQ(state().lastInfoId, QString::fromLatin1(body.split(';').at(8)));
        EXPECT_EQ(store(QStringLiteral("info")), QString::fromUtf8(c.info));
    }
}

TEST_F(UpdateWindow, CtrlUSavesTheDayAndStartsTheUpdaterWhileTheProgramRuns)
{
    h->openProfile(QStringLiteral("Анна"), QDate(2024, 3, 7));
    const QString day = h->dayFile(QDate(2024, 3, 7));
    // Removed so that its existence after the key press proves the save.
    QFile::remove(day);
    form1()->show();
    // The shortcut needs an active window, so the test waits for exposure and activation before it
    // sends the key.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form1()));
    form1()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form1()));
    QTest::keyClick(form1()->windowHandle(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo::exists(day));
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started.at(0).first, programDir + QStringLiteral("update_dorv"));
    EXPECT_TRUE(started.at(0).second.isEmpty());
    // Unlike an accepted offer, the shortcut starts the updater without asking the program to end.
    EXPECT_FALSE(form1()->exitRequested());
    EXPECT_EQ(form1()->N2->text(), u"Проверить обновление");
}

TEST_F(UpdateWindow, InASystemFolderTheOfferTheForcedUpdateAndCtrlUPointToThePackage)
{
    // Built on each call and not kept as a constant, because the second start below replaces h and
    // with it the root folder named in the text.
    const auto packageText = [this] {
        return QStringLiteral("Программа установлена в системную папку %1, и обновление не может "
                              "заменить её там. Скачайте новый пакет программы с сайта %2/ и "
                              "установите его: sudo apt install ./dorv_*.deb")
            .arg(h->root() + QStringLiteral("/bin"), server.base(S::Main));
    };
    start(QStringLiteral("4.60.0.0"), u"dorv"_s, false, true);

    // The offer tells, asks nothing, and is told once a day like a declined one.
    h->openProfile(QStringLiteral("Анна"), QDate(2024, 3, 7));
    form3()->sComboBox1->setEditText(QStringLiteral("Анна"));
    DialogService::queue(DialogService::Answer::ok());
    check(cannedReply);
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::Information);
    EXPECT_EQ(DialogService::requests().at(0).text,
              QStringLiteral("Доступна новая версия программы! ") + packageText() +
                  QStringLiteral("\nИнформацию о найденных ошибках присылайте на почту "
                                 "mail@vomo.test. Спасибо!"));
    // The notice counts as today's offer, but nothing of the update itself happens: no install
    // folder is stored, no backup is written and no updater is started.
    EXPECT_EQ(store(QStringLiteral("xupd")), u"07.03.2024");
    EXPECT_EQ(store(QStringLiteral("install")), u"<none>");
    EXPECT_TRUE(backups().isEmpty());
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(form1()->exitRequested());
    EXPECT_EQ(form1()->Label57->text(), u"Сервер на связи");

    // Ctrl+U saves the day and tells the same; the program runs on.
    const QString day = h->dayFile(QDate(2024, 3, 7));
    QFile::remove(day);
    form1()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form1()));
    form1()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form1()));
    // The shortcut shows a message here, so it needs an answer, which it does not where the
    // updater can be started.
    DialogService::queue(DialogService::Answer::ok());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo::exists(day));
    // The list still holds the offer from above, so the message of the shortcut is the entry at
    // index 1.
    ASSERT_EQ(DialogService::requests().size(), 2);
    EXPECT_EQ(DialogService::requests().at(1).text, packageText());
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(form1()->exitRequested());

    // An outdated version still ends, without the updater.
    start(QStringLiteral("4.60.0.0"), u"dorv"_s, false, true);
    DialogService::queue(DialogService::Answer::ok());
    // The newest version equals the program's own, so no offer can appear. Only the minimum of
    // 4.61 has an effect, and its notice carries the package text on a new line.
    check(replyWith({{2, "4.60.0.0"}, {3, "4.61.0.0"}}));
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text, forcedText + u'\n' + packageText());
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(form1()->exitRequested());
}

TEST(UpdaterStart, AMissingUpdaterFailsQuietly)
{
    Harness h;
    // An empty starter takes the place of the recording one that an earlier test may have set,
    // which would report success. startUpdater then has to return false.
    ProcessStarter::setStarter({});
    EXPECT_FALSE(h.form1()->startUpdater());
}

} // namespace
