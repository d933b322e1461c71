/*
 * Sends files to the main server and turns the replies into texts the window can show. All four
 * uploads go through post, which builds the form and makes the call; sendXml and sendFile then
 * interpret the reply, while sendFile2 and sendFile3 hand it back raw. Callers must look at
 * transfer first, since the reply is filled only after a successful transfer.
 */
#include "online/core/ServerUploads.h"

#include "app/platform/ServerEndpoints.h"
#include "online/core/ServerReplies.h"
#include "online/core/Translit.h"

#include <QFileInfo>

namespace ServerUploads {

namespace {

using Endpoint = ServerEndpoints::Endpoint;

// own holds the operation's fields; sentName is what the server is told, and may differ from the
// name in path.
Outcome post(HttpClient &client, Endpoint endpoint, const HttpClient::Fields &own,
             const QString &path, const QString &sentName)
{
    Outcome outcome;
    outcome.transfer = client.postForm(ServerEndpoints::url(endpoint), form(own),
                                       {QStringLiteral("DF2SOW"), path, sentName, "text/html"});
    if (outcome.transfer.ok())
        outcome.reply = outcome.transfer.text();
    return outcome;
}

// A message box with nothing in it tells the user nothing.
QString shown(const QString &reply)
{
    return reply.trimmed().isEmpty() ? QStringLiteral("Сервер прислал пустой ответ.") : reply;
}

} // namespace

HttpClient::Fields form(const HttpClient::Fields &own)
{
    // Stays at the front because PHP honours MAX_FILE_SIZE only when it comes before the file in
    // the form.
    HttpClient::Fields fields = {{QStringLiteral("MAX_FILE_SIZE"), QStringLiteral("30000000")}};
    fields += own;
    return fields;
}

Outcome sendXml(HttpClient &client, const QString &path, const QString &sentName,
                const QString &account, const QString &profile, const QString &key)
{
    // Lower-cased first, so that the spelling of the profile does not matter, then encoded: "Я"
    // becomes "%D1%8F". The result is plain ASCII, so fromLatin1 loses nothing.
    const QString encodedProfile = QString::fromLatin1(QUrl::toPercentEncoding(profile.toLower()));
    Outcome outcome = post(client, Endpoint::SyncUpload,
                           {{QStringLiteral("ACC"), account},
                            {QStringLiteral("KEY"), key},
                            {QStringLiteral("PROF"), encodedProfile}},
                           path, sentName);
    // No message is set here; the failure is described by transfer alone.
    if (!outcome.transfer.ok())
        return outcome;
    const ServerReplies::Stamped reply = ServerReplies::syncUpload(outcome.reply);
    if (reply.ok) {
        outcome.label = QStringLiteral("Успешно");
        // Set only on success, so a refused upload leaves the optional without a value and the
        // caller can keep its old stamp.
        outcome.stamp = reply.stamp;
    } else {
        outcome.message = shown(outcome.reply);
    }
    return outcome;
}

Outcome sendFile(HttpClient &client, const QString &path, const QString &sentName,
                 const QString &key, const QString &profile)
{
    Outcome outcome =
        post(client, Endpoint::TransferUpload,
             {{QStringLiteral("KEY"), key}, {QStringLiteral("PROF"), translit(profile)}}, path,
             sentName);
    if (!outcome.transfer.ok())
        return outcome;
    // There is always a message after a completed transfer: the success text, the server's own
    // words, or the substitute for a blank reply.
    outcome.message = ServerReplies::transferUploadOk(outcome.reply)
                          ? QStringLiteral("Данные успешно сохранены на сервере.")
                          : shown(outcome.reply);
    return outcome;
}

Outcome sendFile2(HttpClient &client, const QString &path)
{
    // No fields of its own, so the form holds just the size limit and the file, sent under its
    // name on disk.
    return post(client, Endpoint::SharePage, {}, path, QFileInfo(path).fileName());
}

Outcome sendFile3(HttpClient &client, const QString &path)
{
    return post(client, Endpoint::ShareCsv, {}, path, QFileInfo(path).fileName());
}

} // namespace ServerUploads
