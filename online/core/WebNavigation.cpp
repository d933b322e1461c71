/*
 * Sorts navigations into show, desktop browser or drop by who started them and where they lead.
 * History and reload pass without a look at the address, the program's own loads and inner frames
 * are judged by the address itself, and the remaining kinds are compared with the home sites. A
 * separate check tells whether the engine can start under the given user id and environment.
 */
#include "online/core/WebNavigation.h"

#include "app/platform/ServerEndpoints.h"

#include <QStringList>

namespace {

int portOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == u"https" ? 443 : scheme == u"http" ? 80 : -1);
}

} // namespace

bool WebNavigation::isWeb(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

bool WebNavigation::sameSite(const QUrl &a, const QUrl &b)
{
    return isWeb(a) && isWeb(b) && a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && portOf(a) == portOf(b);
}

WebNavigation::Verdict WebNavigation::decide(const QUrl &url, Kind kind, const QList<QUrl> &home)
{
    switch (kind) {
    case Kind::BackForward:
    case Kind::Reload:
        return Verdict::Show;
    case Kind::Program: {
        // setHtml arrives as a data: address, the closed news window as about:blank.
        const QString scheme = url.scheme().toLower();
        if (isWeb(url) || scheme == u"data" || url == QUrl(QStringLiteral("about:blank")))
            return Verdict::Show;
        return Verdict::Drop;
    }
    case Kind::SubFrame:
        return isWeb(url) ? Verdict::Show : Verdict::Drop;
    default:
        break;
    }
    // The home test comes before the desktop case, so a clicked home link stays in the pane. An
    // invalid home address matches nothing, as sameSite() wants a web address on both sides.
    for (const QUrl &site : home) {
        if (sameSite(url, site))
            return Verdict::Show;
    }
    if ((kind == Kind::LinkClicked || kind == Kind::UserWindow) && isWeb(url))
        return Verdict::Desktop;
    return Verdict::Drop;
}

WebNavigation::Verdict WebNavigation::decide(const QUrl &url, Kind kind)
{
    return decide(url, kind,
                  {ServerEndpoints::base(ServerEndpoints::Server::Main),
                   ServerEndpoints::base(ServerEndpoints::Server::Forum)});
}

bool webEngineUsable(unsigned euid, const QProcessEnvironment &environment)
{
    if (euid != 0)
        return true;
    if (environment.contains(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX")))
        return true;
    const QStringList flags = environment.value(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"))
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The flag must stand as a whole word between spaces; a longer flag that starts the same does
    // not count.
    return flags.contains(QStringLiteral("--no-sandbox"));
}
