/*
 * Checks two calculations of the news page against fixed tables: the link cut from a page's
 * opening comment, and the window's height and top for a given scroll height, screen and frame.
 */
#include "online/core/NewsPage.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace {

TEST(NewsLink, TheOpeningCommentGivesTheLink)
{
    // The fallback for a source without comment marks. The cut goes by fixed offsets, so a comment
    // without inner spaces loses the link's last letter.
    const QString old = QStringLiteral("https://old.test/");
    const struct {
        const char *source;
        const char *link;
    } cases[] = {
        {"<!-- https://example.test/news/5 -->\n<p>x</p>", "https://example.test/news/5"},
        {"<!--https://a.test/n-->", "https://a.test/"},
        {"<-- https://x/y -->", "ttps://x/y"},
        {"-->https://a.test/", ""},
        {"<p>x</p>", "https://old.test/"},
        {"", "https://old.test/"},
        {"ab<--cdefghijkl-->", "efghijkl--"},
        {"<!-- один -->", "один"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(NewsPage::newsLinkOf(QString::fromUtf8(c.source), old),
                  QString::fromUtf8(c.link));
    }
}

TEST(NewsGeometry, TheWindowFitsThePageWithinTheScreen)
{
    // For 909 the outer height is 909 + 90 + 30 = 1029; its half rounds to the even 514, and top
    // is 540 - 514 - 10 = 16. At 910 the sum 1030 switches to 1080 - 80 - 30 = 970.
    const struct {
        int scroll, screen, frame;
        int clientHeight, top;
    } cases[] = {
        {100, 1080, 30, 350, 340}, {0, 1080, 30, 350, 340},  {293, 1080, 0, 383, 338},
        {909, 1080, 30, 999, 16},  {910, 1080, 30, 970, 30}, {2000, 1081, 30, 971, 30},
        {297, 1080, 0, 387, 336},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.scroll) + " " + std::to_string(c.screen));
        const NewsPage::Geometry g = NewsPage::newsGeometry(c.scroll, c.screen, c.frame);
        EXPECT_EQ(g.clientHeight, c.clientHeight);
        EXPECT_EQ(g.top, c.top);
    }
}

} // namespace
