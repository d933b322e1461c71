/*
 * Checks how passwords are turned into stored lines and compared with them later. A current line
 * has the form $pbkdf2-sha256$rounds$salt$hash, and matches also takes older scrambled lines, for
 * which it needs the key. A helper builds lines of the current form straight from OpenSSL, so the
 * tests can choose the round count and then spoil one part at a time. Spoiled lines must be
 * reported by isDamaged and match no password tried, even the one they were made from.
 */
#include "app/platform/PasswordHash.h"

#include "app/core/PasswordScramble.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>

TEST(PasswordHash, HashIsSaltedAndChecksOnlyTheRightPassword)
{
    const QString stored = PasswordHash::hash(QStringLiteral("Секрет"));
    // Pins both the scheme name and the round count written into new lines, so changing the
    // default count means changing this line.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$pbkdf2-sha256$120000$")));
    EXPECT_NE(stored, PasswordHash::hash(QStringLiteral("Секрет")))
        << "every hash has its own salt";
    EXPECT_FALSE(stored.contains(QStringLiteral("Секрет")));
    EXPECT_TRUE(PasswordHash::matches(stored, QStringLiteral("Секрет"), {}));
    // Differs from the right password only in the case of its first letter.
    EXPECT_FALSE(PasswordHash::matches(stored, QStringLiteral("секрет"), {}));
    EXPECT_FALSE(PasswordHash::matches(stored, QString(), {}));
}

TEST(PasswordHash, OlderScrambledLinesAreStillAccepted)
{
    const QString key = PasswordScramble::defaultKey();
    const QString stored = PasswordScramble::scramble(QStringLiteral("пароль"), key);
    // isHash tells the two forms apart; a scrambled line has to fail it and still match with the
    // key it was scrambled with.
    EXPECT_FALSE(PasswordHash::isHash(stored));
    EXPECT_TRUE(PasswordHash::matches(stored, QStringLiteral("пароль"), key));
    EXPECT_FALSE(PasswordHash::matches(stored, QStringLiteral("Пароль"), key));
}

namespace {

// A line in the program's form with any round count, hashed here as the program would.
QString hashWithRounds(const QString &password, int rounds)
{
    // The salt is fixed so that its base64 text is known: DamagedHashesNeverMatch searches for
    // exactly MDEyMzQ1Njc4OWFiY2RlZg==. With another salt here those replacements would change
    // nothing and leave a good line.
    const QByteArray salt("0123456789abcdef");
    const QByteArray secret = password.toUtf8();
    // 32 bytes is the full length of a SHA-256 result; in base64 that is 44 characters ending in a
    // single =.
    QByteArray out(32, '\0');
    PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                      reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()),
                      rounds, EVP_sha256(), int(out.size()),
                      reinterpret_cast<unsigned char *>(out.data()));
    return QStringLiteral("$pbkdf2-sha256$%1$%2$%3")
        .arg(QString::number(rounds), QString::fromLatin1(salt.toBase64()),
             QString::fromLatin1(out.toBase64()));
}

} // namespace

TEST(PasswordHash, DamagedHashesNeverMatch)
{
    const QString good = hashWithRounds(QStringLiteral("x"), 1000);
    // $01000$ and $+1000$ would both read as 1000 in a lenient number parser, so the spelling
    // itself must be checked. The first changed salt decodes to 15 bytes instead of 16; the second
    // lacks only its == padding. chopped(2) takes off the last hash character and its =, and !=
    // puts a character outside the base64 alphabet there.
    const QString damaged[] = {
        QStringLiteral("$pbkdf2-sha256$"),
        QStringLiteral("$pbkdf2-sha256$x$a$b"),
        QStringLiteral("$pbkdf2-sha256$1000$c2FsdA==$"),
        QStringLiteral("$pbkdf2-sha256$-5$c2FsdA==$aGFzaA=="),
        // Right in all but one part: the rounds, the salt, the hash, a part more.
        QString(good).replace(QStringLiteral("$1000$"), QStringLiteral("$01000$")),
        QString(good).replace(QStringLiteral("$1000$"), QStringLiteral("$+1000$")),
        QString(good).replace(QStringLiteral("$1000$"), QStringLiteral("$0$")),
        QString(good).replace(QStringLiteral("MDEyMzQ1Njc4OWFiY2RlZg=="),
                              QStringLiteral("MDEyMzQ1Njc4OWFiY2Rl")),
        QString(good).replace(QStringLiteral("MDEyMzQ1Njc4OWFiY2RlZg=="),
                              QStringLiteral("MDEyMzQ1Njc4OWFiY2RlZg")),
        good.chopped(2) + QStringLiteral("!="),
        good + QStringLiteral("$"),
    };
    // The unspoiled line has to match first; otherwise the refusals below would prove nothing
    // about the damage.
    ASSERT_TRUE(PasswordHash::matches(good, QStringLiteral("x"), {}));
    EXPECT_FALSE(PasswordHash::isDamaged(good));
    for (const QString &d : damaged) {
        SCOPED_TRACE(d.toStdString());
        EXPECT_TRUE(PasswordHash::isDamaged(d));
        EXPECT_FALSE(PasswordHash::matches(d, QString(), {}));
        // "x" is the password the line was made from, so a decoder that overlooked the damage
        // would let it match.
        EXPECT_FALSE(PasswordHash::matches(d, QStringLiteral("x"), {}));
    }
}

TEST(PasswordHash, RoundsBeyondTheBoundAreDamagedAndCostNothing)
{
    // The bound itself is still a hash that opens; one round more, or a count that would keep
    // the log-in busy for many minutes, is a damaged line.
    const QString atBound = hashWithRounds(QStringLiteral("x"), PasswordHash::maxRounds);
    EXPECT_FALSE(PasswordHash::isDamaged(atBound));
    EXPECT_TRUE(PasswordHash::matches(atBound, QStringLiteral("x"), {}));
    // Turns the round count back into a placeholder. Base64 has no percent sign, so %1 is the
    // single one that arg can fill.
    const QString pattern = QString(atBound).replace(
        QStringLiteral("$%1$").arg(PasswordHash::maxRounds), QStringLiteral("$%1$"));
    // One past the bound, the largest 32-bit int, and a number too large for an int, which would
    // be cut to some other count if it were narrowed before the comparison. Hence qint64.
    for (const qint64 rounds :
         {qint64(PasswordHash::maxRounds) + 1, qint64(2147483647), qint64(99999999999)}) {
        SCOPED_TRACE(rounds);
        const QString beyond = pattern.arg(rounds);
        EXPECT_TRUE(PasswordHash::isDamaged(beyond));
        // Computed, 2147483647 rounds would hold this test up for many minutes.
        EXPECT_FALSE(PasswordHash::matches(beyond, QStringLiteral("x"), {}));
    }
    // If the program's own count rose above the bound, every line it newly wrote would count as
    // damaged.
    EXPECT_LE(PasswordHash::rounds, PasswordHash::maxRounds);
}

// A false from isDamaged does not mean the line is a hash: an empty line and a scrambled one give
// false as well.
TEST(PasswordHash, OnlyLinesInTheHashFormCanBeDamaged)
{
    EXPECT_FALSE(PasswordHash::isDamaged(QString()));
    EXPECT_FALSE(PasswordHash::isDamaged(PasswordHash::hash(QStringLiteral("Секрет"))));
    EXPECT_FALSE(PasswordHash::isDamaged(PasswordScramble::scramble(QStringLiteral("пароль"))));
}
