#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/**
 * The signature a program file carries at its end: payload + Ed25519 signature (64 bytes) +
 * the signer's public key (32 bytes) + "VOMOSIG1". The trailer does not change what the file
 * does when it runs.
 */
namespace CodeSignature {

inline constexpr int signatureSize = 64;
inline constexpr int keySize = 32;
inline constexpr char magic[] = "VOMOSIG1";
inline constexpr int magicSize = 8;
inline constexpr int trailerSize = signatureSize + keySize + magicSize;

struct Trailer {
    QByteArrayView payload;
    QByteArray signature;
    QByteArray publicKey;
};

/** The trailer of the bytes; nothing when they end without the magic. */
std::optional<Trailer> trailer(QByteArrayView bytes);

/** The signature checks over the payload with the key given. */
bool verify(QByteArrayView payload, const QByteArray &signature, const QByteArray &publicKey);

/** The key of a trailer whose own signature checks; nothing for an unsigned or broken one. */
std::optional<QByteArray> signerOf(QByteArrayView bytes);
std::optional<QByteArray> signerOfFile(const QString &path);

/** The file is signed, by exactly the expected signer, and its payload is unchanged. */
bool fileSignedBy(const QString &path, const QByteArray &expectedSigner);

struct Signed {
    QByteArray bytes; // empty on failure
    QString error;
};
/** The bytes with a fresh trailer (an existing one replaced), signed by the PEM private key. */
Signed sign(QByteArrayView bytes, const QByteArray &privateKeyPem);

} // namespace CodeSignature
