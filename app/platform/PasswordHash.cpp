/*
 * Makes and checks the stored form of a profile password. hash() draws a random salt, runs
 * derive() and writes rounds, salt and result as one line; matches() has parse() take such a line
 * apart and derives again with the values found in it. A line without the prefix is treated as the
 * older scrambled form and compared after unscrambling.
 */
#include "app/platform/PasswordHash.h"

#include "app/core/PasswordScramble.h"
#include "app/platform/ProgramKey.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <optional>

namespace {

const QString prefix = QStringLiteral("$pbkdf2-sha256$");
constexpr int saltBytes = 16;
constexpr int hashBytes = 32;

struct Parsed {
    int rounds = 0;
    QByteArray salt;
    QByteArray hash;
};

// Base64 turns each started group of 3 bytes into 4 characters, so 16 bytes make (16 + 2) / 3 * 4
// = 24 characters and 32 bytes make 44.
std::optional<QByteArray> strictBase64(const QString &text, qsizetype bytes)
{
    // Exactly the padded text the writer makes of that many bytes, nothing else.
    if (text.size() != (bytes + 2) / 3 * 4)
        return std::nullopt;
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Encoding again catches texts that decode but were not written this way: the last character
    // before the padding has spare bits, which the encoder leaves zero.
    if (!decoded || decoded.decoded.size() != bytes ||
        QString::fromLatin1(decoded.decoded.toBase64()) != text)
        return std::nullopt;
    return decoded.decoded;
}

// The program's own form only: digits without a leading zero for the rounds, within the bound,
// and a salt and a hash of the sizes it writes.
std::optional<Parsed> parse(const QString &stored)
{
    if (!stored.startsWith(prefix))
        return std::nullopt;
    const QStringList parts = stored.mid(prefix.size()).split(QLatin1Char('$'));
    if (parts.size() != 3)
        return std::nullopt;
    const QString &digits = parts.at(0);
    // Nine digits at most keep toInt() within int, since 999999999 still fits. Refusing a leading
    // zero also rules out zero rounds.
    if (digits.isEmpty() || digits.size() > 9 || digits.startsWith(QLatin1Char('0')))
        return std::nullopt;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    Parsed parsed;
    parsed.rounds = digits.toInt();
    if (parsed.rounds > PasswordHash::maxRounds)
        return std::nullopt;
    const std::optional<QByteArray> salt = strictBase64(parts.at(1), saltBytes);
    const std::optional<QByteArray> hash = strictBase64(parts.at(2), hashBytes);
    if (!salt || !hash)
        return std::nullopt;
    parsed.salt = *salt;
    parsed.hash = *hash;
    return parsed;
}

// An empty result means that the derivation failed; a success has hashBytes bytes.
QByteArray derive(const QString &password, const QByteArray &salt, int rounds)
{
    const QByteArray secret = password.toUtf8();
    QByteArray out(hashBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()),
                          int(salt.size()), rounds, EVP_sha256(), hashBytes,
                          reinterpret_cast<unsigned char *>(out.data())) != 1)
        return {};
    return out;
}

} // namespace

QString PasswordHash::hash(const QString &password)
{
    // An empty password gives an empty line, and so does a failure below, so the caller cannot
    // tell the two apart by the result.
    if (password.isEmpty())
        return {};
    QByteArray salt(saltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), saltBytes) != 1)
        return {};
    const QByteArray derived = derive(password, salt, rounds);
    if (derived.isEmpty())
        return {};
    return prefix + QString::number(rounds) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') +
           QString::fromLatin1(derived.toBase64());
}

bool PasswordHash::isHash(const QString &stored)
{
    return stored.startsWith(prefix);
}

bool PasswordHash::isDamaged(const QString &stored)
{
    return isHash(stored) && !parse(stored);
}

bool PasswordHash::matches(const QString &stored, const QString &typed, const QString &scrambleKey)
{
    if (!isHash(stored))
        return PasswordScramble::unscramble(stored, scrambleKey) == typed;
    const std::optional<Parsed> parsed = parse(stored);
    if (!parsed)
        return false;
    // Uses the rounds stored in the line, so changing PasswordHash::rounds leaves existing hashes
    // valid.
    const QByteArray derived = derive(typed, parsed->salt, parsed->rounds);
    // The size test must come first: a failed derivation is empty, and comparing zero bytes would
    // count as a match. CRYPTO_memcmp takes the same time wherever the bytes differ.
    return derived.size() == parsed->hash.size() &&
           CRYPTO_memcmp(derived.constData(), parsed->hash.constData(), size_t(derived.size())) ==
               0;
}

QString PasswordHash::scrambleKey()
{
    return ProgramKey()
        .readString(QStringLiteral("passkey"))
        .value_or(PasswordScramble::defaultKey());
}
