#include "app/core/ColorText.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

TEST(ColorText, ReadsNamesHexadecimalAndDecimal)
{
    struct Case {
        QString text;
        std::optional<qint32> value;
    };
    const Case cases[] = {
        {QStringLiteral("clLime"), 0x00FF00},
        {QStringLiteral("clYellow"), 0x00FFFF},
        {QStringLiteral("clAqua"), 0xFFFF00},
        {QStringLiteral("clBlack"), 0},
        {QStringLiteral("clRed"), 0x0000FF},
        {QStringLiteral("clNavy"), 0x800000},
        {QStringLiteral("clSkyBlue"), 0xF0CAA6},
        {QStringLiteral("CLLIME"), 0x00FF00},
        // Blue is the high byte: this is red FF, green AA, blue AA.
        {QStringLiteral("$00AAAAFF"), 0xAAAAFF},
        {QStringLiteral("$aaaaff"), 0xAAAAFF},
        {QStringLiteral("0x00AAAAFF"), 0xAAAAFF},
        {QStringLiteral("11184895"), 0xAAAAFF},
        {QStringLiteral("8421440"), 0x808040},
        {QStringLiteral("$FF00000F"), static_cast<qint32>(0xFF00000F)},
        {QStringLiteral("-16777201"), static_cast<qint32>(0xFF00000F)},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("$"), std::nullopt},
        {QStringLiteral("clPink"), std::nullopt},
        {QStringLiteral("12abc"), std::nullopt},
        {QStringLiteral(" 255"), std::nullopt},
        {QStringLiteral("$1FFFFFFFF"), std::nullopt},
        {QStringLiteral("2147483648"), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ColorText::toValue(c.text), c.value);
    }
}

TEST(ColorText, WritesTheNameElseEightHexDigits)
{
    const std::pair<qint32, QString> cases[] = {
        {0x00FF00, QStringLiteral("clLime")},
        {0x00FFFF, QStringLiteral("clYellow")},
        {0xFFFF00, QStringLiteral("clAqua")},
        {0, QStringLiteral("clBlack")},
        {0x0000FF, QStringLiteral("clRed")},
        {0x808080, QStringLiteral("clGray")},
        {0xAAAAFF, QStringLiteral("$00AAAAFF")},
        {0x808040, QStringLiteral("$00808040")},
        {0x000001, QStringLiteral("$00000001")},
        {static_cast<qint32>(0xFF00000F), QStringLiteral("$FF00000F")},
    };
    for (const auto &[value, text] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ColorText::fromValue(value), text);
        EXPECT_EQ(ColorText::toValue(text), value);
    }
}

TEST(ColorText, PartsAreRedGreenBlueFromTheLowByte)
{
    const qint32 value = ColorText::fromRgb(255, 170, 170);
    EXPECT_EQ(value, 0xAAAAFF);
    EXPECT_EQ(ColorText::red(value), 255);
    EXPECT_EQ(ColorText::green(value), 170);
    EXPECT_EQ(ColorText::blue(value), 170);
    EXPECT_EQ(ColorText::fromRgb(0x40, 0x80, 0x80), 8421440);
    EXPECT_TRUE(ColorText::isPlain(0xFFFFFF));
    EXPECT_FALSE(ColorText::isPlain(0x1FFFFFFF)); // clNone
    EXPECT_FALSE(ColorText::isPlain(static_cast<qint32>(0xFF00000F)));
}
