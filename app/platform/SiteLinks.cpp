#include "app/platform/SiteLinks.h"

#include "app/platform/ProgramKey.h"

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
};

const Entry &entryOf(SiteLinks::Link link)
{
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
    return stored.isEmpty() ? QString::fromUtf16(entryOf(link).fallback) : stored;
}
