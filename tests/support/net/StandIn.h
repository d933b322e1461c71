#pragma once

#include "app/platform/ServerEndpoints.h"

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

class ProgramKey;

/**
 * The maker's three servers as a loopback stand-in for the online tests: per server an HTTPS
 * and an HTTP listener on 127.0.0.1 (system-chosen ports), answered on a thread of their own
 * so a test may block while a request runs. Certificates are made at start; canned replies
 * follow the endpoint table, and a test can set or queue its own replies and read every
 * request that arrived.
 */
class StandIn
{
public:
    using Server = ServerEndpoints::Server;
    using Pairs = QList<std::pair<QByteArray, QByteArray>>;

    /** Which certificate a server's HTTPS listener presents. */
    enum class Certificate { Trusted, Untrusted, OtherHost, Expired };

    struct Reply {
        int status = 200;
        Pairs headers;
        QByteArray body;
        QByteArray location; // a Location header when not empty
        int delayMs = 0;     // answer after this delay
        bool hang = false;   // never answer
        bool closeUnanswered = false;
        int shortBy = 0; // send this many bytes fewer than Content-Length announces, then close
    };

    struct Part {
        QString name;
        QString fileName;
        QByteArray contentType;
        QByteArray data;
    };

    struct Request {
        qint64 arrivalMs = 0; // since the stand-in started, on a steady clock
        Server server = Server::Main;
        bool https = true;
        QByteArray method;
        QByteArray target; // as sent: path and query, encoded
        QString path;      // decoded, without the leading "/"
        Pairs rawQuery;
        QList<std::pair<QString, QString>> query; // decoded ("+" is a blank)
        Pairs headers;
        QByteArray body;
        QList<Part> parts; // of a multipart form, in order

        QByteArray header(const QByteArray &name) const;
        QString queryValue(const QString &key) const;
        const Part *part(const QString &name) const;
    };

    StandIn();
    ~StandIn();
    /** Unsets the proxy variables of the machine, so a test's requests go out directly. */
    static void clearProxyVariables();
    StandIn(const StandIn &) = delete;
    StandIn &operator=(const StandIn &) = delete;

    /** "https://127.0.0.1:port" or "http://127.0.0.1:port", without a final "/". */
    QString base(Server server, bool https = true) const;
    /** Points the program at the HTTPS listeners and trusts the test authority. */
    void configure(ProgramKey &key) const;
    /** The PEM file of the test authority. */
    QString caFile() const;
    QList<QSslCertificate> caCertificates() const;

    void setCertificate(Server server, Certificate certificate);
    void setTls13Only(Server server, bool only);
    /** The HTTPS listener offers TLS 1.2 alone. */
    void setTls12Only(Server server, bool only);

    /** The reply of a path (decoded, no leading "/") until changed. */
    void setReply(Server server, const QString &path, const Reply &reply);
    /** A reply for the next request of a path only; queued replies go before set ones. */
    void queueReply(Server server, const QString &path, const Reply &reply);
    /** The product lines the search answers with. */
    void setProductSearchLines(const QStringList &lines);
    /** The search reply: Base64 of a random IV and the AES-128-CBC lines (PKCS#7). */
    static QByteArray productSearchReply(const QStringList &lines);

    void closeListener(Server server, bool https);
    void reopenListener(Server server, bool https);

    QList<Request> requests() const;
    /** The requests of one path (decoded, no leading "/"), in order. */
    QList<Request> requestsTo(const QString &path) const;
    void clearRequests();
    /** Waits, running the caller's events, until n requests arrived or the limit passed. */
    bool waitForRequests(int n, int timeoutMs = 5000) const;
    /** A file kept from an upload for its download path, empty when there is none. */
    QByteArray stored(const QString &path) const;

    struct Shared;
    class Worker;

private:
    std::unique_ptr<Shared> m_shared;
};
