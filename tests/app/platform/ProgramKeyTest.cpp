/*
 * Exercises ProgramKey, a store of named integers and strings kept in a JSON file, through its
 * public calls and by looking at the bytes on disk. Writes and removals return an error text that
 * is empty on success, while reads return an optional that is empty when the value is absent or of
 * the wrong kind. Several tests open more than one ProgramKey on the same path, because the file,
 * not the object, holds the shared state. The others plant damaged files, stale locks or a full
 * disk and check that a write neither loses old data nor hangs.
 */
#include "app/platform/ProgramKey.h"

#include "tests/support/Printers.h"
#include "tests/support/SmallDisk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

// The folder mask adds the execute bit, without which the owner could not enter the folder. The
// third mask is for testing: combined with a file's permissions it must leave nothing.
constexpr auto ownerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr auto ownerOnlyDir = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr auto anyGroupOrOther = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                 QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

class ProgramKeyTest : public ::testing::Test
{
protected:
    QString storePath() const { return dir.filePath(QStringLiteral("vomo-soft/vomo zr.json")); }

    // Goes around ProgramKey to plant any content, replacing what was there. Opening for writing
    // creates the file but not its folder, which is why SetUp makes vomo-soft.
    void writeRaw(const QByteArray &bytes) const
    {
        QFile file(storePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be opened gives empty bytes, the same as an empty file.
    QByteArray readRaw() const
    {
        QFile file(storePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("vomo-soft")));
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ProgramKeyTest, NamesCompareWithoutCase)
{
    ProgramKey key(storePath());
    ASSERT_EQ(key.writeInt(QStringLiteral("RunCopy"), 1), QString());
    EXPECT_EQ(key.readInt(QStringLiteral("runcopy")), 1);
    EXPECT_TRUE(key.contains(QStringLiteral("RUNCOPY")));

    // A second spelling overwrites the same value instead of adding one.
    ASSERT_EQ(key.writeInt(QStringLiteral("runcopy"), 0), QString());
    EXPECT_EQ(key.readInt(QStringLiteral("RunCopy")), 0);
    // Each stored entry has one "name" member, so the count shows that the second spelling did not
    // add an entry.
    EXPECT_EQ(readRaw().count("\"name\""), 1);
}

// Both objects exist before the first write, so one that wrote back values it had loaded earlier
// would undo the other's work. For example, fontsize goes from 12 to 14 through first, and the
// later write of skin through second must not bring 12 back.
TEST_F(ProgramKeyTest, TwoStoresOnOneFileKeepEachOthersValues)
{
    ProgramKey first(storePath());
    ProgramKey second(storePath());
    ASSERT_EQ(first.writeString(QStringLiteral("profile"), QStringLiteral("Иван")), QString());
    ASSERT_EQ(second.writeInt(QStringLiteral("fontsize"), 12), QString());
    ASSERT_EQ(first.writeInt(QStringLiteral("FontSize"), 14), QString());
    ASSERT_EQ(second.writeString(QStringLiteral("skin"), QStringLiteral("Moon")), QString());
    ASSERT_EQ(first.writeString(QStringLiteral("PROFILE"), QStringLiteral("Пётр")), QString());

    for (const ProgramKey *key : {&first, &second}) {
        EXPECT_EQ(key->readString(QStringLiteral("profile")), QStringLiteral("Пётр"));
        EXPECT_EQ(key->readInt(QStringLiteral("fontsize")), 14);
        EXPECT_EQ(key->readString(QStringLiteral("skin")), QStringLiteral("Moon"));
    }
}

// Each write has to read, change and replace the whole file as one step across both threads. If
// two writers overlapped, the later one would put back a file without the other's newest value.
TEST_F(ProgramKeyTest, ConcurrentWritersLoseNoValue)
{
    constexpr int perWriter = 40;
    auto writer = [this](QChar prefix) {
        // Each thread has its own object, so the writers meet in the file and not in shared
        // memory.
        ProgramKey key(storePath());
        for (int i = 0; i < perWriter; ++i) {
            EXPECT_EQ(key.writeInt(prefix + QString::number(i), i), QString());
            EXPECT_EQ(key.writeInt(QStringLiteral("shared"), i), QString());
        }
    };
    std::thread a(writer, QLatin1Char('a'));
    std::thread b(writer, QLatin1Char('b'));
    a.join();
    b.join();

    ProgramKey key(storePath());
    for (int i = 0; i < perWriter; ++i) {
        EXPECT_EQ(key.readInt(QStringLiteral("a") + QString::number(i)), i);
        EXPECT_EQ(key.readInt(QStringLiteral("b") + QString::number(i)), i);
    }
    // Whichever thread writes shared last does so in its final round, with i at 39, so the result
    // is the same in any interleaving.
    EXPECT_EQ(key.readInt(QStringLiteral("shared")), perWriter - 1);
}

TEST_F(ProgramKeyTest, ReadIntOfANonIntegerIsAbsent)
{
    // The stored type counts as well as the value: "1" of type string is no integer. 4294967296 is
    // 2 to the power 32 and would become 0 if cut to 32 bits, while -2147483648 is the smallest
    // int and must still be read.
    writeRaw(R"({"values": [
        {"name": "text", "type": "string", "value": "1"},
        {"name": "word", "type": "integer", "value": "abc"},
        {"name": "fraction", "type": "integer", "value": 1.5},
        {"name": "huge", "type": "integer", "value": 4294967296},
        {"name": "lowest", "type": "integer", "value": -2147483648}
    ]})");
    const ProgramKey key(storePath());
    const struct {
        const char16_t *name;
        std::optional<int> expected;
    } cases[] = {
        {u"text", std::nullopt}, {u"word", std::nullopt},    {u"fraction", std::nullopt},
        {u"huge", std::nullopt}, {u"missing", std::nullopt}, {u"lowest", -2147483647 - 1},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf16(c.name);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(key.readInt(name), c.expected);
    }
    EXPECT_EQ(key.readString(QStringLiteral("text")), QStringLiteral("1"));
}

