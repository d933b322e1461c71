#include "app/platform/HttpClient.h"

#include "app/core/Clock.h"
#include "app/platform/ProgramKey.h"
#include "app/platform/ServerEndpoints.h"
#include "online/core/AntiCache.h"
#include "online/core/ServerUploads.h"
#include "online/core/Translit.h"
#include "tests/support/Printers.h"
#include "tests/support/net/StandIn.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

using E = ServerEndpoints::Endpoint;
using S = ServerEndpoints::Server;
using Failure = HttpClient::Failure;

// The no_proxy pair belongs here too: it exempts hosts from the proxy and could hide the one that
// the last test sets.
const char *const proxyVariables[] = {"http_proxy", "https_proxy", "all_proxy", "no_proxy",
                                      "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "NO_PROXY"};

// Network tests must not depend on the machine's proxy: clear it, restore it afterwards.
class ProxyEnvironment
{
public:
    // Only variables that exist are saved. One that was not set is thus left unset at the end,
    // which is not the same as being set to an empty value.
    ProxyEnvironment()
    {
        for (const char *name : proxyVariables) {
            if (qEnvironmentVariableIsSet(name))
                m_saved[name] = qgetenv(name);
            qunsetenv(name);
        }
    }
    // Every variable is removed first, so a value that a test has set itself, such as https_proxy,
    // does not outlive the test when there was none before.
    ~ProxyEnvironment()
    {
        for (const char *name : proxyVariables) {
            qunsetenv(name);
            if (auto it = m_saved.find(name); it != m_saved.end())
                qputenv(name, it->second);
        }
    }
    // A copy would restore the environment a second time, at a moment nobody expects.
    ProxyEnvironment(const ProxyEnvironment &) = delete;
    ProxyEnvironment &operator=(const ProxyEnvironment &) = delete;

private:
    // The keys are compared as pointers, not as text. That works because saving and restoring both
    // take them from the same array.
    std::map<const char *, QByteArray> m_saved;
};

class HttpClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before the first ProgramKey is made, so that the server addresses go into
        // the temporary directory and not into the user's own key.
        ProgramKey::setDefaultFilePath(dir.filePath(QStringLiteral("key")));
        ProgramKey key;
        server.configure(key);
    }
    // Runs before the members are destroyed, so the default path no longer points into the
    // temporary directory when that is deleted.
    void TearDown() override { ProgramKey::setDefaultFilePath({}); }

    // The path comes without a leading slash, since one is added here. TLS is the default; passing
    // false gives the address of the plain port.
    QUrl url(const QString &path, bool https = true) const
    {
        return QUrl(server.base(S::Main, https) + u'/' + path);
    }

    // Opened without the Text flag, so line endings are written as given. The file closes on
    // leaving the function, which puts the bytes on disk before the caller uses the path. EXPECT
    // is used because ASSERT cannot stand in a function that returns a value.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The location matters for redirects only; the other replies leave it empty.
    static StandIn::Reply reply(int status, const QByteArray &body = {},
                                const QByteArray &location = {})
    {
        StandIn::Reply r;
        r.status = status;
        r.body = body;
        r.location = location;
        return r;
    }

    // Declared first, so the proxy variables are gone before the server and the clients are built
    // and come back only after both are destroyed.
    ProxyEnvironment proxies;
    QTemporaryDir dir;
    StandIn server;
    // Both clients are new for each test, so a cookie or a timeout from one test cannot reach the
    // next.
    HttpClient mainClient{HttpClient::mainOptions()};
    HttpClient syncClient{HttpClient::syncOptions()};
};

TEST(AntiCache, FormatsTheClockAsDayMonthYearAndTime)
{
    // The first case needs padding in the day, month, hour, minute and second; the last has
    // midnight, whose six zeros must not be dropped.
    const struct {
        QDateTime moment;
        const char *stamp;
    } cases[] = {
        {QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3)), "07032024090503"},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)), "31122024235959"},
        {QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0)), "01012025000000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stamp);
        Clock::setFixed(c.moment);
        EXPECT_EQ(antiCache(), QString::fromLatin1(c.stamp));
        // With the clock held still, two calls give the same stamp: it has no counter and no
        // random part.
        EXPECT_EQ(antiCache(), antiCache());
    }
    // The clock is shared by the whole process, and a fixed time left behind would reach later
    // tests.
    Clock::reset();
}

