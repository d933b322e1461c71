/*
 * Checks the uploads of the main form against the StandIn server. Replies are queued per path, the
 * form sends a file, and the outcome, the stored sync stamp and the dialogs shown are compared.
 * SetUp prepares a profile, the server and a small file to send afresh for each case. A dialog's
 * answer is queued before the call that opens it.
 */
#include "app/platform/ProgramKey.h"
#include "app/widgets/DialogService.h"
#include "online/TForm18.h"
#include "shell/TForm1.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/net/StandIn.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using S = ServerEndpoints::Server;

class MainUploads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Proxy variables of the machine could send the requests past the test server, so they are
        // removed for this process.
        for (const char *name :
             {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
            qunsetenv(name);
        harness.openProfile(QStringLiteral("Анна"), QDate(2026, 12, 16));
        ProgramKey key;
        server.configure(key);
        file = harness.dataRoot() + QStringLiteral("data/upload.tmp");
        QDir().mkpath(harness.dataRoot() + QStringLiteral("data"));
        // out is closed when SetUp ends, so the text is written before a case sends the file.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<sync/>");
    }

    // Queues one reply for the main server; the status is 200 unless a case wants a failure.
    void answer(const QString &path, const QByteArray &body, int status = 200)
    {
        StandIn::Reply reply;
        reply.status = status;
        reply.body = body;
        server.queueReply(S::Main, path, reply);
    }

    Harness harness;
    StandIn server;
    QString file;
};

TEST_F(MainUploads, TheMainClientFollowsRedirectsAndTheSyncClientKeepsCookies)
{
    const HttpClient::Options &main = harness.form1()->IdHTTP1->options();
    EXPECT_EQ(main.redirects, HttpClient::Redirects::Follow);
    EXPECT_EQ(main.cookies, HttpClient::Cookies::Off);
    const HttpClient::Options &sync = harness.forms().form18->IdHTTP1->options();
    EXPECT_EQ(sync.redirects, HttpClient::Redirects::Refuse);
    EXPECT_EQ(sync.cookies, HttpClient::Cookies::Session);
    EXPECT_EQ(main.userAgent, "Vomo-Soft");
    EXPECT_EQ(sync.userAgent, "Vomo-Soft");
}

TEST_F(MainUploads, SyncUploadKeepsTheStampOrShowsTheReply)
{
    TForm1 *form = harness.form1();
    // A known old stamp shows whether a reply replaces it.
    form->state().settings.lastSyncStamp = QStringLiteral("100");

    // The fourth field of an OK reply becomes the new stamp.
    answer(QStringLiteral("sync/upload.php"), "OK;a;b;1700000123");
    ServerUploads::Outcome outcome =
        form->SendXml(file, QStringLiteral("abcde.xml"), QStringLiteral("user@mail.ru"),
                      QStringLiteral("Анна"), QStringLiteral("abcde"));
    ASSERT_TRUE(outcome.transfer.ok()) << outcome.transfer.error.toStdString();
    EXPECT_EQ(outcome.label, u"Успешно");
    EXPECT_EQ(form->state().settings.lastSyncStamp, u"1700000123");
    EXPECT_TRUE(DialogService::requests().isEmpty());

    // This reply does not begin with OK: the label stays empty, the stamp is left as it was and
    // the whole text is shown in a dialog.
    answer(QStringLiteral("sync/upload.php"), "ERR;bad key");
    DialogService::queue(DialogService::Answer::ok());
    outcome = form->SendXml(file, QStringLiteral("abcde.xml"), QStringLiteral("user@mail.ru"),
                            QStringLiteral("Анна"), QStringLiteral("abcde"));
    EXPECT_TRUE(outcome.label.isEmpty());
    EXPECT_EQ(form->state().settings.lastSyncStamp, u"1700000123");
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text, u"ERR;bad key");

    // A failed transfer changes nothing and shows nothing here: the caller shows its text.
    answer(QStringLiteral("sync/upload.php"), "down", 500);
    outcome = form->SendXml(file, QStringLiteral("abcde.xml"), QStringLiteral("user@mail.ru"),
                            QStringLiteral("Анна"), QStringLiteral("abcde"));
    EXPECT_EQ(outcome.transfer.error, u"Ошибка сервера: 500 Internal Server Error");
    EXPECT_EQ(form->state().settings.lastSyncStamp, u"1700000123");
    // Still the one dialog of the refused upload.
    EXPECT_EQ(DialogService::requests().size(), 1);
}

TEST_F(MainUploads, TransferUploadShowsWhatTheReplyMeans)
{
    // An empty body leaves the stand-in's own answer: "OK", keeping the file.
    const struct {
        QByteArray body;
        // A bare OK is turned into a full sentence, while a reply with more text is shown as
        // received.
        const char16_t *message;
    } cases[] = {
        {{}, u"Данные успешно сохранены на сервере."},
        {"OK;1", u"OK;1"},
    };
    // The requests pile up over both rounds, so each round must add exactly one dialog.
    qsizetype shown = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        if (!c.body.isEmpty())
            answer(QStringLiteral("users/upload2.php"), c.body);
        DialogService::queue(DialogService::Answer::ok());
        const ServerUploads::Outcome outcome =
            harness.form1()->SendFile(file, QStringLiteral("abcdefghijklmn.txt"),
                                      QStringLiteral("abcdefghijklmn"), QStringLiteral("Анна"));
        ASSERT_TRUE(outcome.transfer.ok()) << outcome.transfer.error.toStdString();
        ASSERT_EQ(DialogService::requests().size(), ++shown);
        EXPECT_EQ(DialogService::requests().last().text, QString::fromUtf16(c.message));
    }
    // The stored name has the profile name in lower case Latin letters before the file name that
    // was sent.
    EXPECT_EQ(server.stored(QStringLiteral("users/annaabcdefghijklmn.txt")), "<sync/>");
}

} // namespace
