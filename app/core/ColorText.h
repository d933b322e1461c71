#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

/**
 * Colour texts as the settings files keep them. A colour value is the original's 32-bit
 * colour: 0x00BBGGRR for a plain colour (blue in the high byte, red in the low one); values
 * with a non-zero top byte are system colours, "clNone" or "clDefault".
 */
class ColorText
{
public:
    /**
     * The value of a colour text: a colour name ("clLime", any case), a "$"- or "0x"-prefixed
     * hexadecimal or a decimal integer, with an optional sign. Absent when it is none of these
     * or does not fit in 32 bits.
     */
    static std::optional<qint32> toValue(const QString &text);
    /** The colour text of a value: its name when it has one, else "$" and 8 hex digits. */
    static QString fromValue(qint32 value);

    /** The value of a plain colour from its red, green and blue parts (0 to 255 each). */
    static qint32 fromRgb(int red, int green, int blue);
    /** True for a plain colour, whose parts are red(), green() and blue(). */
    static bool isPlain(qint32 value) { return (static_cast<quint32>(value) >> 24) == 0; }
    static int red(qint32 value) { return value & 0xFF; }
    static int green(qint32 value) { return (value >> 8) & 0xFF; }
    static int blue(qint32 value) { return (value >> 16) & 0xFF; }
};
