/*
 * Turns semicolon-separated product lines into grid rows and back, and finds out which products
 * have a recipe file. Built-in records pass through sortRecords, then generalRows, which keeps
 * their order, then applyEdits, which overwrites cells in the finished rows. The user's lines go
 * through userRow instead, and userLine takes such a row back to a line. All methods are static
 * and share no state, so the caller holds the rows and keeps to this order. Field positions in a
 * line and column positions in a row are not the same, and the conversions here account for the
 * shift.
 */
#include "nutrition/core/FoodBase.h"

#include "app/core/Fields.h"
#include "app/core/FileNames.h"
#include "app/core/Numbers.h"
#include "nutrition/core/RecipeFile.h"

#include <QCollator>
#include <QDir>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Records and categories are both ordered with this collator, so names that differ only in letter
// case compare as equal in either list.
QCollator russianCollator()
{
    QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

bool numbersParse(const QStringList &fields, int from, int to)
{
    for (int i = from; i <= to; ++i) {
        if (!parseNumber(fields.at(i)))
            return false;
    }
    return true;
}

// Edits and rows must both be keyed through this function; otherwise a correction written in other
// letter case would miss its row.
QString nameKey(const QString &name)
{
    return name.toCaseFolded();
}

// A user-base line is cut into its fields once; only the kept ones become strings.
template <typename HasRecipe>
std::optional<QStringList> makeUserRow(const QString &line, const HasRecipe &hasRecipe)
{
    // The views point into `line`, so every field that is kept is copied into a string before the
    // row is returned.
    const QVarLengthArray<QStringView, 16> f = splitToViews(line, FoodBase::userFileFields);
    const auto loneBlank = [](QStringView field) { return field.size() == 1 && field[0] == u' '; };
    // A protein field of one blank counts as missing, just like an empty one.
    if (f[1].isEmpty() || loneBlank(f[1]))
        return std::nullopt;
    for (int i = 1; i <= 4; ++i) {
        if (!parseNumber(f[i]))
            return std::nullopt;
    }
    QStringList row;
    row.reserve(FoodBase::userColumns);
    for (int i = 0; i < 6; ++i)
        row.append(f[i].toString());
    // These two cells have no field in the line, so the later fields sit two columns further
    // right: field 6 lands in column 8 and field 11 in column 13.
    row << QString() << QString();
    for (int i = 6; i < FoodBase::userFileFields; ++i)
        row.append(f[i].toString());
    // Replaces what field 6 brought, so a stale mark in the line has no effect. A name of one
    // blank is looked up as an empty name, while the row keeps the blank.
    row[FoodBase::mixColumn] = hasRecipe(loneBlank(f[0]) ? QString() : row.at(0))
                                   ? QStringLiteral("1")
                                   : QStringLiteral("0");
    return row;
}

} // namespace

void FoodBase::sortRecords(QStringList &records)
{
    // Collation keys are made once per record; comparing them is a plain byte comparison.
    const QCollator collator = russianCollator();
    std::vector<QCollatorSortKey> nameKeys;
    nameKeys.reserve(static_cast<size_t>(records.size()));
    for (const QString &record : std::as_const(records)) {
        // Only the name before the first ";" decides the order; a record without ";" is compared
        // whole.
        const qsizetype end = record.indexOf(u';');
        nameKeys.push_back(collator.sortKey(end < 0 ? record : record.first(end)));
    }
    // Indices are sorted instead of records so that nameKeys[i] keeps belonging to records[i]. The
    // stable sort leaves records with equal names in their input order.
    std::vector<qsizetype> order(static_cast<size_t>(records.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return nameKeys[static_cast<size_t>(a)].compare(nameKeys[static_cast<size_t>(b)]) < 0;
    });
    QStringList sorted;
    sorted.reserve(records.size());
    // `order` holds each index exactly once, so no record is read again after it has been moved
    // out.
    for (const qsizetype i : order)
        sorted.append(std::move(records[i]));
    records = std::move(sorted);
}

