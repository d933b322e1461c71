#pragma once

#include <QColor>

class QProgressBar;

/** The fore colour of a gauge (its bar), kept on the gauge so others can read it back. */
class GaugeColor
{
public:
    static void set(QProgressBar *gauge, const QColor &color);
    /** Invalid while the gauge has the style's own colour. */
    static QColor get(const QProgressBar *gauge);
};
