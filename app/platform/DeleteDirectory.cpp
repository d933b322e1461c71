/*
 * Deletes a folder tree depth first: the contents of each folder go before the folder itself.
 * Symbolic links inside are removed as links, so their targets stay untouched. One failure makes
 * the whole result false, but the rest is still deleted unless stopOnFailure is set.
 */
#include "app/platform/DeleteDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Only adds bits and keeps the others. A failed change is not reported here.
void addPermissions(const QFileInfo &entry, QFile::Permissions wanted)
{
    const QFile::Permissions now = entry.permissions();
    if ((now & wanted) != wanted)
        QFile::setPermissions(entry.filePath(), now | wanted);
}

bool deleteTree(const QFileInfo &folder, bool clearAttributes, bool stopOnFailure, bool removeRoot)
{
    const QString path = folder.filePath();
    // Must come before the listing, which needs read access to the folder.
    if (clearAttributes)
        addPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Listed whole first, so nothing is removed from under a running listing; in name order, so
    // a stop on failure always leaves the same entries.
    const QFileInfoList entries = QDir(path).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    bool result = true;
    for (const QFileInfo &entry : entries) {
        const QString entryPath = entry.filePath();
        bool removed = false;
        // Tested before isDir(), which follows links and would send the recursion into the target.
        if (entry.isSymLink()) {
            removed = QFile::remove(entryPath);
        } else if (entry.isDir()) {
            removed = deleteTree(entry, clearAttributes, stopOnFailure, true);
        } else {
            if (clearAttributes)
                addPermissions(entry, QFile::WriteOwner);
            removed = QFile::remove(entryPath);
        }
        if (!removed) {
            result = false;
            if (stopOnFailure)
                return false;
        }
    }
    // After a failure the folder still holds something, so rmdir is not tried.
    if (result && removeRoot)
        result = QDir().rmdir(path);
    return result;
}

} // namespace

bool DeleteDirectory(const QString &path, bool clearAttributes, bool stopOnFailure, bool removeRoot)
{
    const QFileInfo root(path);
    // A missing folder returns false too, and a root that is a link is refused rather than
    // followed.
    if (path.isEmpty() || root.isSymLink() || !root.isDir())
        return false;
    return deleteTree(root, clearAttributes, stopOnFailure, removeRoot);
}
