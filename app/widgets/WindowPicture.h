#pragma once

#include <QImage>
#include <QString>

class QWidget;

/** Pictures of the program's windows with a caption strip, saved and put on the clipboard. */
namespace WindowPicture {

/** The height of the caption strip under the window's picture. */
constexpr int stripHeight = 20;

/** The main window's picture save dialog, proposing a file name; empty when cancelled. */
QString askPath(QWidget *parent, const QString &proposedName);

/**
 * The window's client area as it stands, at a device pixel ratio of 1, over a white strip
 * stripHeight pixels high that holds the caption at (10, client height) in the screenshot font.
 */
QImage withCaption(QWidget *window, const QString &caption);

/**
 * Encodes the image ("JPG" or "PNG"; quality -1 for the writer's default) and writes it whole;
 * returns the error text, empty on success.
 */
QString save(const QImage &image, const QString &path, const char *format, int quality = -1);

} // namespace WindowPicture
