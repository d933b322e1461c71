/*
 * Checks that a signature trailer at the end of a file or byte array names its signer only while
 * the signed bytes are unchanged. A table of tampered variants goes through fileSignedBy(),
 * further tests call signerOf() and sign() directly, and the last one runs the signing program on
 * a real file. They share one fixed payload and two keys from TestKey: run() is the expected
 * signer, other() a valid but wrong one.
 */
#include "updater/core/CodeSignature.h"

#include "tests/updater/TestKey.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The bytes are the same on every call, so tests can compare against a fresh payload. Since 31 is
// odd, each run of 256 bytes holds every byte value once, zero included, which exercises binary
// content.
QByteArray payload()
{
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i)
        bytes.append(static_cast<char>((i * 31) % 256));
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// change receives the payload signed by TestKey::run() and returns what is written to disk. It
// runs inside the test body, so no key is generated while the cases are being registered. name
// becomes the test's suffix and must be unique.
struct Tampering {
    const char *name;
    std::function<QByteArray(const QByteArray &signedBytes)> change;
    bool passes;
};

class CodeSignatureFiles : public ::testing::TestWithParam<Tampering>
{
};

TEST_P(CodeSignatureFiles, OnlyTheExpectedSignerOfUnchangedBytesPasses)
{
    const TestKey &key = TestKey::run();
    // The size checks come first because the cases below compute their offsets from these
    // constants.
    ASSERT_EQ(key.publicKey.size(), CodeSignature::keySize);
    const QByteArray good = key.sign(payload());
    ASSERT_EQ(good.size(), payload().size() + CodeSignature::trailerSize);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("temp.exe"));
    ASSERT_TRUE(writeFile(path, GetParam().change(good)));
    EXPECT_EQ(CodeSignature::fileSignedBy(path, key.publicKey), GetParam().passes);
}

// Flipping the lowest bit always yields a different byte: at index 1234 the payload's 110 becomes
// 111. The index must lie within the bytes.
QByteArray flipped(QByteArray bytes, qsizetype at)
{
    bytes[at] = static_cast<char>(bytes.at(at) ^ 0x01);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CodeSignatureFiles,
    ::testing::Values(
        Tampering{"Signed", [](const QByteArray &b) { return b; }, true},
        Tampering{"Unsigned", [](const QByteArray &) { return payload(); }, false},
        Tampering{"OtherKey", [](const QByteArray &) { return TestKey::other().sign(payload()); },
                  false},
        Tampering{"PayloadByteChanged", [](const QByteArray &b) { return flipped(b, 1234); },
                  false},
        Tampering{"FirstByteChanged", [](const QByteArray &b) { return flipped(b, 0); }, false},
        Tampering{"SignatureByteChanged",
                  [](const QByteArray &b) {
                      // The trailer starts right after the payload, so this hits index 5000 + 5 =
                      // 5005, within the signature that opens the trailer.
                      return flipped(b, b.size() - CodeSignature::trailerSize + 5);
                  },
                  false},
        // Another key put in the trailer with the old signature: that key's check fails.
        Tampering{"KeySwapped",
                  [](const QByteArray &b) {
                      QByteArray c = b;
                      // The key sits directly before the closing magic. Replacing it with one of
                      // equal length keeps the size and the trailer's layout intact.
                      c.replace(b.size() - CodeSignature::keySize - CodeSignature::magicSize,
                                CodeSignature::keySize, TestKey::other().publicKey);
                      return c;
                  },
                  false},
        Tampering{"AppendedAfterTrailer", [](const QByteArray &b) { return b + "x"; }, false},
        Tampering{"Truncated", [](const QByteArray &b) { return b.left(b.size() - 1); }, false},
        Tampering{"Empty", [](const QByteArray &) { return QByteArray(); }, false},
        Tampering{"OnlyMagic", [](const QByteArray &) { return QByteArray("VOMOSIG1"); }, false}),
    [](const ::testing::TestParamInfo<Tampering> &info) { return std::string(info.param.name); });

