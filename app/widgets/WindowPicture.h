#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class QWidget;

/**
 * Pictures of the program's windows with the program's caption: the picture save dialog, the
 * captioned image, and the save that also puts the image on the clipboard.
 */
namespace WindowPicture {

/** The height of the caption strip under a picture. */
constexpr int stripHeight = 20;

/** The file formats a picture is saved in, each with its own file-name suffix. */
enum class Format {
    Png,  // ".png", zlib level 6
    Jpeg, // ".jpg", quality 95
};

/** The main window's picture save dialog, proposing a file name; empty when cancelled. */
QString askPath(QWidget *parent, const QString &proposedName);

/** "Virozedoror eduvoza Вомо", the version and the site's address. */
QString caption();

/** Paints the caption in the screenshot font, its top-left corner at (10, top). */
void drawCaption(QImage &image, int top);

/**
 * The area of the widget (its own coordinates; empty for the whole widget) as it stands, at a
 * device pixel ratio of 1, over a white strip stripHeight pixels high holding the caption.
 */
QImage withCaption(QWidget *widget, const QRect &area = {});

/** Encodes the image and writes it whole; returns the error text, empty on success. */
QString save(const QImage &image, const QString &path, Format format);

/**
 * Saves the picture under the chosen path (the format's suffix appended unless the name ends
 * in it exactly), then puts the image alone on the clipboard and says so. A failed write shows
 * its error and leaves the clipboard as it was. False when nothing was saved.
 */
bool publish(QWidget *parent, const QImage &picture, const QString &chosenPath, Format format);

} // namespace WindowPicture
