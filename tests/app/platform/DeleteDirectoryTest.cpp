/*
 * Runs DeleteDirectory on real trees in a temporary directory and looks at what is left on disk
 * afterwards. The fixture puts the tree to delete and a folder outside it side by side, so a
 * deletion that followed a link would show up as lost bytes outside. Tests that depend on
 * permissions go through a helper that gives up root first, since root could empty a read-only
 * folder anyway. Deletion results come back as a bool, and the checks on the files are made in the
 * test process once the deletion has ended.
 */
#include "app/platform/DeleteDirectory.h"

#include "tests/support/FileBytes.h"
#include "tests/support/Printers.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr uid_t nobody = 65534;
constexpr QFile::Permissions readAll = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

// Root passes every permission check, so as root the deletion runs in a child process that has
// become an ordinary user owning the folder top and all in it; its result is the exit code.
bool asOrdinaryUser(const QString &top, const std::function<bool()> &deletion)
{
    // Without root no change of user is possible or needed: the files already belong to the
    // caller.
    if (geteuid() != 0)
        return deletion();
    // lchown changes a link itself, so the links in the tree do not pass the new owner on to their
    // targets.
    EXPECT_EQ(lchown(QFile::encodeName(top).constData(), nobody, nobody), 0);
    QDirIterator it(top, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        EXPECT_EQ(lchown(QFile::encodeName(it.next()).constData(), nobody, nobody), 0);
    // The child works on a copy of the memory but on the same disk: its deletions are visible
    // here, while anything it records in variables is lost.
    const pid_t child = fork();
    if (child == 0) {
        // The group has to change first, because after setuid the process may no longer change its
        // group. Exit code 2 keeps this failure apart from a deletion that returned false, which
        // gives 1.
        if (setgid(nobody) != 0 || setuid(nobody) != 0)
            _exit(2);
        // _exit skips destructors and exit handlers, so the child does not clean up the parent's
        // temporary directory or run the rest of the tests.
        _exit(deletion() ? 0 : 1);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "the child could not start";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class DeleteDirectoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        writeBytes(outside + u"/keep.txt"_s, "keep");
    }

    QString at(const QString &relative) const { return root + u'/' + relative; }

    // Removing b.jpg needs write permission on the folder that holds it, not on the file. With
    // 0555 the folder can be listed and entered but not emptied, so the file must be written
    // before the permissions are taken away.
    void makeReadOnlyFolder()
    {
        writeBytes(at(u"photo/sub/b.jpg"_s), "jpg");
        // 0555
        ASSERT_TRUE(QFile::setPermissions(
            at(u"photo/sub"_s), readAll | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    }

    // Declared before root and outside, whose initializers call it; members are initialized in
    // order of declaration.
    QTemporaryDir tmp;
    const QString root = tmp.filePath(u"Анна"_s);
    const QString outside = tmp.filePath(u"O"_s);
};

} // namespace

TEST_F(DeleteDirectoryTest, RemovesTheWholeTreeButNeverWhatALinkPointsTo)
{
    writeBytes(at(u"a.txt"_s), "a");
    ASSERT_TRUE(QFile::setPermissions(at(u"a.txt"_s), readAll));
    writeBytes(at(u"med/x.txt"_s), "x");
    makeReadOnlyFolder();
    writeBytes(at(u".z"_s), "z");
    ASSERT_TRUE(QFile::link(outside, at(u"link"_s)));
    ASSERT_TRUE(QFile::link(outside + u"/keep.txt"_s, at(u"f"_s)));

    // The owner is changed from tmp.path() down, not from root, because removing root itself needs
    // write permission in its parent.
    EXPECT_TRUE(
        asOrdinaryUser(tmp.path(), [this] { return DeleteDirectory(root, true, false, true); }));
    EXPECT_FALSE(QFileInfo::exists(root));
    EXPECT_EQ(readBytes(outside + u"/keep.txt"_s), "keep");
}

TEST_F(DeleteDirectoryTest, KeepsTheRootUnlessAskedAndRefusesWhatIsNoFolder)
{
    writeBytes(at(u"med/x.txt"_s), "x");
    EXPECT_TRUE(DeleteDirectory(root, true, false, false));
    // The filter names hidden and system entries, as the default one of isEmpty would overlook a
    // leftover dot file or broken link.
    EXPECT_TRUE(
        QDir(root).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));

    ASSERT_TRUE(QFile::link(outside, tmp.filePath(u"linked"_s)));
    // A link to a folder is refused as the starting point too, along with a missing path, a plain
    // file and an empty path.
    for (const QString &path : {tmp.filePath(u"missing"_s), tmp.filePath(u"linked"_s),
                                outside + u"/keep.txt"_s, QString()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(DeleteDirectory(path, true, false, true));
    }
    EXPECT_TRUE(QFileInfo(tmp.filePath(u"linked"_s)).isSymLink());
    EXPECT_EQ(readBytes(outside + u"/keep.txt"_s), "keep");
}

TEST_F(DeleteDirectoryTest, AFolderThatCannotBeEmptiedStaysAndStopsTheRestOnlyWhenAsked)
{
    struct Case {
        bool stopOnFailure;
        bool laterEntryStays;
    };
    // Expects a.txt, photo, z.txt to be visited in that order. With false as second argument
    // photo/sub stays read-only and fails; then {false, false} goes on and removes z.txt, while
    // {true, true} stops and leaves it.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.stopOnFailure);
        writeBytes(at(u"a.txt"_s), "a");
        makeReadOnlyFolder();
        writeBytes(at(u"z.txt"_s), "z");

        EXPECT_FALSE(asOrdinaryUser(
            tmp.path(), [this, c] { return DeleteDirectory(root, false, c.stopOnFailure, true); }));
        EXPECT_FALSE(QFileInfo::exists(at(u"a.txt"_s))) << "entries before it went";
        EXPECT_TRUE(QFileInfo::exists(at(u"photo/sub/b.jpg"_s)));
        EXPECT_EQ(QFileInfo::exists(at(u"z.txt"_s)), c.laterEntryStays);

        // Gives the owner write permission back so that the tree can be removed and the next case
        // starts from nothing.
        QFile::setPermissions(at(u"photo/sub"_s),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(DeleteDirectory(root, true, false, true));
    }
}
