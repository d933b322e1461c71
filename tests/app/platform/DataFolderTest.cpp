/*
 * Checks how the program picks the folder for its data and how it judges the drive it runs from.
 * The choice takes the program folder, a small key store and a set of probes; the fixture supplies
 * probes that answer from its own fields, so a test sets a field, calls the choice and then looks
 * at the result, the store file and the folders made. Later tests cover the parts below it: the
 * drive kind by file system and removable flag, the real probes, and variables in paths.
 */
#include "app/platform/DataFolder.h"

#include "app/platform/ProgramKey.h"
#include "tests/support/Printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// Shown to the user when the drive is unusable, and compared word for word.
const QString stopMessage = QStringLiteral(
    "Ошибка! Установите программу на компьютер, съемный жесткий диск или флеш карту.");

// A program folder under a system prefix that does not exist; whatever a faulty choice creates
// there (tests may run as root) is removed again.
class SystemProgramDir
{
public:
    // The random part makes the name unique, so a folder found there later can only have been made
    // during the test.
    explicit SystemProgramDir(const QString &prefix)
        : m_top(prefix + QStringLiteral("dorv-test-") +
                QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
    }
    ~SystemProgramDir()
    {
        // Nothing is removed unless the folder has appeared, so the usual run leaves the system
        // folders alone.
        if (touched())
            QDir(m_top).removeRecursively();
    }
    // A copy would name the same folder and remove it a second time.
    SystemProgramDir(const SystemProgramDir &) = delete;
    SystemProgramDir &operator=(const SystemProgramDir &) = delete;

    // Program folders are passed with a closing slash, since "qm/" is appended directly. The extra
    // level "x" lets touched() notice folders made beside the program as well as inside it.
    QString path() const { return m_top + QStringLiteral("/x/"); }
    bool touched() const { return QFileInfo::exists(m_top); }

private:
    QString m_top;
};

class DataFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(QDir().mkpath(program()));
    }

    QString path(const QString &relative) const { return tmp.filePath(relative); }
    QString program() const { return path(QStringLiteral("prog/")); }
    QString appData() const { return path(QStringLiteral("appdata")); }
    QString appDataRoot() const { return appData() + QStringLiteral("/Vomo-Soft/qm/"); }
    // Differs from the root above by a blank in place of the hyphen. They are two separate
    // folders: this one is the last resort when the chosen one cannot be created.
    QString fallbackRoot() const { return appData() + QStringLiteral("/Vomo Soft/qm/"); }
    QString storeFile() const { return path(QStringLiteral("config/vomo zr.json")); }

    // The callbacks read the fixture's fields when they are called, so a test may change the drive
    // or the writable flag at any time before the choice. They hold a pointer to the fixture and
    // must not outlive it.
    DataFolderProbes probes()
    {
        DataFolderProbes p;
        p.driveKind = [this](const QString &dir) {
            probed.append(dir);
            return drive;
        };
        p.appDataDir = appData();
        p.isWritable = [this](const QString &) { return writable; };
        return p;
    }

    DataFolderChoice choose(const QString &programDir)
    {
        // A separate object on the same file is used here, so what a test stored through the
        // fixture's key has to arrive by way of the file.
        ProgramKey key(storeFile());
        return chooseDataRoot(programDir, key, probes());
    }

    void makeFile(const QString &filePath) const
    {
        QFile file(filePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    // Gives an empty array for a missing file too, so tests that care also ask whether the file
    // exists.
    QByteArray storeBytes() const
    {
        QFile file(storeFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Declared before the key, whose file path is built from it.
    QTemporaryDir tmp;
    ProgramKey key{storeFile()};
    DriveKind drive = DriveKind::Fixed;
    bool writable = true;
    QStringList probed;
};

} // namespace

// A "qm" folder already beside the program wins, even where the user cannot write. Otherwise a
// system prefix or a folder without write access sends the data to the application data folder;
// under /opt that happens although the probe says writable.
TEST_F(DataFolderTest, StandardPlaceFollowsWhereTheProgramIs)
{
    enum Where { Beside, AppData };
    const struct {
        const char *name;
        const char16_t *systemPrefix; // null: a folder of the user's, in the temporary folder
        bool writable;
        bool qmExists;
        Where expected;
    } cases[] = {
        {"under /opt", u"/opt/", true, false, AppData},
        {"under /usr", u"/usr/lib/", true, false, AppData},
        {"user folder", nullptr, true, false, Beside},
        {"folder the user cannot write", nullptr, false, false, AppData},
        {"qm beside a system-wide program", nullptr, false, true, Beside},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writable = c.writable;
        probed.clear();
        // Built in every pass so that it lives until the end of the checks. For a user folder the
        // prefix is only a filler and its path is not used.
        const SystemProgramDir systemDir(c.systemPrefix ? QString::fromUtf16(c.systemPrefix)
                                                        : QStringLiteral("/opt/"));
        const QString dir = c.systemPrefix ? systemDir.path() : program();
        const QString beside = dir + QStringLiteral("qm/");
        // Folders made by the pass before have to go, or an old "qm" would decide the next case.
        QDir(appData()).removeRecursively();
        QDir(program() + QStringLiteral("qm")).removeRecursively();
        if (c.qmExists) {
            ASSERT_TRUE(QDir().mkpath(beside));
        }

        const DataFolderChoice choice = choose(dir);
        EXPECT_FALSE(choice.stop);
        EXPECT_EQ(choice.dataRoot, c.expected == Beside ? beside : appDataRoot());
        EXPECT_TRUE(QFileInfo(choice.dataRoot).isDir());
        // The drive is asked about exactly once, and for the program's own folder.
        EXPECT_EQ(probed, QStringList{dir});
        // Deleting an absent "userdata" writes nothing.
        EXPECT_FALSE(QFileInfo::exists(storeFile()));
        EXPECT_FALSE(systemDir.touched());
    }
}

// On a removable drive the stored "userdata" is passed over although it names an existing folder,
// and it stays in the store for later use.
TEST_F(DataFolderTest, RemovableDriveKeepsTheDataBesideTheProgram)
{
    const QString other = path(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(other));
    ASSERT_EQ(key.writeString(QStringLiteral("userdata"), other), QString());
    drive = DriveKind::Removable;

    const DataFolderChoice choice = choose(program());
    EXPECT_FALSE(choice.stop);
    EXPECT_EQ(choice.dataRoot, program() + QStringLiteral("qm/"));
    EXPECT_TRUE(QFileInfo(choice.dataRoot).isDir());
    EXPECT_EQ(key.readString(QStringLiteral("userdata")), other);
}

TEST_F(DataFolderTest, UnusableDrivesStopBeforeAnythingIsReadOrWritten)
{
    const struct {
        const char *name;
        DriveKind kind;
    } cases[] = {
        {"CD-ROM", DriveKind::CdRom},
        {"RAM disk", DriveKind::RamDisk},
        {"network", DriveKind::Network},
    };
    for (const auto &c : cases) {
        for (const bool storeExists : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (storeExists ? ", store written" : ", no store"));
            drive = c.kind;
            QFile::remove(storeFile());
            // These two values would leave traces if the store were used: an empty "userdata" is
            // normally deleted and the training page is normally returned. Unchanged bytes and a
            // missing page show that neither happened.
            if (storeExists) {
                ASSERT_EQ(key.writeString(QStringLiteral("userdata"), QString()), QString());
                ASSERT_EQ(key.writeInt(QStringLiteral("trenpage"), 2), QString());
            }
            const QByteArray before = storeBytes();

            const DataFolderChoice choice = choose(program());
            EXPECT_TRUE(choice.stop);
            EXPECT_EQ(choice.message, stopMessage);
            EXPECT_EQ(choice.dataRoot, QString());
            EXPECT_EQ(choice.trainingPage, std::nullopt);
            EXPECT_EQ(QFileInfo::exists(storeFile()), storeExists);
            EXPECT_EQ(storeBytes(), before);
            // Neither possible place for the data may have been created before the stop.
            EXPECT_FALSE(QFileInfo::exists(program() + QStringLiteral("qm")));
            EXPECT_FALSE(QFileInfo::exists(appData()));
        }
    }
}

// An existing folder is taken exactly as stored, without adding "qm" or a slash. A missing one is
// passed over but remembered. An empty entry is deleted, after which the standard place applies.
TEST_F(DataFolderTest, UserDataOverride)
{
    const QString existing = path(QStringLiteral("chosen"));
    ASSERT_TRUE(QDir().mkpath(existing));
    const QString beside = program() + QStringLiteral("qm/");
    const struct {
        const char *name;
        QString stored;
        QString expectedRoot;
        std::optional<QString> storedAfter;
    } cases[] = {
        {"existing folder, used unchanged", existing, existing, existing},
        {"missing folder, ignored and kept", path(QStringLiteral("gone/")), beside,
         path(QStringLiteral("gone/"))},
        {"empty, deleted", QString(), beside, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(beside).removeRecursively();
        ASSERT_EQ(key.writeString(QStringLiteral("userdata"), c.stored), QString());
        // A neighbour in the same store, to show that deleting "userdata" leaves other values
        // alone.
        ASSERT_EQ(key.writeInt(QStringLiteral("width"), 640), QString());

        const DataFolderChoice choice = choose(program());
        EXPECT_FALSE(choice.stop);
        EXPECT_EQ(choice.dataRoot, c.expectedRoot);
        EXPECT_EQ(key.readString(QStringLiteral("userdata")), c.storedAfter);
        EXPECT_EQ(key.readInt(QStringLiteral("width")), 640);
        // The standard folder may be created only when it is the one chosen.
        EXPECT_EQ(QFileInfo::exists(beside), c.expectedRoot == beside);
    }
}

TEST_F(DataFolderTest, TrainingPageComesFromTheKey)
{
    // The type counts, not the look of the value: the number 3 is returned, the text "3" is
    // treated like a missing entry.
    enum Stored { Integer, Text, Absent };
    const struct {
        const char *name;
        Stored stored;
        std::optional<int> expected;
    } cases[] = {
        {"integer", Integer, 3},
        {"not an integer", Text, std::nullopt},
        {"absent", Absent, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(key.remove(QStringLiteral("trenpage")), QString());
        if (c.stored == Integer) {
            ASSERT_EQ(key.writeInt(QStringLiteral("trenpage"), 3), QString());
        } else if (c.stored == Text) {
            ASSERT_EQ(key.writeString(QStringLiteral("trenpage"), QStringLiteral("3")), QString());
        }
        EXPECT_EQ(choose(program()).trainingPage, c.expected);
    }
}

// If the chosen folder cannot be made, the answer is the fallback path, and it is returned without
// being created. In the second case it could not even exist, since it lies below a regular file. A
// caller must not take the returned folder as present.
TEST_F(DataFolderTest, FolderThatCannotBeCreatedFallsBack)
{
    // A regular file in the way makes mkpath fail even for root, where mode bits do not.
    const QString blocker = path(QStringLiteral("blocker"));
    makeFile(blocker);
    const SystemProgramDir systemDir(QStringLiteral("/opt/"));
    const struct {
        const char *name;
        QString programDir;
        QString appDataDir;
    } cases[] = {
        {"beside the program", blocker + QStringLiteral("/prog/"), appData()},
        {"application data", systemDir.path(), blocker},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DataFolderProbes p = probes();
        p.appDataDir = c.appDataDir;
        const DataFolderChoice choice = chooseDataRoot(c.programDir, key, p);
        EXPECT_FALSE(choice.stop);
        EXPECT_EQ(choice.dataRoot, c.appDataDir + QStringLiteral("/Vomo Soft/qm/"));
        EXPECT_FALSE(QFileInfo::exists(choice.dataRoot));
    }
    EXPECT_FALSE(systemDir.touched());
}

// The removable flag matters only for types that are not recognised as optical, memory or network.
// That is why "udf" with the flag set is still a CD-ROM.
TEST(DriveKind, FileSystemTypeDecidesBeforeTheRemovableFlag)
{
    // Upper and lower case are equal, so "ISO9660" matches. The name has to match in full:
    // "fuse.sshfsx" only begins like a network type and is fixed, as is an empty type.
    const struct {
        const char16_t *fsType;
        bool removable;
        DriveKind expected;
    } cases[] = {
        {u"ext4", false, DriveKind::Fixed},         {u"btrfs", false, DriveKind::Fixed},
        {u"vfat", true, DriveKind::Removable},      {u"exfat", true, DriveKind::Removable},
        {u"iso9660", false, DriveKind::CdRom},      {u"udf", true, DriveKind::CdRom},
        {u"tmpfs", false, DriveKind::RamDisk},      {u"ramfs", false, DriveKind::RamDisk},
        {u"nfs", false, DriveKind::Network},        {u"nfs4", false, DriveKind::Network},
        {u"cifs", false, DriveKind::Network},       {u"smb3", false, DriveKind::Network},
        {u"fuse.sshfs", false, DriveKind::Network}, {u"sshfs", false, DriveKind::Network},
        {u"ISO9660", false, DriveKind::CdRom},      {u"", false, DriveKind::Fixed},
        {u"fuse.sshfsx", false, DriveKind::Fixed},
    };
    for (const auto &c : cases) {
        const QString type = QString::fromUtf16(c.fsType);
        SCOPED_TRACE(type.toStdString() + (c.removable ? " removable" : ""));
        EXPECT_EQ(driveKindOf(type, c.removable), c.expected);
    }
}

// Only the disk's folder has a "removable" file. For a partition such as sdb1 the answer has to be
// found one level up, in the folder of sdb.
TEST(DriveKind, RemovableFlagOfTheDiskAnswersForItsPartitions)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QDir root(tmp.path());
    // The kernel's layout: class links into the device tree, partitions inside their disk.
    const struct {
        const char *disk;
        const char *flag;
    } disks[] = {{"sda", "0\n"}, {"sdb", "1\n"}};
    ASSERT_TRUE(root.mkpath(QStringLiteral("class/block")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("dev")));
    for (const auto &d : disks) {
        const QString disk = QString::fromLatin1(d.disk);
        const QString part = disk + QLatin1Char('1');
        const QString diskDir = QStringLiteral("devices/pci0/block/") + disk;
        ASSERT_TRUE(root.mkpath(diskDir + QLatin1Char('/') + part));
        QFile flag(root.filePath(diskDir + QStringLiteral("/removable")));
        ASSERT_TRUE(flag.open(QIODevice::WriteOnly));
        flag.write(d.flag);
        // Closed at once so that the content is on disk before the function under test reads it.
        flag.close();
        QFile partition(
            root.filePath(diskDir + QLatin1Char('/') + part + QStringLiteral("/partition")));
        ASSERT_TRUE(partition.open(QIODevice::WriteOnly));
        partition.write("1\n");
        partition.close();
        for (const QString &name : {disk, part}) {
            const QString target = name == disk ? diskDir : diskDir + QLatin1Char('/') + part;
            ASSERT_TRUE(QFile::link(root.filePath(target),
                                    root.filePath(QStringLiteral("class/block/") + name)));
            // An empty regular file stands in for the device node, so that a link to it can be
            // resolved.
            QFile node(root.filePath(QStringLiteral("dev/") + name));
            ASSERT_TRUE(node.open(QIODevice::WriteOnly));
        }
    }
    // A label link has to be followed to sdb1 before its name can be looked up among the block
    // devices.
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("dev/sdb1")),
                            root.filePath(QStringLiteral("dev/by-label-STICK"))));

    const QString sysBlock = root.filePath(QStringLiteral("class/block"));
    // No device or class entry exists for sdc1, and the last two are no device paths at all; each
    // of these counts as not removable.
    const struct {
        const char16_t *device;
        bool expected;
    } cases[] = {
        {u"dev/sdb", true},  {u"dev/sdb1", true},  {u"dev/by-label-STICK", true},
        {u"dev/sda", false}, {u"dev/sda1", false}, {u"dev/sdc1", false},
        {u"", false},        {u"overlay", false},
    };
    for (const auto &c : cases) {
        const QString relative = QString::fromUtf16(c.device);
        SCOPED_TRACE(relative.toStdString());
        const QString device =
            relative.startsWith(QStringLiteral("dev/")) ? root.filePath(relative) : relative;
        EXPECT_EQ(blockDeviceRemovable(device, sysBlock), c.expected);
    }
}