TEST_F(ProgramKeyTest, RemoveDeletesOnlyThatValue)
{
    ProgramKey key(storePath());
    ASSERT_EQ(key.writeString(QStringLiteral("userdata"), QString()), QString());
    ASSERT_EQ(key.writeInt(QStringLiteral("trenpage"), 2), QString());

    // Removal ignores case like the other calls, and must leave the neighbouring trenpage alone.
    EXPECT_EQ(key.remove(QStringLiteral("UserData")), QString());
    EXPECT_FALSE(key.contains(QStringLiteral("userdata")));
    EXPECT_EQ(key.readString(QStringLiteral("userdata")), std::nullopt);
    EXPECT_EQ(key.readInt(QStringLiteral("trenpage")), 2);
    // Removing a value that is already gone counts as success, so callers need not ask contains
    // first.
    EXPECT_EQ(key.remove(QStringLiteral("userdata")), QString());
}

// Uses a folder that SetUp does not make, to show that a removal with nothing to remove creates
// neither the store nor its folder.
TEST_F(ProgramKeyTest, RemoveFromAStoreNeverWrittenCreatesNothing)
{
    const QString folder = dir.filePath(QStringLiteral("fresh"));
    ProgramKey key(folder + QStringLiteral("/vomo zr.json"));
    EXPECT_EQ(key.remove(QStringLiteral("userdata")), QString());
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(ProgramKeyTest, FileAndCreatedFoldersAreOwnerOnly)
{
    // Neither config nor vomo-soft exists yet, so the first write has to create two levels, and
    // both are checked.
    const QString folder = dir.filePath(QStringLiteral("config/vomo-soft"));
    const QString path = folder + QStringLiteral("/vomo zr.json");
    ProgramKey key(path);
    ASSERT_EQ(key.writeInt(QStringLiteral("width"), 800), QString());
    // Two checks are needed: the first shows that group and others have nothing, the second that
    // the owner still has every bit required.
    EXPECT_EQ(QFile::permissions(path) & anyGroupOrOther, QFile::Permissions());
    EXPECT_EQ(QFile::permissions(path) & ownerOnlyFile, ownerOnlyFile);
    for (const QString &d : {folder, dir.filePath(QStringLiteral("config"))}) {
        SCOPED_TRACE(d.toStdString());
        EXPECT_EQ(QFile::permissions(d) & anyGroupOrOther, QFile::Permissions());
        EXPECT_EQ(QFile::permissions(d) & ownerOnlyDir, ownerOnlyDir);
    }

    // A file opened up by someone else is owner-only again after the next write.
    ASSERT_TRUE(QFile::setPermissions(path, ownerOnlyFile | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_EQ(key.writeInt(QStringLiteral("height"), 600), QString());
    EXPECT_EQ(QFile::permissions(path) & anyGroupOrOther, QFile::Permissions());
}

TEST_F(ProgramKeyTest, ADamagedStoreReadsEmptyAndTheWriteOverItKeepsItsBytesBeside)
{
    const QString kept = storePath() + QStringLiteral(".damaged");
    // The first case breaks off inside an entry. The second and third are valid JSON of the wrong
    // shape: a list at the top, and an object where the list of values belongs. The last starts
    // with a zero byte, so its length is given explicitly; without it the array would end there
    // and be empty.
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"cut short", "{\"values\": [ {\"name\": \"userdata\", \"ty"},
        {"no object", R"([{"name": "userdata", "type": "string", "value": "/дом/qm/"}])"},
        {"values no array", R"({"values": {"name": "userdata", "value": "/дом/qm/"}})"},
        {"no text", QByteArray("\x00\xff\xfe{\"values\"", 10)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeRaw(c.bytes);
        ProgramKey key(storePath());
        EXPECT_FALSE(key.contains(QStringLiteral("userdata")));

        ASSERT_EQ(key.writeInt(QStringLiteral("codepage"), 1), QString());
        // A new object reads the value back, which shows that it reached the file.
        EXPECT_EQ(ProgramKey(storePath()).readInt(QStringLiteral("codepage")), 1);
        // Each damage replaces the copy of the one before.
        QFile copy(kept);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), c.bytes);
        EXPECT_EQ(QFile::permissions(kept) & anyGroupOrOther, QFile::Permissions());

        // The new store is whole: the next write keeps the copy as it is.
        ASSERT_EQ(key.writeInt(QStringLiteral("atop"), 5), QString());
        EXPECT_EQ(key.readInt(QStringLiteral("codepage")), 1);
        // The first readAll left the position at the end, so without the seek the second would
        // return nothing.
        copy.seek(0);
        EXPECT_EQ(copy.readAll(), c.bytes);
    }
}

