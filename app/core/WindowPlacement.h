#pragma once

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
     * The stored size and place over the design rectangle, pulled inside a screen of the given
     * size: a right edge beyond the screen moves the window left, a bottom edge beyond it moves
     * the window up with 20 pixels to spare, and a negative edge becomes 0.
     */
    static QRect place(const QSize &screen, const QRect &design, const Stored &stored);
};
