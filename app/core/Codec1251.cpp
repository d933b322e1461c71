/*
 * Converts between Windows-1251 bytes and Qt's UTF-16 strings without keeping state between calls.
 * Both directions rest on one table for the upper 128 bytes: decoding indexes it directly,
 * encoding uses an inverse built from it on first use. ASCII passes through unchanged both ways.
 * Decoding followed by encoding restores the same bytes, while encoding replaces characters that
 * have no 1251 form with "?".
 */
#include "app/core/Codec1251.h"

#include <array>
#include <cstdint>

namespace {

// Indexed by byte minus 0x80. Entries must stay distinct, or two bytes would decode alike and
// encode back as one.
constexpr std::array<char16_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98 (0x98 is undefined)
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // F8
};

// Must be at least the largest entry of kHigh, since it sizes the inverse table that those entries
// index.
constexpr char16_t kHighestMapped = 0x2122;

// Byte of each character up to the highest mapped one; 0 means no 1251 form.
const std::array<std::uint8_t, kHighestMapped + 1> &reverseTable()
{
    // Built once, on the first call; initialization of a local static is thread-safe.
    static const auto table = [] {
        std::array<std::uint8_t, kHighestMapped + 1> t{};
        for (std::size_t i = 0; i < kHigh.size(); ++i)
            t[kHigh[i]] = static_cast<std::uint8_t>(0x80 + i);
        return t;
    }();
    return table;
}

} // namespace

QString Codec1251::decode(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes) {
        // Where char is signed, 0xC0 would be negative and pass the ASCII test; unsigned, it picks
        // entry 0x40, U+0410.
        const auto b = static_cast<std::uint8_t>(byte);
        *out++ = QChar(b < 0x80 ? char16_t(b) : kHigh[b - 0x80]);
    }
    return text;
}

QByteArray Codec1251::encode(const QString &text)
{
    const auto &reverse = reverseTable();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80) {
            bytes += static_cast<char>(c);
            continue;
        }
        // A character outside the basic plane is one "?", not two.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text.at(i + 1).unicode()))
            ++i;
        // The range check keeps the index inside the table; surrogates lie above it and so become
        // "?".
        const std::uint8_t b = c <= kHighestMapped ? reverse[c] : 0;
        bytes += b ? static_cast<char>(b) : '?';
    }
    return bytes;
}
