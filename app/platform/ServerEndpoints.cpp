/*
 * Builds server addresses from a fixed table of endpoints and from base addresses kept in the
 * program key. url() finds the row through route(), appends the encoded query to its path and
 * hands both to withPath(), which puts them after base(). base() takes the stored text, or the
 * default, through checkedBase() and refusalOf(). Nothing is cached: the program key is read at
 * each call, so a changed base counts from the next address on.
 */
#include "app/platform/ServerEndpoints.h"

#include "app/platform/ProgramKey.h"

#include <QFile>
#include <QHostAddress>

namespace {

using Endpoint = ServerEndpoints::Endpoint;
using Method = ServerEndpoints::Method;
using Server = ServerEndpoints::Server;

struct Row {
    Endpoint endpoint;
    Server server;
    Method method;
    const char16_t *path;
};

// A new Endpoint needs a row here: without one, route() answers with the main server's root and
// all() leaves it out. Paths start without "/" because the base already ends in one.
constexpr Row table[] = {
    {Endpoint::UpdateCheck, Server::Main, Method::Get, u"base/update3.php"},
    {Endpoint::Version, Server::Main, Method::Get, u"getver.php"},
    {Endpoint::SyncUpload, Server::Main, Method::PostForm, u"sync/upload.php"},
    {Endpoint::PhoneSyncDownload, Server::Main, Method::Get, u"sync/"},
    {Endpoint::LastSync, Server::Main, Method::Get, u"sync/lastsync.php"},
    {Endpoint::TransferUpload, Server::Main, Method::PostForm, u"users/upload2.php"},
    {Endpoint::TransferDownload, Server::Main, Method::Get, u"users/"},
    {Endpoint::SharePage, Server::Main, Method::PostForm, u"share33/upload2.php"},
    {Endpoint::ShareCsv, Server::Main, Method::PostForm, u"share33/upload3.php"},
    {Endpoint::ProductSearch, Server::Product, Method::Get, u"search_pc.php"},
    {Endpoint::ProductRate, Server::Product, Method::Browser, u"base/rate2.php"},
    {Endpoint::ProductAdd, Server::Product, Method::Get, u"add_prod.php"},
    {Endpoint::ActivityAdd, Server::Main, Method::Browser, u"base/addburn.php"},
    {Endpoint::ExerciseAdd, Server::Main, Method::Browser, u"base/addex.php"},
    {Endpoint::Info, Server::Main, Method::Browser, u"info.html"},
    {Endpoint::InfoFolder, Server::Main, Method::Browser, u"info/"},
    {Endpoint::MeasurementsHelp, Server::Main, Method::Browser, u"info/zamer.html"},
    {Endpoint::SiteRoot, Server::Main, Method::Browser, u""},
    {Endpoint::ForumRoot, Server::Forum, Method::Browser, u""},
    {Endpoint::WeightMeasures, Server::Main, Method::Browser, u"info/3.html"},
    {Endpoint::News, Server::Main, Method::Browser, u"news/"},
};

struct ServerRow {
    const char16_t *valueName;
    const char16_t *fallback;
};

// The maker's addresses until real ones are configured.
constexpr ServerRow servers[] = {
    {u"mainserver", u"https://vomo-soft.example"},
    {u"productserver", u"https://products.vomo-soft.example"},
    {u"forumserver", u"https://forum.vomo-soft.example"},
};

const ServerRow &serverRow(Server server)
{
    // The enum value is the index, so the rows of servers must stay in the order Main, Product,
    // Forum.
    return servers[static_cast<int>(server)];
}

bool isLoopback(const QString &host)
{
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return address == QHostAddress(QHostAddress::LocalHost) ||
           address == QHostAddress(QHostAddress::LocalHostIPv6);
}

QUrl withPath(Server server, const QByteArray &encodedPath)
{
    const QUrl root = ServerEndpoints::base(server);
    // Without this test an empty base would leave the path alone as a relative URL.
    if (!root.isValid())
        return {};
    // Joined in encoded form, so that a %2F made by encode() stays an escaped character and does
    // not become a path separator.
    return QUrl::fromEncoded(root.toEncoded() + encodedPath, QUrl::StrictMode);
}

} // namespace

ServerEndpoints::Route ServerEndpoints::route(Endpoint endpoint)
{
    for (const Row &row : table) {
        if (row.endpoint == endpoint)
            return {row.server, row.method, QString::fromUtf16(row.path)};
    }
    return {Server::Main, Method::Get, QString()};
}

QList<ServerEndpoints::Endpoint> ServerEndpoints::all()
{
    QList<Endpoint> endpoints;
    for (const Row &row : table)
        endpoints.append(row.endpoint);
    return endpoints;
}

QString ServerEndpoints::baseValueName(Server server)
{
    return QString::fromUtf16(serverRow(server).valueName);
}

QString ServerEndpoints::defaultBase(Server server)
{
    return QString::fromUtf16(serverRow(server).fallback);
}

QString ServerEndpoints::caFileValueName()
{
    return QStringLiteral("servercafile");
}

QString ServerEndpoints::searchKeyValueName()
{
    return QStringLiteral("searchkey");
}

