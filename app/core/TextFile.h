#pragma once

#include "app/core/Codec1251.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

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
    /**
     * The same for bytes already read. A UTF-8 or UTF-16 byte-order mark decides the encoding
     * (bad sequences after a UTF-8 mark read as U+FFFD); without one, bytes that are not valid
     * UTF-8 are read in the fallback code page.
     */
    static QStringList decode(const QByteArray &bytes, int codePageMode = 0);

    /**
     * Writes the lines whole: UTF-8 with a byte-order mark, CR LF after every line, through a
     * save file so a failed write leaves the old file as it was. Returns the error text, empty
     * on success.
     */
    static QString writeLines(const QString &path, const QStringList &lines);
    /**
     * Writes an export for other programs: exportEncoding 1 as writeLines does, otherwise in
     * Windows-1251 ("?" for what it cannot hold) without a byte-order mark; CR LF after every
     * line. Returns the error text, empty on success.
     */
    static QString writeExportLines(const QString &path, const QStringList &lines,
                                    int exportEncoding);
    /** Writes bytes whole through a save file; returns the error text, empty on success. */
    static QString writeBytes(const QString &path, const QByteArray &bytes);
    /**
     * Tests on machines that cannot mount a small file system: the writes fail as on a full
     * disk once this many more bytes have been written; absent (the default), nothing limits.
     */
    static void setSpaceLeft(std::optional<qint64> bytes);

    /**
     * The lines of a text, split at CR LF, LF or CR; a final line break adds no empty last
     * line ("a\r\nb\r\n" and "a\r\nb" give a, b; "" gives none; "\r\n" gives one empty line).
     */
    static QStringList splitLines(QStringView text);

    /**
     * The charset codePageMode 1 reads with, given the locale's codeset name (as
     * nl_langinfo(CODESET) gives it): that name when it is an 8-bit charset the converters
     * know, else "windows-1251" (also for UTF-8, ASCII and multi-byte charsets).
     */
    static QByteArray eightBitCharset(const QByteArray &localeCodeset);
};
