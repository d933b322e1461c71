#pragma once

#include <QString>
#include <QVariant>

#include <optional>

/**
 * The program's key/value store of the current user (window geometry, last profile and the
 * options that must be known before a profile is open). Values are integers or strings; names
 * compare without case. Every read sees the file as it is now, and every write is a locked
 * read-modify-write of one value, so two running copies never wipe each other's values. The file
 * and the folders the store creates for it are owner-only. A file that cannot be read or holds no
 * store reads as empty, and the write that starts a new store keeps it as "<file>.damaged".
 */
class ProgramKey
{
public:
    /** The store of the program's own key, in the user's configuration folder. */
    ProgramKey();
    /** A store kept in the given file (tests, and the key path check below). */
    explicit ProgramKey(const QString &filePath);

    /** The file behind the program's own key; set by tests to keep the user's store out. */
    static QString defaultFilePath();
    static void setDefaultFilePath(const QString &filePath);
    /** True when path names the program's key, whatever the case of its letters. */
    static bool isProgramKeyPath(const QString &keyPath);

    QString filePath() const { return m_filePath; }

    bool contains(const QString &name) const;
    /** The integer value; absent when missing or not an integer. */
    std::optional<int> readInt(const QString &name) const;
    /** The string value (an integer reads as its digits); absent when missing. */
    std::optional<QString> readString(const QString &name) const;

    /** Writes one value; returns an error text, empty on success. */
    QString writeInt(const QString &name, int value);
    QString writeString(const QString &name, const QString &value);
    QString remove(const QString &name);

private:
    QString write(const QString &name, const std::optional<QVariant> &value);

    QString m_filePath;
};
