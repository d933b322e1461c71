#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/**
 * The import of a CSV file into the user base: the file's lines join the base's, the whole
 * list is sorted ignoring case and a line equal to the one kept before it is dropped, so of
 * two equal lines the base's own stays. The result is what the grid and "userbase.csv" get.
 */
class UserBaseImport
{
public:
    struct Result {
        QStringList lines;       // "userbase.csv" as it is written
        QList<QStringList> rows; // the grid's rows of the lines that load
        QStringList names;       // their names
        QStringList kept;        // lines that do not load, kept in the file
        int added = 0;           // records that came with the file and load
        int skipped = 0;         // lines of the file that do not load
    };

    /** Blank lines are no records and are left out; the mix mark follows the recipe names. */
    static Result merge(const QStringList &current, const QStringList &imported,
                        const QStringList &recipeNames);

    /** The lines in the Russian collation ignoring case, stable. */
    static void sortLines(QStringList &lines);
};
