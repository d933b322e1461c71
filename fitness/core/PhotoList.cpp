/*
 * Builds the rows of the photo grid and works out file names, using a list of the folder's files
 * that the caller passes in. Rows come either from saved lines matched against that list
 * (listRows) or from the list alone (scanRows), and both filter through isListable and build cells
 * through row. Clashes are judged without letter case throughout, so newName and isTaken agree on
 * what counts as the same name.
 */
#include "fitness/core/PhotoList.h"

#include "app/core/Fields.h"
#include "app/core/FileNames.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>

namespace PhotoList {

namespace {

QStringList row(const QString &name, const QString &comment = {})
{
    // The order must follow the Column enum; the Fixed and Delete cells stay empty.
    return {QString(), QString(), name, comment};
}

bool nameBefore(const QString &a, const QString &b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    // Names equal but for case are ordered by exact comparison, so "A.png" comes before "a.png".
    // Without this tie-break std::sort could leave them in either order.
    return c != 0 ? c < 0 : a < b;
}

} // namespace

bool isListable(const QString &name)
{
    return isSafeFileName(name) && !name.contains(QLatin1Char(';')) &&
           name.compare(listFileName, Qt::CaseInsensitive) != 0;
}

QString cleanName(const QString &text)
{
    QString name = text;
    name.remove(QLatin1Char(';'));
    return safeFileName(name);
}

QList<QStringList> listRows(const QStringList &lines, const QStringList &files)
{
    const QSet<QString> exact(files.cbegin(), files.cend());
    QHash<QString, QString> folded;
    folded.reserve(files.size());
    // If two files differ only in case, the later one stays in the hash. The exact set is
    // therefore asked first, so each can still be found by its own spelling.
    for (const QString &file : files)
        folded.insert(file.toCaseFolded(), file);
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (const QString &line : lines) {
        const QString name = getparam(line, 0);
        if (!isListable(name))
            continue;
        if (exact.contains(name)) {
            rows.append(row(name, getparam(line, 1)));
        } else if (const auto found = folded.constFind(name.toCaseFolded());
                   found != folded.constEnd()) {
            // The row takes the folder's spelling, not the one in the saved line.
            rows.append(row(*found, getparam(line, 1)));
        }
    }
    return rows;
}

QList<QStringList> scanRows(const QStringList &files)
{
    static const std::array<QString, 3> masks = {QStringLiteral(".png"), QStringLiteral(".jpg"),
                                                 QStringLiteral(".jpeg")};
    QList<QStringList> rows;
    // No mask is the ending of another, so a file is listed under one mask at most.
    for (const QString &mask : masks) {
        QStringList names;
        for (const QString &file : files) {
            if (file.endsWith(mask, Qt::CaseInsensitive) && isListable(file))
                names.append(file);
        }
        std::sort(names.begin(), names.end(), nameBefore);
        for (const QString &name : names)
            rows.append(row(name));
    }
    return rows;
}

QString extension(const QString &name)
{
    // "a.b.jpg" gives ".jpg", and a name that starts with its sole dot is returned whole.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

QString newName(const QStringList &files, const QString &date, const QString &sourceExtension)
{
    QSet<QString> taken;
    taken.reserve(files.size());
    for (const QString &file : files)
        taken.insert(file.toCaseFolded());
    // Gaps are filled: for date "D" and ".jpg", the files "D 1.JPG" and "D 3.jpg" lead to "D
    // 2.jpg". The whole name is compared, so "D 1.png" does not block "D 1.jpg". The loop ends
    // because the list of files is finite.
    for (int n = 1;; ++n) {
        const QString name = date + QLatin1Char(' ') + QString::number(n) + sourceExtension;
        if (!taken.contains(name.toCaseFolded()))
            return name;
    }
}

QString renamed(const QString &typed, const QString &oldName)
{
    const QString ext = extension(oldName);
    // If the old name has no dot, ext is empty. Any text contains an empty string, so the typed
    // name is returned unchanged.
    return typed.contains(ext, Qt::CaseInsensitive) ? typed : typed + ext;
}

bool isTaken(const QStringList &files, const QString &name, const QString &except)
{
    return std::any_of(files.cbegin(), files.cend(), [&](const QString &file) {
        // except is matched exactly, so a photo can change just the case of its own name, while
        // another file with that name in a different case still counts as taken.
        return file != except && file.compare(name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace PhotoList
