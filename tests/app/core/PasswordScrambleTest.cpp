/*
 * Checks that each Windows-1251 byte of a password is shifted by a key character, that
 * unscrambling restores the text, and that a password whose shifted bytes would break a stored
 * line is refused.
 */
#include "app/core/PasswordScramble.h"

#include "app/core/Codec1251.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

TEST(PasswordScramble, ShiftsEachByteByTheKey)
{
    // "m" is 109: 'a' (97) + 109 - 48 = 158; "i" is 105: 'b' (98) + 57 = 155.
    const QByteArray stored = Codec1251::encode(PasswordScramble::scramble(QStringLiteral("ab")));
    EXPECT_EQ(stored, QByteArray("\x9E\x9B"));
    EXPECT_EQ(PasswordScramble::scramble(QString()), QString());
}

TEST(PasswordScramble, RoundTripOfWindows1251Text)
{
    // Cyrillic bytes wrap past 255: 'д' is 228, and 228 + 61 = 289 is stored as 33, so the way
    // back must wrap too. ё and Ё lie outside the code page's run of the other letters.
    const QString passwords[] = {QStringLiteral("secret"), QStringLiteral("Пароль2024"),
                                 QStringLiteral("длинный пароль из многих букв ёЁ"),
                                 QStringLiteral("~!@#$%^&*()")};
    for (const QString &p : passwords) {
        SCOPED_TRACE(p.toStdString());
        EXPECT_EQ(PasswordScramble::unscramble(PasswordScramble::scramble(p)), p);
    }
}

TEST(PasswordScramble, PasswordsWhoseStoredFormBreaksALineAreNotStorable)
{
    // 'm' shifts by 61: a byte of 256 - 61 = 195 wraps to 0, 208 to 13 (CR).
    EXPECT_FALSE(PasswordScramble::storable(Codec1251::decode(QByteArray("\xC3"))));
    EXPECT_FALSE(PasswordScramble::storable(Codec1251::decode(QByteArray("\xD0"))));
    EXPECT_TRUE(PasswordScramble::storable(QStringLiteral("пароль")));
}