TEST(Translit, LowerCasesAndSpellsCyrillicInLatin)
{
    // The hard and soft signs disappear, as in "podezd obyom". Different letters may share a
    // spelling: й and ы both give y, е and э both give e, so the result cannot be turned back into
    // Cyrillic. Latin letters are lower-cased; digits, spaces, the underscore and the hyphen stay.
    const struct {
        const char16_t *text;
        const char16_t *latin;
    } cases[] = {
        {u"Щука Ёж", u"shchuka yozh"},
        {u"Тест 1", u"test 1"},
        {u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", u"abvgdeyozhziyklmnoprstufhtschshshchyeyuya"},
        {u"Подъезд Объём", u"podezd obyom"},
        {u"Anna_2 Маша-Х", u"anna_2 masha-h"},
        {u"", u""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(translit(QString::fromUtf16(c.text)), QString::fromUtf16(c.latin));
    }
}

TEST_F(HttpClientTest, SyncUploadSendsTheFormInOrderAndTheFileUnchanged)
{
    // The length is written out because the data holds a zero byte, at which a plain C string
    // would end. It adds up as 3 for the byte order mark, 6 for the opening tag, 2 for the line
    // end, 1 for the zero, 1 for FF, 2 for the Cyrillic letter in UTF-8, 7 for the closing tag and
    // 2 for the last line end: 24.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF<sync>\r\n\x00\xFFЮ</sync>\r\n", 24);
    const QString path = writeFile(QStringLiteral("temp-upload.tmp"), bytes);

    // The local file is called temp-upload.tmp, but the server must see abcde.xml, the name passed
    // here.
    const ServerUploads::Outcome outcome = ServerUploads::sendXml(
        mainClient, path, QStringLiteral("abcde.xml"), QStringLiteral("user@mail.ru"),
        QStringLiteral("Анна"), QStringLiteral("abcde"));
    ASSERT_TRUE(outcome.transfer.ok()) << outcome.transfer.error.toStdString();

    const QList<StandIn::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 1);
    const StandIn::Request &request = requests.first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/sync/upload.php");
    EXPECT_EQ(request.header("User-Agent"), "Vomo-Soft");
    EXPECT_EQ(request.header("Accept"),
              "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");

    // The order counts as well as the content: PHP wants MAX_FILE_SIZE ahead of the file field.
    // The profile "Анна" is lower-cased and then percent-encoded as UTF-8, so а becomes %D0%B0 and
    // н becomes %D0%BD. The file comes last, byte for byte.
    const QList<std::pair<QString, QByteArray>> expected = {
        {QStringLiteral("MAX_FILE_SIZE"), "30000000"},
        {QStringLiteral("ACC"), "user@mail.ru"},
        {QStringLiteral("KEY"), "abcde"},
        {QStringLiteral("PROF"), "%D0%B0%D0%BD%D0%BD%D0%B0"},
        {QStringLiteral("DF2SOW"), bytes},
    };
    // Fatal, because the loop below reads the request's parts by the indexes of the expected list.
    ASSERT_EQ(request.parts.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected.at(i).first.toStdString());
        EXPECT_EQ(request.parts.at(i).name, expected.at(i).first);
        EXPECT_EQ(request.parts.at(i).data, expected.at(i).second);
    }
    EXPECT_EQ(request.parts.last().fileName, u"abcde.xml");
    EXPECT_EQ(request.parts.last().contentType, "text/html");
    // An ordinary field has no file name; with one, a server would take it for an uploaded file.
    EXPECT_TRUE(request.parts.first().fileName.isEmpty());
}

