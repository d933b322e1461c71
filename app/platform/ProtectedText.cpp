/*
 * Seals short texts with AES-256-GCM and opens them again, reading the key from the store at each
 * call. protect() gets or creates that key, gives back the last sealed form when text and key are
 * unchanged, and otherwise calls sealWithKey(). reveal() passes text without the prefix through
 * and opens the rest with openWithKey(). Both fill the same three remembered fields, so a text
 * that is opened and saved unchanged keeps its bytes. The two static methods use neither the store
 * nor those fields.
 */
#include "app/platform/ProtectedText.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

const QString sealedPrefix = QStringLiteral("enc1:");
const QString keyName = QStringLiteral("datakey");
// Sizes in bytes. A sealed text of 5 bytes takes 12 + 5 + 16 = 33 bytes, so 44 Base64 characters
// after the prefix.
constexpr int keySize = 32;
constexpr int nonceSize = 12;
constexpr int tagSize = 16;
// Binds the sealed bytes to this format, so a future form cannot be fed to this one.
constexpr char associatedData[] = "dorv sealed text 1";

struct CipherFree {
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

unsigned char *bytes(QByteArray &b)
{
    return reinterpret_cast<unsigned char *>(b.data());
}

const unsigned char *bytes(const QByteArray &b)
{
    return reinterpret_cast<const unsigned char *>(b.constData());
}

const unsigned char *aad()
{
    return reinterpret_cast<const unsigned char *>(associatedData);
}

// Leaves out the terminating zero. Sealing and opening must pass the same bytes, or the tag check
// fails.
constexpr int aadSize = sizeof(associatedData) - 1;

QByteArray randomBytes(int count)
{
    QByteArray out(count, Qt::Uninitialized);
    // The buffer starts uninitialised, so a failure has to give an empty array and not the buffer.
    if (RAND_bytes(bytes(out), count) != 1)
        return {};
    return out;
}

QByteArray decodeKey(const std::optional<QString> &text)
{
    if (!text)
        return {};
    // Strict decoding and the length test make a damaged key count as none; keyForSealing() then
    // stores a new one in its place.
    const auto decoded =
        QByteArray::fromBase64Encoding(text->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != keySize)
        return {};
    return decoded.decoded;
}

} // namespace

ProtectedText::ProtectedText(const ProgramKey &store)
    : m_store(store)
{
}

bool ProtectedText::isProtected(const QString &stored)
{
    return stored.startsWith(sealedPrefix);
}

QByteArray ProtectedText::storedKey() const
{
    return decodeKey(m_store.readString(keyName));
}

QByteArray ProtectedText::keyForSealing(QString *error)
{
    QByteArray key = storedKey();
    if (!key.isEmpty())
        return key;
    const QByteArray fresh = randomBytes(keySize);
    // Stands as the error only when randomBytes() failed; otherwise the result of the write
    // replaces it.
    QString writeError = QStringLiteral("no random source");
    if (!fresh.isEmpty())
        writeError = m_store.writeString(keyName, QString::fromLatin1(fresh.toBase64()));
    // Another copy may have stored its key a moment before: the stored one is the key.
    key = storedKey();
    // The key read back decides, not the write: if the write failed but another copy's key is
    // there, sealing goes on without an error.
    if (key.isEmpty() && error)
        *error = writeError.isEmpty() ? QStringLiteral("the key could not be stored") : writeError;
    return key;
}

QString ProtectedText::protect(const QString &plain, QString *error)
{
    if (plain.isEmpty())
        return {};
    const QByteArray key = keyForSealing(error);
    if (key.isEmpty())
        return {};
    // A new seal takes a new nonce and so gives other bytes for the same text. The key is compared
    // too, because a form sealed under a replaced key could no longer be opened.
    if (plain == m_lastPlain && key == m_lastKey && !m_lastSealed.isEmpty())
        return m_lastSealed;
    const QString sealed = sealWithKey(plain, key);
    if (sealed.isEmpty()) {
        if (error)
            *error = QStringLiteral("the text could not be sealed");
        return {};
    }
    m_lastPlain = plain;
    m_lastSealed = sealed;
    m_lastKey = key;
    return sealed;
}

std::optional<QString> ProtectedText::reveal(const QString &stored) const
{
    if (!isProtected(stored))
        return stored;
    const QByteArray key = storedKey();
    // The stored text has the prefix here, so it cannot match the empty m_lastSealed of a new
    // object. Comparing the key keeps a remembered text from being returned once the stored key
    // has changed or gone.
    if (stored == m_lastSealed && key == m_lastKey)
        return m_lastPlain;
    const std::optional<QString> plain = openWithKey(stored, key);
    // A failed opening leaves the last good pair in place.
    if (plain) {
        m_lastPlain = *plain;
        m_lastSealed = stored;
        m_lastKey = key;
    }
    return plain;
}

QString ProtectedText::sealWithKey(const QString &plain, const QByteArray &key)
{
    if (key.size() != keySize)
        return {};
    // GCM needs a nonce that is not used twice under one key, so each seal draws its own and
    // stores it in front of the cipher text.
    const QByteArray nonce = randomBytes(nonceSize);
    if (nonce.isEmpty())
        return {};
    const QByteArray message = plain.toUtf8();
    QByteArray cipherText(message.size() + 16, Qt::Uninitialized);
    QByteArray tag(tagSize, Qt::Uninitialized);
    Cipher ctx(EVP_CIPHER_CTX_new());
    int written = 0;
    int finalWritten = 0;
    // The order matters: the nonce length is set before the nonce is given, the associated data
    // goes in (null output) before the text, and the tag can be read only after the final step.
    // The chain stops at the first failure.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, nonceSize, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &written, aad(), aadSize) != 1 ||
        EVP_EncryptUpdate(ctx.get(), bytes(cipherText), &written, bytes(message),
                          static_cast<int>(message.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), bytes(cipherText) + written, &finalWritten) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tagSize, bytes(tag)) != 1)
        return {};
    // GCM adds no padding, so this cuts off the 16 spare bytes. The text's update has overwritten
    // the count left by the associated data.
    cipherText.resize(written + finalWritten);
    return sealedPrefix + QString::fromLatin1((nonce + cipherText + tag).toBase64());
}

std::optional<QString> ProtectedText::openWithKey(const QString &stored, const QByteArray &key)
{
    if (!isProtected(stored))
        return stored;
    if (key.size() != keySize)
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(sealedPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // 28 bytes, a nonce and a tag with nothing between them, is the shortest form that can be
    // split.
    if (!decoded || decoded.decoded.size() < nonceSize + tagSize)
        return std::nullopt;
    const QByteArray &all = decoded.decoded;
    const QByteArray nonce = all.left(nonceSize);
    QByteArray tag = all.right(tagSize);
    const QByteArray cipherText = all.mid(nonceSize, all.size() - nonceSize - tagSize);
    QByteArray message(cipherText.size() + 16, Qt::Uninitialized);
    Cipher ctx(EVP_CIPHER_CTX_new());
    int written = 0;
    int finalWritten = 0;
    // Mirrors the steps of sealWithKey(), but the tag is set before the final step, which compares
    // it. Until that step succeeds the bytes in message are unverified, so a failure returns
    // nothing of them.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, nonceSize, nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &written, aad(), aadSize) != 1 ||
        EVP_DecryptUpdate(ctx.get(), bytes(message), &written, bytes(cipherText),
                          static_cast<int>(cipherText.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tagSize, bytes(tag)) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), bytes(message) + written, &finalWritten) != 1)
        return std::nullopt;
    message.resize(written + finalWritten);
    return QString::fromUtf8(message);
}
