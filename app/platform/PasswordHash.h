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
    /** The rounds a new hash is made with. */
    static constexpr int rounds = 120000;
    /** The most rounds a stored hash may ask for: more would hold the log-in up. */
    static constexpr int maxRounds = 200000;

    static QString hash(const QString &password);
    /** True for a line that begins as a hash (well formed or not). */
    static bool isHash(const QString &stored);
    /**
     * True for a line that begins as a hash but is not one this program accepts: not in its
     * form, or asking for more than maxRounds. No password can be checked against it.
     */
    static bool isDamaged(const QString &stored);
    /**
     * True when typed is the password behind stored (a hash, or the older scrambled form); a
     * damaged hash matches nothing and costs no time.
     */
    static bool matches(const QString &stored, const QString &typed, const QString &scrambleKey);
    /** The key of the older scrambled form: the program key's "passkey", else the shipped one. */
    static QString scrambleKey();
};
