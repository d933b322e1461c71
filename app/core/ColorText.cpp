#include "app/core/ColorText.h"

#include <array>
#include <limits>
#include <utility>

namespace {

// The names the original writes, in its order: the first name of a value wins.
constexpr std::array<std::pair<const char16_t *, quint32>, 22> namedColors{{
    {u"clBlack", 0x000000},     {u"clMaroon", 0x000080},     {u"clGreen", 0x008000},
    {u"clOlive", 0x008080},     {u"clNavy", 0x800000},       {u"clPurple", 0x800080},
    {u"clTeal", 0x808000},      {u"clGray", 0x808080},       {u"clSilver", 0xC0C0C0},
    {u"clRed", 0x0000FF},       {u"clLime", 0x00FF00},       {u"clYellow", 0x00FFFF},
    {u"clBlue", 0xFF0000},      {u"clFuchsia", 0xFF00FF},    {u"clAqua", 0xFFFF00},
    {u"clWhite", 0xFFFFFF},     {u"clMoneyGreen", 0xC0DCC0}, {u"clSkyBlue", 0xF0CAA6},
    {u"clCream", 0xF0FBFF},     {u"clMedGray", 0xA4A0A0},    {u"clNone", 0x1FFFFFFF},
    {u"clDefault", 0x20000000},
}};

std::optional<qint32> parseInteger(QString text)
{
    bool negative = false;
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        negative = text.front() == QLatin1Char('-');
        text.remove(0, 1);
    }
    int base = 10;
    if (text.startsWith(QLatin1Char('$'))) {
        text.remove(0, 1);
        base = 16;
    } else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        text.remove(0, 2);
        base = 16;
    }
    if (text.isEmpty())
        return std::nullopt;
    for (const QChar c : text) {
        const bool digit = c.isDigit() && c.unicode() < 0x80;
        const bool hexLetter = (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                               (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (!digit && !(base == 16 && hexLetter))
            return std::nullopt;
    }
    bool ok = false;
    const qulonglong magnitude = text.toULongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    // Hexadecimal covers the full 32 bits ("$FF00000F" is a system colour), decimal the int range.
    if (base == 16 && !negative) {
        if (magnitude > 0xFFFFFFFFULL)
            return std::nullopt;
        return static_cast<qint32>(static_cast<quint32>(magnitude));
    }
    const qlonglong value =
        negative ? -static_cast<qlonglong>(magnitude) : static_cast<qlonglong>(magnitude);
    if (magnitude > 0x80000000ULL || value < std::numeric_limits<qint32>::min() ||
        value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(value);
}

} // namespace

std::optional<qint32> ColorText::toValue(const QString &text)
{
    for (const auto &[name, value] : namedColors) {
        if (text.compare(QStringView(name), Qt::CaseInsensitive) == 0)
            return static_cast<qint32>(value);
    }
    return parseInteger(text);
}

QString ColorText::fromValue(qint32 value)
{
    for (const auto &[name, named] : namedColors) {
        if (static_cast<quint32>(value) == named)
            return QString::fromUtf16(name);
    }
    return QLatin1Char('$') + QString::number(static_cast<quint32>(value), 16)
                                  .rightJustified(8, QLatin1Char('0'))
                                  .toUpper();
}

qint32 ColorText::fromRgb(int red, int green, int blue)
{
    return (qBound(0, blue, 255) << 16) | (qBound(0, green, 255) << 8) | qBound(0, red, 255);
}
