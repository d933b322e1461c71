#include "app/widgets/ColorConvert.h"

#include "app/core/ColorText.h"

std::optional<QColor> ColorConvert::fromText(const QString &text)
{
    const std::optional<quint32> color = ColorText::parse(text);
    const std::optional<quint32> rgb = color ? ColorText::toRgb(*color) : std::nullopt;
    if (!rgb)
        return std::nullopt;
    return QColor::fromRgb(static_cast<QRgb>(*rgb));
}

QString ColorConvert::toText(const QColor &color)
{
    return ColorText::format(ColorText::fromRgb(color.rgb() & 0xFFFFFFu));
}
