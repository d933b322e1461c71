/*
 * Plays the program's three servers on the loopback, each over HTTP and HTTPS, with all listeners
 * on one extra thread. A Listener hands each accepted socket to a Connection, which reads one
 * request, gets its reply from Shared::take(), records the request and then answers. The test's
 * thread changes replies, certificates and TLS limits in Shared under its mutex, and the worker
 * thread reads them there. Opening and closing listeners is instead run on the worker thread
 * through blocking calls, so it is done when the call returns.
 */
#include "tests/support/net/StandIn.h"

#include "app/platform/ProgramKey.h"
#include "tests/support/net/TestCertificates.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>

using Server = StandIn::Server;
using Reply = StandIn::Reply;
using Request = StandIn::Request;
using Endpoint = ServerEndpoints::Endpoint;

namespace {

// The arrays in Shared and Worker have this size and are indexed by the Server value, which must
// therefore run from 0 to 2.
constexpr int serverCount = 3;

int indexOf(Server server)
{
    return static_cast<int>(server);
}

// The result is compared with Request::path, which has lost its leading slash.
QString pathOf(Endpoint endpoint)
{
    return ServerEndpoints::route(endpoint).path;
}

// A status outside the list gets a placeholder word, so a test can send any number.
QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

Reply text(const QByteArray &body, int status = 200)
{
    Reply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

QByteArray page(const QString &title)
{
    return "<html><head><meta charset=\"utf-8\"><title>" + title.toUtf8() +
           "</title></head><body><p>" + title.toUtf8() + "</p></body></html>\n";
}

// Pluses become blanks before the percent codes are decoded, so an encoded plus survives: a+b%2Bc
// gives "a b+c".
QString decoded(const QByteArray &raw)
{
    QByteArray plus = raw;
    plus.replace('+', ' ');
    return QUrl::fromPercentEncoding(plus);
}

// Finds name=value among the items between semicolons and strips one pair of quotes: asked for
// name, form-data; name="KEY" gives KEY. A missing parameter gives an empty array.
QByteArray parameter(const QByteArray &headerValue, const QByteArray &name)
{
    for (QByteArray item : headerValue.split(';')) {
        item = item.trimmed();
        if (item.startsWith(name + '=')) {
            QByteArray value = item.mid(name.size() + 1);
            if (value.startsWith('"') && value.endsWith('"') && value.size() >= 2)
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

// Walks from delimiter to delimiter and cuts each part into its head lines and data. Other content
// types give an empty list, and a part with no delimiter after it is dropped.
QList<StandIn::Part> multipartParts(const QByteArray &contentType, const QByteArray &body)
{
    QList<StandIn::Part> parts;
    if (!contentType.toLower().startsWith("multipart/form-data"))
        return parts;
    const QByteArray boundary = "--" + parameter(contentType, "boundary");
    // Nothing beyond the two dashes means the header named no boundary.
    if (boundary.size() <= 2)
        return parts;
    qsizetype at = body.indexOf(boundary);
    while (at >= 0) {
        const qsizetype start = at + boundary.size();
        // Two dashes right after the boundary mark the closing delimiter.
        if (body.mid(start, 2) == "--")
            break;
        // The line break before a delimiter belongs to the delimiter, so it is part of the search
        // text and stays out of the data.
        const qsizetype next = body.indexOf("\r\n" + boundary, start);
        if (next < 0)
            break;
        const QByteArray chunk = body.mid(start + 2, next - start - 2);
        // Only the first blank line splits head from data; later ones are content of the upload.
        const qsizetype split = chunk.indexOf("\r\n\r\n");
        StandIn::Part part;
        const QByteArray head = split < 0 ? chunk : chunk.left(split);
        part.data = split < 0 ? QByteArray() : chunk.mid(split + 4);
        for (const QByteArray &line : head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                part.name = QString::fromUtf8(parameter(value, "name"));
                part.fileName = QString::fromUtf8(parameter(value, "filename"));
            } else if (name == "content-type") {
                part.contentType = value;
            }
        }
        parts.append(part);
        // Steps over the line break, so that at points to the delimiter's dashes again, as on the
        // first round.
        at = next + 2;
    }
    return parts;
}

} // namespace

// What the test's thread and the worker thread share. The mutex guards the server settings,
// replies, requests, stored uploads and product lines. The certificates, caFile, the clock and the
// worker pointer are set up before the thread starts and are read without it.
struct StandIn::Shared {
    QMutex mutex;
    TestCertificates certificates;
    QTemporaryDir dir;
    QString caFile;
    QElapsedTimer clock;
    // Read when a connection is accepted, so a change affects later connections and not open ones.
    struct ServerState {
        Certificate certificate = Certificate::Trusted;
        bool tls13Only = false;
        bool tls12Only = false;
        std::array<quint16, 2> ports{}; // http, https
    };
    std::array<ServerState, serverCount> servers;
    // Replies set for a path; they stay in force until replaced.
    std::array<QMap<QString, Reply>, serverCount> replies;
    // Replies used up one per request, oldest first, ahead of those in replies.
    std::array<QMap<QString, QList<Reply>>, serverCount> queued;
    QList<Request> requests;
    // Uploaded files by the path under which they can be downloaded again.
    QMap<QString, QByteArray> stored;
    QStringList productLines = {QStringLiteral("Гречка тестовая;12.6;3.3;62.1;313;71;40"),
                                QStringLiteral("Гречка с маслом;10.1;8.4;55;345;72;45")};
    QThread thread;
    Worker *worker = nullptr;

    // Doesn't lock, since canned() calls it with the mutex already held and the mutex isn't
    // recursive; base() locks before calling.
    QString baseText(Server server, bool https) const
    {
        return (https ? QStringLiteral("https://127.0.0.1:")
                      : QStringLiteral("http://127.0.0.1:")) +
               QString::number(servers[indexOf(server)].ports[https ? 1 : 0]);
    }

    // Called with the mutex held.
    Reply canned(const Request &request)
    {
        // Links inside replies use the scheme the request came by, so a client on HTTPS is sent on
        // to the HTTPS listener.
        const QString mainBase = baseText(Server::Main, request.https);
        const QString &path = request.path;
        if (request.server == Server::Main) {
            if (path == pathOf(Endpoint::UpdateCheck))
                return text(
                    QStringLiteral(";TKN1;4.61.0.0;4.50.0.0;;;;Сервер на связи;17;0;;;test;promo")
                        .toUtf8());
            if (path == pathOf(Endpoint::Version))
                return text(
                    (QStringLiteral("4.61.0.0;") + mainBase + QStringLiteral("/files/dorv;dorv"))
                        .toUtf8());
            if (path == pathOf(Endpoint::SyncUpload)) {
                // Key K1 and profile Anna are stored under the download path followed by
                // K1_Anna.xml.
                keepUpload(request, [](const QString &key, const QString &profile) {
                    return pathOf(Endpoint::PhoneSyncDownload) + key + u'_' + profile +
                           QStringLiteral(".xml");
                });
                return text("OK;;;1700000123");
            }
            if (path == pathOf(Endpoint::LastSync))
                return text("OK;1700000999");
            if (path == pathOf(Endpoint::TransferUpload)) {
                // Here the profile comes first and nothing separates the two: AnnaK1.txt.
                keepUpload(request, [](const QString &key, const QString &profile) {
                    return pathOf(Endpoint::TransferDownload) + profile + key +
                           QStringLiteral(".txt");
                });
                return text("OK");
            }
            if (path == pathOf(Endpoint::SharePage))
                return text((mainBase + QStringLiteral("/share33/ab12.html")).toUtf8());
            if (path == pathOf(Endpoint::ShareCsv))
                return text("OK");
            if (path == pathOf(Endpoint::ActivityAdd) || path == pathOf(Endpoint::ExerciseAdd))
                return text({});
            if (path == pathOf(Endpoint::Info))
                return text("<!-- " + mainBase.toUtf8() + "/news/5 -->\n" +
                            page(QStringLiteral("Информация")));
            for (Endpoint endpoint :
                 {Endpoint::InfoFolder, Endpoint::MeasurementsHelp, Endpoint::WeightMeasures,
                  Endpoint::News, Endpoint::SiteRoot}) {
                if (path == pathOf(endpoint))
                    return text(page(path.isEmpty() ? QStringLiteral("Главная") : path));
            }
            // Earlier uploads are looked up after the fixed endpoints, so an endpoint's own reply
            // wins over a file stored under the same path.
            if (stored.contains(path)) {
                Reply reply = text(stored.value(path));
                reply.headers.append(
                    std::pair<QByteArray, QByteArray>("Content-Type", "application/octet-stream"));
                return reply;
            }
        } else if (request.server == Server::Product) {
            if (path == pathOf(Endpoint::ProductSearch)) {
                // The hash has to be the token that the UpdateCheck reply carries in its second
                // field; otherwise the search is refused with 403.
                if (request.queryValue(QStringLiteral("hash")) != u"TKN1")
                    return text(page(QStringLiteral("403")), 403);
                return text(StandIn::productSearchReply(productLines));
            }
            if (path == pathOf(Endpoint::ProductRate) || path == pathOf(Endpoint::ProductAdd))
                return text({});
            if (path.isEmpty())
                return text(page(QStringLiteral("Продукты")));
        } else if (path == pathOf(Endpoint::ForumRoot)) {
            return text(page(QStringLiteral("Форум")));
        }
        return text(page(QStringLiteral("404")), 404);
    }

    // Stores the uploaded file under the path that pathFor makes of key and profile, replacing an
    // earlier one. The profile is percent-decoded because request paths are decoded before the
    // lookup. When one of the three parts is missing nothing is stored, though the caller still
    // answers OK.
    template <typename PathOf> void keepUpload(const Request &request, PathOf pathFor)
    {
        const Part *file = request.part(QStringLiteral("DF2SOW"));
        const Part *key = request.part(QStringLiteral("KEY"));
        const Part *profile = request.part(QStringLiteral("PROF"));
        if (!file || !key || !profile)
            return;
        stored.insert(
            pathFor(QString::fromUtf8(key->data), QUrl::fromPercentEncoding(profile->data)),
            file->data);
    }

    // Picks the reply, with the mutex held: first a queued one, which is removed, then the one set
    // for the path, then the canned one. With a 500 queued, the first request gets it and the
    // second the usual answer. An upload answered by a queued or set reply never reaches canned()
    // and so isn't stored.
    Reply take(const Request &request)
    {
        const int s = indexOf(request.server);
        QList<Reply> &queue = queued[s][request.path];
        if (!queue.isEmpty())
            return queue.takeFirst();
        if (replies[s].contains(request.path))
            return replies[s].value(request.path);
        return canned(request);
    }
};

namespace {

// One client connection: reads one request, records it and answers it.
class Connection : public QObject
{
public:
    // The socket is the parent, so the connection is deleted with it; the socket in turn deletes
    // itself once disconnected.
    Connection(QTcpSocket *socket, StandIn::Shared &shared, Server server, bool https)
        : QObject(socket)
        , m_socket(socket)
        , m_shared(shared)
        , m_server(server)
        , m_https(https)
    {
        connect(socket, &QTcpSocket::readyRead, this, &Connection::read);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Also frees a socket that an error has left unconnected; a second deleteLater() has no
        // further effect.
        connect(socket, &QTcpSocket::errorOccurred, socket, [socket] {
            if (socket->state() == QAbstractSocket::UnconnectedState)
                socket->deleteLater();
        });
    }

private:
    // Runs whenever bytes arrive and parses the buffer from its start each time, returning early
    // until the head and the whole body are there.
    void read()
    {
        if (m_done)
            return;
        m_buffer += m_socket->readAll();
        const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        const QList<QByteArray> lines = m_buffer.left(headEnd).split('\n');
        Request request;
        request.server = m_server;
        request.https = m_https;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        // Stays 0 without a Content-Length header, and the request then counts as complete at the
        // end of its head.
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            request.headers.append({name, value});
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                length = value.toLongLong();
        }
        // With the head ending at 100 and a length of 20, 124 bytes are needed; the 4 are the
        // blank line.
        if (m_buffer.size() < headEnd + 4 + length)
            return;
        // From here on further bytes are ignored: a connection serves a single request.
        m_done = true;
        request.body = m_buffer.mid(headEnd + 4, length);
        const qsizetype question = request.target.indexOf('?');
        const QByteArray rawPath = question < 0 ? request.target : request.target.left(question);
        // Decoded and without its first slash, /files/a%20b becomes "files/a b". This is the form
        // that replies and stored files are keyed by; a plus in the path stays a plus.
        request.path = QUrl::fromPercentEncoding(rawPath);
        if (request.path.startsWith(u'/'))
            request.path.remove(0, 1);
        if (question >= 0) {
            for (const QByteArray &pair : request.target.mid(question + 1).split('&')) {
                // Split at the first equals sign, so a=1=2 gives the value 1=2; a key without one
                // gets an empty value. The raw pair is kept next to the decoded one.
                const qsizetype eq = pair.indexOf('=');
                const QByteArray key = eq < 0 ? pair : pair.left(eq);
                const QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
                request.rawQuery.append({key, value});
                request.query.append({decoded(key), decoded(value)});
            }
        }
        request.parts = multipartParts(request.header("Content-Type"), request.body);

        Reply reply;
        {
            // The lock covers only choosing and recording, so a delayed or hanging reply doesn't
            // block the test's thread. As the request is recorded before anything is sent, a
            // client that has its answer will find the request in requests().
            QMutexLocker lock(&m_shared.mutex);
            request.arrivalMs = m_shared.clock.elapsed();
            reply = m_shared.take(request);
            m_shared.requests.append(request);
        }
        if (reply.closeUnanswered) {
            m_socket->abort();
            return;
        }
        if (reply.hang)
            return;
        if (reply.delayMs > 0) {
            // With this as context the timer does nothing if the connection is gone by then.
            QTimer::singleShot(reply.delayMs, this, [this, reply] { send(reply); });
            return;
        }
        send(reply);
    }

    void send(const Reply &reply)
    {
        QByteArray head =
            "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
        // States the full size even when shortBy holds bytes back, so the client sees a broken
        // transfer: a body of 100 with shortBy 30 announces 100 and sends 70.
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        // Set when the reply brings its own Content-Type, so that the default isn't added as a
        // second one.
        bool typed = false;
        for (const auto &[name, value] : reply.headers) {
            typed = typed || name.compare("Content-Type", Qt::CaseInsensitive) == 0;
            head += name + ": " + value + "\r\n";
        }
        if (!typed)
            head += "Content-Type: text/html; charset=utf-8\r\n";
        if (!reply.location.isEmpty())
            head += "Location: " + reply.location + "\r\n";
        head += "Connection: close\r\n\r\n";
        m_socket->write(head + reply.body.left(reply.body.size() - qMax(0, reply.shortBy)));
        // Closes only after the buffered bytes are written; the disconnected signal then frees the
        // socket and this object.
        m_socket->disconnectFromHost();
    }

    QTcpSocket *m_socket;
    StandIn::Shared &m_shared;
    Server m_server;
    bool m_https;
    QByteArray m_buffer;
    bool m_done = false;
};

// Accepts connections for one server and scheme. It overrides incomingConnection() to build the
// socket itself, which lets it set up TLS before the first byte is read.
class Listener : public QTcpServer
{
public:
    Listener(StandIn::Shared &shared, Server server, bool https, QObject *parent)
        : QTcpServer(parent)
        , m_shared(shared)
        , m_server(server)
        , m_https(https)
    {
    }

protected:
    void incomingConnection(qintptr handle) override
    {
        if (!m_https) {
            auto *socket = new QTcpSocket(this);
            socket->setSocketDescriptor(handle);
            new Connection(socket, m_shared, m_server, false);
            return;
        }
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(handle)) {
            delete socket;
            return;
        }
        StandIn::Certificate kind;
        bool tls13Only;
        bool tls12Only;
        {
            // Copied out in one go, so certificate and TLS limits belong together even if the test
            // changes them meanwhile.
            QMutexLocker lock(&m_shared.mutex);
            kind = m_shared.servers[indexOf(m_server)].certificate;
            tls13Only = m_shared.servers[indexOf(m_server)].tls13Only;
            tls12Only = m_shared.servers[indexOf(m_server)].tls12Only;
        }
        const TestCertificates &c = m_shared.certificates;
        switch (kind) {
        case StandIn::Certificate::Trusted:
            socket->setLocalCertificate(c.trusted());
            break;
        case StandIn::Certificate::Untrusted:
            socket->setLocalCertificate(c.untrusted());
            break;
        case StandIn::Certificate::OtherHost:
            socket->setLocalCertificate(c.otherHost());
            break;
        case StandIn::Certificate::Expired:
            socket->setLocalCertificate(c.expired());
            break;
        }
        // One private key serves all four certificates.
        socket->setPrivateKey(c.serverKey());
        // If both limits are set, TLS 1.3 wins.
        socket->setProtocol(tls13Only   ? QSsl::TlsV1_3OrLater
                            : tls12Only ? QSsl::TlsV1_2
                                        : QSsl::TlsV1_2OrLater);
        // Clients aren't asked for a certificate of their own.
        socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        // Connected to the signals before the handshake starts, so that an early failure is
        // noticed too.
        new Connection(socket, m_shared, m_server, true);
        socket->startServerEncryption();
    }

private:
    StandIn::Shared &m_shared;
    Server m_server;
    bool m_https;
};

} // namespace

// Lives on the stand-in's thread and owns its listeners.
class StandIn::Worker : public QObject
{
public:
    explicit Worker(Shared &shared)
        : m_shared(shared)
    {
    }

