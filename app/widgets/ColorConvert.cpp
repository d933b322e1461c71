/*
 * Converts between colour texts and QColor by way of ColorText's integer value; only red, green
 * and blue are passed to the text, so alpha is lost.
 */
#include "app/widgets/ColorConvert.h"

#include "app/core/ColorText.h"

std::optional<QColor> ColorConvert::fromText(const QString &text)
{
    const std::optional<qint32> value = ColorText::toValue(text);
    if (!value || !ColorText::isPlain(*value))
        return std::nullopt;
    return QColor(ColorText::red(*value), ColorText::green(*value), ColorText::blue(*value));
}

QString ColorConvert::toText(const QColor &color)
{
    return ColorText::fromValue(ColorText::fromRgb(color.red(), color.green(), color.blue()));
}
