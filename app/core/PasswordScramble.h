#pragma once

#include <QString>

/**
 * The stored form of a profile password (line 57 of "settings.ini"): its Windows-1251 bytes
 * shifted by the bytes of a short key. It keeps the files compatible; it is no protection.
 */
class PasswordScramble
{
public:
    /** The key the program has always shipped with; a setting, so it can be changed. */
    static QString defaultKey();

    static QString scramble(const QString &password, const QString &key = defaultKey());
    static QString unscramble(const QString &stored, const QString &key = defaultKey());
    /** False when the stored form would hold a line break or NUL, which a line cannot keep. */
    static bool storable(const QString &password, const QString &key = defaultKey());
};
