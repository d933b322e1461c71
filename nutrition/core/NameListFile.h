#pragma once

#include <QString>
#include <QStringList>

/**
 * A list of product names, one a line: the favourites ("favorit.ini" of the profile) and the
 * products with animal fats and proteins ("data/fats.ini"). Empty lines are no names and a name
 * is kept once, ignoring case (its first spelling wins).
 */
class NameListFile
{
public:
    /** Writes the names whole (UTF-8 with a byte-order mark, CR LF); returns the error text. */
    static QString save(const QString &path, const QStringList &names);
    /** The names without empty ones and later repeats. */
    static QStringList normalised(const QStringList &names);
};
