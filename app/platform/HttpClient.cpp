/*
 * Sends HTTP requests through one QNetworkAccessManager and turns their outcome into a Result.
 * Each call first asks refused() whether the address may be used, and request() then puts the same
 * headers, TLS settings, redirect policy and timeout on what is sent. wait() runs the nested event
 * loop, judges each redirect, sorts the errors into Failure kinds and gives the reply up for
 * deletion, so a reply must not be used after it. getOneWay skips wait() and lets the reply delete
 * itself, while download drains the reply from a slot during wait() and finds only the remainder
 * in the Result.
 */
#include "app/platform/HttpClient.h"

#include "app/core/TextFile.h"
#include "app/platform/ServerEndpoints.h"

#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslSocket>
#include <QTimer>

namespace {

const QByteArray acceptText = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";

// The main client keeps no cookie: what a server sets is dropped and nothing is sent.
class NoCookies : public QNetworkCookieJar
{
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl &) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
};

bool isLoopback(const QString &host)
{
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return address.isLoopback();
}

QByteArray quoted(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    // Backslashes are doubled first; done after the quotes, that step would double the ones just
    // added. The name a"b becomes "a\"b". Line breaks turn into spaces because a raw one would end
    // the part's header early.
    bytes.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', ' ').replace('\n', ' ');
    return '"' + bytes + '"';
}

QHttpPart textPart(const QString &name, const QString &value)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QByteArray("form-data; name=") + quoted(name));
    part.setBody(value.toUtf8());
    return part;
}

// Qt's own texts may carry the address, and download addresses carry the sync key.
QString withoutAddress(QString text, const QList<QUrl> &urls)
{
    for (const QUrl &url : urls) {
        if (url.isEmpty())
            continue;
        // Keeps scheme, host and port, which may still be shown, and stands in for whatever longer
        // form is found in the text.
        const QString host = url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery |
                                          QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                                 .toString();
        // Whole addresses come before the bare path and query: were the path replaced first, the
        // full address would no longer be found, and its query could be left partly in view.
        for (const QString &form : {url.toString(QUrl::FullyEncoded), url.toString(),
                                    url.toDisplayString(), url.path(QUrl::FullyEncoded), url.path(),
                                    url.query(QUrl::FullyEncoded), url.query()}) {
            // Skips empty forms and the path "/", whose replacement would hit each slash in the
            // text.
            if (form.size() > 1)
                text.replace(form, host.isEmpty() ? QStringLiteral("…") : host);
        }
    }
    return text;
}

HttpClient::Result failure(HttpClient::Failure kind, const QString &text, int status = 0)
{
    HttpClient::Result result;
    result.failure = kind;
    result.status = status;
    result.error = text;
    return result;
}

} // namespace

QString HttpClient::replyText(const QByteArray &body)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    return QString::fromUtf8(body.startsWith(bom) ? body.mid(bom.size()) : body);
}

HttpClient::Options HttpClient::mainOptions()
{
    // The defaults in Options are the main client's settings, so changing one there changes this
    // client too.
    return {};
}

HttpClient::Options HttpClient::syncOptions()
{
    Options options;
    options.redirects = Redirects::Refuse;
    options.cookies = Cookies::Session;
    return options;
}

HttpClient::HttpClient(const Options &options, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_manager(new QNetworkAccessManager(this))
{
    // The user's proxy: on Linux the proxy variables, no_proxy honoured.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    // Without this the manager uses its default jar, which keeps cookies in memory only; that is
    // what Cookies::Session relies on.
    if (options.cookies == Cookies::Off)
        m_manager->setCookieJar(new NoCookies(m_manager));
}

HttpClient::~HttpClient() = default;

QSslConfiguration HttpClient::tlsConfiguration()
{
    // The system's roots are read once per run, while the extra certificates are asked for anew
    // with each request.
    static const QList<QSslCertificate> systemRoots = QSslConfiguration::systemCaCertificates();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    tls.setCaCertificates(systemRoots + ServerEndpoints::extraCaCertificates());
    return tls;
}

bool HttpClient::allowedAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == u"https" || (scheme == u"http" && isLoopback(url.host()));
}

QString HttpClient::statusText(int status, const QByteArray &reason)
{
    QString text = QStringLiteral("Ошибка сервера: ") + QString::number(status);
    const QString phrase = QString::fromUtf8(reason).trimmed();
    if (!phrase.isEmpty())
        text += u' ' + phrase;
    return text;
}

