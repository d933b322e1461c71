#include "app/core/FileNames.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString forbidden = QStringLiteral("\"*/:<>?\\|");
}

QString safeFileName(const QString &text)
{
    QString name;
    name.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || forbidden.contains(c))
            continue;
        name.append(c);
    }
    // Windows drops trailing dots and blanks; leading dots would hide the folder here.
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end &&
           (name.at(begin) == QLatin1Char(' ') || name.at(begin) == QLatin1Char('.')))
        ++begin;
    while (end > begin &&
           (name.at(end - 1) == QLatin1Char(' ') || name.at(end - 1) == QLatin1Char('.')))
        --end;
    return name.mid(begin, end - begin);
}

bool isSafeFileName(const QString &text)
{
    return !text.isEmpty() && safeFileName(text) == text;
}

QString refusedInName()
{
    return QStringLiteral("\"*/:<>?\\`|");
}

QString findFileIgnoringCase(const QString &folder, const QString &fileName)
{
    if (fileName.isEmpty())
        return {};
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(fileName)).isFile())
        return dir.filePath(fileName);
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &file : files) {
        if (file.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(file);
    }
    return {};
}

QString withExactSuffix(const QString &path, const QString &suffix)
{
    return path.endsWith(suffix, Qt::CaseSensitive) ? path : path + suffix;
}
