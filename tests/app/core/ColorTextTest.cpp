/*
 * Pins the conversion between colour texts and 32-bit values with blue, green and red from high to
 * low byte, and the swap to and from RGB order. Parsing gives no value for text it cannot read,
 * and formatting prefers a name to hex digits.
 */
#include "app/core/ColorText.h"

#include "tests/support/Printers.h"

#include <gtest/gtest.h>

TEST(ColorText, ParsesNamesHexAndDecimal)
{
    struct Case {
        const char16_t *text;
        std::optional<quint32> color;
    };
    // The signed text wraps to 32 bits: 2^32 - 2147483633 = 2147483663 = 0x8000000F. "$123456789"
    // has nine hex digits and 99999999999 exceeds 32 bits, so both are refused and not cut short.
    const Case cases[] = {
        {u"clLime", 0x00FF00},
        {u"clAqua", 0xFFFF00},
        {u"CLYELLOW", 0x00FFFF},
        {u"$00AAAAFF", 0xAAAAFF},
        {u"$aaaaff", 0xAAAAFF},
        {u"11184895", 0xAAAAFF},
        // A system colour written as a signed number, and by name.
        {u"-2147483633", 0x8000000F},
        {u"clBtnFace", 0x8000000F},
        {u"clLtGray", 0xC0C0C0},
        {u"", std::nullopt},
        {u"x", std::nullopt},
        {u"$", std::nullopt},
        {u"$123456789", std::nullopt},
        {u"$-1", std::nullopt},
        {u"clLimes", std::nullopt},
        {u"99999999999", std::nullopt},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ColorText::parse(text), c.color);
    }
}

TEST(ColorText, FormatsNamesFirstThenEightHexDigits)
{
    EXPECT_EQ(ColorText::format(0x00FF00), QStringLiteral("clLime"));
    EXPECT_EQ(ColorText::format(0xAAAAFF), QStringLiteral("$00AAAAFF"));
    EXPECT_EQ(ColorText::format(0x0000C0FF), QStringLiteral("$0000C0FF"));
    // clLtGray parses to this same value, so a name need not come back as it was typed.
    EXPECT_EQ(ColorText::format(0xC0C0C0), QStringLiteral("clSilver"));
    EXPECT_EQ(ColorText::format(0x8000000F), QStringLiteral("clBtnFace"));
    for (const char16_t *text : {u"clYellow", u"$00123456", u"clNone"})
        EXPECT_EQ(ColorText::format(*ColorText::parse(QString::fromUtf16(text))),
                  QString::fromUtf16(text));
}

TEST(ColorText, RedIsTheLowByte)
{
    EXPECT_EQ(ColorText::toRgb(0x0000FF), 0xFF0000u);
    // The low byte FF is red and moves to the top: 0xAAAAFF becomes 0xFFAAAA.
    EXPECT_EQ(ColorText::toRgb(0xAAAAFF), 0xFFAAAAu);
    EXPECT_EQ(ColorText::fromRgb(0xFFAAAA), 0xAAAAFFu);
    EXPECT_EQ(ColorText::toRgb(0x8000000F), std::nullopt);
    EXPECT_EQ(ColorText::toRgb(*ColorText::parse(QStringLiteral("clNone"))), std::nullopt);
}
