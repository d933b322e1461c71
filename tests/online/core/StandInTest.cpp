/*
 * Exercises the test server StandIn with real Qt network requests, to show that it records what it
 * receives and fails in the ways a test asks for. The fixture moves the default key file into a
 * temporary directory and passes a key to the server, after which addresses from ServerEndpoints
 * lead there. A test sends a request, waits for the reply in finish() and looks at the result or
 * the recorded request. The network manager can reuse connections, so tests that change
 * certificates or TLS settings clear its cache before asking again.
 */
#include "tests/support/net/StandIn.h"

#include "app/platform/ProgramKey.h"
#include "app/platform/ServerEndpoints.h"
#include "tests/support/Printers.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using E = ServerEndpoints::Endpoint;
using S = ServerEndpoints::Server;

// What is left of a reply after finish() has deleted it. The status stays 0 when no HTTP answer
// arrived, as after a failed handshake.
struct Result {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
};

class StandInTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The path has to be set before the key is constructed, so that the key uses the temporary
        // file.
        ProgramKey::setDefaultFilePath(dir.filePath(QStringLiteral("key")));
        ProgramKey key;
        server.configure(key);
    }
    // Runs before the members are destroyed, so the default path is reset while the directory
    // still exists.
    void TearDown() override { ProgramKey::setDefaultFilePath({}); }

    // Leaving out the test CA makes the server's certificate unknown to the client. The redirect
    // policy follows redirects except from https to http, which lets a test see the final answer.
    QNetworkRequest request(const QUrl &url, bool trustTestCa = true)
    {
        QNetworkRequest r(url);
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        if (trustTestCa)
            tls.addCaCertificates(ServerEndpoints::extraCaCertificates());
        r.setSslConfiguration(tls);
        r.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
        return r;
    }

    // Takes ownership of the reply and deletes it on return, along with anything parented to it.
    // The wait keeps the event loop running, without which the reply could not progress. A timeout
    // after 15 seconds marks the test as failed but still returns what is there.
    Result finish(QNetworkReply *reply)
    {
        std::unique_ptr<QNetworkReply> owner(reply);
        EXPECT_TRUE(QTest::qWaitFor([reply] { return reply->isFinished(); }, 15000));
        return {reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                reply->readAll()};
    }

    Result get(const QUrl &url, bool trustTestCa = true)
    {
        return finish(manager.get(request(url, trustTestCa)));
    }

    QTemporaryDir dir;
    StandIn server;
    QNetworkAccessManager manager;
};

// The name is put between quotes unescaped, so it must not contain one.
QHttpPart textPart(const QByteArray &name, const QByteArray &value)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QByteArray("form-data; name=\"") + name + '"');
    part.setBody(value);
    return part;
}

} // namespace

TEST_F(StandInTest, MultipartUploadIsRecordedAndItsFileDownloadable)
{
    QByteArray xml("<?xml version=\"1.0\"?>\r\n<sync>");
    // The length is given because the zero byte would otherwise end the string. Together with
    // 0xFF, which is not valid UTF-8, it shows that the file is carried as bytes and not as text.
    xml += QByteArray("\xD0\xB0\x00\xFF", 4) + "</sync>";
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    form->append(textPart("MAX_FILE_SIZE", "30000000"));
    form->append(textPart("ACC", "acc1"));
    form->append(textPart("KEY", "abcde"));
    form->append(textPart("PROF", ServerEndpoints::encode(QStringLiteral("анна"))));
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QByteArray("form-data; name=\"DF2SOW\"; filename=\"abcde.xml\""));
    file.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/html"));
    file.setBody(xml);
    form->append(file);
    QNetworkReply *reply = manager.post(request(ServerEndpoints::url(E::SyncUpload)), form);
    // The form must outlive the upload. As a child of the reply it is deleted when finish()
    // deletes that.
    form->setParent(reply);
    const Result upload = finish(reply);
    EXPECT_EQ(upload.error, QNetworkReply::NoError);
    EXPECT_EQ(upload.body, QByteArray("OK;;;1700000123"));

    // Makes sure a request has been recorded before front() is called on the list.
    ASSERT_TRUE(server.waitForRequests(1));
    const StandIn::Request r = server.requests().front();
    EXPECT_EQ(r.method, QByteArray("POST"));
    EXPECT_TRUE(r.https);
    EXPECT_EQ(r.path, QStringLiteral("sync/upload.php"));
    ASSERT_EQ(r.parts.size(), 5);
    const QStringList names = {QStringLiteral("MAX_FILE_SIZE"), QStringLiteral("ACC"),
                               QStringLiteral("KEY"), QStringLiteral("PROF"),
                               QStringLiteral("DF2SOW")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(r.parts[i].name, names[i]);
    // The server records a part as it was sent, so the profile name is still percent-encoded
    // UTF-8, two escapes per byte pair: а is %D0%B0.
    EXPECT_EQ(r.parts[3].data, QByteArray("%D0%B0%D0%BD%D0%BD%D0%B0"));
    EXPECT_EQ(r.parts[4].fileName, QStringLiteral("abcde.xml"));
    EXPECT_EQ(r.parts[4].contentType, QByteArray("text/html"));
    EXPECT_EQ(r.parts[4].data, xml);

    // Asking with the same key and profile must give back the uploaded bytes.
    const Result download =
        get(ServerEndpoints::phoneSyncDownload(QStringLiteral("abcde"), QStringLiteral("анна")));
    EXPECT_EQ(download.error, QNetworkReply::NoError);
    EXPECT_EQ(download.body, xml);
}

