#pragma once

#include <QString>

/**
 * The web addresses the program links to: the maker's pages of the start dialog and the public
 * web search of the online product search. They are settings: each is read from the program
 * key (the value name given) and falls back to its default.
 */
class SiteLinks
{
public:
    enum class Link { Site, Forum, Group1, Group2, Channel, WebSearch };

    static QString url(Link link);
    /** A page of the maker's site: its address with "/" between it and path ("faq"). */
    static QString sitePage(const QString &path);
    /** The program key value that overrides the link. */
    static QString valueName(Link link);

    /** The maker's contact e-mail address ("contactmail"), named in the update offer. */
    static QString contactMail();
};
