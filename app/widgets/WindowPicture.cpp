#include "app/widgets/WindowPicture.h"

#include "app/core/TextFile.h"
#include "app/widgets/ColorConvert.h"
#include "app/widgets/DialogService.h"

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QImageWriter>
#include <QPainter>
#include <QWidget>

namespace {

// The caption's colour value: blue.
const QString captionColor = QStringLiteral("16711680");

QFont captionFont()
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(12);
    font.setBold(true);
    return font;
}

} // namespace

QString WindowPicture::askPath(QWidget *parent, const QString &proposedName)
{
    return DialogService::saveFile(parent, QString(), proposedName,
                                   QStringLiteral("Png (*.png);;All Files (*.*)"));
}

QImage WindowPicture::withCaption(QWidget *window, const QString &caption)
{
    const QSize client = window->size();
    // Painted at ratio 1 whatever the screen's scale, so the picture has the client's size.
    QImage image(client.width(), client.height() + stripHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    window->render(&painter, QPoint(), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.setFont(captionFont());
    painter.setPen(ColorConvert::fromText(captionColor).value_or(Qt::blue));
    painter.drawText(QRect(10, client.height(), client.width() - 10, stripHeight),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
    painter.end();
    return image;
}

QString WindowPicture::save(const QImage &image, const QString &path, const char *format,
                            int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image)) {
        return QStringLiteral("Не удалось сохранить рисунок %1: %2")
            .arg(QDir::toNativeSeparators(path), writer.errorString());
    }
    return TextFile::writeBytes(path, bytes);
}