QList<QStringList> FoodBase::generalRows(const QStringList &records, QStringList *names,
                                         QStringList *categories,
                                         const std::function<void(int)> &progress, int chunk)
{
    QList<QStringList> rows;
    rows.reserve(records.size());
    QSet<QString> seen;
    QStringList found;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QVarLengthArray<QStringView, 16> f = splitToViews(records.at(i), 9);
        if (!f[1].isEmpty()) {
            QStringList row;
            row.reserve(generalColumns);
            for (int c = 0; c < 8; ++c)
                row.append(f[c].toString());
            // Columns 8 and 10 start empty and are filled by applyEdits; field 8 of the record
            // goes to column 9.
            row << QString() << f[8].toString() << QString();
            if (names)
                names->append(row.at(0));
            // This refers into `row`, so it must be used before the row is moved into `rows`. The
            // set compares exact spelling: two categories differing only in letter case are both
            // kept.
            const QString &category = row.at(categoryColumn);
            if (!category.isEmpty() && !seen.contains(category)) {
                seen.insert(category);
                found.append(category);
            }
            rows.append(std::move(row));
        }
        // Counts records read, including those left out. With 500 records and a chunk of 250 the
        // calls are 250, 500 and then 500 again from the call after the loop; an empty list
        // reports just 0.
        if (progress && chunk > 0 && (i + 1) % chunk == 0)
            progress(static_cast<int>(i + 1));
    }
    if (progress)
        progress(static_cast<int>(records.size()));
    if (categories) {
        const QCollator collator = russianCollator();
        std::stable_sort(found.begin(), found.end(), [&](const QString &a, const QString &b) {
            return collator.compare(a, b) < 0;
        });
        *categories = found;
    }
    return rows;
}

void FoodBase::applyEdits(QList<QStringList> &rows, const QStringList &edits)
{
    QHash<QString, qsizetype> firstEdit;
    for (qsizetype i = 0; i < edits.size(); ++i) {
        const QString key = nameKey(getparam(edits.at(i), 0));
        if (!firstEdit.contains(key))
            firstEdit.insert(key, i);
    }
    for (QStringList &row : rows) {
        const auto edit = firstEdit.constFind(nameKey(row.at(0)));
        if (edit == firstEdit.cend())
            continue;
        const QStringList f = splitToArray(edits.at(edit.value()), splitFields);
        // The line for this name is already chosen, so when its numbers do not parse, a later
        // valid line of the same name is not tried and the row keeps its built-in values without
        // an edited mark.
        if (!numbersParse(f, 1, 4))
            continue;
        // Fields 1 to 5 share their column numbers. Field 6 goes to the extra column instead,
        // because column 6 holds the category.
        for (int c = 1; c <= 5; ++c)
            row[c] = f.at(c);
        row[editedColumn] = QStringLiteral("1");
        row[extraColumn] = f.at(6);
    }
}

std::optional<QStringList> FoodBase::userRow(const QString &line, bool hasRecipe)
{
    return makeUserRow(line, [hasRecipe](const QString &) { return hasRecipe; });
}

std::optional<QStringList> FoodBase::userRow(const QString &line, const RecipeNameSet &recipes)
{
    return makeUserRow(line, [&recipes](const QString &name) { return recipes.hasRecipe(name); });
}

QString FoodBase::userLine(const QStringList &row)
{
    QString line;
    for (int c = 0; c < userColumns; ++c) {
        // The icon and the row number are not stored.
        if (c == 6 || c == 7)
            continue;
        // A cell missing from a short row reads as empty, so the line still gets all its
        // separators and later fields keep their positions.
        const QString cell = row.value(c);
        // Typed or pasted text must not shift the fields after it.
        if (cell.contains(u';') || cell.contains(u'\n') || cell.contains(u'\r'))
            line += toField(cell);
        else
            line += cell;
        line += u';';
    }
    return line;
}

QStringList FoodBase::userFileLines(const QList<QStringList> &rows, const QStringList &kept)
{
    QStringList lines;
    lines.reserve(rows.size() + kept.size());
    for (const QStringList &row : rows) {
        if (!row.value(0).isEmpty())
            lines.append(userLine(row));
    }
    lines << kept;
    return lines;
}

QStringList FoodBase::recipeNames(const QString &dataRoot)
{
    QStringList names;
    // The folder name is appended directly, so dataRoot has to end with a path separator.
    const QStringList files =
        QDir(dataRoot + QStringLiteral("recipes"))
            .entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::Readable, QDir::Name);
    // The name filter ignores case, so a file ending in ".TXT" is listed too; either ending is
    // four characters long.
    for (const QString &file : files)
        names.append(file.chopped(4));
    return names;
}

QString FoodBase::recipeFile(const QString &dataRoot, const QString &productName)
{
    return RecipeFile::find(dataRoot + QStringLiteral("recipes"), productName);
}

bool FoodBase::hasRecipe(const QString &productName, const QStringList &recipeNames)
{
    // The recipe of a product is stored under its safe file name, or that name without « ».
    const QStringList names = RecipeFile::fileNames(productName);
    // One matching candidate is enough. Each candidate scans the whole list, so the cost grows
    // with the number of recipes.
    return std::any_of(names.cbegin(), names.cend(), [&](const QString &name) {
        return recipeNames.contains(name, Qt::CaseInsensitive);
    });
}

QStringList FoodBase::fixedCategories()
{
    return {QStringLiteral("Избранное"), QStringLiteral("Мои продукты"),
            QStringLiteral("Мои с рецептом"), QStringLiteral("Мои без рецепта"),
            QStringLiteral("Все продукты")};
}
