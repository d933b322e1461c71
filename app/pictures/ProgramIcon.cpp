#include "app/pictures/ProgramIcon.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QList<int> ProgramIcon::sizes()
{
    // The sizes of the desktop's icon theme; windows and the tray pick among them.
    return {16, 22, 24, 32, 48, 64, 128, 256};
}

QImage ProgramIcon::picture(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    paint(p);
    p.end();
    return image;
}

void ProgramIcon::paint(QPainter &p)
{
    QPainterPath apple;
    apple.moveTo(8, 4.5);
    apple.cubicTo(5.5, 2.8, 1.5, 3.8, 1.6, 8.2);
    apple.cubicTo(1.7, 12.5, 4.6, 15.4, 8, 14.2);
    apple.cubicTo(11.4, 15.4, 14.3, 12.5, 14.4, 8.2);
    apple.cubicTo(14.5, 3.8, 10.5, 2.8, 8, 4.5);
    p.setPen(QPen(QColor(0x2E, 0x7D, 0x32), 0.8));
    p.setBrush(QColor(0x66, 0xBB, 0x6A));
    p.drawPath(apple);
    p.setPen(QPen(QColor(0x5D, 0x40, 0x37), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 4.6), QPointF(8.6, 1.6));
    QPainterPath leaf;
    leaf.moveTo(8.8, 2.6);
    leaf.quadTo(11.5, 0.6, 13.2, 2.2);
    leaf.quadTo(11, 4.4, 8.8, 2.6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9C, 0xCC, 0x65));
    p.drawPath(leaf);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QRectF(3.6, 6.2, 2.4, 3.4));
}

QIcon ProgramIcon::icon()
{
    // Made once a run, though the start asks for it three times; dropped with the
    // application, so no picture outlives it.
    static QIcon drawn;
    if (drawn.isNull()) {
        // Painted by the build; painting them here cost the start several milliseconds.
        for (const int size : sizes())
            drawn.addPixmap(QPixmap(QStringLiteral(":/icon/%1x%1/apps/dorv.png").arg(size)));
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed,
                         [] { drawn = QIcon(); });
    }
    return drawn;
}
