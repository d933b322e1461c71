#pragma once

#include "app/platform/ProgramKey.h"

#include <QByteArray>
#include <QString>

#include <optional>

/**
 * Short secrets (the sync keys) kept in the profile's files and the program key store, sealed
 * with AES-256-GCM under a random key of the current user. That key lives in the program's
 * owner-only key store as "datakey", so a copied data folder never carries it. The sealed form
 * is "enc1:" followed by Base64 of nonce, cipher text and tag.
 */
class ProtectedText
{
public:
    /** Seals with the key kept in store, which is created there at the first seal. */
    explicit ProtectedText(const ProgramKey &store);

    /** True when the stored text is in the sealed form. */
    static bool isProtected(const QString &stored);

    /**
     * The sealed form of plain; "" for "". Sealing the text last opened or sealed gives the same
     * sealed form again, so saving an unchanged key rewrites the same bytes. Empty, with error
     * set, when no key can be had.
     */
    QString protect(const QString &plain, QString *error = nullptr);

    /**
     * The plain text. A text not in the sealed form is plain already (values written before the
     * sealing stay usable). Absent when a sealed text cannot be opened: another user's or
     * machine's key, or bytes changed after sealing.
     */
    std::optional<QString> reveal(const QString &stored) const;

    /** The same with an explicit 32-byte key. */
    static QString sealWithKey(const QString &plain, const QByteArray &key);
    static std::optional<QString> openWithKey(const QString &stored, const QByteArray &key);

private:
    QByteArray storedKey() const;
    QByteArray keyForSealing(QString *error);

    ProgramKey m_store;
    // The last pair opened or sealed, so an unchanged secret is written back unchanged.
    mutable QString m_lastPlain;
    mutable QString m_lastSealed;
    mutable QByteArray m_lastKey;
};
