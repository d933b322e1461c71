#include "app/platform/PasswordHash.h"

#include "app/core/PasswordScramble.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

TEST(PasswordHash, HashIsSaltedAndChecksOnlyTheRightPassword)
{
    const QString stored = PasswordHash::hash(QStringLiteral("Секрет"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$pbkdf2-sha256$120000$")));
    EXPECT_NE(stored, PasswordHash::hash(QStringLiteral("Секрет")))
        << "every hash has its own salt";
    EXPECT_FALSE(stored.contains(QStringLiteral("Секрет")));
    EXPECT_TRUE(PasswordHash::matches(stored, QStringLiteral("Секрет"), {}));
    EXPECT_FALSE(PasswordHash::matches(stored, QStringLiteral("секрет"), {}));
    EXPECT_FALSE(PasswordHash::matches(stored, QString(), {}));
}

TEST(PasswordHash, OlderScrambledLinesAreStillAccepted)
{
    const QString key = PasswordScramble::defaultKey();
    const QString stored = PasswordScramble::scramble(QStringLiteral("пароль"), key);
    EXPECT_FALSE(PasswordHash::isHash(stored));
    EXPECT_TRUE(PasswordHash::matches(stored, QStringLiteral("пароль"), key));
    EXPECT_FALSE(PasswordHash::matches(stored, QStringLiteral("Пароль"), key));
}

TEST(PasswordHash, DamagedHashesNeverMatch)
{
    const QString damaged[] = {QStringLiteral("$pbkdf2-sha256$"),
                               QStringLiteral("$pbkdf2-sha256$x$a$b"),
                               QStringLiteral("$pbkdf2-sha256$1000$c2FsdA==$"),
                               QStringLiteral("$pbkdf2-sha256$-5$c2FsdA==$aGFzaA==")};
    for (const QString &d : damaged) {
        SCOPED_TRACE(d.toStdString());
        EXPECT_FALSE(PasswordHash::matches(d, QString(), {}));
        EXPECT_FALSE(PasswordHash::matches(d, QStringLiteral("x"), {}));
    }
}