TEST_F(HttpClientTest, SyncUploadReadsItsReply)
{
    // Success depends on the first field being exactly "OK", after a byte order mark if there is
    // one. The stamp is the fourth field, so "OK;;;17" gives 17. A bare "OK" still counts as
    // success with an empty stamp, while a failure has no stamp at all and passes the whole reply
    // on as the message. Lower-case "ok" is a failure.
    const struct {
        QByteArray body;
        const char16_t *label;
        std::optional<QString> stamp;
        const char16_t *message;
    } cases[] = {
        {"OK;a;b;1700000123", u"Успешно", QStringLiteral("1700000123"), u""},
        {"OK", u"Успешно", QString(), u""},
        {"\xEF\xBB\xBFOK;;;17", u"Успешно", QStringLiteral("17"), u""},
        {"ERR;bad key", u"", std::nullopt, u"ERR;bad key"},
        {"ok;1;2;3", u"", std::nullopt, u"ok;1;2;3"},
    };
    const QString path = writeFile(QStringLiteral("x.xml"), "<x/>");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        // Queued right before the upload it is meant for, so each case gets its own reply from the
        // same path.
        server.queueReply(S::Main, QStringLiteral("sync/upload.php"), reply(200, c.body));
        const ServerUploads::Outcome outcome = ServerUploads::sendXml(
            mainClient, path, QStringLiteral("k.xml"), QStringLiteral("a@b.c"), QStringLiteral("p"),
            QStringLiteral("k"));
        ASSERT_TRUE(outcome.transfer.ok()) << outcome.transfer.error.toStdString();
        EXPECT_EQ(outcome.label, QString::fromUtf16(c.label));
        EXPECT_EQ(outcome.stamp, c.stamp);
        EXPECT_EQ(outcome.message, QString::fromUtf16(c.message));
    }
}

TEST_F(HttpClientTest, TransferUploadSendsTheLatinProfileAndOnlyAWholeOkIsSuccess)
{
    // The server sees the name given, not the local one.
    const QString path = writeFile(QStringLiteral("upload.tmp"), "[DATE=1]\r\n");
    // Stricter than the sync upload: "OK;1" is shown as it came, and only a reply that is "OK" and
    // nothing more is replaced by the success text.
    const struct {
        QByteArray body;
        const char16_t *message;
    } cases[] = {
        {"OK", u"Данные успешно сохранены на сервере."},
        {"OK;1", u"OK;1"},
        {"Ошибка записи", u"Ошибка записи"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        // Without this the log would grow with each case, and first() would keep returning the
        // request of the first one.
        server.clearRequests();
        server.queueReply(S::Main, QStringLiteral("users/upload2.php"), reply(200, c.body));
        const ServerUploads::Outcome outcome =
            ServerUploads::sendFile(mainClient, path, QStringLiteral("abcdefghijklmn.txt"),
                                    QStringLiteral("abcdefghijklmn"), QStringLiteral("Щука Ёж"));
        ASSERT_TRUE(outcome.transfer.ok()) << outcome.transfer.error.toStdString();
        EXPECT_EQ(outcome.message, QString::fromUtf16(c.message));

        const QList<StandIn::Request> requests = server.requests();
        ASSERT_EQ(requests.size(), 1);
        QStringList names;
        for (const StandIn::Part &part : requests.first().parts)
            names << part.name;
        // There is no ACC field here, unlike in the sync upload, and the order is again part of
        // the check.
        EXPECT_EQ(names, QStringList({QStringLiteral("MAX_FILE_SIZE"), QStringLiteral("KEY"),
                                      QStringLiteral("PROF"), QStringLiteral("DF2SOW")}));
        // The profile goes out in Latin letters, "Щука Ёж" as "shchuka yozh", where the sync
        // upload percent-encodes the Cyrillic.
        EXPECT_EQ(requests.first().part(QStringLiteral("PROF"))->data, "shchuka yozh");
        EXPECT_EQ(requests.first().part(QStringLiteral("DF2SOW"))->fileName, u"abcdefghijklmn.txt");
    }
}

TEST_F(HttpClientTest, ShareUploadsReturnTheReplyAndSendNoOwnFields)
{
    const QString path = writeFile(QStringLiteral("report.html"), "<html></html>");
    // No name is passed, so the file goes out under its local one, report.html, as checked below.
    const ServerUploads::Outcome page = ServerUploads::sendFile2(mainClient, path);
    ASSERT_TRUE(page.transfer.ok()) << page.transfer.error.toStdString();
    EXPECT_EQ(page.reply, server.base(S::Main) + QStringLiteral("/share33/ab12.html"));
    const ServerUploads::Outcome csv = ServerUploads::sendFile3(mainClient, path);
    ASSERT_TRUE(csv.transfer.ok());
    EXPECT_EQ(csv.reply, u"OK");

    const QList<StandIn::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests.at(0).path, u"share33/upload2.php");
    EXPECT_EQ(requests.at(1).path, u"share33/upload3.php");
    for (const StandIn::Request &request : requests) {
        // Two parts, the size limit and the file, leave no room for an account, key or profile
        // field.
        ASSERT_EQ(request.parts.size(), 2);
        EXPECT_EQ(request.parts.at(0).name, u"MAX_FILE_SIZE");
        EXPECT_EQ(request.parts.at(1).fileName, u"report.html");
    }
}

