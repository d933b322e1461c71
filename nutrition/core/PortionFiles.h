#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class StringGrid;
class UnreadFiles;

/** The household measures ("meri.csv") and the portions of products ("porcii/<name>.csv"). */
namespace PortionFiles {

/** The file name of a product's portions: double quotes removed, made a safe file name. */
QString fileName(const QString &productName);
/**
 * The product's portion file: the existing one found ignoring case, else where a new one goes;
 * empty when the name leaves no file name.
 */
QString portionFile(const QString &dataRoot, const QString &productName);
/**
 * The existing portion file of the product (found ignoring case, or whatever stands under its
 * very name); empty when there is none.
 */
QString existingPortionFile(const QString &dataRoot, const QString &productName);
/** "meri.csv" of the data folder. */
QString measureFile(const QString &dataRoot);
/** The products with a portion file: the names without ".csv", sorted ignoring case. */
QStringList products(const QString &dataRoot);

/** One line "name;weight" per data row with a name; the name made one field. */
QStringList gridLines(const StringGrid &grid);
/** The grid's data rows from file lines: field 0 and field 1. */
QList<QStringList> gridRows(const QStringList &lines);
/** A weight the user gave: a number other than 0. */
bool hasWeight(const QString &text);

struct SaveResult {
    QString error;             // empty on success
    bool productSaved = false; // a product was named and its portions written or removed
    QStringList notSaved;      // names of files that could not be read, whose grid had lines
};
/**
 * Writes "meri.csv" from the measure grid, creates "porcii" and writes the product's portion
 * file from the portion grid, or deletes it when no portion is left. An empty product name
 * writes the measures only. A file listed in unread is left as it is.
 */
SaveResult save(const QString &dataRoot, const StringGrid &measures, const QString &productName,
                const StringGrid &portions, const UnreadFiles &unread);

} // namespace PortionFiles
