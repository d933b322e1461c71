/*
 * Pins a Windows-1251 codec in both directions: fixed letter and byte pairs, a round trip over the
 * 256 byte values, the mark for characters the code page lacks, and agreement with the system's
 * converter where there is one. The tests share no state and can run in any order.
 */
#include "app/core/Codec1251.h"
#include "tests/support/Printers.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

TEST(Codec1251, RussianLettersRoundTrip)
{
    QString letters;
    QByteArray bytes;
    // А to я are 64 consecutive code points that map in order to 0xC0 to 0xFF, so one offset is
    // enough: я gives 0xC0 + 63 = 0xFF. Ё and ё lie outside that run and follow by hand.
    for (char16_t c = u'А'; c <= u'я'; ++c) {
        letters += QChar(c);
        bytes += static_cast<char>(0xC0 + (c - u'А'));
    }
    letters += QStringLiteral("Ёё№€«»—");
    bytes += QByteArray("\xA8\xB8\xB9\x88\xAB\xBB\x97");

    EXPECT_EQ(Codec1251::encode(letters), bytes);
    EXPECT_EQ(Codec1251::decode(bytes), letters);
}

TEST(Codec1251, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const QString text = Codec1251::decode(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(Codec1251::encode(text), all);
    // The undefined byte decodes to the control character of the same number, which lets encode
    // give the byte back.
    EXPECT_EQ(text.at(0x98), QChar(0x98));
}

TEST(Codec1251, CharacterWithoutA1251FormBecomesAQuestionMark)
{
    const std::pair<QString, QByteArray> cases[] = {
        {QStringLiteral("a食b"), QByteArray("a?b")},
        {QStringLiteral("ä"), QByteArray("?")},
        // One character outside the basic plane is one mark, a lone surrogate too.
        {QStringLiteral("x😀y"), QByteArray("x?y")},
        {QString(QChar(0xD800)) + u'z', QByteArray("?z")},
        {QStringLiteral("tab\t;\r\n"), QByteArray("tab\t;\r\n")},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(Codec1251::encode(text), expected);
    }
}

TEST(Codec1251, AgreesWithTheSystemConverter)
{
    QStringDecoder system("windows-1251");
    if (!system.isValid())
        GTEST_SKIP() << "the system has no Windows-1251 converter";
    for (int b = 0x80; b < 0x100; ++b) {
        if (b == 0x98) // undefined in the code page; converters differ there
            continue;
        const QByteArray byte(1, static_cast<char>(b));
        SCOPED_TRACE(b);
        EXPECT_EQ(Codec1251::decode(byte), system.decode(byte));
    }
}
