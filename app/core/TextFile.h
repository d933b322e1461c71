#pragma once

#include <QString>
#include <QStringList>

/** Whole text files: the tolerant loader and the one writer of the program's files. */
class TextFile
{
public:
    /**
     * Writes the lines whole: UTF-8 with a byte-order mark, CR LF after every line, through a
     * save file so a failed write leaves the old file as it was. Returns the error text, empty
     * on success.
     */
    static QString writeLines(const QString &path, const QStringList &lines);
};
