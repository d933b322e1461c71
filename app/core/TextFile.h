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
    /** Whether a file to write is there already, when the caller has listed its folder. */
    enum class Target { Unknown, New, Existing };

    /**
     * Reads the lines of a file the program never writes: its own data beside it, a file the
     * user picked to import, the day files a statistics adds up. As load() reads them, damage
     * unchecked; a file of the profile or the data folder is read through UnreadFiles.
     */
    static std::optional<QStringList> loadReadOnly(const QString &path, int codePageMode = 0,
                                                   QString *error = nullptr, qint64 maxBytes = 0);
    /**
     * The same for bytes already read. A UTF-8 or UTF-16 byte-order mark decides the encoding
     * (bad sequences after a mark read as U+FFFD); without one, bytes that are not valid
     * UTF-8 are read in the fallback code page. damaged is set when the bytes were read only
     * in part: bad sequences after a mark, NUL characters, or bytes the fallback code page has
     * no character for.
     */
    static QStringList decode(const QByteArray &bytes, int codePageMode = 0,
                              bool *damaged = nullptr);

    /**
     * Writes the lines whole: UTF-8 with a byte-order mark, CR LF after every line, through a
     * save file so a failed write leaves the old file as it was. A file it creates is readable
     * by its owner only; a file that exists keeps its mode. target, when known, spares asking
     * the disk whether the file is there. Returns the error text, empty on success.
     */
    static QString writeLines(const QString &path, const QStringList &lines,
                              Target target = Target::Unknown);
    /**
     * Writes an export for other programs: exportEncoding 1 as writeLines does, otherwise in
     * Windows-1251 ("?" for what it cannot hold) without a byte-order mark; CR LF after every
     * line. Returns the error text, empty on success.
     */
    static QString writeExportLines(const QString &path, const QStringList &lines,
                                    int exportEncoding);
    /**
     * Writes bytes whole through a save file, a new file owner-only as writeLines does; returns
     * the error text, empty on success.
     */
    static QString writeBytes(const QString &path, const QByteArray &bytes,
                              Target target = Target::Unknown);
    /**
     * Copies a file into the data folder as a new file, owner-only; an existing target is
     * refused. Returns the error text, empty on success.
     */
    static QString copyFile(const QString &source, const QString &target);
    /**
     * Makes the folder with every missing parent, each one it creates owner-only (0700) whatever
     * the umask; folders that exist keep their mode. True when the folder exists afterwards.
     */
    static bool makeFolder(const QString &path);
    /**
     * Keeps the bytes of a damaged file beside it, owner-only: "<name>.damaged", or
     * "<name>.damaged.2" and so on when that name is taken. A copy made before that holds the
     * same bytes is taken instead (earlier is then set). Returns the copy's path; empty, with
     * error set, when no copy could be made.
     */
    static QString keepDamagedCopy(const QString &path, QString *error, bool *earlier = nullptr);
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

private:
    friend class UnreadFiles;

    /**
     * Reads the lines of a file: strict UTF-8 (with or without a byte-order mark), else
     * Windows-1251 (codePageMode 0) or the system's 8-bit code page (codePageMode 1). Lines
     * split at CR LF, LF or CR. Absent when the file cannot be read, or is larger than
     * maxBytes (when not 0), which is then not read at all; error then holds why. damaged as
     * decode() sets it.
     */
    static std::optional<QStringList> load(const QString &path, int codePageMode, QString *error,
                                           bool *damaged, qint64 maxBytes);
};
