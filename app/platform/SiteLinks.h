#pragma once

#include <QString>

/**
 * The maker's web addresses the start dialog links to. They are settings: each is read from
 * the program key (the value name given) and falls back to its default.
 */
class SiteLinks
{
public:
    enum class Link { Site, Forum, Group1, Group2, Channel };

    static QString url(Link link);
    /** The program key value that overrides the link. */
    static QString valueName(Link link);

    /** The maker's contact e-mail address ("contactmail"), named in the update offer. */
    static QString contactMail();
};