    // Has to run on the worker's thread: the listeners and their sockets belong to the thread that
    // creates them and get their events there.
    void start()
    {
        for (int s = 0; s < serverCount; ++s) {
            for (int https = 0; https < 2; ++https) {
                auto *listener = new Listener(m_shared, static_cast<Server>(s), https == 1, this);
                // Port 0 lets the system pick a free one, which is then noted in Shared for
                // building addresses.
                listener->listen(QHostAddress::LocalHost, 0);
                m_listeners[s][https] = listener;
                QMutexLocker lock(&m_shared.mutex);
                m_shared.servers[s].ports[https] = listener->serverPort();
            }
        }
    }

    // Only stops accepting; the port number stays in Shared for reopen().
    void close(int s, int https) { m_listeners[s][https]->close(); }

    // Listens again on the earlier port, so addresses already handed out work again. The port is
    // read without the mutex because only start() writes it, on this same thread.
    void reopen(int s, int https)
    {
        Listener *listener = m_listeners[s][https];
        if (!listener->isListening())
            listener->listen(QHostAddress::LocalHost, m_shared.servers[s].ports[https]);
    }

private:
    Shared &m_shared;
    std::array<std::array<Listener *, 2>, serverCount> m_listeners{};
};

// Gives the first header of that name in any letter case, or an empty array.
QByteArray StandIn::Request::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// Compares decoded keys by exact case and gives the first match. A missing key and an empty value
// both read as empty.
QString StandIn::Request::queryValue(const QString &key) const
{
    for (const auto &[k, value] : query) {
        if (k == key)
            return value;
    }
    return {};
}

// The pointer leads into this request's list, so it is valid only while the request lives and its
// parts are unchanged.
const StandIn::Part *StandIn::Request::part(const QString &name) const
{
    for (const Part &p : parts) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

StandIn::StandIn()
    : m_shared(std::make_unique<Shared>())
{
    // Requests to the loopback never go through a proxy of the machine.
    for (const char *name : {"no_proxy", "NO_PROXY"}) {
        QByteArray value = qgetenv(name);
        if (!value.contains("127.0.0.1"))
            value += QByteArray(value.isEmpty() ? "" : ",") + "127.0.0.1,localhost,::1";
        qputenv(name, value);
    }
    m_shared->clock.start();
    m_shared->caFile = m_shared->dir.filePath(QStringLiteral("test-ca.pem"));
    QFile ca(m_shared->caFile);
    if (ca.open(QIODevice::WriteOnly))
        ca.write(m_shared->certificates.caPem());
    ca.close();
    // Made without a parent, as an object with one can't be moved to another thread. It is deleted
    // when the thread finishes.
    m_shared->worker = new Worker(*m_shared);
    m_shared->worker->moveToThread(&m_shared->thread);
    QObject::connect(&m_shared->thread, &QThread::finished, m_shared->worker,
                     &QObject::deleteLater);
    m_shared->thread.start();
    // Blocks until all listeners are open; otherwise base() could still give port 0 after the
    // constructor returns.
    QMetaObject::invokeMethod(
        m_shared->worker, [worker = m_shared->worker] { worker->start(); },
        Qt::BlockingQueuedConnection);
}

void StandIn::clearProxyVariables()
{
    for (const char *name :
         {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
        qunsetenv(name);
}

StandIn::~StandIn()
{
    // The thread has to end before Shared goes, because the worker, listeners and connections hold
    // references to it.
    m_shared->thread.quit();
    m_shared->thread.wait();
}

QString StandIn::base(Server server, bool https) const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->baseText(server, https);
}

void StandIn::configure(ProgramKey &key) const
{
    for (Server server : {Server::Main, Server::Product, Server::Forum})
        key.writeString(ServerEndpoints::baseValueName(server), base(server));
    key.writeString(ServerEndpoints::caFileValueName(), caFile());
}

QString StandIn::caFile() const
{
    return m_shared->caFile;
}

QList<QSslCertificate> StandIn::caCertificates() const
{
    return {m_shared->certificates.ca()};
}

void StandIn::setCertificate(Server server, Certificate certificate)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->servers[indexOf(server)].certificate = certificate;
}

void StandIn::setTls13Only(Server server, bool only)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->servers[indexOf(server)].tls13Only = only;
}

void StandIn::setTls12Only(Server server, bool only)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->servers[indexOf(server)].tls12Only = only;
}

