/*
 * Turns user text into names fit for files and folders, and finds files whose names may differ in
 * letter case. The name checks build on the cleaning function: a name is safe when cleaning leaves
 * it unchanged. Both look-ups prefer the exact name and then take the first match without case;
 * FolderFiles answers from a listing it keeps per folder.
 */
#include "app/core/FileNames.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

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
    // Trimming comes after the removal above, so "..\data" first loses its backslash and then its
    // dots, leaving "data". A text of dots and blanks alone ends up empty.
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
    // Cleaning leaves an empty text unchanged, so emptiness needs its own test.
    return !text.isEmpty() && safeFileName(text) == text;
}

QString refusedInName()
{
    // The backquote is refused here but is not in the forbidden set, so safeFileName keeps it.
    return QStringLiteral("\"*/:<>?\\`|");
}

bool isReservedProfileName(const QString &name)
{
    static const QStringList reserved = {
        QStringLiteral("."),         QStringLiteral(".."),     QStringLiteral("data"),
        QStringLiteral("recipes"),   QStringLiteral("porcii"), QStringLiteral("template"),
        QStringLiteral("template2"), QStringLiteral("med"),    QStringLiteral("training2")};
    return reserved.contains(name, Qt::CaseInsensitive);
}

bool isValidProfileName(const QString &name)
{
    if (!isSafeFileName(name) || isReservedProfileName(name))
        return false;
    const QString refused = refusedInName();
    // Only the backquote can still be found at this point; the safe-name test has ruled out the
    // others.
    return std::none_of(name.begin(), name.end(),
                        [&refused](QChar c) { return refused.contains(c); });
}

QString findFileIgnoringCase(const QString &folder, const QString &fileName)
{
    if (fileName.isEmpty())
        return {};
    const QDir dir(folder);
    // The direct test spares listing the folder and lets an exact name win over one in other case.
    if (QFileInfo(dir.filePath(fileName)).isFile())
        return dir.filePath(fileName);
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &file : files) {
        if (file.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(file);
    }
    return {};
}

FolderFiles::Listing &FolderFiles::listing(const QString &folder)
{
    auto it = m_folders.find(folder);
    // A listing is kept as long as the object lives, so changes on disk go unnoticed unless
    // added() reports them.
    if (it != m_folders.end())
        return *it;
    Listing listed;
    // The order findFileIgnoringCase meets them in, so the same name wins.
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    listed.exact.reserve(files.size());
    listed.folded.reserve(files.size());
    for (const QString &file : files) {
        listed.exact.insert(file);
        const QString key = file.toCaseFolded();
        // insert() would replace the earlier entry, and the first name has to win.
        if (!listed.folded.contains(key))
            listed.folded.insert(key, file);
    }
    // The reference points into the hash, so it must not be held while another folder is inserted.
    return *m_folders.insert(folder, std::move(listed));
}

QString FolderFiles::find(const QString &folder, const QString &fileName)
{
    if (fileName.isEmpty())
        return {};
    const Listing &files = listing(folder);
    const QDir dir(folder);
    if (files.exact.contains(fileName))
        return dir.filePath(fileName);
    const auto it = files.folded.constFind(fileName.toCaseFolded());
    return it == files.folded.cend() ? QString() : dir.filePath(*it);
}

void FolderFiles::added(const QString &folder, const QString &fileName)
{
    // For a folder not met before this reads the disk, where the new file may already be listed;
    // the insertions below tolerate that.
    Listing &files = listing(folder);
    files.exact.insert(fileName);
    const QString key = fileName.toCaseFolded();
    if (!files.folded.contains(key))
        files.folded.insert(key, fileName);
}

QString withExactSuffix(const QString &path, const QString &suffix)
{
    return path.endsWith(suffix, Qt::CaseSensitive) ? path : path + suffix;
}
