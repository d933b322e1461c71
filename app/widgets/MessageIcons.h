#pragma once

#include <QMessageBox>
#include <QPixmap>

/**
 * The pictures of the message boxes, drawn for the box's pixel ratio: the style's own are small
 * bitmaps that blur on a screen of twice the pixels.
 */
namespace MessageIcons {

/** The picture of a box's kind, size pixels wide and high at the given pixel ratio. */
QPixmap picture(QMessageBox::Icon icon, int size, qreal pixelRatio);

} // namespace MessageIcons
