/*
 * Picks the values the program uses out of the servers' text replies. Replies made of fields are
 * cut to their first line and read by field number, and where a reply has a marker field, the
 * other values are filled in only if it matches.
 */
#include "online/core/ServerReplies.h"

#include "app/core/Fields.h"
#include "app/core/TextFile.h"
#include "online/core/WebNavigation.h"

#include <QStringList>
#include <QUrl>

namespace ServerReplies {

namespace {

QString firstLine(const QString &reply)
{
    const QStringList lines = TextFile::splitLines(reply);
    return lines.isEmpty() ? QString() : lines.front();
}

// The stamp is read only after "OK", so a refusal leaves it empty. Its field number differs by
// operation, hence the parameter.
Stamped stamped(const QString &reply, int stampField)
{
    const QString line = firstLine(reply);
    Stamped result;
    result.ok = getparam(line, 0) == u"OK";
    if (result.ok)
        result.stamp = getparam(line, stampField);
    return result;
}

} // namespace

UpdateCheck updateCheck(const QString &reply)
{
    const QString line = firstLine(reply);
    UpdateCheck check;
    check.valid = getparam(line, 12) == u"test";
    // Without the marker all other members stay empty, so the text of an error page is not
    // mistaken for a version or a token.
    if (!check.valid)
        return check;
    check.searchToken = getparam(line, 1);
    check.newestVersion = getparam(line, 2);
    check.minimumVersion = getparam(line, 3);
    check.statusText = getparam(line, 7);
    check.newsId = getparam(line, 8);
    check.newsAudience = getparam(line, 9);
    check.newsTopic = getparam(line, 13);
    return check;
}

Version version(const QString &reply)
{
    const QString line = firstLine(reply);
    return {getparam(line, 0), getparam(line, 1), getparam(line, 2)};
}

Stamped syncUpload(const QString &reply)
{
    return stamped(reply, 3);
}

Stamped lastSync(const QString &reply)
{
    return stamped(reply, 1);
}

bool transferUploadOk(const QString &reply)
{
    // Compared untrimmed, so "OK" with a line break after it does not count.
    return reply == u"OK";
}

QString sharePage(const QString &reply)
{
    return reply.trimmed();
}

bool isMainServerPage(const QString &address, const QUrl &mainBase)
{
    const QUrl url(address, QUrl::StrictMode);
    // An empty main host is ruled out first, so that two empty hosts cannot pass as equal.
    return WebNavigation::isWeb(url) && !mainBase.host().isEmpty() &&
           url.host().compare(mainBase.host(), Qt::CaseInsensitive) == 0;
}

} // namespace ServerReplies
