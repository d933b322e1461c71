/*
 * Paints the figure in fixed logical units, 90 wide and 170 high, on a transparent pixmap. Only
 * one half of the body is described; a mirrored copy completes it, and the dashed measuring lines
 * go on top.
 */
#include "app/widgets/BodyPicture.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int pictureWidth = 90;
constexpr int pictureHeight = 170;

void measureLine(QPainter &p, qreal y, qreal halfWidth)
{
    const qreal centre = pictureWidth / 2.0;
    p.drawLine(QPointF(centre - halfWidth, y), QPointF(centre + halfWidth, y));
}

} // namespace

QPixmap bodyPicture(bool woman, const QColor &ink, qreal pixelRatio)
{
    QPixmap pixmap(QSize(pictureWidth, pictureHeight) * pixelRatio);
    // At a ratio of 2 the pixmap has 180 x 340 pixels; setting the ratio before the painter starts
    // keeps the coordinates below unchanged.
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal c = pictureWidth / 2.0;

    QPen outline(ink, 1.6);
    p.setPen(outline);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(c, 16), 10, 12);

    // One side of the body from the neck down to the foot, mirrored for the other side.
    const qreal shoulder = woman ? 19 : 23;
    const qreal waist = woman ? 11 : 15;
    const qreal hip = woman ? 20 : 16;
    QPainterPath side;
    side.moveTo(c + 4, 28);
    side.lineTo(c + 5, 34);
    side.quadTo(c + shoulder, 36, c + shoulder, 46);
    side.lineTo(c + shoulder + 2, 84);
    // A new subpath, so the arm's end is not joined to the trunk.
    side.moveTo(c + shoulder - 3, 52);
    side.quadTo(c + waist - 1, 66, c + waist, 76);
    side.quadTo(c + hip + 1, 90, c + hip, 100);
    side.lineTo(c + 9, 162);
    side.lineTo(c + 2, 162);
    side.lineTo(c + 1, 108);
    // Maps x to 2c - x: with c = 45, a woman's shoulder at 64 lands at 26.
    QTransform mirror;
    mirror.translate(2 * c, 0);
    mirror.scale(-1, 1);
    p.drawPath(side);
    p.drawPath(mirror.map(side));

    QPen tape(QColor(0xd0, 0x40, 0x40), 2, Qt::DashLine);
    p.setPen(tape);
    measureLine(p, 31, 8);
    measureLine(p, 74, waist + 4);
    if (woman)
        measureLine(p, 97, hip + 5);
    return pixmap;
}
