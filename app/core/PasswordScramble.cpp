/*
 * Shifts each Windows-1251 byte of a text by a byte of the repeating key, forwards to store it and
 * backwards to read it. Both directions and the check in storable() go through shifted(), so they
 * must be given the same key.
 */
#include "app/core/PasswordScramble.h"

#include "app/core/Codec1251.h"

namespace {

QByteArray shifted(const QByteArray &bytes, const QString &key, int direction)
{
    const QByteArray k = Codec1251::encode(key);
    if (k.isEmpty())
        return bytes;
    QByteArray out(bytes.size(), '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int b = static_cast<unsigned char>(bytes.at(i));
        const int shift = static_cast<unsigned char>(k.at(i % k.size())) - 48;
        // Adding 256 before the second remainder keeps negative sums in 0 .. 255: 250 shifted by
        // 10 wraps to 4, and back, 4 - 10 = -6 becomes 250.
        out[i] = static_cast<char>(((b + direction * shift) % 256 + 256) % 256);
    }
    return out;
}

} // namespace

QString PasswordScramble::defaultKey()
{
    return QStringLiteral("mintoval");
}

QString PasswordScramble::scramble(const QString &password, const QString &key)
{
    return Codec1251::decode(shifted(Codec1251::encode(password), key, 1));
}

QString PasswordScramble::unscramble(const QString &stored, const QString &key)
{
    return Codec1251::decode(shifted(Codec1251::encode(stored), key, -1));
}

bool PasswordScramble::storable(const QString &password, const QString &key)
{
    const QByteArray bytes = shifted(Codec1251::encode(password), key, 1);
    return !bytes.contains('\0') && !bytes.contains('\r') && !bytes.contains('\n');
}
