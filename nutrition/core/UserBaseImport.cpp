/*
 * Merges the lines of an imported file into the user base. The lines of both are put into one
 * list, the base's first, and visited in sorted order, where repeats are dropped and the rest are
 * turned into grid rows. A line that gives no row still stays in the output, so nothing unreadable
 * is lost from the base. The sort works on positions, which lets the merge tell where a line came
 * from.
 */
#include "nutrition/core/UserBaseImport.h"

#include "nutrition/core/FoodBase.h"
#include "nutrition/core/RecipeFile.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

namespace {

// Returns the positions of the lines in sorted order and leaves the list itself untouched.
std::vector<qsizetype> sortedOrder(const QStringList &lines)
{
    QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // One key per line; comparing keys is a plain byte comparison.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<size_t>(lines.size()));
    for (const QString &line : lines)
        keys.push_back(collator.sortKey(line));
    std::vector<qsizetype> order(static_cast<size_t>(lines.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    // Stability matters to merge: for equal keys the base's line, which has the lower position,
    // comes before the imported one and is the one kept.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return keys[static_cast<size_t>(a)].compare(keys[static_cast<size_t>(b)]) < 0;
    });
    return order;
}

} // namespace

void UserBaseImport::sortLines(QStringList &lines)
{
    const std::vector<qsizetype> order = sortedOrder(lines);
    QStringList sorted;
    sorted.reserve(lines.size());
    for (const qsizetype i : order)
        sorted.append(lines.at(i));
    lines = std::move(sorted);
}

UserBaseImport::Result UserBaseImport::merge(const QStringList &current,
                                             const QStringList &imported,
                                             const QStringList &recipeNames)
{
    QStringList all;
    all.reserve(current.size() + imported.size());
    for (const QString &line : current) {
        if (!line.trimmed().isEmpty())
            all.append(line);
    }
    // Positions below this count belong to the base, the others to the file.
    const qsizetype own = all.size();
    for (const QString &line : imported) {
        if (!line.trimmed().isEmpty())
            all.append(line);
    }

    Result result;
    result.lines.reserve(all.size());
    result.rows.reserve(all.size());
    const RecipeNameSet recipes(recipeNames);
    for (const qsizetype i : sortedOrder(all)) {
        const QString &line = all.at(i);
        // Only the last kept line is compared, which works because sorting brings equal lines
        // together. Repeats within one source are dropped as well.
        if (!result.lines.isEmpty() && result.lines.last().compare(line, Qt::CaseInsensitive) == 0)
            continue;
        result.lines.append(line);
        const std::optional<QStringList> row = FoodBase::userRow(line, recipes);
        if (row) {
            // Rows and names grow together, so entry i of one belongs to entry i of the other.
            result.rows.append(*row);
            result.names.append(row->at(0));
        } else {
            result.kept.append(line);
            // A base line that does not load is kept too, but only the file's lines count as
            // skipped.
            if (i >= own)
                ++result.skipped;
        }
    }
    // Lines now less the base's before, without the file's lines that do not load.
    result.added = static_cast<int>(result.lines.size() - own) - result.skipped;
    return result;
}
