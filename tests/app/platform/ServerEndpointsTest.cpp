#include "app/platform/ServerEndpoints.h"

#include "app/platform/HttpClient.h"
#include "app/platform/ProgramKey.h"
#include "online/core/ServerReplies.h"
#include "tests/support/Printers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using E = ServerEndpoints::Endpoint;
using S = ServerEndpoints::Server;

class ServerEndpointsTest : public ::testing::Test
{
protected:
    void SetUp() override { ProgramKey::setDefaultFilePath(dir.filePath(QStringLiteral("key"))); }
    void TearDown() override { ProgramKey::setDefaultFilePath({}); }

    void setMain(const QString &base)
    {
        ProgramKey().writeString(QStringLiteral("mainserver"), base);
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ServerEndpointsTest, DefaultsAreHttpsRootsOfTheMakersHosts)
{
    EXPECT_EQ(ServerEndpoints::url(E::UpdateCheck).toString(),
              QStringLiteral("https://vomo-soft.example/base/update3.php"));
    EXPECT_EQ(ServerEndpoints::url(E::ProductSearch).toString(),
              QStringLiteral("https://products.vomo-soft.example/search_pc.php"));
    EXPECT_EQ(ServerEndpoints::url(E::ForumRoot).toString(),
              QStringLiteral("https://forum.vomo-soft.example/"));
    for (E endpoint : ServerEndpoints::all()) {
        SCOPED_TRACE(ServerEndpoints::route(endpoint).path.toStdString());
        EXPECT_EQ(ServerEndpoints::url(endpoint).scheme(), QStringLiteral("https"));
        EXPECT_FALSE(ServerEndpoints::route(endpoint).path.startsWith(u'/'));
    }
}

TEST_F(ServerEndpointsTest, QueryValuesArePercentEncodedInOrder)
{
    setMain(QStringLiteral("https://127.0.0.1:8443/"));
    const QUrl url = ServerEndpoints::url(
        E::UpdateCheck, {{QStringLiteral("id"), QStringLiteral("1")},
                         {QStringLiteral("base"), QStringLiteral("1")},
                         {QStringLiteral("ver"), QStringLiteral("460")},
                         {QStringLiteral("prof"), QStringLiteral("Анна & Co")},
                         {QStringLiteral("anti"), QStringLiteral("07032024090503")}});
    EXPECT_EQ(
        url.toEncoded(),
        QByteArray(
            "https://127.0.0.1:8443/base/update3.php?id=1&base=1&ver=460&prof=%D0%90%D0%BD%D0%"
            "BD%D0%B0%20%26%20Co&anti=07032024090503"));
    EXPECT_EQ(
        ServerEndpoints::url(E::News, {{QString(), QStringLiteral("07032024090503")}}).toEncoded(),
        QByteArray("https://127.0.0.1:8443/news/?07032024090503"));
}

TEST_F(ServerEndpointsTest, DownloadPathsAreOneEncodedSegment)
{
    setMain(QStringLiteral("https://127.0.0.1:8443"));
    EXPECT_TRUE(ServerEndpoints::phoneSyncDownload(QStringLiteral("ab/c"), QStringLiteral("анна"))
                    .toEncoded()
                    .endsWith("/sync/ab%2Fc_%D0%B0%D0%BD%D0%BD%D0%B0.xml"));
    EXPECT_EQ(ServerEndpoints::transferDownload(QStringLiteral("anna"), QStringLiteral("K 1"))
                  .toEncoded(),
              QByteArray("https://127.0.0.1:8443/users/annaK%201.txt"));
}

TEST_F(ServerEndpointsTest, BasesOtherThanHttpsOrLoopbackHttpAreRefused)
{
    struct Case {
        const char *base;
        bool taken;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080", true},
        {"http://[::1]:8080", true},
        {"http://localhost:8080", true},
        {"https://h.example:444/", true},
        {"http://vomo-soft.example", false},
        {"ftp://x", false},
        {"https://", false},
        {"https://u@h", false},
        {"https://h/p?x", false},
        {"https://h/p", false},
        {"https://h/#f", false},
        {"http://127.0.0.2", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.base);
        setMain(QString::fromLatin1(c.base));
        EXPECT_EQ(ServerEndpoints::url(E::SyncUpload).isValid(), c.taken);
        EXPECT_EQ(
            ServerEndpoints::phoneSyncDownload(QStringLiteral("k"), QStringLiteral("p")).isValid(),
            c.taken);
    }
    setMain(QStringLiteral("  "));
    EXPECT_EQ(ServerEndpoints::url(E::SyncUpload).host(), QStringLiteral("vomo-soft.example"))
        << "no value: the default";
}

TEST_F(ServerEndpointsTest, ARefusedBaseSaysWhy)
{
    const struct {
        const char *base;
        const char16_t *why;
    } cases[] = {
        {"http://vomo-soft.example", u"без шифрования (http) можно соединяться только с этим "
                                     u"компьютером, другим серверам нужен адрес https"},
        {"ftp://x", u"разрешено только соединение https"},
        {"https://", u"это не адрес сервера"},
        {"https://u:p@h", u"в адресе не может быть имени пользователя или пароля"},
        {"https://h/p?x", u"адрес должен состоять только из протокола и имени сервера"},
        {"https://h.example:444/", u""},
        {"http://localhost:8080", u""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.base);
        EXPECT_EQ(ServerEndpoints::refusalOf(QString::fromLatin1(c.base)),
                  QString::fromUtf16(c.why));
    }

    // Only a stored address can be refused; the defaults are taken.
    EXPECT_EQ(ServerEndpoints::refusedAddressMessage(), QString());
    setMain(QStringLiteral("http://vomo-soft.example"));
    ProgramKey().writeString(QStringLiteral("forumserver"),
                             QStringLiteral("https://forum.example"));
    EXPECT_EQ(ServerEndpoints::refusedAddressMessage(),
              QStringLiteral("Адрес сервера \"http://vomo-soft.example\" отклонён: без шифрования "
                             "(http) можно соединяться только с этим компьютером, другим серверам "
                             "нужен адрес https."));
}

TEST_F(ServerEndpointsTest, ExtraCertificatesComeFromTheCaFileOrNothing)
{
    EXPECT_TRUE(ServerEndpoints::extraCaCertificates().isEmpty());
    ProgramKey().writeString(QStringLiteral("servercafile"),
                             dir.filePath(QStringLiteral("missing.pem")));
    EXPECT_TRUE(ServerEndpoints::extraCaCertificates().isEmpty());
}

TEST_F(ServerEndpointsTest, TheSearchKeyIsSixteenPlainCharactersOrTheServersOwn)
{
    const struct {
        const char16_t *stored;
        QByteArray key;
    } cases[] = {
        {u"", "7e3b09ac42fd6e58"},
        {u"00112233445566aa", "00112233445566aa"},
        {u" 00112233445566aa ", "00112233445566aa"},
        {u"00112233445566", "7e3b09ac42fd6e58"},
        {u"00112233445566ёё", "7e3b09ac42fd6e58"},
    };
    for (const auto &c : cases) {
        ProgramKey().writeString(ServerEndpoints::searchKeyValueName(),
                                 QString::fromUtf16(c.stored));
        EXPECT_EQ(ServerEndpoints::searchKey(), c.key)
            << QString::fromUtf16(c.stored).toStdString();
    }
    EXPECT_EQ(ServerEndpoints::searchKeyValueName(), QStringLiteral("searchkey"));
}

TEST(ServerReplies, FieldsTheProgramReliesOn)
{
    const QString update = HttpClient::replyText(
        QByteArray("\xEF\xBB\xBF") +
        QStringLiteral(";TKN1;4.61.0.0;4.50.0.0;;;;Сервер на связи;17;0;;;test;promo\r\n")
            .toUtf8());
    const ServerReplies::UpdateCheck check = ServerReplies::updateCheck(update);
    EXPECT_TRUE(check.valid);
    EXPECT_EQ(check.searchToken, QStringLiteral("TKN1"));
    EXPECT_EQ(check.newestVersion, QStringLiteral("4.61.0.0"));
    EXPECT_EQ(check.minimumVersion, QStringLiteral("4.50.0.0"));
    EXPECT_EQ(check.statusText, QStringLiteral("Сервер на связи"));
    EXPECT_EQ(check.newsId, QStringLiteral("17"));
    EXPECT_EQ(check.newsAudience, QStringLiteral("0"));
    EXPECT_EQ(check.newsTopic, QStringLiteral("promo"));
    EXPECT_FALSE(
        ServerReplies::updateCheck(QStringLiteral(";TKN1;4.61.0.0;;;;;;;;;;prod;x")).valid);

    const ServerReplies::Version version =
        ServerReplies::version(QStringLiteral("4.61.0.0;https://h/files/dorv;dorv"));
    EXPECT_EQ(version.version, QStringLiteral("4.61.0.0"));
    EXPECT_EQ(version.fileUrl, QStringLiteral("https://h/files/dorv"));
    EXPECT_EQ(version.fileName, QStringLiteral("dorv"));

    EXPECT_EQ(ServerReplies::syncUpload(QStringLiteral("OK;;;1700000123")).stamp,
              QStringLiteral("1700000123"));
    EXPECT_FALSE(ServerReplies::syncUpload(QStringLiteral("ERR;;;1")).ok);
    EXPECT_EQ(ServerReplies::lastSync(QStringLiteral("OK;1700000999")).stamp,
              QStringLiteral("1700000999"));
    EXPECT_TRUE(ServerReplies::transferUploadOk(QStringLiteral("OK")));
    EXPECT_FALSE(ServerReplies::transferUploadOk(QStringLiteral("OK;1")));
    EXPECT_EQ(ServerReplies::sharePage(QStringLiteral(" https://h/share33/ab12.html\r\n")),
              QStringLiteral("https://h/share33/ab12.html"));
}

TEST(ServerReplies, OnlyAnAddressOnTheMainHostIsAPageToOpen)
{
    const QUrl main(QStringLiteral("https://Vomo.example:8443/"));
    const struct {
        const char *address;
        bool page;
    } cases[] = {
        {"https://vomo.example/share33/ab12.html", true},
        {"http://VOMO.example:8443/share33/ab12.html", true},
        {"Ошибка", false},
        {"", false},
        {"ftp://vomo.example/x", false},
        {"https://vomo.example.evil.test/x", false},
        {"https://vomo.example@evil.test/x", false},
        {"https://vomo.example:8443@evil.test/x", false},
        {"https://evil.test/vomo.example", false},
        {"https://vomo example/x", false},
        {"javascript:alert(1)", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(ServerReplies::isMainServerPage(QString::fromUtf8(c.address), main), c.page);
    }
    EXPECT_FALSE(ServerReplies::isMainServerPage(QStringLiteral("https://vomo.example/x"), QUrl()));
}
