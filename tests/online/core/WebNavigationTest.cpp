/*
 * Checks what happens to an address the web view is about to open, and whether the web engine can
 * run for a given user. WebNavigation::decide() takes the address, the way the navigation began
 * and the list of home sites, and answers show, hand to the desktop or drop. The tables go through
 * check(), which passes the same home list for every row; the last two tests call the functions
 * directly.
 */
#include "online/core/WebNavigation.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace {

using K = WebNavigation::Kind;
using V = WebNavigation::Verdict;

const QList<QUrl> home = {QUrl(QStringLiteral("https://vomo-soft.example")),
                          QUrl(QStringLiteral("https://forum.vomo-soft.example"))};

// Turns the verdict into a word so that a failed row prints readable text instead of a raw enum
// value.
const char *verdictName(V v)
{
    return v == V::Show ? "show" : v == V::Desktop ? "desktop" : "drop";
}

struct Case {
    const char *url;
    K kind;
    V verdict;
};

void check(std::initializer_list<Case> cases)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.url) + " kind " + std::to_string(static_cast<int>(c.kind)));
        // Compares the characters, not the pointers, and lets the remaining rows run after a
        // failure.
        EXPECT_STREQ(
            verdictName(WebNavigation::decide(QUrl(QString::fromUtf8(c.url)), c.kind, home)),
            verdictName(c.verdict));
    }
}

TEST(WebNavigation, ClickedLinksStayOnlyOnTheMakersSites)
{
    // A home site must match in scheme, host and port. Port 443 is the https default and so
    // matches, 8443 does not; the case of the host is ignored. In the address with @ the part
    // before it is user information, so the host is evil.test. Foreign web addresses go to the
    // desktop, other schemes are dropped.
    check({
        {"https://vomo-soft.example/info/", K::LinkClicked, V::Show},
        {"https://FORUM.vomo-soft.example/t/1", K::LinkClicked, V::Show},
        {"https://vomo-soft.example:443/x", K::LinkClicked, V::Show},
        {"http://vomo-soft.example/", K::LinkClicked, V::Desktop},
        {"https://vomo-soft.example:8443/", K::LinkClicked, V::Desktop},
        {"https://vomo-soft.example.evil.test/", K::LinkClicked, V::Desktop},
        {"https://vomo-soft.example@evil.test/", K::LinkClicked, V::Desktop},
        {"https://elsewhere.test/p", K::UserWindow, V::Desktop},
        {"https://forum.vomo-soft.example/new", K::UserWindow, V::Show},
        {"file:///etc/passwd", K::LinkClicked, V::Drop},
        {"mailto:a@b.test", K::LinkClicked, V::Drop},
        {"javascript:alert(1)", K::LinkClicked, V::Drop},
    });
}

TEST(WebNavigation, WhatThePageDoesOnItsOwnNeverLeavesTheMakersSites)
{
    // Unlike a click, these kinds never give the desktop verdict: a foreign address is dropped, so
    // a page cannot open the outside browser without the user.
    check({
        {"https://vk.test/g", K::Redirect, V::Drop},
        {"https://vomo-soft.example/login", K::Redirect, V::Show},
        {"https://evil.test/post", K::FormSubmitted, V::Drop},
        {"https://forum.vomo-soft.example/post", K::FormSubmitted, V::Show},
        {"https://evil.test/", K::Script, V::Drop},
        {"file:///etc/passwd", K::Script, V::Drop},
        {"https://vomo-soft.example/popup", K::Script, V::Show},
    });
}

TEST(WebNavigation, TheProgramsOwnLoadsHistoryAndFramesHaveTheirRules)
{
    // The kind decides before the site does: about:blank is shown for the program's own load but
    // dropped in a frame, and a foreign https page is shown in both.
    check({
        {"https://vk.test/g", K::Program, V::Show},
        {"http://127.0.0.1:8080/x", K::Program, V::Show},
        {"about:blank", K::Program, V::Show},
        {"data:text/html;charset=UTF-8,%3Cp%3Ex", K::Program, V::Show},
        {"javascript:alert(1)", K::Program, V::Drop},
        {"file:///etc/passwd", K::Program, V::Drop},
        {"https://evil.test/", K::BackForward, V::Show},
        {"https://evil.test/", K::Reload, V::Show},
        {"https://video.test/embed", K::SubFrame, V::Show},
        {"file:///etc/passwd", K::SubFrame, V::Drop},
        {"about:blank", K::SubFrame, V::Drop},
    });
}

TEST(WebNavigation, AnInvalidHomeBaseMatchesNothing)
{
    EXPECT_EQ(WebNavigation::decide(QUrl(QStringLiteral("https://vomo-soft.example/")),
                                    K::LinkClicked, {QUrl()}),
              V::Desktop);
    // Two empty QUrl objects compare equal with ==, yet they must not count as the same site.
    EXPECT_FALSE(WebNavigation::sameSite(QUrl(), QUrl()));
}

TEST(WebEngineUsable, RootNeedsTheSandboxSwitchedOff)
{
    // Only user id 0 is restricted. The flag has to stand as a whole word among the others, so
    // --no-sandboxing does not count, and it has no effect in an unrelated variable.
    const struct {
        unsigned euid;
        const char *name;
        const char *value;
        bool usable;
    } cases[] = {
        {1000, nullptr, nullptr, true},
        {0, nullptr, nullptr, false},
        {0, "QTWEBENGINE_DISABLE_SANDBOX", "", true},
        {0, "QTWEBENGINE_DISABLE_SANDBOX", "1", true},
        {0, "QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox", true},
        {0, "QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", false},
        {0, "QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandboxing", false},
        {0, "OTHER", "--no-sandbox", false},
    };
    for (const auto &c : cases) {
        // A null name marks a row that sets no variable; it is replaced here because a std::string
        // cannot be built from a null pointer.
        SCOPED_TRACE(std::to_string(c.euid) + " " + (c.name ? c.name : "-"));
        QProcessEnvironment environment(QProcessEnvironment::InheritFromParent);
        environment.clear();
        if (c.name)
            environment.insert(QString::fromLatin1(c.name), QString::fromLatin1(c.value));
        EXPECT_EQ(webEngineUsable(c.euid, environment), c.usable);
    }
}

} // namespace