// The only test of the real probes. What the temporary folder lies on depends on the machine, so
// only the memory case is named and anything else is just required not to be one.
TEST(DriveKind, RealProbeClassifiesTheTemporaryFolder)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString fsType = QString::fromLatin1(QStorageInfo(tmp.path()).fileSystemType());
    SCOPED_TRACE(fsType.toStdString());
    const DataFolderProbes probes = DataFolderProbes::system();
    // The folder does not exist, so the probe has to go up to the nearest existing parent to find
    // the drive.
    const DriveKind kind = probes.driveKind(tmp.path() + QStringLiteral("/not/yet/made/"));
    if (fsType == u"tmpfs" || fsType == u"ramfs")
        EXPECT_EQ(kind, DriveKind::RamDisk);
    else
        EXPECT_NE(kind, DriveKind::RamDisk);
    EXPECT_TRUE(probes.isWritable(tmp.path()));
    EXPECT_FALSE(probes.appDataDir.isEmpty());
}

TEST(ExpandEnvPath, ExpandsSetVariablesAndKeepsTheRest)
{
    // A value of 300 characters shows that the result is not cut to a short fixed length.
    const QString longValue(300, QLatin1Char('a'));
    // These names are set for the whole process and removed again at the end. The loop uses
    // expectations, not assertions, so a failure does not skip the removal.
    qputenv("DORV_TEST_HOME", "/home/u");
    qputenv("DORV_TEST_EMPTY", "");
    qputenv("DORV_TEST_LONG", longValue.toLatin1());
    qunsetenv("DORV_TEST_UNSET");
    // A variable that is set but empty vanishes, while an unset one stays with both percent signs.
    // The closing sign of an unset name is used up and cannot open the next: in the fifth case
    // DORV_TEST_HOME therefore stays as text.
    const struct {
        const char16_t *text;
        QString expected;
    } cases[] = {
        {u"%DORV_TEST_HOME%/Vomo-Soft/qm/", QStringLiteral("/home/u/Vomo-Soft/qm/")},
        {u"%DORV_TEST_HOME%%DORV_TEST_HOME%", QStringLiteral("/home/u/home/u")},
        {u"x%DORV_TEST_EMPTY%y", QStringLiteral("xy")},
        {u"%DORV_TEST_UNSET%/qm", QStringLiteral("%DORV_TEST_UNSET%/qm")},
        {u"a%DORV_TEST_UNSET%DORV_TEST_HOME%", QStringLiteral("a%DORV_TEST_UNSET%DORV_TEST_HOME%")},
        {u"100%", QStringLiteral("100%")},
        {u"%%", QStringLiteral("%%")},
        {u"no references", QStringLiteral("no references")},
        {u"", QString()},
        {u"%DORV_TEST_LONG%/", longValue + QLatin1Char('/')},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ExpandEnvPath(text), c.expected);
    }
    qunsetenv("DORV_TEST_HOME");
    qunsetenv("DORV_TEST_EMPTY");
    qunsetenv("DORV_TEST_LONG");
}
