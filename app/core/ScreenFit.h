#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

/** Where a window goes so that it lies whole on the screen's free area. */
class ScreenFit
{
public:
    /**
     * The top-left corner that keeps frame inside area: moved left and up by what passes the
     * right and bottom edges, then right and down to the area's left and top edges (a window
     * larger than the area keeps its top-left corner on the area).
     */
    static QPoint inside(const QRect &frame, const QRect &area);

    /**
     * The top-left corner of a window of size that covers nothing of avoid: below it, above it,
     * right of it or left of it, the first place that lies whole inside area, centred on avoid
     * along the other direction. Without such a place, the place inside area nearest below it.
     */
    static QPoint clearOf(const QSize &size, const QRect &avoid, const QRect &area);
};
