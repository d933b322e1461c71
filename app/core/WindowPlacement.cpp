/*
 * Fits the window into the screen area in a fixed order: size first, then the pull from the right
 * and bottom edges, which needs the final size, and last the clamp to the left and top edges.
 */
#include "app/core/WindowPlacement.h"

#include <QtGlobal>

namespace {

// No window has a size below 1: such a stored value is damage, and the design size stands.
int sizeOr(const std::optional<int> &stored, int design)
{
    return stored && *stored > 0 ? *stored : design;
}

} // namespace

QRect WindowPlacement::place(const QRect &screen, const QRect &design, const Stored &stored,
                             const QMargins &frame)
{
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    const int width =
        qMax(1, qMin(sizeOr(stored.width, design.width()), screen.width() - frameWidth));
    const int height =
        qMax(1, qMin(sizeOr(stored.height, design.height()), screen.height() - frameHeight));
    // Summed by hand because QRect::right() and bottom() lie one pixel short of the edge.
    const int right = screen.x() + screen.width();
    const int bottom = screen.y() + screen.height();
    int left = stored.left.value_or(design.left());
    const auto pullLeft = [&] {
        if (right - width - frameWidth < left)
            left = right - width - frameWidth;
    };
    pullLeft();
    int top = stored.top.value_or(design.top());
    if (bottom - height - frameHeight < top)
        top = bottom - height - frameHeight - 20;
    pullLeft();
    // The top-left corner wins: with a 1080 high area at 0, client height 1050 and frame 30, a top
    // of 100 becomes -20 above and 0 here.
    return QRect(qMax(screen.x(), left), qMax(screen.y(), top), width, height);
}
