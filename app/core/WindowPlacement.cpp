#include "app/core/WindowPlacement.h"

#include <QtGlobal>

namespace {

// No window has a size below 1: such a stored value is damage, and the design size stands.
int sizeOr(const std::optional<int> &stored, int design)
{
    return stored && *stored > 0 ? *stored : design;
}

} // namespace

QRect WindowPlacement::place(const QRect &screen, const QRect &design, const Stored &stored)
{
    const int width = qMin(sizeOr(stored.width, design.width()), screen.width());
    const int height = qMin(sizeOr(stored.height, design.height()), screen.height());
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
