#pragma once

#include <QString>

class QUrl;

/**
 * What the program relies on in the servers' replies, given as HttpClient::replyText reads them;
 * ";" replies are read from their first line with getparam.
 */
namespace ServerReplies {

/** "base/update3.php": fields 1, 2, 3, 7, 8, 9, 13; valid only when field 12 is "test". */
struct UpdateCheck {
    bool valid = false;
    QString searchToken;    // 1
    QString newestVersion;  // 2, dotted
    QString minimumVersion; // 3, dotted
    QString statusText;     // 7
    QString newsId;         // 8
    QString newsAudience;   // 9
    QString newsTopic;      // 13
};
UpdateCheck updateCheck(const QString &reply);

/** "getver.php": version, file address, file name. */
struct Version {
    QString version;
    QString fileUrl;
    QString fileName;
};
Version version(const QString &reply);

/** A reply whose field 0 is "OK" and which carries a stamp. */
struct Stamped {
    bool ok = false;
    QString stamp;
};
/** "sync/upload.php": field 0 "OK", the stamp in field 3. */
Stamped syncUpload(const QString &reply);
/** "sync/lastsync.php": field 0 "OK", the stamp in field 1. */
Stamped lastSync(const QString &reply);

/** "users/upload2.php": only the whole reply "OK" is a success. */
bool transferUploadOk(const QString &reply);
/** "share33/upload2.php": the reply without blanks and line breaks around it is the address. */
QString sharePage(const QString &reply);
/**
 * The address may be opened as a page of the main server: a valid http or https address
 * (strictly parsed) whose host is the host of mainBase, letter case aside.
 */
bool isMainServerPage(const QString &address, const QUrl &mainBase);

} // namespace ServerReplies
