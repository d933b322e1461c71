#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

// The folder for a benchmark's files: in memory where the system offers it, so the figure is
// the program's and not the disk's flushes.
inline QString memoryFolder()
{
    const QString shm = QStringLiteral("/dev/shm");
    return QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
}
