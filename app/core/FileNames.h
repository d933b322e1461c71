#pragma once

#include <QHash>
#include <QSet>
#include <QString>

/**
 * A file or folder name made from user text (a profile, recipe, portion or template name):
 * path separators, "..", control characters and the characters Windows forbids are removed,
 * and blanks and dots at the ends are trimmed, so the name always stays inside its folder.
 */
QString safeFileName(const QString &text);

/** True when the text is already a safe name (nothing would be removed). */
bool isSafeFileName(const QString &text);

/** The characters a typed name refuses: the name becomes a file name. */
QString refusedInName();

/** ".", "..", and the shared folders of the data folder, which are never profiles (any case). */
bool isReservedProfileName(const QString &name);

/**
 * A name that can be a profile folder as it stands: not empty, a safe name, none of the
 * characters the profile box refuses, not a reserved folder.
 */
bool isValidProfileName(const QString &name);

/**
 * The path of the file in folder whose name equals fileName ignoring case (the names were
 * compared without case where the files come from); empty when there is none.
 */
QString findFileIgnoringCase(const QString &folder, const QString &fileName);

/**
 * The same look-up for many names: each folder is listed once, at its first look-up, and files
 * written meanwhile are told with added().
 */
class FolderFiles
{
public:
    QString find(const QString &folder, const QString &fileName);
    /** A file now in the folder, under this name. */
    void added(const QString &folder, const QString &fileName);

private:
    struct Listing {
        QSet<QString> exact;
        // By case-folded name, the first name in the listing's order.
        QHash<QString, QString> folded;
    };
    Listing &listing(const QString &folder);

    QHash<QString, Listing> m_folders;
};

/**
 * The path with suffix (".png") appended unless the name's extension, from its last ".", is
 * exactly that suffix; letter case counts, so "day.PNG" becomes "day.PNG.png".
 */
QString withExactSuffix(const QString &path, const QString &suffix);