TEST_F(HttpClientTest, AMissingFileIsRefusedBeforeAnythingIsSent)
{
    // The path lies in the temporary directory but was never written, so opening the file fails.
    const ServerUploads::Outcome outcome =
        ServerUploads::sendFile3(mainClient, dir.filePath(QStringLiteral("gone.csv")));
    // A failure kind of its own lets a caller tell an unreadable file from a network error.
    EXPECT_EQ(outcome.transfer.failure, Failure::LocalFile);
    EXPECT_FALSE(outcome.transfer.error.isEmpty());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(HttpClientTest, ARequestToARefusedAddressSaysWhichAndWhy)
{
    // Plain HTTP is accepted for loopback only, so this stored address is refused.
    ProgramKey().writeString(ServerEndpoints::baseValueName(S::Main),
                             QStringLiteral("http://vomo-soft.example"));
    const HttpClient::Result result = mainClient.getText(ServerEndpoints::url(E::LastSync));
    EXPECT_EQ(result.failure, Failure::Connection);
    // The client passes on the refusal's own message, which quotes the address and gives the
    // reason after the colon, instead of a general connection error.
    EXPECT_EQ(result.error, ServerEndpoints::refusedAddressMessage());
    EXPECT_TRUE(result.error.startsWith(
        QStringLiteral("Адрес сервера \"http://vomo-soft.example\" отклонён: ")))
        << result.error.toStdString();
    EXPECT_TRUE(server.requests().isEmpty());

    // An address nobody refused but that is missing all the same.
    ProgramKey().remove(ServerEndpoints::baseValueName(S::Main));
    EXPECT_EQ(mainClient.getText(QUrl()).error, QStringLiteral("Адрес сервера не задан."));
}

TEST_F(HttpClientTest, CertificatesThatFailVerificationFailTheRequest)
{
    // Each certificate fails a different part of the verification: who signed it, which host it
    // names, and its dates.
    const struct {
        const char *name;
        StandIn::Certificate certificate;
    } cases[] = {
        {"untrusted authority", StandIn::Certificate::Untrusted},
        {"other host name", StandIn::Certificate::OtherHost},
        {"expired", StandIn::Certificate::Expired},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.setCertificate(S::Main, c.certificate);
        // Both option sets have to verify; neither client may fall back to plain HTTP or return
        // part of a body.
        for (HttpClient *client : {&mainClient, &syncClient}) {
            const HttpClient::Result result = client->getText(url(QStringLiteral("info/")));
            EXPECT_EQ(result.failure, Failure::Connection);
            EXPECT_FALSE(result.error.isEmpty());
            EXPECT_TRUE(result.body.isEmpty());
        }
        // Neither the TLS port nor the plain one saw a request.
        EXPECT_TRUE(server.requests().isEmpty());
    }
}

TEST_F(HttpClientTest, TheTrustedCertificateWorksOverTls12AndTls13)
{
    const struct {
        const char *name;
        bool tls12Only;
        bool tls13Only;
    } cases[] = {{"either", false, false}, {"1.2 only", true, false}, {"1.3 only", false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both switches are set in every round, so the limit of one case is lifted before the
        // next.
        server.setTls12Only(S::Main, c.tls12Only);
        server.setTls13Only(S::Main, c.tls13Only);
        const HttpClient::Result result =
            mainClient.getText(url(QStringLiteral("sync/lastsync.php")));
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_EQ(result.status, 200);
        EXPECT_EQ(result.text(), u"OK;1700000999");
    }
}

TEST_F(HttpClientTest, OnlyTheMainClientFollowsRedirects)
{
    // The Location is a bare path, which has to be resolved against the address of the request.
    server.setReply(S::Main, QStringLiteral("a"), reply(302, {}, "/b"));
    server.setReply(S::Main, QStringLiteral("b"), reply(200, "page b"));

    const HttpClient::Result followed = mainClient.getText(url(QStringLiteral("a")));
    ASSERT_TRUE(followed.ok()) << followed.error.toStdString();
    EXPECT_EQ(followed.body, "page b");

    const HttpClient::Result refused = syncClient.getText(url(QStringLiteral("a")));
    // The sync client treats the redirect as a failure but keeps its status, so the caller can
    // still see the 302.
    EXPECT_EQ(refused.failure, Failure::Redirect);
    EXPECT_EQ(refused.status, 302);
    EXPECT_EQ(refused.error, u"Ошибка сервера: 302 Found");
    EXPECT_TRUE(refused.body.isEmpty());
}

TEST_F(HttpClientTest, AOneWayRequestIsNotWaitedForNorRedirected)
{
    server.setReply(S::Main, QStringLiteral("a"), reply(302, {}, "/b"));
    server.setReply(S::Main, QStringLiteral("b"), reply(200, "page b"));
    server.setReply(S::Main, QStringLiteral("c"), reply(200, "page c"));
    StandIn::Reply slow = reply(200, "late");
    // Long enough for a call that waited for its answer to be noticed by the check right after it.
    slow.delayMs = 300;
    server.setReply(S::Main, QStringLiteral("slow"), slow);

    // The two refusals are reported by the return value, since a one-way request has no result to
    // carry an error. Neither may reach the log.
    EXPECT_FALSE(mainClient.getOneWay(QUrl(QStringLiteral("http://example.test/a"))));
    EXPECT_FALSE(mainClient.getOneWay(QUrl()));
    // Back at once, though the server takes its time.
    EXPECT_TRUE(mainClient.getOneWay(url(QStringLiteral("slow"))));
    // Nothing has run in between, so an entry here would mean that the call had waited for the
    // server.
    EXPECT_TRUE(server.requests().isEmpty());
    ASSERT_TRUE(server.waitForRequests(1));
    // %D0%90 is the Cyrillic capital А in UTF-8. The last check finds it decoded, so the query was
    // neither lost nor encoded twice.
    EXPECT_TRUE(mainClient.getOneWay(url(QStringLiteral("a?x=%D0%90"))));
    ASSERT_TRUE(server.waitForRequests(2));
    // A later request sees the redirect long answered, and not followed.
    ASSERT_TRUE(mainClient.getText(url(QStringLiteral("c"))).ok());
    QStringList paths;
    for (const StandIn::Request &r : server.requests())
        paths << r.path;
    // A followed redirect would have left a "b" between "a" and "c".
    EXPECT_EQ(paths,
              (QStringList{QStringLiteral("slow"), QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_EQ(server.requests().at(1).queryValue(QStringLiteral("x")), QStringLiteral("А"));
}

TEST_F(HttpClientTest, NoClientFollowsARedirectToPlainHttp)
{
    // The same server and host, but its plain port, so only the scheme and the port change.
    const QByteArray plain = server.base(S::Main, false).toUtf8() + "/b";
    server.setReply(S::Main, QStringLiteral("a"), reply(302, {}, plain));
    // The main client is the interesting one: it follows redirects elsewhere, and must still stop
    // at a step down from TLS.
    for (HttpClient *client : {&mainClient, &syncClient}) {
        const HttpClient::Result result = client->getText(url(QStringLiteral("a")));
        EXPECT_EQ(result.failure, Failure::Redirect);
        // The error must not repeat the address that the redirect pointed to.
        EXPECT_FALSE(result.error.contains(u"127.0.0.1"));
    }
    // Shows from the server's side that the plain port was never asked.
    for (const StandIn::Request &request : server.requests())
        EXPECT_TRUE(request.https) << request.target.toStdString();
}

TEST_F(HttpClientTest, OnlyTheSyncClientKeepsCookies)
{
    StandIn::Reply setter = reply(200, "set");
    // Path=/ makes the cookie valid for the whole server, so a client that keeps cookies has to
    // send it with "next".
    setter.headers.append(std::pair<QByteArray, QByteArray>("Set-Cookie", "s=1; Path=/"));
    server.setReply(S::Main, QStringLiteral("login"), setter);
    server.setReply(S::Main, QStringLiteral("next"), reply(200, "next"));

    for (HttpClient *client : {&syncClient, &mainClient}) {
        server.clearRequests();
        ASSERT_TRUE(client->getText(url(QStringLiteral("login"))).ok());
        ASSERT_TRUE(client->getText(url(QStringLiteral("next"))).ok());
        const QList<StandIn::Request> requests = server.requests();
        ASSERT_EQ(requests.size(), 2);
        // The second request is the telling one. The main client got the same cookie from its own
        // login and must send none.
        EXPECT_EQ(requests.at(1).header("Cookie"), client == &syncClient ? "s=1" : "");
    }
}

TEST_F(HttpClientTest, AnErrorStatusFailsTheUploadWithTheServersText)
{
    // The body "broken" is there to be ignored: the error below is made of the status code and its
    // reason phrase.
    server.setReply(S::Main, QStringLiteral("sync/upload.php"), reply(500, "broken"));
    const QString path = writeFile(QStringLiteral("x.xml"), "<x/>");
    const ServerUploads::Outcome outcome = ServerUploads::sendXml(
        mainClient, path, QStringLiteral("abcde.xml"), QStringLiteral("a@b.c"), QStringLiteral("p"),
        QStringLiteral("abcde"));
    EXPECT_EQ(outcome.transfer.failure, Failure::Status);
    EXPECT_EQ(outcome.transfer.status, 500);
    EXPECT_EQ(outcome.transfer.error, u"Ошибка сервера: 500 Internal Server Error");
    // Label, stamp and message all stay empty, so a caller that looks only at these cannot take
    // the failure for a success.
    EXPECT_FALSE(outcome.stamp.has_value());
    EXPECT_TRUE(outcome.label.isEmpty());
    EXPECT_TRUE(outcome.message.isEmpty());
}

TEST_F(HttpClientTest, ErrorTextsNeverHoldTheAddress)
{
    // No reply is set for this path, hence the 404. The "abcde" in it acts as a marker: an error
    // text that contains it has given away part of the address.
    const QUrl missing = QUrl(server.base(S::Main) + QStringLiteral("/sync/abcde_x.xml?anti=1"));
    const HttpClient::Result status = syncClient.getText(missing);
    EXPECT_EQ(status.failure, Failure::Status);
    EXPECT_EQ(status.status, 404);
    EXPECT_EQ(status.error, u"Ошибка сервера: 404 Not Found");

    // A connection error carries Qt's own text; the address must not leak through it.
    server.closeListener(S::Main, true);
    const HttpClient::Result refused = syncClient.getText(missing);
    server.reopenListener(S::Main, true);
    EXPECT_EQ(refused.failure, Failure::Connection);
    EXPECT_FALSE(refused.error.isEmpty());
    for (const HttpClient::Result &result : {status, refused})
        EXPECT_FALSE(result.error.contains(u"abcde")) << result.error.toStdString();
}

TEST_F(HttpClientTest, ASilentServerEndsInATimeout)
{
    StandIn::Reply silent;
    // The server takes the request and never answers, so only the client's own limit can end the
    // call.
    silent.hang = true;
    server.setReply(S::Main, QStringLiteral("silent"), silent);
    // A client of its own, so the short limit of 200 ms applies to this request alone.
    HttpClient client(HttpClient::mainOptions());
    client.setTimeout(200);
    const HttpClient::Result result = client.getText(url(QStringLiteral("silent")));
    // Reported apart from Connection, so a slow server can be told from one that cannot be
    // reached.
    EXPECT_EQ(result.failure, Failure::Timeout);
    EXPECT_FALSE(result.error.isEmpty());
}

TEST_F(HttpClientTest, PlainHttpGoesOnlyToTheLoopback)
{
    // Nothing here answers a request; the listener supplies a port that is really open and would
    // show a connection that got through.
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    const QString port = QString::number(listener.serverPort());
    // Another host name, a private network address, a scheme other than HTTP even on loopback, and
    // no address at all: each must fail with a text of its own or a general one, but never
    // silently.
    for (const QString &address : {QStringLiteral("http://example.test:") + port + u'/',
                                   QStringLiteral("http://10.0.0.1:") + port + u'/',
                                   QStringLiteral("ftp://127.0.0.1/"), QString()}) {
        SCOPED_TRACE(address.toStdString());
        const HttpClient::Result result = mainClient.getText(QUrl(address));
        EXPECT_EQ(result.failure, Failure::Connection);
        EXPECT_FALSE(result.error.isEmpty());
    }
    EXPECT_FALSE(listener.hasPendingConnections());

    // The counterpart to the refusals: plain HTTP to loopback does go out, and the server's 404
    // for a path without a reply proves that it arrived.
    const HttpClient::Result loopback = mainClient.getText(url(QStringLiteral("b"), false));
    EXPECT_EQ(loopback.failure, Failure::Status); // the plain port answers: 404
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_FALSE(server.requests().first().https);
}

TEST_F(HttpClientTest, DownloadsReplaceTheFileOnlyOnSuccess)
{
    server.setReply(S::Main, QStringLiteral("users/file.txt"), reply(200, "new\r\ntext"));
    // The file exists beforehand, so the download has to replace old content and not merely create
    // a file.
    const QString path = writeFile(QStringLiteral("sinh.txt"), "old");
    ASSERT_TRUE(syncClient.getToFile(url(QStringLiteral("users/file.txt")), path).ok());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The line end comes back as \r\n, so the body was stored without any conversion.
    EXPECT_EQ(file.readAll(), "new\r\ntext");
    // An open QFile cannot be opened again, and the second read below must see the file as the
    // failed download left it.
    file.close();

    const HttpClient::Result missing =
        syncClient.getToFile(url(QStringLiteral("users/none.txt")), path);
    EXPECT_EQ(missing.failure, Failure::Status);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The 404 must leave the result of the earlier download whole, neither emptied nor overwritten
    // with an error page.
    EXPECT_EQ(file.readAll(), "new\r\ntext");
}

TEST_F(HttpClientTest, RequestsGoThroughTheUsersProxy)
{
    QTcpServer proxy;
    ASSERT_TRUE(proxy.listen(QHostAddress::LocalHost));
    QByteArray received;
    // Runs while getText waits further down in the same thread, so that wait has to keep the event
    // loop turning.
    QObject::connect(&proxy, &QTcpServer::newConnection, &proxy, [&] {
        QTcpSocket *socket = proxy.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [&received, socket] {
            // The request may arrive in pieces, so they are collected until the blank line that
            // ends the headers. The proxy then hangs up without opening a tunnel, which is why the
            // request fails.
            received += socket->readAll();
            if (received.contains("\r\n\r\n"))
                socket->disconnectFromHost();
        });
    });
    // Set after both clients were built, so the proxy must be looked up at the time of the
    // request. The fixture's ProxyEnvironment removes the variable again.
    qputenv("https_proxy", "http://127.0.0.1:" + QByteArray::number(proxy.serverPort()));
    // Qt never sends loopback addresses through a proxy; the proxy alone resolves this name.
    const QByteArray authority =
        "dorv-main.test:" + QByteArray::number(QUrl(server.base(S::Main)).port());
    ProgramKey().writeString(ServerEndpoints::baseValueName(S::Main),
                             QStringLiteral("https://") + QString::fromLatin1(authority));

    const HttpClient::Result result = mainClient.getText(ServerEndpoints::url(E::LastSync));
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(server.requests().isEmpty());
    // HTTPS through a proxy begins with a CONNECT that names the host and port. Seeing the test
    // name here shows that it was left to the proxy to resolve.
    EXPECT_EQ(received.left(received.indexOf("\r\n")), "CONNECT " + authority + " HTTP/1.1");
}

} // namespace
