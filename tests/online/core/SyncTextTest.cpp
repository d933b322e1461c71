/*
 * Pins the text conversions by input and expected output: the swap of the decimal sign, names
 * reduced to what a file name can hold, and text reduced to what XML can carry.
 */
#include "online/core/SyncText.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

TEST(SyncText, NumberTextsSwapTheirDecimalSign)
{
    // Every comma goes, not just the first, so a list of numbers converts in one call.
    EXPECT_EQ(commaToPoint(QStringLiteral("1,5;2,25")), QStringLiteral("1.5;2.25"));
    EXPECT_EQ(pointToComma(QStringLiteral("1.5.2")), QStringLiteral("1,5,2"));
    EXPECT_EQ(commaToPoint(QString()), QString());
}

TEST(SyncText, RemoveSpecialDropsWhatAFileNameCannotHold)
{
    EXPECT_EQ(removeSpecial(QString::fromUtf8("Обед: \"дома\" `1`*/<>?\\|.")),
              QString::fromUtf8("Обед дома 1."));
}

TEST(SyncText, XmlSafeTextKeepsOnlyCharactersXmlCanHold)
{
    // Tab, CR and LF stay; the apple is a whole surrogate pair and passes.
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {QString::fromUtf8("день\t1\r\n"), QString::fromUtf8("день\t1\r\n")},
        {QStringLiteral("a") + QChar(0x01) + QChar(0x1F) + QStringLiteral("b"),
         QStringLiteral("ab")},
        {QStringLiteral("x") + QChar(0xFFFE) + QChar(0xFFFF), QStringLiteral("x")},
        {QStringLiteral("x") + QChar(0xD83D), QStringLiteral("x")}, // a lone surrogate
        {QString::fromUtf8("🍎"), QString::fromUtf8("🍎")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(xmlSafeText(c.in), c.out);
}
