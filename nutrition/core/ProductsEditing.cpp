/*
 * Applies the editing rules to lists and values that the caller owns, and keeps no state of its
 * own. A correction is a text line whose field 0 names the product, and that field, case-folded,
 * is the key by which lines are replaced or removed. The limit on edits compares the list's
 * present length with its length at load.
 */
#include "nutrition/core/ProductsEditing.h"

#include "app/core/Fields.h"

namespace {

// The name must already be case-folded; only the line's field is folded here.
bool sameProduct(const QString &line, const QString &name)
{
    return getparam(line, 0).toCaseFolded() == name;
}

} // namespace

QString ProductsEditing::editLine(const QStringList &row)
{
    QString line;
    // A column the row lacks gives an empty field, so the line has seven fields whatever the row's
    // length. The extra value comes from column 10 and becomes field 6.
    for (int c : {0, 1, 2, 3, 4, 5, 10}) {
        line += toField(row.value(c));
        line += u';';
    }
    return line;
}

bool ProductsEditing::editAllowed(const QStringList &edits, qsizetype editsAtLoad)
{
    // With 4 lines at load, the answer is yes up to 14 lines and no from 15 on.
    return edits.size() < editsAtLoad + editsPerLoad;
}

void ProductsEditing::recordEdit(QStringList &edits, const QString &line)
{
    const QString name = getparam(line, 0).toCaseFolded();
    qsizetype first = -1;
    for (qsizetype i = 0; i < edits.size();) {
        if (!sameProduct(edits.at(i), name)) {
            ++i;
        } else if (first < 0) {
            first = i;
            edits[i] = line;
            ++i;
        } else {
            // The index stays put, since the next line has moved into this place.
            edits.removeAt(i);
        }
    }
    if (first < 0)
        edits.append(line);
}

bool ProductsEditing::removeEdits(QStringList &edits, const QString &name)
{
    const QString key = name.toCaseFolded();
    return edits.removeIf([&](const QString &line) { return sameProduct(line, key); }) > 0;
}

bool ProductsEditing::userRowShown(int filter, const QString &mix, const QString &deletedMark)
{
    if (deletedMark == QStringLiteral("deleted"))
        return false;
    const bool recipe = mix == QStringLiteral("1");
    switch (filter) {
    case WithRecipe:
        return recipe;
    case WithoutRecipe:
        return !recipe;
    default:
        return true;
    }
}

std::optional<int> ProductsEditing::userSortKind(int col, int dataRows)
{
    if (col == 5)
        return std::nullopt;
    if (col == 0)
        return dataRows >= 3 ? std::optional<int>(0) : std::nullopt;
    return dataRows >= 2 ? std::optional<int>(2) : std::nullopt;
}

int ProductsEditing::generalSortKind(int col)
{
    return col == 0 ? 0 : 2;
}

QString ProductsEditing::dishName(const QString &productName)
{
    QString name = productName;
    name.remove(u'"');
    return name;
}
