#pragma once

#include <QString>

/** The kinds of drive the program tells apart at start. */
enum class DriveKind { Fixed, Removable, CdRom, RamDisk, Network };

/**
 * The kind of a drive with the given file-system type ("iso9660", "tmpfs", "nfs4" ...); the
 * file system decides first, so a disc in a USB drive is a CD-ROM. Otherwise removable decides.
 */
DriveKind driveKindOf(const QString &fsType, bool removable);

/**
 * True when the kernel marks the block device removable; a partition ("/dev/sdb1") answers
 * for its disk. sysBlockDir is the kernel's block class folder ("/sys/class/block").
 */
bool blockDeviceRemovable(const QString &devicePath, const QString &sysBlockDir);

/**
 * The kind of the drive that holds path (or its nearest existing parent): its file-system type,
 * and removable when its device is, or when it is mounted under /media/ or /run/media/.
 */
DriveKind driveKindOfPath(const QString &path);
