/*
 * Paints a widget above a captioned white strip, then encodes the picture and publishes it.
 * Publishing settles the suffix, saves, and copies to the clipboard only after the save succeeded.
 * The text returned by save decides whether the user sees an error or the confirmation.
 */
#include "app/widgets/WindowPicture.h"

#include "app/core/FileNames.h"
#include "app/core/ProgramVersion.h"
#include "app/core/TextFile.h"
#include "app/platform/SiteLinks.h"
#include "app/widgets/ColorConvert.h"
#include "app/widgets/DialogService.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QWidget>

namespace {

// The caption's colour value: blue.
const QString captionColor = QStringLiteral("16711680");

// Qt's PNG writer takes the zlib level as (100 - quality) * 9 / 91: 35 gives level 6.
constexpr int pngQuality = 35;
constexpr int jpegQuality = 95;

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
                                   QStringLiteral("Png (*.png);;All Files (*)"));
}

QString WindowPicture::caption()
{
    return QStringLiteral("Virozedoror eduvoza Вомо ") + programVersion() + u' ' +
           SiteLinks::url(SiteLinks::Link::Site);
}

void WindowPicture::drawCaption(QImage &image, int top)
{
    QPainter painter(&image);
    painter.setFont(captionFont());
    painter.setPen(ColorConvert::fromText(captionColor).value_or(Qt::blue));
    // Plain text: the site's address is a setting and never read as markup.
    painter.drawText(QRect(10, top, image.width() - 10, stripHeight),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption());
}

QImage WindowPicture::withCaption(QWidget *widget, const QRect &area)
{
    // A 300 by 200 area gives a 300 by 220 image, with the caption starting at (10, 200).
    const QRect source = area.isEmpty() ? widget->rect() : area;
    // Painted at ratio 1 whatever the screen's scale, so the picture has the area's size.
    QImage image(source.width(), source.height() + stripHeight, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels and render does not reach the strip, so this fill is
    // what gives the strip its background.
    image.fill(Qt::white);
    {
        // The inner scope ends this painter before drawCaption opens its own, as an image takes
        // one active painter at a time.
        QPainter painter(&image);
        // The area's top-left corner lands on the image's origin, wherever the area lies in the
        // widget.
        widget->render(&painter, QPoint(), QRegion(source),
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    drawCaption(image, source.height());
    return image;
}

QString WindowPicture::save(const QImage &image, const QString &path, Format format)
{
    // Encoding goes to memory first, so a picture that fails to encode never touches the file at
    // path.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format == Format::Png ? "PNG" : "JPG");
    writer.setQuality(format == Format::Png ? pngQuality : jpegQuality);
    if (!writer.write(image)) {
        // Both values go into one arg call, so a %2 inside the path is not taken for a
        // placeholder.
        return QStringLiteral("Не удалось сохранить рисунок %1: %2")
            .arg(QDir::toNativeSeparators(path), writer.errorString());
    }
    return TextFile::writeBytes(path, bytes);
}

bool WindowPicture::publish(QWidget *parent, const QImage &picture, const QString &chosenPath,
                            Format format)
{
    const QString path = withExactSuffix(
        chosenPath, format == Format::Png ? QStringLiteral(".png") : QStringLiteral(".jpg"));
    const QString error = save(picture, path, format);
    if (!error.isEmpty()) {
        DialogService::error(parent, error);
        return false;
    }
    QGuiApplication::clipboard()->setImage(picture);
    DialogService::information(
        parent, QStringLiteral("Скриншот сохранен и скопирован в буфер обмена. (Ctrl+V для "
                               "вставки)"));
    return true;
}
