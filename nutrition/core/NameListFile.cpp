/*
 * Saves a list of names as a text file, after dropping empty names and repeats.
 */
#include "nutrition/core/NameListFile.h"

#include "app/core/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

QString NameListFile::save(const QString &path, const QStringList &names)
{
    TextFile::makeFolder(QFileInfo(path).absolutePath());
    return TextFile::writeLines(path, normalised(names));
}

QStringList NameListFile::normalised(const QStringList &names)
{
    QStringList result;
    QSet<QString> seen;
    for (const QString &name : names) {
        if (name.isEmpty())
            continue;
        // The folded key serves only for comparing: "Milk" followed by "milk" keeps "Milk".
        const QString key = name.toCaseFolded();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        result.append(name);
    }
    return result;
}
