/*
 * Turns doubles into decimal-comma text and back, and cuts or rounds them on their decimal digits
 * instead of their binary value. decimalOf() supplies 15 digits to fixedText() and
 * roundHalfEven(); floatToStrN() chooses between generalText() and fixedText() and hands the text
 * to cutFraction(), which strToStrN() calls directly. The parsers and truncatedInt() report
 * failure as an absent value, so callers choose their own fallback. The functions share no state.
 */
#include "app/core/Numbers.h"

#include <limits>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// The 15 significant digits of |value| as "%.14e" writes them, and the power of ten of the
// first one: |value| = d0.d1...d14 x 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// Takes 1234.5 apart as digits "123450000000000" and exponent 3. The value must be finite, because
// "inf" and "nan" have no exponent part to find; both callers check that first. The sign is
// dropped here and put back by the callers.
Decimal decimalOf(double value)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific, 14);
    const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    Decimal d;
    d.digits.reserve(15);
    d.digits += text.front();
    const std::size_t e = text.find('e');
    d.digits.append(text.substr(2, e - 2));
    std::string_view exponent = text.substr(e + 1);
    // std::from_chars accepts a leading minus but not a plus.
    if (!exponent.empty() && exponent.front() == '+')
        exponent.remove_prefix(1);
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), d.exponent);
    return d;
}

// The same 15 digits written without an exponent, for cutting values the general form would
// write with one.
QString fixedText(double value)
{
    Decimal d = decimalOf(value);
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    // The number of digits before the comma. 1.5e20 has digits "15" and 21 integer digits, so 19
    // zeros follow them; 1.5e-5 gives -4, so four zeros go between "0," and "15", making
    // "0,000015".
    const long long integerDigits = static_cast<long long>(d.exponent) + 1;
    const auto size = static_cast<long long>(d.digits.size());
    std::string text = std::signbit(value) ? "-" : "";
    if (integerDigits <= 0) {
        text += "0,";
        text.append(static_cast<std::size_t>(-integerDigits), '0');
        text += d.digits;
    } else if (integerDigits >= size) {
        text += d.digits;
        text.append(static_cast<std::size_t>(integerDigits - size), '0');
    } else {
        text.append(d.digits, 0, static_cast<std::size_t>(integerDigits));
        text += ',';
        text.append(d.digits, static_cast<std::size_t>(integerDigits));
    }
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Steps shared by both cuts once the sign question is settled.
QString cutFraction(const QString &text, int n)
{
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0)
        return text;
    if (n <= 0)
        return text.left(comma);
    const QStringView fraction = QStringView(text).sliced(comma + 1);
    // Nothing to cut, so the text stays as it is, zeros included: "5,00" with n = 2 remains
    // "5,00", while the longer "5,004" loses its comma below and becomes "5".
    if (fraction.size() <= n)
        return text;
    const QStringView head = fraction.first(n);
    bool zero = true;
    for (const QChar c : head) {
        // A fraction that is not digits cannot be read back as a number: leave the text alone.
        if (!isAsciiDigit(c))
            return text;
        if (c != u'0')
            zero = false;
    }
    if (zero)
        return text.left(comma);
    return text.left(comma) + u',' + head.toString();
}

} // namespace

QString generalText(double value)
{
    // Covers -0.0 too: the sign of a zero is never shown.
    if (value == 0)
        return QStringLiteral("0");
    char buffer[64];
    // Fifteen digits hide the binary tail: 0.1 + 0.2 comes out as "0,3".
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    QString text = QString::fromLatin1(buffer, written.ptr - buffer);
    text.replace(u'.', u',');
    return text;
}

QString floatToStrN(int n, double value)
{
    QString text = generalText(value);
    // Cutting "1,5e+20" to one decimal would drop the exponent and leave "1,5", so such values are
    // written out in full first.
    if (std::isfinite(value) && text.contains(u'e'))
        text = fixedText(value);
    // Tested before the sign, so -2.7 with n = 0 becomes "-2", whereas -2.75 with n = 1 passes the
    // next test and stays "-2,75".
    if (n <= 0)
        return cutFraction(text, 0);
    if (!(value > 0))
        return text;
    return cutFraction(text, n);
}

QString strToStrN(const QString &text, int n)
{
    return cutFraction(text, n);
}

QString antiDrob(const QString &text)
{
    const qsizetype comma = text.indexOf(u',');
    return comma < 0 ? text : text.left(comma);
}

double roundHalfEven(double value, int decimals)
{
    if (value == 0)
        return 0.0;
    if (!std::isfinite(value))
        return value;
    const Decimal d = decimalOf(value);
    // How many of the 15 digits survive. 2.675 to 2 decimals keeps three, "267", and the rest is
    // an exact 5; 7 is odd, so the result is 2.68, while 2.665 stays at 2.66.
    const long long kept = static_cast<long long>(d.exponent) + 1 + decimals;
    if (kept >= static_cast<long long>(d.digits.size()))
        return value;
    // The first digit lies at least one place below the rounding digit, as with 0.04 to 0
    // decimals, so the value is under half a unit. At kept = 0 no digit is kept but rounding up is
    // still possible: 0.7 gives 1 and 0.5 gives 0.
    if (kept < 0)
        return 0.0;
    std::string digits = d.digits.substr(0, static_cast<std::size_t>(kept));
    const std::string_view rest = std::string_view(d.digits).substr(digits.size());
    bool up = rest.front() > '5';
    if (rest.front() == '5') {
        const bool beyondHalf = rest.find_first_not_of('0', 1) != std::string_view::npos;
        const bool odd = !digits.empty() && (digits.back() - '0') % 2 == 1;
        up = beyondHalf || odd;
    }
    if (up) {
        // Carries through trailing nines: 9.96 to 1 decimal keeps "99", which turns into "00" and
        // then "100", read back with e-1 as 10.
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    if (digits.find_first_not_of('0') == std::string::npos)
        return 0.0;
    // Parsing the decimal text gives the double nearest to it, whose 15-digit text it is.
    const std::string text = digits + 'e' + std::to_string(-static_cast<long long>(decimals));
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result, std::chars_format::general);
    return value < 0 ? -result : result;
}

std::optional<int> truncatedInt(double value)
{
    // Written so that NaN fails too.
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<double> parseNumber(QStringView text)
{
    QStringView s = text;
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (!s.isEmpty() && isBlank(s.front()))
        s = s.sliced(1);
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    bool negative = false;
    if (!s.isEmpty() && (s.front() == u'+' || s.front() == u'-')) {
        negative = s.front() == u'-';
        s = s.sliced(1);
    }
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(s.size()));
    bool comma = false;
    bool digit = false;
    for (const QChar c : s) {
        if (isAsciiDigit(c)) {
            ascii += static_cast<char>(c.unicode());
            digit = true;
        } else if (c == u',' && !comma) {
            ascii += '.';
            comma = true;
        } else {
            return std::nullopt;
        }
    }
    // Catches an empty text, a lone sign and a lone ",". One digit on either side of the comma is
    // enough, so ",5" and "5," are both numbers.
    if (!digit)
        return std::nullopt;
    double value = 0;
    const auto parsed =
        std::from_chars(ascii.data(), ascii.data() + ascii.size(), value, std::chars_format::fixed);
    if (parsed.ec != std::errc() || parsed.ptr != ascii.data() + ascii.size())
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<int> parseInteger(QStringView text, bool allowSign)
{
    text = text.trimmed();
    bool negative = false;
    if (allowSign && !text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    // Ten digits cannot overflow the qint64 below, so the range check can wait until after the
    // loop. Leading zeros count towards the ten.
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(negative ? -value : value);
}