// The path is matched as Request::path has it: decoded, without a leading slash and without the
// query.
void StandIn::setReply(Server server, const QString &path, const Reply &reply)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->replies[indexOf(server)].insert(path, reply);
}

void StandIn::queueReply(Server server, const QString &path, const Reply &reply)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->queued[indexOf(server)][path].append(reply);
}

void StandIn::setProductSearchLines(const QStringList &lines)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->productLines = lines;
}

// Encrypts the joined lines with AES-128 in CBC mode and returns the IV and the cipher text
// together as base64. Twenty bytes of text are padded to 32, make 48 with the IV and 64 characters
// in base64.
QByteArray StandIn::productSearchReply(const QStringList &lines)
{
    static const QByteArray key("7e3b09ac42fd6e58");
    const QByteArray plain = lines.join(u'\n').toUtf8();
    QByteArray iv(16, '\0');
    // A fresh IV makes the same lines give a different reply each time, so two replies can't be
    // compared as text.
    RAND_bytes(reinterpret_cast<unsigned char *>(iv.data()), 16);
    // Leaves room for the padding, which adds 1 to 16 bytes; the surplus is cut off below.
    QByteArray out(plain.size() + 32, '\0');
    int written = 0;
    int last = 0;
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr,
                       reinterpret_cast<const unsigned char *>(key.constData()),
                       reinterpret_cast<const unsigned char *>(iv.constData()));
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &written,
                      reinterpret_cast<const unsigned char *>(plain.constData()),
                      static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + written, &last);
    EVP_CIPHER_CTX_free(ctx);
    out.truncate(written + last);
    return (iv + out).toBase64();
}

