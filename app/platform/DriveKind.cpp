/*
 * Finds the kind of drive a path lies on. driveKindOfPath climbs to an existing folder, asks
 * QStorageInfo for its file system, mount point and device, and gathers the removable flag, partly
 * from blockDeviceRemovable, which reads it from the kernel's folders. driveKindOf then weighs
 * both, and the flag counts only when the file-system type settles nothing.
 */
#include "app/platform/DriveKind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStringList>

DriveKind driveKindOf(const QString &fsType, bool removable)
{
    static const QStringList cdRom{QStringLiteral("iso9660"), QStringLiteral("udf")};
    static const QStringList ramDisk{QStringLiteral("tmpfs"), QStringLiteral("ramfs")};
    static const QStringList network{
        QStringLiteral("nfs"),   QStringLiteral("nfs4"),       QStringLiteral("cifs"),
        QStringLiteral("smb"),   QStringLiteral("smb3"),       QStringLiteral("smbfs"),
        QStringLiteral("sshfs"), QStringLiteral("fuse.sshfs"),
    };
    const QString type = fsType.trimmed().toLower();
    if (cdRom.contains(type))
        return DriveKind::CdRom;
    if (ramDisk.contains(type))
        return DriveKind::RamDisk;
    if (network.contains(type))
        return DriveKind::Network;
    return removable ? DriveKind::Removable : DriveKind::Fixed;
}

bool blockDeviceRemovable(const QString &devicePath, const QString &sysBlockDir)
{
    // Pseudo devices ("overlay", "tmpfs") have no node and no flag.
    if (!QDir::isAbsolutePath(devicePath))
        return false;
    // A /dev/disk/by-... link names the node it points at.
    const QString node = QFileInfo(devicePath).canonicalFilePath();
    // A device path that resolves to no existing node still yields its last part, so "/dev/sdb1"
    // gives "sdb1" either way.
    const QString name = QFileInfo(node.isEmpty() ? devicePath : node).fileName();
    if (name.isEmpty())
        return false;
    // The class folder holds links into the device tree. Only the resolved path has the disk as
    // parent: ".../block/sdb/sdb1" lies in ".../block/sdb", while the link itself lies beside all
    // the others.
    QString dev = QFileInfo(sysBlockDir + QLatin1Char('/') + name).canonicalFilePath();
    if (dev.isEmpty())
        return false;
    // A partition's folder lies inside its disk's folder, which holds the flag.
    if (!QFileInfo::exists(dev + QStringLiteral("/removable")) &&
        QFileInfo::exists(dev + QStringLiteral("/partition")))
        dev = QFileInfo(dev).absolutePath();
    QFile flag(dev + QStringLiteral("/removable"));
    if (!flag.open(QIODevice::ReadOnly))
        return false;
    return flag.readAll().trimmed() == "1";
}

DriveKind driveKindOfPath(const QString &path)
{
    QFileInfo existing(path);
    // QStorageInfo needs an existing path. With only "/mnt/a" present, "/mnt/a/b/c" climbs twice
    // and stops there; the last two tests end the loop where no parent is left.
    while (!existing.exists() && !existing.isRoot() && !existing.absolutePath().isEmpty() &&
           existing.absolutePath() != existing.absoluteFilePath())
        existing.setFile(existing.absolutePath());
    const QStorageInfo storage(existing.absoluteFilePath());
    if (!storage.isValid())
        return DriveKind::Fixed;
    const QString root = storage.rootPath();
    const bool removable = root.startsWith(QStringLiteral("/media/")) ||
                           root.startsWith(QStringLiteral("/run/media/")) ||
                           blockDeviceRemovable(QFile::decodeName(storage.device()),
                                                QStringLiteral("/sys/class/block"));
    return driveKindOf(QString::fromLatin1(storage.fileSystemType()), removable);
}
