#include "app/platform/ProtectedText.h"

#include "app/platform/ProgramKey.h"
#include "tests/support/Printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ProtectedTextTest : public ::testing::Test
{
protected:
    ProgramKey store(const QString &name = QStringLiteral("a")) const
    {
        return ProgramKey(dir.filePath(name + QStringLiteral("/vomo zr.json")));
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ProtectedTextTest, SealsAndOpensUnderAKeyKeptInTheStore)
{
    ProtectedText secrets(store());
    const QString plain = QStringLiteral("ключ-1234");
    const QString sealed = secrets.protect(plain);
    EXPECT_TRUE(sealed.startsWith(QStringLiteral("enc1:")));
    EXPECT_FALSE(sealed.contains(QStringLiteral("1234")));
    EXPECT_TRUE(store().readString(QStringLiteral("datakey")).has_value());

    // Another object on the same store, as after a restart.
    EXPECT_EQ(ProtectedText(store()).reveal(sealed), plain);
    EXPECT_EQ(secrets.protect(QString()), QString());
}

TEST_F(ProtectedTextTest, UnchangedTextSealsToTheSameBytesOnlyWhileItIsUnchanged)
{
    ProtectedText secrets(store());
    const QString first = secrets.protect(QStringLiteral("A"));
    EXPECT_EQ(secrets.protect(QStringLiteral("A")), first);
    const QString other = secrets.protect(QStringLiteral("B"));
    EXPECT_NE(other, first);
    // Two seals of one text by fresh objects never share a nonce.
    EXPECT_NE(ProtectedText(store()).protect(QStringLiteral("A")),
              ProtectedText(store()).protect(QStringLiteral("A")));
}

TEST_F(ProtectedTextTest, PlainTextReadsAsPlain)
{
    const ProtectedText secrets(store());
    EXPECT_EQ(secrets.reveal(QStringLiteral("ABCD-1234")), QStringLiteral("ABCD-1234"));
    EXPECT_EQ(secrets.reveal(QString()), QString());
    EXPECT_FALSE(store().contains(QStringLiteral("datakey"))) << "reading creates no key";
}

TEST_F(ProtectedTextTest, ChangedBytesOrAnotherUsersKeyAreRejected)
{
    ProtectedText secrets(store());
    const QString sealed = secrets.protect(QStringLiteral("secret"));
    ASSERT_FALSE(sealed.isEmpty());

    QByteArray raw = QByteArray::fromBase64(sealed.mid(5).toLatin1());
    raw[raw.size() / 2] = static_cast<char>(raw.at(raw.size() / 2) ^ 0x01);
    const QString tampered = QStringLiteral("enc1:") + QString::fromLatin1(raw.toBase64());
    struct Case {
        const char *what;
        QString stored;
    };
    const Case cases[] = {
        {"one bit changed", tampered},
        {"cut short", sealed.left(sealed.size() - 4)},
        {"not Base64", QStringLiteral("enc1:@@@@")},
        {"empty body", QStringLiteral("enc1:")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ProtectedText(store()).reveal(c.stored), std::nullopt);
    }
    EXPECT_EQ(ProtectedText(store(QStringLiteral("b"))).reveal(sealed), std::nullopt)
        << "another user's store";
}

TEST_F(ProtectedTextTest, NoKeyStoreMeansNothingIsSealed)
{
    // A store below a regular file cannot be written.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ProtectedText secrets(ProgramKey(dir.filePath(QStringLiteral("file/vomo zr.json"))));
    QString error;
    EXPECT_EQ(secrets.protect(QStringLiteral("secret"), &error), QString());
    EXPECT_FALSE(error.isEmpty());
}
