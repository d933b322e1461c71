#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

/** Whole text files: the tolerant loader and the one writer of the program's files. */
class TextFile
{
public:
    /**
     * Reads the lines of a file: strict UTF-8 (with or without a byte-order mark), else
     * Windows-1251 (codePageMode 0) or the system's 8-bit code page (codePageMode 1). Lines
     * split at CR LF, LF or CR. Absent when the file cannot be read; error then holds why.
     */
    static std::optional<QStringList> load(const QString &path, int codePageMode = 0,
                                           QString *error = nullptr);
    /** The same for bytes already read. */
    static QStringList decode(const QByteArray &bytes, int codePageMode = 0);

    /**
     * Writes the lines whole: UTF-8 with a byte-order mark, CR LF after every line, through a
     * save file so a failed write leaves the old file as it was. Returns the error text, empty
     * on success.
     */
    static QString writeLines(const QString &path, const QStringList &lines);
    /** Writes bytes whole through a save file; returns the error text, empty on success. */
    static QString writeBytes(const QString &path, const QByteArray &bytes);
};

/** The program's one Windows-1251 codec; a character with no 1251 form becomes "?". */
class Codec1251
{
public:
    static QString decode(const QByteArray &bytes);
    static QByteArray encode(const QString &text);
};