TEST_F(StandInTest, CertificatesThatMustNotBeTrustedFail)
{
    const QUrl url = ServerEndpoints::url(E::Version);
    // The first two requests differ in the CA alone, so the later failures can be put down to the
    // certificate in use.
    EXPECT_EQ(get(url, false).error, QNetworkReply::SslHandshakeFailedError) << "no test CA";
    manager.clearConnectionCache();
    EXPECT_EQ(get(url).error, QNetworkReply::NoError) << "the test CA";
    for (StandIn::Certificate kind :
         {StandIn::Certificate::Untrusted, StandIn::Certificate::OtherHost,
          StandIn::Certificate::Expired}) {
        SCOPED_TRACE(static_cast<int>(kind));
        server.setCertificate(S::Main, kind);
        // Without this, a connection opened under the earlier certificate could be reused, and no
        // new handshake would take place.
        manager.clearConnectionCache();
        EXPECT_EQ(get(url).error, QNetworkReply::SslHandshakeFailedError);
    }
    server.setCertificate(S::Main, StandIn::Certificate::Trusted);
    // A failed handshake stays in the manager's connection cache.
    manager.clearConnectionCache();
    const Result version = get(url);
    EXPECT_EQ(version.error, QNetworkReply::NoError);
    EXPECT_EQ(version.body, (QStringLiteral("4.61.0.0;") + server.base(S::Main) +
                             QStringLiteral("/files/dorv;dorv"))
                                .toUtf8());
}

TEST_F(StandInTest, LoopbackHttpRedirectsRefusalsAndQueuedReplies)
{
    // Replaces the product server's address with its plain http one; first.https below confirms
    // that it was used.
    ProgramKey().writeString(QStringLiteral("productserver"), server.base(S::Product, false));
    const Result search = get(ServerEndpoints::url(
        E::ProductSearch, {{QStringLiteral("produkt"), QStringLiteral("гречка")},
                           {QStringLiteral("hash"), QStringLiteral("TKN1")},
                           {QStringLiteral("id"), QStringLiteral("1")}}));
    EXPECT_EQ(search.error, QNetworkReply::NoError);
    EXPECT_FALSE(QByteArray::fromBase64(search.body).size() % 16) << "IV and whole blocks";
    ASSERT_TRUE(server.waitForRequests(1));
    const StandIn::Request first = server.requests().front();
    EXPECT_FALSE(first.https);
    // queryValue() gives the decoded text, rawQuery the escapes as sent: six letters of two bytes
    // make twelve.
    EXPECT_EQ(first.queryValue(QStringLiteral("produkt")), QStringLiteral("гречка"));
    EXPECT_EQ(first.rawQuery.front().second, QByteArray("%D0%B3%D1%80%D0%B5%D1%87%D0%BA%D0%B0"));
    EXPECT_EQ(
        get(ServerEndpoints::url(E::ProductSearch, {{QStringLiteral("hash"), QStringLiteral("x")}}))
            .status,
        403);

    StandIn::Reply moved;
    moved.status = 302;
    moved.location = "/b";
    // A queued reply serves one request, while one given to setReply() stays: b answers here
    // through the redirect and again after the listener is reopened.
    server.queueReply(S::Main, QStringLiteral("a"), moved);
    StandIn::Reply b;
    b.body = "B";
    server.setReply(S::Main, QStringLiteral("b"), b);
    const QUrl a = QUrl(server.base(S::Main) + QStringLiteral("/a"));
    EXPECT_EQ(get(a).body, QByteArray("B"));
    EXPECT_EQ(get(a).status, 404) << "a queued reply is used once";

    server.closeListener(S::Main, true);
    EXPECT_EQ(get(a).error, QNetworkReply::ConnectionRefusedError);
    server.reopenListener(S::Main, true);
    EXPECT_EQ(get(QUrl(server.base(S::Main) + QStringLiteral("/b"))).body, QByteArray("B"));
}

TEST_F(StandInTest, RepliesCutShortOrClosedFail)
{
    // The reply stops 4 bytes short of its 10. The client has to report an error and not pass the
    // shorter body off as complete.
    StandIn::Reply shortReply;
    shortReply.body = "0123456789";
    shortReply.shortBy = 4;
    server.setReply(S::Main, QStringLiteral("short"), shortReply);
    StandIn::Reply closed;
    closed.closeUnanswered = true;
    server.setReply(S::Main, QStringLiteral("closed"), closed);
    // Any error will do, as the test does not depend on which one Qt reports.
    EXPECT_NE(get(QUrl(server.base(S::Main) + QStringLiteral("/short"))).error,
              QNetworkReply::NoError);
    EXPECT_NE(get(QUrl(server.base(S::Main) + QStringLiteral("/closed"))).error,
              QNetworkReply::NoError);
}

TEST_F(StandInTest, TlsOneThreeOnlyRefusesAClientOfTlsOneTwo)
{
    server.setTls13Only(S::Main, true);
    QNetworkRequest twelve = request(ServerEndpoints::url(E::Version));
    // sslConfiguration() returns a copy, so the change has to be set back on the request. The test
    // CA stays trusted, which leaves the protocol version as the reason for the refusal.
    QSslConfiguration tls = twelve.sslConfiguration();
    tls.setProtocol(QSsl::TlsV1_2);
    twelve.setSslConfiguration(tls);
    EXPECT_EQ(finish(manager.get(twelve)).error, QNetworkReply::SslHandshakeFailedError);
    manager.clearConnectionCache();
    // The same address works for a client that is free to negotiate TLS 1.3.
    EXPECT_EQ(get(ServerEndpoints::url(E::Version)).error, QNetworkReply::NoError);
}
