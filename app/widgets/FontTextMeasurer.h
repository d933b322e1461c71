#pragma once

#include "app/core/TextMeasurer.h"

#include <QFontMetrics>

class QFont;
class QPaintDevice;

// Measures with a real font, on a paint device (a printer) or, without one, on the screen.
class FontTextMeasurer : public TextMeasurer
{
public:
    explicit FontTextMeasurer(const QFont &font, const QPaintDevice *device = nullptr);

    int textWidth(const QString &text) const override;
    int wrappedTextHeight(const QString &text, int width) const override;
    int lineHeight() const override;

    // The flags the wrapped text is measured and drawn with: no mnemonics, no tab expansion.
    static int wrapFlags();

private:
    QFontMetrics m_metrics;
};