QByteArray ServerEndpoints::searchKey()
{
    const QString stored =
        ProgramKey().readString(searchKeyValueName()).value_or(QString()).trimmed();
    // Only characters of one byte each make key bytes.
    bool oneByte = stored.size() == 16;
    // The length was taken after trimming. A key written as 32 hex digits therefore fails and the
    // built-in one is used.
    for (const QChar ch : stored)
        oneByte = oneByte && ch.unicode() < 0x80;
    if (oneByte)
        return stored.toLatin1();
    // A missing value is the normal case and gives no warning. The warning prints the name of the
    // value, not its content.
    if (!stored.isEmpty())
        qWarning("the stored \"%s\" is not 16 plain characters; the built-in key is used",
                 qPrintable(searchKeyValueName()));
    return QByteArrayLiteral("7e3b09ac42fd6e58");
}

std::optional<QUrl> ServerEndpoints::checkedBase(const QString &text)
{
    if (!refusalOf(text).isEmpty())
        return std::nullopt;
    QUrl checked(text.trimmed(), QUrl::StrictMode);
    // refusalOf() has let through only an empty path or "/", so this loses nothing and gives
    // withPath() the closing slash it relies on.
    checked.setPath(QStringLiteral("/"));
    return checked;
}

// Gives the first reason that applies, in the order of the tests. An empty text is refused for
// having no host, so callers must sort out "nothing stored" themselves.
QString ServerEndpoints::refusalOf(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("это не адрес сервера");
    if (!url.userInfo().isEmpty())
        return QStringLiteral("в адресе не может быть имени пользователя или пароля");
    if (url.hasQuery() || url.hasFragment() || (!url.path().isEmpty() && url.path() != u"/"))
        return QStringLiteral("адрес должен состоять только из протокола и имени сервера");
    const QString scheme = url.scheme().toLower();
    // Tested before the general scheme rule to give http its own reason; an http address that gets
    // past this line is on the loopback. Another scheme, such as ftp, is refused by the next test.
    if (scheme == u"http" && !isLoopback(url.host()))
        return QStringLiteral("без шифрования (http) можно соединяться только с этим компьютером, "
                              "другим серверам нужен адрес https");
    if (scheme != u"https" && scheme != u"http")
        return QStringLiteral("разрешено только соединение https");
    return {};
}

QString ServerEndpoints::refusedAddressMessage()
{
    QStringList refused;
    for (const Server server : {Server::Main, Server::Product, Server::Forum}) {
        const QString stored =
            ProgramKey().readString(baseValueName(server)).value_or(QString()).trimmed();
        // An empty value means the default is in use, so the reason refusalOf() gives for it is
        // dropped. One arg() call fills both places, so a "%2" inside the stored address stays as
        // it is.
        if (const QString why = refusalOf(stored); !stored.isEmpty() && !why.isEmpty())
            refused.append(QStringLiteral("Адрес сервера \"%1\" отклонён: %2.").arg(stored, why));
    }
    return refused.join(u'\n');
}

QUrl ServerEndpoints::base(Server server)
{
    const QString stored =
        ProgramKey().readString(baseValueName(server)).value_or(QString()).trimmed();
    // Only an empty value leads to the default. A refused one gives an invalid URL, so requests do
    // not go unnoticed to another server than the one configured.
    const QString text = stored.isEmpty() ? defaultBase(server) : stored;
    if (const std::optional<QUrl> checked = checkedBase(text))
        return *checked;
    qWarning("the server address \"%s\" of \"%s\" is refused: https with a host only (http "
             "only on the loopback), no user, path, query or fragment",
             qPrintable(text), qPrintable(baseValueName(server)));
    return {};
}

QByteArray ServerEndpoints::encode(const QString &text)
{
    // For example "a b/ж" becomes "a%20b%2F%D0%B6".
    return text.toUtf8().toPercentEncoding();
}

QUrl ServerEndpoints::url(Endpoint endpoint, const Query &query)
{
    const Route s = route(endpoint);
    // The table's paths are plain ASCII and go in unencoded; only the query is encoded. The pairs
    // ("a", "1") and ("", "2") give "?a=1&2".
    QByteArray path = s.path.toUtf8();
    if (!query.isEmpty()) {
        path += '?';
        for (qsizetype i = 0; i < query.size(); ++i) {
            if (i > 0)
                path += '&';
            const auto &[key, value] = query.at(i);
            if (!key.isEmpty())
                path += encode(key) + '=';
            path += encode(value);
        }
    }
    return withPath(s.server, path);
}

QUrl ServerEndpoints::phoneSyncDownload(const QString &key, const QString &lowerProfile)
{
    // The file name is encoded as a whole: key "12" and profile "ann" give "sync/12_ann.xml", and
    // a "/" in the profile cannot start a new path segment. The server is named here and not taken
    // from the route, so moving the endpoint in the table means changing this line too.
    return withPath(Server::Main, route(Endpoint::PhoneSyncDownload).path.toUtf8() +
                                      encode(key + u'_' + lowerProfile + QStringLiteral(".xml")));
}

QUrl ServerEndpoints::transferDownload(const QString &translitProfile, const QString &key)
{
    return withPath(Server::Main, route(Endpoint::TransferDownload).path.toUtf8() +
                                      encode(translitProfile + key + QStringLiteral(".txt")));
}

QList<QSslCertificate> ServerEndpoints::extraCaCertificates()
{
    const QString path = ProgramKey().readString(caFileValueName()).value_or(QString()).trimmed();
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("the extra certificates \"%s\" cannot be read: %s", qPrintable(path),
                 qPrintable(file.errorString()));
        return {};
    }
    // One PEM file may hold several certificates. A file without any gives an empty list and no
    // warning.
    return QSslCertificate::fromData(file.readAll(), QSsl::Pem);
}
