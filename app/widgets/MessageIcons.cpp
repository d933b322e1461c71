/*
 * Draws message box pictures as vector shapes, so they are sharp at any size. picture prepares a
 * transparent pixmap, scales the painter to a 32-unit grid and calls the drawing function for the
 * icon. Those functions rely on its state: antialiasing on and no pen at the start.
 */
#include "app/widgets/MessageIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor infoBlue(0x1E, 0x88, 0xE5);
const QColor warningAmber(0xF9, 0xA8, 0x25);
const QColor errorRed(0xE5, 0x39, 0x35);
const QColor warningInk(0x3E, 0x27, 0x23);

// Each picture is drawn on a 32 x 32 grid.
void drawInformation(QPainter &p)
{
    p.setBrush(infoBlue);
    p.drawEllipse(QRectF(1, 1, 30, 30));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 9), 2.4, 2.4);
    // The stem is centred on the disc: 13.8 + 4.4 / 2 = 16.
    p.drawRoundedRect(QRectF(13.8, 13.5, 4.4, 12.5), 1.2, 1.2);
}

void drawQuestion(QPainter &p)
{
    p.setBrush(infoBlue);
    p.drawEllipse(QRectF(1, 1, 30, 30));
    // The curve rises over the top and bends down to (16, 20.5). Its round cap adds 1.8, ending at
    // 22.3, just above the dot that starts at 25.3 - 2.3 = 23.
    QPainterPath hook;
    hook.moveTo(10.5, 12.5);
    hook.cubicTo(10.5, 6, 21.5, 6, 21.5, 12);
    hook.cubicTo(21.5, 16, 16, 16, 16, 20.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 25.3), 2.3, 2.3);
}

void drawWarning(QPainter &p)
{
    QPainterPath triangle;
    triangle.moveTo(16, 2);
    triangle.lineTo(31, 29);
    triangle.lineTo(1, 29);
    triangle.closeSubpath();
    // The outline rounds the corners and adds one unit on each side, so a base from 1 to 31 fills
    // the grid from 0 to 32.
    p.setPen(QPen(warningAmber, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(warningAmber);
    p.drawPath(triangle);
    // Without this the amber outline would also surround the mark.
    p.setPen(Qt::NoPen);
    p.setBrush(warningInk);
    p.drawRoundedRect(QRectF(14, 10, 4, 11), 1.2, 1.2);
    p.drawEllipse(QPointF(16, 24.6), 2.1, 2.1);
}

void drawError(QPainter &p)
{
    p.setBrush(errorRed);
    p.drawEllipse(QRectF(1, 1, 30, 30));
    p.setPen(QPen(Qt::white, 3.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
    p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
}

} // namespace

QPixmap MessageIcons::picture(QMessageBox::Icon icon, int size, qreal pixelRatio)
{
    if (icon == QMessageBox::NoIcon || size <= 0)
        return {};
    // Size 48 at ratio 2 gives 96 real pixels. With the ratio set before the painter begins,
    // drawing uses 48 logical units, and the scale of 48 / 32 = 1.5 makes the grid fill them.
    QPixmap pixmap(QSize(size, size) * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(Qt::NoPen);
    switch (icon) {
    case QMessageBox::Information:
        drawInformation(painter);
        break;
    case QMessageBox::Question:
        drawQuestion(painter);
        break;
    case QMessageBox::Warning:
        drawWarning(painter);
        break;
    case QMessageBox::Critical:
        drawError(painter);
        break;
    case QMessageBox::NoIcon:
        break;
    }
    return pixmap;
}
