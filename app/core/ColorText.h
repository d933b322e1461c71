#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

/**
 * Colour texts as the Windows program writes them in its settings: a colour name ("clLime"),
 * a "$"-prefixed hexadecimal number ("$00AAAAFF") or a decimal number. The value is a 32-bit
 * colour with red in the low byte (0x00BBGGRR); values with a high byte set are system and
 * special colours.
 */
class ColorText
{
public:
    /** The colour of a text; absent when the text is none of the three forms. */
    static std::optional<quint32> parse(const QString &text);
    /** The name when the colour has one, else "$" and eight upper-case hexadecimal digits. */
    static QString format(quint32 color);

    /** 0xRRGGBB of a plain colour; absent for system and special colours. */
    static std::optional<quint32> toRgb(quint32 color);
    /** The colour of 0xRRGGBB (the alpha byte is ignored). */
    static quint32 fromRgb(quint32 rgb);
};
