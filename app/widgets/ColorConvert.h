#pragma once

#include <QColor>
#include <QString>

#include <optional>

/** Colour texts of the settings (see ColorText) as the colours the widgets paint with. */
class ColorConvert
{
public:
    /** The colour of a text; absent for no colour text and for system or special colours. */
    static std::optional<QColor> fromText(const QString &text);
    /** The colour text of a colour: its name when it has one, else "$00BBGGRR". */
    static QString toText(const QColor &color);
};
