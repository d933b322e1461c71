#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/**
 * The files of the open profile that exist but could not be read when they were loaded: the
 * saves leave them as they are, so what the user cannot see now is never written over.
 */
class UnreadFiles
{
public:
    /**
     * The lines of a file, as the tolerant loader reads them; absent when the file is missing
     * or cannot be read. A file that cannot be read is kept in the list, and message says so
     * (naming the file); a later successful load takes it off again.
     */
    std::optional<QStringList> load(const QString &path, int codePageMode, QString *message);
    /**
     * The same for a file read again and again (the measures at each pick of a product): the
     * message only when the file was not already listed.
     */
    std::optional<QStringList> loadTellingOnce(const QString &path, int codePageMode,
                                               QString *message);

    bool contains(const QString &path) const { return m_paths.contains(path); }

    /** What a change that would write such a file tells the user instead. */
    static QString notSavedMessage(const QString &fileName);

private:
    QStringList m_paths;
};
