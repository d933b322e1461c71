#pragma once

#include <QPixmap>

/**
 * The outline of a person with the lines where the waist, the neck and, for a woman, the hip
 * are measured; drawn here so that it follows the palette and the screen's pixel ratio.
 */
QPixmap bodyPicture(bool woman, const QColor &ink, qreal pixelRatio = 1.0);