TEST(CodeSignature, SignerOfTrailerCountsOnlyWhenItsSignatureChecks)
{
    const QByteArray good = TestKey::run().sign(payload());
    ASSERT_TRUE(CodeSignature::signerOf(good).has_value());
    EXPECT_EQ(*CodeSignature::signerOf(good), TestKey::run().publicKey);
    EXPECT_FALSE(CodeSignature::signerOf(payload()).has_value());
    // Index 10 is in the payload, so the trailer is still well formed and only the signature check
    // can turn it down.
    EXPECT_FALSE(CodeSignature::signerOf(flipped(good, 10)).has_value());
    // A missing file has no signer, and no key is ever the signer of nothing.
    EXPECT_FALSE(CodeSignature::signerOfFile(QStringLiteral("/nonexistent/update_dorv")));
    EXPECT_FALSE(
        CodeSignature::fileSignedBy(QStringLiteral("/nonexistent/f"), TestKey::run().publicKey));
}

TEST(CodeSignature, SigningAgainReplacesTheTrailer)
{
    const QByteArray once = TestKey::other().sign(payload());
    const QByteArray twice = TestKey::run().sign(once);
    // One trailer's length beyond the payload shows that the old trailer was removed; stacking
    // would have added two.
    EXPECT_EQ(twice.size(), payload().size() + CodeSignature::trailerSize);
    EXPECT_EQ(twice.left(payload().size()), payload());
    EXPECT_EQ(CodeSignature::signerOf(twice), TestKey::run().publicKey);
}

TEST(CodeSignature, RefusesAKeyThatIsNotEd25519)
{
    // A failure is reported through empty bytes together with an error text, not through an
    // exception.
    const CodeSignature::Signed result = CodeSignature::sign(payload(), "not a key");
    EXPECT_TRUE(result.bytes.isEmpty());
    EXPECT_FALSE(result.error.isEmpty());
}

TEST(VomoSign, AppendsTheTrailerKeepsTheModeAndReplacesAnOldOne)
{
    QTemporaryDir dir;
    const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
    const QString file = dir.filePath(QStringLiteral("dorv"));
    ASSERT_TRUE(writeFile(keyPath, TestKey::run().privatePem));
    // The file starts out signed by the other key, so a single run covers both appending a trailer
    // and replacing one.
    ASSERT_TRUE(writeFile(file, TestKey::other().sign(payload())));
    // These flags add up to 0x7000. Where Qt also reports the user bits, the file reads as 0x7700,
    // and the mask 0x7077 used below brings that back to 0x7000.
    const QFileDevice::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(file, mode));

    QProcess sign;
    sign.start(QStringLiteral(VOMO_SIGN_BINARY), {keyPath, file});
    // This is also false when the program could not be started, so the exit code is read only
    // after a completed run.
    ASSERT_TRUE(sign.waitForFinished(30000));
    EXPECT_EQ(sign.exitCode(), 0) << sign.readAllStandardError().toStdString();

    // Kept as the reference for the refused run below, which must leave exactly these bytes.
    const QByteArray bytes = readFile(file);
    EXPECT_EQ(bytes.left(payload().size()), payload());
    EXPECT_EQ(bytes.size(), payload().size() + CodeSignature::trailerSize);
    EXPECT_TRUE(CodeSignature::fileSignedBy(file, TestKey::run().publicKey));
    // Owner, group and other bits only; the "user" bits repeat the owner ones.
    EXPECT_EQ(QFile::permissions(file) & 0x7077, mode);

    // A bad key leaves the file as it was.
    ASSERT_TRUE(writeFile(keyPath, "garbage"));
    QProcess refused;
    refused.start(QStringLiteral(VOMO_SIGN_BINARY), {keyPath, file});
    ASSERT_TRUE(refused.waitForFinished(30000));
    EXPECT_NE(refused.exitCode(), 0);
    EXPECT_EQ(readFile(file), bytes);
}

} // namespace