TEST_F(ProgramKeyTest, AStoreThatCannotBeReadIsMovedAsideWhole)
{
    // A folder in its place: the tests run as root, who can read any file.
    const QString kept = storePath() + QStringLiteral(".damaged");
    // Opening a folder as a file fails for every user, which gives an unreadable store without
    // relying on permissions.
    ASSERT_TRUE(QDir().mkpath(storePath()));
    {
        QFile inside(storePath() + QStringLiteral("/inside"));
        ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
        inside.write("keep me");
    }
    ProgramKey key(storePath());
    EXPECT_FALSE(key.contains(QStringLiteral("userdata")));
    ASSERT_EQ(key.writeInt(QStringLiteral("codepage"), 1), QString());
    EXPECT_EQ(key.readInt(QStringLiteral("codepage")), 1);
    // The file inside is found under the new name, so the folder was moved with its contents and
    // not just replaced.
    QFile inside(kept + QStringLiteral("/inside"));
    ASSERT_TRUE(inside.open(QIODevice::ReadOnly));
    EXPECT_EQ(inside.readAll(), "keep me");
}

// Neither an empty file nor an empty list of values holds anything to rescue, so they must not be
// taken for damage. A needless copy could also push out an earlier one that matters.
TEST_F(ProgramKeyTest, AnEmptyOrWholeStoreLeavesNoCopy)
{
    for (const QByteArray &bytes : {QByteArray(), QByteArray(R"({"values": []})")}) {
        SCOPED_TRACE(bytes.toStdString());
        writeRaw(bytes);
        ASSERT_EQ(ProgramKey(storePath()).writeInt(QStringLiteral("codepage"), 1), QString());
        EXPECT_FALSE(QFileInfo::exists(storePath() + QStringLiteral(".damaged")));
    }
}

