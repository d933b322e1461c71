/*
 * Translates between setting texts and 32-bit colours through one table of names, scanned from the
 * top in both directions. Reading tries the names first, ignoring case, and then the numeric
 * forms; writing takes the first name with the value and falls back to hexadecimal. The two RGB
 * conversions swap the red and blue bytes and leave green in place.
 */
#include "app/core/ColorText.h"

#include <limits>

namespace {

struct NamedColor {
    quint32 value;
    const char16_t *name;
};

// Order matters where two names share a value: the first one is written.
constexpr NamedColor namedColors[] = {
    {0x000000, u"clBlack"},
    {0x000080, u"clMaroon"},
    {0x008000, u"clGreen"},
    {0x008080, u"clOlive"},
    {0x800000, u"clNavy"},
    {0x800080, u"clPurple"},
    {0x808000, u"clTeal"},
    {0x808080, u"clGray"},
    {0xC0C0C0, u"clSilver"},
    {0x0000FF, u"clRed"},
    {0x00FF00, u"clLime"},
    {0x00FFFF, u"clYellow"},
    {0xFF0000, u"clBlue"},
    {0xFF00FF, u"clFuchsia"},
    {0xFFFF00, u"clAqua"},
    {0xFFFFFF, u"clWhite"},
    {0xC0DCC0, u"clMoneyGreen"},
    {0xF0CAA6, u"clSkyBlue"},
    {0xF0FBFF, u"clCream"},
    {0xA4A0A0, u"clMedGray"},
    {0x8000000A, u"clActiveBorder"},
    {0x80000002, u"clActiveCaption"},
    {0x8000000C, u"clAppWorkSpace"},
    {0x80000001, u"clBackground"},
    {0x8000000F, u"clBtnFace"},
    {0x80000014, u"clBtnHighlight"},
    {0x80000010, u"clBtnShadow"},
    {0x80000012, u"clBtnText"},
    {0x80000009, u"clCaptionText"},
    {0x20000000, u"clDefault"},
    {0x8000001B, u"clGradientActiveCaption"},
    {0x8000001C, u"clGradientInactiveCaption"},
    {0x80000011, u"clGrayText"},
    {0x8000000D, u"clHighlight"},
    {0x8000000E, u"clHighlightText"},
    {0x8000001A, u"clHotLight"},
    {0x8000000B, u"clInactiveBorder"},
    {0x80000003, u"clInactiveCaption"},
    {0x80000013, u"clInactiveCaptionText"},
    {0x80000018, u"clInfoBk"},
    {0x80000017, u"clInfoText"},
    {0x80000004, u"clMenu"},
    {0x8000001E, u"clMenuBar"},
    {0x8000001D, u"clMenuHighlight"},
    {0x80000007, u"clMenuText"},
    {0x1FFFFFFF, u"clNone"},
    {0x80000000, u"clScrollBar"},
    {0x80000015, u"cl3DDkShadow"},
    {0x80000016, u"cl3DLight"},
    {0x80000005, u"clWindow"},
    {0x80000006, u"clWindowFrame"},
    {0x80000008, u"clWindowText"},
    // Aliases, read only.
    {0xC0C0C0, u"clLtGray"},
    {0x808080, u"clDkGray"},
};

std::optional<quint32> parseNumber(const QString &text)
{
    // Blanks are trimmed for numbers only; a name with a blank beside it matches nothing.
    QString digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    bool ok = false;
    if (digits.startsWith(QLatin1Char('$'))) {
        digits.remove(0, 1);
        // Signs are refused before the conversion, which would accept a leading "+". More than
        // eight digits are refused even when the first ones are zeros.
        if (digits.isEmpty() || digits.size() > 8 || digits.startsWith(QLatin1Char('+')) ||
            digits.startsWith(QLatin1Char('-')))
            return std::nullopt;
        const quint32 value = digits.toUInt(&ok, 16);
        return ok ? std::optional<quint32>(value) : std::nullopt;
    }
    // Read in 64 bits so the range check sees the true value: -2147483643 passes and becomes
    // 0x80000005, clWindow, while 4294967295 is refused.
    const qlonglong value = digits.toLongLong(&ok, 10);
    if (!ok || value < std::numeric_limits<qint32>::min() ||
        value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    // A negative number is a system colour written as a signed 32-bit value.
    return static_cast<quint32>(static_cast<qint32>(value));
}

} // namespace

std::optional<quint32> ColorText::parse(const QString &text)
{
    for (const NamedColor &c : namedColors) {
        if (text.compare(QStringView(c.name), Qt::CaseInsensitive) == 0)
            return c.value;
    }
    return parseNumber(text);
}

QString ColorText::format(quint32 color)
{
    // 0xC0C0C0 is written as clSilver, although clLtGray is read as the same value.
    for (const NamedColor &c : namedColors) {
        if (c.value == color)
            return QString::fromUtf16(c.name);
    }
    return QLatin1Char('$') + QStringLiteral("%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<quint32> ColorText::toRgb(quint32 color)
{
    // A plain colour has a zero high byte, so clNone (0x1FFFFFFF) and clDefault give nothing
    // either.
    if (color & 0xFF000000u)
        return std::nullopt;
    // The low byte moves up and the third one down: clNavy, 0x800000, gives 0x000080.
    return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

quint32 ColorText::fromRgb(quint32 rgb)
{
    return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}
