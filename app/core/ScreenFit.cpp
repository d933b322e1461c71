/*
 * Works out window positions by rectangle arithmetic alone; clearOf() tries four places around a
 * rectangle, each first shifted by inside().
 */
#include "app/core/ScreenFit.h"

#include <QtGlobal>

QPoint ScreenFit::inside(const QRect &frame, const QRect &area)
{
    QRect box = frame;
    if (box.right() > area.right())
        box.moveRight(area.right());
    if (box.bottom() > area.bottom())
        box.moveBottom(area.bottom());
    if (box.left() < area.left())
        box.moveLeft(area.left());
    if (box.top() < area.top())
        box.moveTop(area.top());
    return box.topLeft();
}

QPoint ScreenFit::clearOf(const QSize &size, const QRect &avoid, const QRect &area)
{
    const int centredX = avoid.center().x() - size.width() / 2;
    const int centredY = avoid.center().y() - size.height() / 2;
    // bottom() and right() are the last pixels inside a QRect, hence the + 1: with avoid on y 100
    // to 119, a window 30 high starts at 120 below or 70 above.
    const QPoint places[] = {
        {centredX, avoid.bottom() + 1},
        {centredX, avoid.top() - size.height()},
        {avoid.right() + 1, centredY},
        {avoid.left() - size.width(), centredY},
    };
    for (const QPoint &place : places) {
        const QRect box(inside(QRect(place, size), area), size);
        // Shifting into area can push the box back over avoid, so overlap is tested afterwards.
        if (area.contains(box) && !box.intersects(avoid))
            return box.topLeft();
    }
    return inside(QRect(places[0], size), area);
}
