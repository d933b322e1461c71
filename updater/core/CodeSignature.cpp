/*
 * Splits, checks and writes the signed trailer at the end of a program file. trailer cuts the
 * bytes at fixed offsets and verify checks the signature over the payload. signerOf reports
 * whichever key the file validly carries, while fileSignedBy insists on a given one. The variants
 * that take a path run the same steps through withFile, and sign produces the layout that trailer
 * reads.
 */
#include "updater/core/CodeSignature.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace {

// These deleters let unique_ptr free the OpenSSL objects on each early return.
struct PkeyFree {
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX *ctx) const { EVP_MD_CTX_free(ctx); }
};
struct BioFree {
    void operator()(BIO *bio) const { BIO_free(bio); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

const unsigned char *bytesOf(QByteArrayView view)
{
    return reinterpret_cast<const unsigned char *>(view.data());
}

// Runs check on the whole file, mapped so a large program is not copied.
template <typename Check> auto withFile(const QString &path, Check check) -> decltype(check({}))
{
    QFile file(path);
    // A file that cannot be opened gives the empty value of the check's result type: no key for
    // signerOfFile, false for fileSignedBy.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    // An empty file cannot be mapped; the check gets an empty view and finds no trailer.
    if (size <= 0)
        return check(QByteArrayView());
    if (uchar *data = file.map(0, size)) {
        // The view dies with the unmap below, so a check must return something that does not point
        // into it, such as a bool or a copied key.
        auto result = check(QByteArrayView(reinterpret_cast<const char *>(data), size));
        file.unmap(data);
        return result;
    }
    // Where mapping fails, the file is read into memory instead.
    const QByteArray all = file.readAll();
    return check(QByteArrayView(all));
}

} // namespace

std::optional<CodeSignature::Trailer> CodeSignature::trailer(QByteArrayView bytes)
{
    // The trailer takes 64 + 32 + 8 = 104 bytes. In a file of 1104 bytes the payload is bytes 0 to
    // 999, the signature starts at 1000, the key at 1064 and the magic at 1096.
    if (bytes.size() < trailerSize || !bytes.endsWith(QByteArrayView(magic, magicSize)))
        return std::nullopt;
    const qsizetype payloadSize = bytes.size() - trailerSize;
    Trailer t;
    // The payload stays a view into the caller's bytes and must not outlive them; signature and
    // key are copies.
    t.payload = bytes.first(payloadSize);
    t.signature = bytes.sliced(payloadSize, signatureSize).toByteArray();
    t.publicKey = bytes.sliced(payloadSize + signatureSize, keySize).toByteArray();
    return t;
}

bool CodeSignature::verify(QByteArrayView payload, const QByteArray &signature,
                           const QByteArray &publicKey)
{
    // OpenSSL gets bare pointers, so wrong lengths are turned away before it reads them.
    if (signature.size() != signatureSize || publicKey.size() != keySize)
        return false;
    const Pkey key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytesOf(publicKey),
                                               static_cast<size_t>(publicKey.size())));
    const MdCtx ctx(EVP_MD_CTX_new());
    // No digest is named because Ed25519 does its own hashing; it also needs the whole payload in
    // one call.
    if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Only 1 means a match; a mismatch gives 0 and other errors may be negative, so the result
    // must not be used as a bool.
    return EVP_DigestVerify(ctx.get(), bytesOf(signature), static_cast<size_t>(signature.size()),
                            bytesOf(payload), static_cast<size_t>(payload.size())) == 1;
}

// Shows that the payload matches the key in the same file, not whose key it is; fileSignedBy
// compares that.
std::optional<QByteArray> CodeSignature::signerOf(QByteArrayView bytes)
{
    const std::optional<Trailer> t = trailer(bytes);
    if (!t || !verify(t->payload, t->signature, t->publicKey))
        return std::nullopt;
    return t->publicKey;
}

std::optional<QByteArray> CodeSignature::signerOfFile(const QString &path)
{
    return withFile(path, [](QByteArrayView bytes) { return signerOf(bytes); });
}

bool CodeSignature::fileSignedBy(const QString &path, const QByteArray &expectedSigner)
{
    if (expectedSigner.size() != keySize)
        return false;
    return withFile(path, [&expectedSigner](QByteArrayView bytes) {
        const std::optional<Trailer> t = trailer(bytes);
        // The key is compared first, so a file from another signer fails without the costlier
        // signature check.
        return t && t->publicKey == expectedSigner &&
               verify(t->payload, t->signature, t->publicKey);
    });
}

CodeSignature::Signed CodeSignature::sign(QByteArrayView bytes, const QByteArray &privateKeyPem)
{
    Signed out;
    // The BIO reads the PEM bytes in place, so privateKeyPem has to outlive it.
    const std::unique_ptr<BIO, BioFree> bio(
        BIO_new_mem_buf(privateKeyPem.constData(), static_cast<int>(privateKeyPem.size())));
    const Pkey key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519) {
        out.error = QStringLiteral("The key is not an Ed25519 private key in PEM form.");
        return out;
    }
    QByteArray publicKey(keySize, '\0');
    // Holds the buffer's size going in and the written length coming out, hence the check
    // afterwards.
    size_t publicSize = keySize;
    if (EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char *>(publicKey.data()),
                                    &publicSize) != 1 ||
        publicSize != keySize) {
        out.error = QStringLiteral("The public key cannot be taken from the private key.");
        return out;
    }
    // Signing again covers the payload alone: a signed file of 1104 bytes is signed over its first
    // 1000 and comes out at 1104 again.
    const std::optional<Trailer> old = trailer(bytes);
    const QByteArrayView payload = old ? old->payload : bytes;
    QByteArray signature(signatureSize, '\0');
    size_t signatureLength = signatureSize;
    const MdCtx ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char *>(signature.data()),
                       &signatureLength, bytesOf(payload),
                       static_cast<size_t>(payload.size())) != 1 ||
        signatureLength != signatureSize) {
        out.error = QStringLiteral("Signing failed.");
        return out;
    }
    // The order must match the offsets in trailer. magicSize leaves out the literal's closing
    // zero.
    out.bytes.reserve(payload.size() + trailerSize);
    out.bytes.append(payload);
    out.bytes.append(signature);
    out.bytes.append(publicKey);
    out.bytes.append(magic, magicSize);
    return out;
}
