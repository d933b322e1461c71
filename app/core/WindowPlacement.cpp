#include "app/core/WindowPlacement.h"

#include <QtGlobal>

QRect WindowPlacement::place(const QRect &screen, const QRect &design, const Stored &stored)
{
    const int width = qMin(stored.width.value_or(design.width()), screen.width());
    const int height = qMin(stored.height.value_or(design.height()), screen.height());
    const int right = screen.x() + screen.width();
    const int bottom = screen.y() + screen.height();
    int left = stored.left.value_or(design.left());
    const auto pullLeft = [&] {
        if (right - width < left)
            left = right - width;
    };
    pullLeft();
    int top = stored.top.value_or(design.top());
    if (bottom - height < top)
        top = bottom - height - 20;
    pullLeft();
    return QRect(qMax(screen.x(), left), qMax(screen.y(), top), width, height);
}