// ProgramKey has calls here for integers and strings, yet an entry of type binary must survive a
// rewrite of the file. Its value can still be read as the plain text that stands in the JSON.
TEST_F(ProgramKeyTest, AWriteKeepsEntriesItDoesNotUnderstand)
{
    writeRaw(R"({"values": [{"name": "blob", "type": "binary", "value": "AAE="}]})");
    ProgramKey key(storePath());
    ASSERT_EQ(key.writeInt(QStringLiteral("atop"), 5), QString());
    EXPECT_TRUE(readRaw().contains("\"binary\""));
    EXPECT_EQ(key.readString(QStringLiteral("blob")), QStringLiteral("AAE="));
    EXPECT_EQ(key.readInt(QStringLiteral("atop")), 5);
}

TEST_F(ProgramKeyTest, ALockLeftEmptyByAKilledCopyDoesNotHoldTheStoreUp)
{
    // A copy killed between making the lock file and writing its owner into it.
    const QString lockPath = storePath() + QStringLiteral(".lock");
    {
        QFile lock(lockPath);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    }
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(ProgramKey(storePath()).writeInt(QStringLiteral("atop"), 5), QString());
    // The limit of one second separates taking over the ownerless lock at once from waiting for it
    // to expire.
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(ProgramKey(storePath()).readInt(QStringLiteral("atop")), 5);
    // The writer must also clear the lock away, or the next write would meet it again.
    EXPECT_FALSE(QFileInfo::exists(lockPath));
}

// Stands outside the fixture because the store must lie on the small file system, not in the
// temporary directory.
TEST(ProgramKeyOnAFullDisk, AWriteThatDoesNotFitKeepsTheStore)
{
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system can be mounted here";
    ProgramKey key(disk.path() + QStringLiteral("vomo zr.json"));
    // Written while there is still room, so that there is an older store to lose. Its bytes are
    // kept for the comparison after the failed write.
    ASSERT_EQ(key.writeString(QStringLiteral("userdata"), QStringLiteral("/дом/qm/")), QString());
    QFile file(disk.path() + QStringLiteral("vomo zr.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // Room for the lock only.
    ASSERT_TRUE(disk.fill(4096));
    // Here success would be the error: the write must return a text. The store must then hold its
    // old bytes unchanged, which rules out emptying the file before the new content is known to
    // fit.
    EXPECT_FALSE(key.writeString(QStringLiteral("profile"), QStringLiteral("Анна")).isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(key.readString(QStringLiteral("userdata")), QStringLiteral("/дом/qm/"));
}

// Besides case, a backslash at either end is ignored. The rest must agree in full: the parent key,
// a longer last name such as vomo zr2, and forward slashes in place of backslashes are all
// refused.
TEST(ProgramKeyPath, KeySpellingComparesWithoutCase)
{
    const struct {
        const char16_t *path;
        bool expected;
    } cases[] = {
        {u"Software\\vomo-soft\\vomo zr", true},
        {u"Software\\Vomo-Soft\\Vomo ZR", true},
        {u"\\SOFTWARE\\VOMO-SOFT\\VOMO ZR\\", true},
        {u"Software\\vomo-soft", false},
        {u"Software\\vomo-soft\\vomo zr2", false},
        {u"Software/vomo-soft/vomo zr", false},
        {u"Software\\Microsoft\\Windows\\CurrentVersion\\Run", false},
    };
    for (const auto &c : cases) {
        // The table holds UTF-16 text, so it is converted to a QString once for both the trace and
        // the call.
        const QString path = QString::fromUtf16(c.path);
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(ProgramKey::isProgramKeyPath(path), c.expected);
    }
}
