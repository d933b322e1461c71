#include "app/core/WindowPlacement.h"

QRect WindowPlacement::place(const QSize &screen, const QRect &design, const Stored &stored)
{
    const int width = stored.width.value_or(design.width());
    const int height = stored.height.value_or(design.height());
    int left = stored.left.value_or(design.left());
    const auto pullLeft = [&] {
        if (screen.width() - width < left)
            left = screen.width() - width;
    };
    pullLeft();
    int top = stored.top.value_or(design.top());
    if (screen.height() - height < top)
        top = screen.height() - height - 20;
    pullLeft();
    return QRect(qMax(0, left), qMax(0, top), width, height);
}
