#pragma once

#include <QList>
#include <QProcessEnvironment>
#include <QUrl>

/**
 * Which navigations a web pane shows. The user's own requests and the maker's pages stay in
 * the pane; a page cannot take the pane elsewhere: a link the user clicks goes to the desktop
 * browser, anything else that leads away is dropped, and no page reaches a local file.
 */
class WebNavigation
{
public:
    enum class Kind {
        Program,       // the pane's own load: typed, chosen, a link button, setHtml
        BackForward,   // history
        Reload,        // the reload button
        LinkClicked,   // a main-frame link the user clicked
        UserWindow,    // a new window the user's click asked for
        Redirect,      // a server or meta redirect
        FormSubmitted, // a form post
        Script,        // a script navigation, or a window no click asked for
        SubFrame,      // any navigation of an inner frame
    };
    enum class Verdict { Show, Desktop, Drop };

    /** The decision against the given home sites (scheme, host and port). */
    static Verdict decide(const QUrl &url, Kind kind, const QList<QUrl> &home);
    /** The decision against the main and the forum bases of the server settings. */
    static Verdict decide(const QUrl &url, Kind kind);

    /** Same scheme, host (ignoring case) and port, the scheme's default port filled in. */
    static bool sameSite(const QUrl &a, const QUrl &b);
    /** An http or https address with a host. */
    static bool isWeb(const QUrl &url);
};

/**
 * Whether the web engine may start. As root the engine ends the whole process unless its
 * sandbox is switched off by QTWEBENGINE_DISABLE_SANDBOX (any value) or "--no-sandbox" among
 * QTWEBENGINE_CHROMIUM_FLAGS.
 */
bool webEngineUsable(unsigned euid, const QProcessEnvironment &environment);