QNetworkRequest HttpClient::request(const QUrl &url) const
{
    QNetworkRequest r(url);
    r.setHeader(QNetworkRequest::UserAgentHeader, m_options.userAgent);
    r.setRawHeader("Accept", acceptText);
    r.setSslConfiguration(tlsConfiguration());
    // Under UserVerifiedRedirectPolicy a reply halts at each redirect until redirectAllowed is
    // emitted, which only wait() does. A request sent with this policy therefore has to go through
    // wait() or have its policy replaced, as getOneWay does.
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                   m_options.redirects == Redirects::Follow
                       ? QNetworkRequest::UserVerifiedRedirectPolicy
                       : QNetworkRequest::ManualRedirectPolicy);
    // Counts from the last bytes transferred, not from the start, so a slow but steady download
    // may run longer than this.
    r.setTransferTimeout(m_options.timeoutMs);
    return r;
}

// An empty optional means the request may be sent; otherwise the Result is ready to be returned as
// it is. A missing address is told apart from a forbidden one so that each gets its own message.
std::optional<HttpClient::Result> HttpClient::refused(const QUrl &url) const
{
    if (!QSslSocket::supportsSsl())
        return failure(Failure::Connection,
                       QStringLiteral("Защищённое соединение недоступно: нет библиотеки TLS."));
    if (!url.isValid() || url.host().isEmpty()) {
        // A server whose stored address is refused has no address at all here.
        const QString refused = ServerEndpoints::refusedAddressMessage();
        return failure(Failure::Connection,
                       refused.isEmpty() ? QStringLiteral("Адрес сервера не задан.") : refused);
    }
    if (!allowedAddress(url))
        return failure(
            Failure::Connection,
            QStringLiteral("Адрес сервера отклонён: разрешено только соединение https."));
    return std::nullopt;
}

// Blocks until reply ends and schedules its deletion, so the caller hands the reply over. A reply
// that has already ended is handled without entering the loop.
HttpClient::Result HttpClient::wait(QNetworkReply *reply)
{
    const QUrl original = reply->request().url();
    bool refusedRedirect = false;
    QUrl current = original;
    connect(reply, &QNetworkReply::redirected, reply,
            [reply, &refusedRedirect, &current](const QUrl &to) {
                // Compared with the last hop, not with the first address: from http on the
                // loopback to https is allowed, but going on from there back to http is refused,
                // even to the loopback.
                const bool fromHttps = current.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
                const bool toHttps = to.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
                if (allowedAddress(to) && (toHttps || !fromHttps)) {
                    current = to;
                    Q_EMIT reply->redirectAllowed();
                    return;
                }
                // Set before abort(), which ends the reply with OperationCanceledError; without
                // the flag the refusal would be reported as a timeout.
                refusedRedirect = true;
                reply->abort();
            });
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // For a finished reply the signal has already gone out, and the loop would wait for a quit
    // that never comes.
    if (!reply->isFinished())
        loop.exec();

    Result result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray reason =
        reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    const QNetworkReply::NetworkError error = reply->error();
    result.networkError = static_cast<int>(error);
    if (refusedRedirect) {
        result.failure = Failure::Redirect;
        result.error =
            QStringLiteral("Сервер перенаправил запрос на незащищённый адрес; запрос отменён.");
    } else if (error == QNetworkReply::OperationCanceledError ||
               error == QNetworkReply::TimeoutError) {
        // Qt reports an expired transfer timeout as a cancelled operation, so both codes land
        // here. So does an abort() from elsewhere, which is why download looks at its own flag
        // before this result.
        result.failure = Failure::Timeout;
        result.error = QStringLiteral("Сервер не ответил вовремя.");
    } else if (result.status >= 400) {
        // Tested before the general network errors, since Qt also sets an error for such replies:
        // a 404 arrives as ContentNotFoundError, and the server's own status says more.
        result.failure = Failure::Status;
        result.error = statusText(result.status, reason);
    } else if (error == QNetworkReply::InsecureRedirectError ||
               error == QNetworkReply::TooManyRedirectsError) {
        result.failure = Failure::Redirect;
        result.error = withoutAddress(reply->errorString(), {original, reply->url()});
    } else if (error != QNetworkReply::NoError) {
        result.failure = Failure::Connection;
        result.error = withoutAddress(reply->errorString(), {original, reply->url()});
    } else if (result.status >= 300 && result.status < 400) {
        // Qt ends a redirect it was told not to follow without an error.
        result.failure = Failure::Redirect;
        result.error = statusText(result.status, reason);
    } else {
        // Only a success carries a body. Bytes that a readyRead slot has already taken, as in
        // download, are no longer in it.
        result.body = reply->readAll();
    }
    reply->deleteLater();
    return result;
}

HttpClient::Result HttpClient::getText(const QUrl &url)
{
    if (auto refusal = refused(url))
        return *refusal;
    return wait(m_manager->get(request(url)));
}

