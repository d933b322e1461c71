/*
 * Builds icons from vector drawing code: a picture's draw function is run once per pixmap size, so
 * each size is drawn sharp instead of being stretched from another.
 */
#include "app/widgets/ShellPictures.h"

#include <QPainter>
#include <QPixmap>

#include <functional>

namespace {

// Each picture is drawn on a 16 x 16 grid and scaled to the sizes a bar asks for.
QIcon drawnIcon(const std::function<void(QPainter &)> &draw)
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Lets the draw function work in 16 x 16 units: at size 48 the factor is 3, so a 2-unit
        // line is 6 pixels wide.
        painter.scale(size / 16.0, size / 16.0);
        draw(painter);
        // The painter must let go of the pixmap before the icon takes a copy.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon ShellPictures::calculatorIcon()
{
    return drawnIcon([](QPainter &p) {
        p.setPen(QPen(QColor(0x37, 0x47, 0x4F), 0.8));
        p.setBrush(QColor(0xCF, 0xD8, 0xDC));
        p.drawRoundedRect(QRectF(2.5, 0.9, 11, 14.2), 1.6, 1.6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x26, 0x32, 0x38));
        p.drawRect(QRectF(4, 2.4, 8, 3));
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                p.setBrush(row == 2 && col == 2 ? QColor(0xEF, 0x6C, 0x00)
                                                : QColor(0x54, 0x6E, 0x7A));
                // Keys start at x 4, 6.9 and 9.8; the last ends at 11.9, just within the display's
                // right edge at 12.
                p.drawRect(QRectF(4 + col * 2.9, 6.9 + row * 2.6, 2.1, 1.8));
            }
        }
    });
}