// Must not be called on the worker's own thread, where a blocking queued call would wait for
// itself.
void StandIn::closeListener(Server server, bool https)
{
    QMetaObject::invokeMethod(
        m_shared->worker,
        [worker = m_shared->worker, s = indexOf(server), https] { worker->close(s, https); },
        Qt::BlockingQueuedConnection);
}

void StandIn::reopenListener(Server server, bool https)
{
    QMetaObject::invokeMethod(
        m_shared->worker,
        [worker = m_shared->worker, s = indexOf(server), https] { worker->reopen(s, https); },
        Qt::BlockingQueuedConnection);
}

// Returns a copy, so the caller can go through it while further requests arrive.
QList<Request> StandIn::requests() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->requests;
}

QList<Request> StandIn::requestsTo(const QString &path) const
{
    QList<Request> found;
    // Works on the copy from requests(), which does the locking; taking the mutex here as well
    // would deadlock.
    for (const Request &r : requests()) {
        if (r.path == path)
            found.append(r);
    }
    return found;
}

void StandIn::clearRequests()
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->requests.clear();
}

// Keeps the caller's event loop running while it waits, so a client on the same thread can still
// send. The count starts at the last clearRequests(); false means the time ran out.
bool StandIn::waitForRequests(int n, int timeoutMs) const
{
    return QTest::qWaitFor([this, n] { return requests().size() >= n; }, timeoutMs);
}

// Takes the download path that keepUpload() built, not the upload's; nothing stored there gives an
// empty array.
QByteArray StandIn::stored(const QString &path) const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->stored.value(path);
}
