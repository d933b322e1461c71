/*
 * Works out how far two colours differ in luminance and uses that to pick legible text. The ratio
 * decides between black and white, and that choice is the end point toward which a poor text
 * colour is blended.
 */
#include "app/widgets/TextContrast.h"

#include <algorithm>
#include <cmath>

namespace {

// Undoes the sRGB gamma, because the luminance weights apply to linear light.
double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) +
           0.0722 * channel(rgb.blue());
}

QColor mix(const QColor &from, const QColor &to, double t)
{
    const auto blend = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return QColor(blend(from.red(), to.red()), blend(from.green(), to.green()),
                  blend(from.blue(), to.blue()));
}

} // namespace

double TextContrast::ratio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor TextContrast::on(const QColor &fill)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // The choice flips at a fill luminance of about 0.179, where both ratios are near 4.58, so the
    // winner never falls below minimum.
    return ratio(black, fill) >= ratio(white, fill) ? black : white;
}

QColor TextContrast::readable(const QColor &wanted, const QColor &fill)
{
    const QColor from = wanted.toRgb();
    if (ratio(from, fill) >= minimum)
        return from;
    // The luminance moves one way all along the blend, so the first blend that reads is found
    // by halving; the end itself always reads.
    const QColor to = on(fill);
    double low = 0;
    double high = 1;
    QColor found = to;
    // high reads and low fails throughout; sixteen halvings narrow t to 1/65536, finer than an
    // 8-bit channel step.
    for (int step = 0; step < 16; ++step) {
        const double t = (low + high) / 2;
        const QColor blended = mix(from, to, t);
        if (ratio(blended, fill) >= minimum) {
            found = blended;
            high = t;
        } else {
            low = t;
        }
    }
    return found;
}
