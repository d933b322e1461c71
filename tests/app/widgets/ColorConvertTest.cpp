/*
 * Converts colours between settings text and QColor both ways; texts without a fixed colour give
 * no value.
 */
#include "app/widgets/ColorConvert.h"

#include "tests/support/Printers.h"

#include <gtest/gtest.h>

TEST(ColorConvert, SettingsColourTextsAreTheColoursPainted)
{
    EXPECT_EQ(ColorConvert::fromText(QStringLiteral("clLime")), QColor(0, 255, 0));
    // Red is the low byte of the stored number.
    EXPECT_EQ(ColorConvert::fromText(QStringLiteral("$00AAAAFF")), QColor(0xFF, 0xAA, 0xAA));
    // The same number in decimal: 170 * 65536 + 170 * 256 + 255 = 11184895.
    EXPECT_EQ(ColorConvert::fromText(QStringLiteral("11184895")), QColor(0xFF, 0xAA, 0xAA));
    EXPECT_EQ(ColorConvert::fromText(QStringLiteral("clBtnFace")), std::nullopt);
    EXPECT_EQ(ColorConvert::fromText(QStringLiteral("зелёный")), std::nullopt);

    EXPECT_EQ(ColorConvert::toText(QColor(0, 255, 255)), QStringLiteral("clAqua"));
    EXPECT_EQ(ColorConvert::toText(QColor(0xFF, 0xAA, 0xAA)), QStringLiteral("$00AAAAFF"));
    // The bytes turn round, 12 34 56 to 563412, and the alpha of 0x80 is dropped.
    EXPECT_EQ(ColorConvert::toText(QColor(0x12, 0x34, 0x56, 0x80)), QStringLiteral("$00563412"));
}
