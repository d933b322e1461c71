#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <utility>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

/**
 * The program's HTTP client. Every call blocks in a nested event loop until its reply ends, so
 * windows repaint and timers run meanwhile; callers keep their own buttons from being pressed
 * again. Only https goes out, plain http only to the loopback; certificates are always verified.
 */
class HttpClient : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HttpClient)

public:
    enum class Redirects {
        Follow, // never from https to http
        Refuse, // any 3xx is a failure
    };
    enum class Cookies {
        Off,     // nothing stored, nothing sent
        Session, // kept in memory for the run
    };

    struct Options {
        QByteArray userAgent = "Vomo-Soft";
        Redirects redirects = Redirects::Follow;
        Cookies cookies = Cookies::Off;
        int timeoutMs = 60000; // no byte for this long ends the request
    };
    /** The main window's client: redirects followed, no cookies. */
    static Options mainOptions();
    /** The synchronisation dialog's client: cookies for the run, no redirects. */
    static Options syncOptions();

    enum class Failure {
        None,
        Connection, // no connection, TLS refused, address refused
        Status,     // HTTP status 400 or above
        Redirect,   // a 3xx not followed
        Timeout,
        LocalFile, // the file to send or the place to save cannot be used
    };

    struct Result {
        Failure failure = Failure::None;
        int status = 0;
        QString error; // never holds the request's address
        QByteArray body;
        int networkError = 0; // the QNetworkReply::NetworkError of a failed transfer

        bool ok() const { return failure == Failure::None; }
        /** The body as UTF-8 text, a leading byte-order mark dropped. */
        QString text() const { return replyText(body); }
    };
    /** A reply's bytes as UTF-8 text, a leading byte-order mark dropped, as the servers send it. */
    static QString replyText(const QByteArray &body);

    using Fields = QList<std::pair<QString, QString>>;
    struct FilePart {
        QString name;     // the form field
        QString path;     // read from here, streamed
        QString fileName; // sent as the part's file name
        QByteArray contentType = "text/html";
    };

    explicit HttpClient(const Options &options, QObject *parent = nullptr);
    ~HttpClient() override;

    const Options &options() const { return m_options; }
    void setTimeout(int ms) { m_options.timeoutMs = ms; }

    Result getText(const QUrl &url);
    /**
     * A GET whose reply nobody reads: sent at once, not waited for, never followed through a
     * redirect, given up after the timeout. False when the address is refused (nothing is sent).
     */
    bool getOneWay(const QUrl &url);
    /** Saves the body whole to path only when the request succeeds. */
    Result getToFile(const QUrl &url, const QString &path);
    /**
     * Streams a successful body into out as it arrives; progress gets the bytes so far and the
     * announced size (-1 when none). A body shorter than announced, or one out cannot take, fails.
     */
    using Progress = std::function<void(qint64 received, qint64 total)>;
    Result download(const QUrl &url, QIODevice &out, const Progress &progress = {});
    /** A multipart form: the fields in order, then the file. */
    Result postForm(const QUrl &url, const Fields &fields, const FilePart &file);

    /**
     * The TLS settings of every request: TLS 1.2 or later, the peer and its host name
     * verified against the system's roots and the configured extra certificates.
     */
    static QSslConfiguration tlsConfiguration();
    /** The address may be sent to: https, or http on the loopback. */
    static bool allowedAddress(const QUrl &url);
    /** "Ошибка сервера: " + code + " " + reason; the reason is left out when empty. */
    static QString statusText(int status, const QByteArray &reason);

private:
    QNetworkRequest request(const QUrl &url) const;
    std::optional<Result> refused(const QUrl &url) const;
    Result wait(QNetworkReply *reply);

    Options m_options;
    QNetworkAccessManager *m_manager;
};
