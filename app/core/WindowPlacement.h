#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <optional>

/** The main window's place at its first showing, from the values kept at the last close. */
class WindowPlacement
{
public:
    struct Stored {
        std::optional<int> width;
        std::optional<int> height;
        std::optional<int> left;
        std::optional<int> top;
    };

    /**
     * The stored size and place over the design rectangle, pulled inside the screen's free area:
     * a stored size below 1 is none, a size larger than the area is cut to it, a right edge
     * beyond the area moves the window left, a bottom edge beyond it moves the window up with
     * 20 pixels to spare, and an edge before the area's left or top becomes that edge. The place
     * is the frame's top-left corner, the size the client area's; the frame around it (the
     * window manager's title bar and borders) counts in every rule.
     */
    static QRect place(const QRect &screen, const QRect &design, const Stored &stored,
                       const QMargins &frame = {});
};
