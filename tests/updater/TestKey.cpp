/*
 * Makes Ed25519 key pairs for the signing tests and signs with them; run() and other() each
 * generate theirs on first use and keep it until the process ends.
 */
#include "tests/updater/TestKey.h"

#include "updater/core/CodeSignature.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

// A step that fails leaves its field empty instead of throwing, so callers notice it by the size.
TestKey TestKey::generate()
{
    TestKey key;
    EVP_PKEY *pkey = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    if (!pkey)
        return key;
    BIO *bio = BIO_new(BIO_s_mem());
    if (PEM_write_bio_PrivateKey(bio, pkey, nullptr, nullptr, 0, nullptr, nullptr) == 1) {
        QByteArray pem(static_cast<qsizetype>(BIO_ctrl_pending(bio)), '\0');
        if (BIO_read(bio, pem.data(), static_cast<int>(pem.size())) == pem.size())
            key.privatePem = pem;
    }
    BIO_free(bio);
    QByteArray raw(CodeSignature::keySize, '\0');
    // In: the buffer's capacity; out: the length written.
    size_t rawSize = CodeSignature::keySize;
    if (EVP_PKEY_get_raw_public_key(pkey, reinterpret_cast<unsigned char *>(raw.data()),
                                    &rawSize) == 1)
        key.publicKey = raw;
    EVP_PKEY_free(pkey);
    return key;
}

const TestKey &TestKey::run()
{
    static const TestKey key = generate();
    return key;
}

const TestKey &TestKey::other()
{
    static const TestKey key = generate();
    return key;
}

QByteArray TestKey::sign(const QByteArray &bytes) const
{
    // The error text is dropped, so a failed signing shows only as empty bytes.
    return CodeSignature::sign(bytes, privatePem).bytes;
}
