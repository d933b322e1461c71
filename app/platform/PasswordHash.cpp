#include "app/platform/PasswordHash.h"

#include "app/core/PasswordScramble.h"
#include "app/platform/ProgramKey.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

const QString prefix = QStringLiteral("$pbkdf2-sha256$");
constexpr int iterations = 120000;
constexpr int saltBytes = 16;
constexpr int hashBytes = 32;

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
    if (password.isEmpty())
        return {};
    QByteArray salt(saltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), saltBytes) != 1)
        return {};
    const QByteArray derived = derive(password, salt, iterations);
    if (derived.isEmpty())
        return {};
    return prefix + QString::number(iterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') +
           QString::fromLatin1(derived.toBase64());
}

bool PasswordHash::isHash(const QString &stored)
{
    return stored.startsWith(prefix);
}

bool PasswordHash::matches(const QString &stored, const QString &typed, const QString &scrambleKey)
{
    if (!isHash(stored))
        return PasswordScramble::unscramble(stored, scrambleKey) == typed;
    const QStringList parts = stored.mid(prefix.size()).split(QLatin1Char('$'));
    if (parts.size() != 3)
        return false;
    bool ok = false;
    const int rounds = parts.at(0).toInt(&ok);
    if (!ok || rounds <= 0)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts.at(1).toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts.at(2).toLatin1());
    const QByteArray derived = derive(typed, salt, rounds);
    return !expected.isEmpty() && derived.size() == expected.size() &&
           CRYPTO_memcmp(derived.constData(), expected.constData(), size_t(derived.size())) == 0;
}

QString PasswordHash::scrambleKey()
{
    return ProgramKey()
        .readString(QStringLiteral("passkey"))
        .value_or(PasswordScramble::defaultKey());
}
