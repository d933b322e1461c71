#pragma once

#include <QString>

/**
 * The stored form of a profile password: a salted PBKDF2-HMAC-SHA256 hash with its parameters,
 * "$pbkdf2-sha256$<iterations>$<salt>$<hash>" (salt and hash in Base64). Lines in the older
 * scrambled form are still accepted when they are checked.
 */
class PasswordHash
{
public:
    static QString hash(const QString &password);
    static bool isHash(const QString &stored);
    /** True when typed is the password behind stored (a hash, or the older scrambled form). */
    static bool matches(const QString &stored, const QString &typed, const QString &scrambleKey);
    /** The key of the older scrambled form: the program key's "passkey", else the shipped one. */
    static QString scrambleKey();
};