bool HttpClient::getOneWay(const QUrl &url)
{
    if (refused(url))
        return false;
    QNetworkRequest r = request(url);
    // Nobody waits for the reply, so nobody could check where a redirect leads.
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = m_manager->get(r);
    // The timer's abort() also emits finished, so the reply is deleted whichever way it ends. The
    // timer is bound to the reply and does nothing once that is gone.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    // A server that never answers must not keep the reply for the whole run.
    QTimer::singleShot(m_options.timeoutMs, reply, &QNetworkReply::abort);
    return true;
}

HttpClient::Result HttpClient::getToFile(const QUrl &url, const QString &path)
{
    // The whole body is in memory before path is touched, so a failed request leaves an existing
    // file as it was.
    Result result = getText(url);
    if (!result.ok())
        return result;
    const QString error = TextFile::writeBytes(path, result.body);
    if (!error.isEmpty())
        return failure(Failure::LocalFile, error);
    return result;
}

HttpClient::Result HttpClient::postForm(const QUrl &url, const Fields &fields, const FilePart &file)
{
    if (auto refusal = refused(url))
        return *refusal;
    auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto &[name, value] : fields)
        body->append(textPart(name, value));

    // Streamed from disk, so a large file is never held in memory twice.
    auto *device = new QFile(file.path, body);
    if (!device->open(QIODevice::ReadOnly)) {
        // The text is built before body is deleted, because device is a child of body and goes
        // with it.
        const QString error = QStringLiteral("Не удалось открыть файл \"") + file.fileName +
                              QStringLiteral("\": ") + device->errorString();
        delete body;
        return failure(Failure::LocalFile, error);
    }
    QHttpPart filePart;
    filePart.setHeader(QNetworkRequest::ContentTypeHeader, file.contentType);
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QByteArray("form-data; name=") + quoted(file.name) +
                           QByteArray("; filename=") + quoted(file.fileName));
    filePart.setBodyDevice(device);
    body->append(filePart);

    QNetworkReply *reply = m_manager->post(request(url), body);
    // The reply reads from body and device while sending, so they must live as long as it does. As
    // its children, both are freed by the deletion that wait() schedules.
    body->setParent(reply);
    return wait(reply);
}

HttpClient::Result HttpClient::download(const QUrl &url, QIODevice &out, const Progress &progress)
{
    if (auto refusal = refused(url))
        return *refusal;
    QNetworkReply *reply = m_manager->get(request(url));
    qint64 written = 0;
    bool outFailed = false;
    bool finished = false;
    // Stays -1 when the server announces no length, and the completeness check then relies on
    // finished alone.
    qint64 announced = -1;
    // Writes only 2xx bodies. An error page or a redirect's text stays in the reply, so out
    // receives nothing from a request that failed with such a status.
    const auto save = [reply, &out, &written, &outFailed] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (outFailed || status < 200 || status >= 300)
            return;
        const QByteArray chunk = reply->readAll();
        // A short write counts as a failure and stops the transfer at once; outFailed keeps later
        // signals from writing more.
        if (out.write(chunk) != chunk.size()) {
            outFailed = true;
            reply->abort();
            return;
        }
        written += chunk.size();
    };
    connect(reply, &QNetworkReply::readyRead, reply, save);
    // The length is noted while the reply is surely alive, since wait() gives it up for deletion
    // before returning.
    connect(reply, &QNetworkReply::finished, reply, [reply, &finished, &announced] {
        finished = true;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            announced = length.toLongLong();
    });
    if (progress)
        connect(reply, &QNetworkReply::downloadProgress, reply, progress);
    Result result = wait(reply);
    // Comes before the result, which after the abort in save would blame a timeout instead of the
    // file.
    if (outFailed)
        return failure(Failure::LocalFile,
                       QStringLiteral("Не удалось записать файл: ") + out.errorString());
    if (!result.ok())
        return result;
    // Holds what arrived but was not yet taken by save when the reply ended. If 1000 bytes were
    // announced and save wrote 900, the last 100 are written here and the totals agree.
    if (out.write(result.body) != result.body.size())
        return failure(Failure::LocalFile,
                       QStringLiteral("Не удалось записать файл: ") + out.errorString());
    written += result.body.size();
    // The bytes are in out now, so a successful download returns an empty body.
    result.body.clear();
    // A loop ended early (the program quitting) leaves the reply unfinished.
    if (!finished || (announced >= 0 && written != announced))
        return failure(Failure::Connection, QStringLiteral("Ответ сервера пришёл не полностью."),
                       result.status);
    return result;
}
