#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

/** What a file's format adds to the loader's own checks of damage. */
struct UnreadFileFormat {
    /** A larger file is not read but taken for damaged; 0: any size. */
    qint64 maxBytes = 0;
    /** True when the lines hold some that the format cannot use (the save would drop them). */
    std::function<bool(const QStringList &)> losesLines;

    /**
     * A list whose lines the save keeps only with field `field` filled in. A field of spaces
     * counts as empty: a copy too many loses nothing.
     */
    static UnreadFileFormat keyedBy(int field);
};

/**
 * The files of the open profile that exist but could not be read when they were loaded: the
 * saves leave them as they are, so what the user cannot see now is never written over. A file
 * read only in part is first kept beside itself as "<name>.damaged", so the save may write
 * what could be read. Every file of the profile or the data folder that the program writes is
 * read through here; the plain loader is private to it, so a new reader cannot skip the check.
 */
class UnreadFiles
{
public:
    using Format = UnreadFileFormat;

    /**
     * The lines of a file, as the tolerant loader reads them; absent when the file is missing
     * or cannot be read. A file that cannot be read is kept in the list, and message says so
     * (naming the file); a later successful load takes it off again. A file read only in part
     * (bytes that are no text, lines the format cannot use, or beyond maxBytes, which is not
     * read at all) is copied beside itself first and message names the file and the copy,
     * unless an earlier copy already holds these bytes; when no copy can be made, the file is
     * kept in the list instead.
     */
    std::optional<QStringList> load(const QString &path, int codePageMode, QString *message,
                                    const Format &format = {});
    /**
     * The same for a file read again and again (the measures at each pick of a product): the
     * message only when the file was not already listed.
     */
    std::optional<QStringList> loadTellingOnce(const QString &path, int codePageMode,
                                               QString *message, const Format &format = {});
    /**
     * The same for a reader whose lines go elsewhere (a template into the day, a day's comment
     * edited from the statistics): a listed file stays listed even when it reads now, as the
     * view that failed to read it would still write over it.
     */
    std::optional<QStringList> peek(const QString &path, int codePageMode, QString *message,
                                    const Format &format = {});

    bool contains(const QString &path) const { return m_paths.contains(path); }

    /** What a change that would write such a file tells the user instead. */
    static QString notSavedMessage(const QString &fileName);

private:
    std::optional<QStringList> read(const QString &path, int codePageMode, QString *message,
                                    const Format &format);
    /** Keeps the damaged file's copy; returns what the user is told (empty: told before). */
    QString keep(const QString &path, const QString &damage);

    QStringList m_paths;
};
