#pragma once
// The least a statistics refresh must do with a profile folder: list it, then read, decode and
// split every file the filters name. Shared by the bench's floor and the real-window floor.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

/** The lines read from the files of folder (ending in '/') that filters name (all when empty). */
inline qsizetype readAndSplitFolder(const QString &folder, const QStringList &filters = {})
{
    const QByteArray mark("\xEF\xBB\xBF");
    qsizetype lines = 0;
    const QStringList names = QDir(folder).entryList(filters, QDir::Files);
    for (const QString &name : names) {
        QFile file(folder + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QByteArray bytes = file.readAll();
        if (bytes.startsWith(mark))
            bytes.remove(0, mark.size());
        lines += QString::fromUtf8(bytes).split(QStringLiteral("\r\n")).size();
    }
    return lines;
}
