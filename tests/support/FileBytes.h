#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// Files as bytes, for tests that compare what the program wrote to the letter.

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/** Every file below a folder with its bytes, to show that nothing was written anywhere. */
inline QMap<QString, QByteArray> fileBytesBelow(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, readBytes(path));
    }
    return files;
}

/** Writes raw bytes, making the folders on the way. */
inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

/** What the program's writer makes of these lines: a byte-order mark, CR LF after each. */
inline QByteArray crlfFile(const QList<QByteArray> &lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QByteArray &l : lines)
        bytes += l + "\r\n";
    return bytes;
}

inline QByteArray crlfText(const QStringList &lines)
{
    QList<QByteArray> utf8;
    utf8.reserve(lines.size());
    for (const QString &l : lines)
        utf8.append(l.toUtf8());
    return crlfFile(utf8);
}

/** Page objects of a PDF; the page tree's "/Type /Pages" does not count. -1 when unreadable. */
inline qsizetype pdfPageCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(file.readAll());
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    return text.count(page);
}
