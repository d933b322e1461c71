#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <optional>
#include <utility>

/**
 * Every address of the maker's servers, in one place. The base address of each server is a
 * program key value with a built-in default; an endpoint is a server, a method and a path
 * below that base. Only https bases with a host are taken, and plain http only on the
 * loopback; a refused base makes every address of its server invalid.
 */
class ServerEndpoints
{
public:
    enum class Server { Main, Product, Forum };
    enum class Method { Get, PostForm, Browser };

    enum class Endpoint {
        UpdateCheck,       // base/update3.php
        Version,           // getver.php
        SyncUpload,        // sync/upload.php
        PhoneSyncDownload, // sync/<key>_<profile>.xml, phoneSyncDownload()
        LastSync,          // sync/lastsync.php
        TransferUpload,    // users/upload2.php
        TransferDownload,  // users/<profile><key>.txt, transferDownload()
        SharePage,         // share33/upload2.php
        ShareCsv,          // share33/upload3.php
        ProductSearch,     // search_pc.php
        ProductRate,       // base/rate2.php
        ProductAdd,        // add_prod.php
        ActivityAdd,       // base/addburn.php
        ExerciseAdd,       // base/addex.php
        Info,              // info.html
        InfoFolder,        // info/
        MeasurementsHelp,  // info/zamer.html
        SiteRoot,          // the main server's root
        ForumRoot,         // the forum's root
        WeightMeasures,    // info/3.html
        News,              // news/ (its query is the bare anti-cache stamp)
    };

    struct Route {
        Server server;
        Method method;
        QString path; // relative to the base, no leading "/"
    };

    /** Query keys and values in order; a pair with an empty key adds its value alone. */
    using Query = QList<std::pair<QString, QString>>;

    static Route route(Endpoint endpoint);
    static QList<Endpoint> all();

    /** The program key value naming a server's base address. */
    static QString baseValueName(Server server);
    static QString defaultBase(Server server);
    /** The program key value naming a PEM file of extra trusted certificates. */
    static QString caFileValueName();
    /** The program key value of the product search's reply key. */
    static QString searchKeyValueName();
    /**
     * The product search's reply key: the 16 characters of the stored value, one byte each (not
     * hex-decoded); the product server's own key when none, or one of another length, is stored.
     */
    static QByteArray searchKey();

    /**
     * The base address of a server ending in "/", invalid when the stored value is refused
     * (a warning is logged); the default when nothing is stored.
     */
    static QUrl base(Server server);
    /** A base text as the program takes it, or nothing when it is refused. */
    static std::optional<QUrl> checkedBase(const QString &text);
    /** Why a base text is refused, for the user; empty when the program takes it. */
    static QString refusalOf(const QString &text);
    /**
     * The address and the reason of every server whose stored base is refused, one a line;
     * empty when none is.
     */
    static QString refusedAddressMessage();

    /**
     * The address of an endpoint: base + path, then "?" and the query's pairs joined by "&",
     * each value UTF-8 percent-encoded but for letters, digits and "-._~". Invalid when the
     * server's base is.
     */
    static QUrl url(Endpoint endpoint, const Query &query = {});
    /** "sync/" + key + "_" + profile + ".xml"; key and profile are one encoded segment. */
    static QUrl phoneSyncDownload(const QString &key, const QString &lowerProfile);
    /** "users/" + profile + key + ".txt"; one encoded segment. */
    static QUrl transferDownload(const QString &translitProfile, const QString &key);

    /** Percent-encoding of a query value or path segment ("/" becomes %2F). */
    static QByteArray encode(const QString &text);

    /**
     * The certificates of the "servercafile" PEM file, trusted by the HTTP client besides the
     * system's roots; none when the value is missing or the file cannot be read.
     */
    static QList<QSslCertificate> extraCaCertificates();
};
