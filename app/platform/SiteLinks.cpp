/*
 * Resolves each link in steps: a stored setting wins, then Site and Forum ask ServerEndpoints for
 * their root, and the other links take the address in the table. The table also supplies the
 * setting names, so url and valueName both depend on it. The program key is read anew on each
 * call.
 */
#include "app/platform/SiteLinks.h"

#include "app/platform/ProgramKey.h"
#include "app/platform/ServerEndpoints.h"

namespace {

struct Entry {
    const char16_t *valueName;
    const char16_t *fallback;
};

// Defaults until the maker's real addresses are configured.
constexpr Entry entries[] = {
    {u"siteurl", u"https://vomo-soft.example/"},
    {u"forumurl", u"https://forum.vomo-soft.example/"},
    {u"group1url", u"https://vomo-soft.example/group"},
    {u"group2url", u"https://vomo-soft.example/community"},
    {u"channelurl", u"https://vomo-soft.example/channel"},
    {u"websearchurl", u"https://www.google.com/search"},
};

const Entry &entryOf(SiteLinks::Link link)
{
    // The enum value is the row number, unchecked: the table must keep the order of Link, and a
    // new link needs its row at the same position.
    return entries[static_cast<int>(link)];
}

} // namespace

QString SiteLinks::valueName(Link link)
{
    return QString::fromUtf16(entryOf(link).valueName);
}

QString SiteLinks::url(Link link)
{
    const QString stored = ProgramKey().readString(valueName(link)).value_or(QString()).trimmed();
    // The text was trimmed, so a setting of blanks alone counts as not set.
    if (!stored.isEmpty())
        return stored;
    // The site and the forum are the roots of their servers.
    if (link == Link::Site || link == Link::Forum) {
        const QUrl root =
            ServerEndpoints::url(link == Link::Site ? ServerEndpoints::Endpoint::SiteRoot
                                                    : ServerEndpoints::Endpoint::ForumRoot);
        return root.isValid() ? root.toString(QUrl::FullyEncoded) : QString();
    }
    return QString::fromUtf16(entryOf(link).fallback);
}

QString SiteLinks::sitePage(const QString &path)
{
    QString site = url(Link::Site);
    // Exactly one slash is added when the site lacks it, so path is given without a leading one.
    if (!site.endsWith(QLatin1Char('/')))
        site += QLatin1Char('/');
    return site + path;
}

QString SiteLinks::contactMail()
{
    const QString stored =
        ProgramKey().readString(QStringLiteral("contactmail")).value_or(QString()).trimmed();
    return stored.isEmpty() ? QStringLiteral("support@vomo-soft.example") : stored;
}
