#pragma once

#include "app/platform/HttpClient.h"

#include <QString>

#include <optional>

/**
 * The four file uploads to the main server. They share one form: "MAX_FILE_SIZE", the
 * operation's own fields, then the file as "DF2SOW". What the reply means comes back for the
 * window to show; a failed transfer comes back in transfer.
 */
namespace ServerUploads {

struct Outcome {
    HttpClient::Result transfer;
    QString reply;                // the reply's text
    QString label;                // the progress step's text, when the reply says so
    std::optional<QString> stamp; // the new last-sync stamp, when the reply carries one
    QString message;              // for a message box, when not empty
};

/** The form's fields: "MAX_FILE_SIZE" first, then the operation's own. */
HttpClient::Fields form(const HttpClient::Fields &own);

/** "sync/upload.php"; sentName is the file name the server sees. */
Outcome sendXml(HttpClient &client, const QString &path, const QString &sentName,
                const QString &account, const QString &profile, const QString &key);
/** "users/upload2.php"; sentName is the file name the server sees, the profile travels
 * transliterated. */
Outcome sendFile(HttpClient &client, const QString &path, const QString &sentName,
                 const QString &key, const QString &profile);
/** "share33/upload2.php": the reply is the page's public address. */
Outcome sendFile2(HttpClient &client, const QString &path);
/** "share33/upload3.php". */
Outcome sendFile3(HttpClient &client, const QString &path);

} // namespace ServerUploads
