#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

// An installed tree as the tests of the install and the package read it.

struct Outcome {
    bool finished = false;
    int exitCode = -1;
    QString output; // standard output and error
};

/** Runs a tool to its end (two minutes at most). */
inline Outcome run(const QString &program, const QStringList &arguments,
                   const QString &workingDir = {})
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingDir.isEmpty())
        p.setWorkingDirectory(workingDir);
    p.start(program, arguments);
    Outcome result;
    result.finished = p.waitForFinished(120000);
    result.exitCode = p.exitCode();
    result.output = QString::fromUtf8(p.readAll());
    return result;
}

/** The files and links below dir, as paths relative to it, sorted. */
inline QStringList filesBelow(const QString &dir)
{
    QStringList files;
    QDirIterator it(dir, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(dir).relativeFilePath(it.next());
    files.sort();
    return files;
}

/** The keys of a desktop entry's main group, values as written. */
inline QMap<QString, QString> desktopEntry(const QString &path)
{
    QMap<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    bool mainGroup = false;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(u'['))
            mainGroup = line == u"[Desktop Entry]";
        else if (const qsizetype eq = line.indexOf(u'='); mainGroup && eq > 0)
            keys.insert(line.left(eq), line.mid(eq + 1));
    }
    return keys;
}
