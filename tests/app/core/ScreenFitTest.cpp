/*
 * Checks the arithmetic that places a window on the usable screen area: one function moves a frame
 * back inside it, the other finds a place clear of a second rectangle.
 */
#include "app/core/ScreenFit.h"

#include <gtest/gtest.h>

namespace {

const QRect area(0, 0, 1024, 670); // 1024 × 700 less a 30-pixel panel

} // namespace

TEST(ScreenFit, AWindowPastAnEdgeIsPulledBackWhole)
{
    // The far edges give area less frame: 1024 - 300 = 724 and 670 - 200 = 470. A frame too large
    // for both keeps its top left corner visible.
    const struct {
        const char *what;
        QRect frame;
        QPoint expected;
    } cases[] = {
        {"inside already", {100, 100, 300, 200}, {100, 100}},
        {"past the right edge", {900, 100, 300, 200}, {724, 100}},
        {"past the bottom", {100, 600, 300, 200}, {100, 470}},
        {"past both", {1000, 650, 300, 200}, {724, 470}},
        {"before the left and top", {-50, -20, 300, 200}, {0, 0}},
        {"larger than the area", {200, 100, 1100, 800}, {0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ScreenFit::inside(c.frame, area), c.expected);
    }
}

TEST(ScreenFit, AWindowClearOfAnotherGoesBelowAboveOrBeside)
{
    // Below is tried first: y = 100 + 300 = 400, and x = 511 - 180 = 331, centred on the avoided
    // rectangle. With no room anywhere, y is cut to 670 - 120 = 550 and the two overlap.
    const QSize size(360, 120);
    const struct {
        const char *what;
        QRect avoid;
        QPoint expected;
    } cases[] = {
        {"room below", {312, 100, 400, 300}, {331, 400}},
        {"room above only", {312, 400, 400, 250}, {331, 280}},
        {"room on the right only", {0, 20, 600, 640}, {600, 279}},
        {"room on the left only", {500, 20, 524, 640}, {140, 279}},
        {"no room anywhere: below, kept on the screen", {0, 0, 1024, 670}, {331, 550}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint at = ScreenFit::clearOf(size, c.avoid, area);
        EXPECT_EQ(at, c.expected);
        EXPECT_TRUE(area.contains(QRect(at, size)));
    }
}
