/*
 * Measures text with one QFontMetrics fixed at construction, so results are in the units of that
 * device and a changed font needs a new measurer. Text drawn with wrapFlags() breaks its lines as
 * measured here.
 */
#include "app/widgets/FontTextMeasurer.h"

#include <QFont>
#include <QPaintDevice>
#include <QRect>
#include <QString>

#include <algorithm>

namespace {

QFontMetrics metricsOn(const QFont &font, const QPaintDevice *device)
{
    return device ? QFontMetrics(font, device) : QFontMetrics(font);
}

} // namespace

FontTextMeasurer::FontTextMeasurer(const QFont &font, const QPaintDevice *device)
    : m_metrics(metricsOn(font, device))
{
}

int FontTextMeasurer::textWidth(const QString &text) const
{
    return m_metrics.horizontalAdvance(text);
}

int FontTextMeasurer::wrappedTextHeight(const QString &text, int width) const
{
    // Tall enough never to constrain the text; only the width wraps it.
    const QRect room(0, 0, std::max(1, width), 1 << 24);
    // A width below 1 was raised to 1 above, so the rectangle is never empty.
    return m_metrics.boundingRect(room, wrapFlags(), text).height();
}

int FontTextMeasurer::lineHeight() const
{
    // With TextSingleLine nothing wraps, so the empty rectangle does no harm.
    return m_metrics.boundingRect(QRect(), Qt::TextSingleLine, QStringLiteral(":)")).height();
}

int FontTextMeasurer::wrapFlags()
{
    return Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
}
