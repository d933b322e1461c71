#pragma once

#include <QColor>

/**
 * Text colours that stay legible over the fill they are drawn on, whatever the skin: the
 * contrast ratio of the web's accessibility guidelines, with 4.5 to 1 as the least that reads.
 */
class TextContrast
{
public:
    static constexpr double minimum = 4.5;

    /** The contrast ratio of two colours, from 1 (the same) to 21 (black on white). */
    static double ratio(const QColor &a, const QColor &b);
    /** Black or white, whichever reads better on fill. */
    static QColor on(const QColor &fill);
    /**
     * wanted when it reads on fill; otherwise wanted moved toward black or white just far
     * enough to read, so a coloured text keeps its hue.
     */
    static QColor readable(const QColor &wanted, const QColor &fill);
};
