/*
 * Maps products to portion files, turns grids into "name;weight" lines and back, and saves the
 * shared measures together with one product's portions. Each product has its own CSV file in the
 * "porcii" folder, while the measures share a single file in the data root. save() writes the
 * measures first and then the portions, leaving alone the files listed as unread. Paths go through
 * portionFile(), which prefers a file that already exists.
 */
#include "nutrition/core/PortionFiles.h"

#include "app/core/Fields.h"
#include "app/core/FileNames.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/core/UnreadFiles.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

QString portionFolder(const QString &dataRoot)
{
    // The name is appended directly, so dataRoot has to end with a path separator.
    return dataRoot + QStringLiteral("porcii");
}

} // namespace

QString PortionFiles::fileName(const QString &productName)
{
    QString name = productName;
    name.remove(u'"');
    name = safeFileName(name);
    // An empty result means the product can have no file; callers test for it before building a
    // path.
    return name.isEmpty() ? QString() : name + QStringLiteral(".csv");
}

QString PortionFiles::existingPortionFile(const QString &dataRoot, const QString &productName)
{
    const QString name = fileName(productName);
    const QString found = findFileIgnoringCase(portionFolder(dataRoot), name);
    // Without the test for an empty name the path below would be the folder itself, which may well
    // exist.
    if (!found.isEmpty() || name.isEmpty())
        return found;
    // Something other than a file under the very name is still there: its read fails and says so.
    const QString exact = portionFolder(dataRoot) + QLatin1Char('/') + name;
    return QFileInfo::exists(exact) ? exact : QString();
}

QString PortionFiles::portionFile(const QString &dataRoot, const QString &productName)
{
    const QString name = fileName(productName);
    if (name.isEmpty())
        return {};
    const QString existing = existingPortionFile(dataRoot, productName);
    // Reusing the file found keeps a name typed in another letter case from creating a second file
    // for the same product.
    return existing.isEmpty() ? portionFolder(dataRoot) + QLatin1Char('/') + name : existing;
}

QString PortionFiles::measureFile(const QString &dataRoot)
{
    return dataRoot + QStringLiteral("meri.csv");
}

QStringList PortionFiles::products(const QString &dataRoot)
{
    QStringList names;
    const QDir dir(portionFolder(dataRoot));
    for (QString file : dir.entryList({QStringLiteral("*.csv")}, QDir::Files)) {
        // Cuts off ".csv". What remains is the file name, which can differ from the product name,
        // for instance by its removed quotes.
        file.chop(4);
        names.append(file);
    }
    QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names that differ only in case compare equal, and the stable sort leaves them in directory
    // order.
    std::stable_sort(names.begin(), names.end(), [&collator](const QString &a, const QString &b) {
        return collator.compare(a, b) < 0;
    });
    return names;
}

QStringList PortionFiles::gridLines(const StringGrid &grid)
{
    QStringList lines;
    for (int r = 1; r < grid.RowCount(); ++r) {
        const QString name = grid.cell(0, r);
        // A row without a name is dropped even if it has a weight.
        if (!name.isEmpty())
            lines.append(toField(name) + QLatin1Char(';') + toField(grid.cell(1, r)));
    }
    return lines;
}

QList<QStringList> PortionFiles::gridRows(const QStringList &lines)
{
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (const QString &line : lines)
        rows.append({getparam(line, 0), getparam(line, 1)});
    return rows;
}

bool PortionFiles::hasWeight(const QString &text)
{
    const std::optional<double> value = parseNumber(text);
    // Zero counts as no weight, just like text that is not a number.
    return value && *value != 0;
}

PortionFiles::SaveResult PortionFiles::save(const QString &dataRoot, const StringGrid &measures,
                                            const QString &productName, const StringGrid &portions,
                                            const UnreadFiles &unread)
{
    SaveResult result;
    // A file that could not be read shows empty: anything in its grid was added since, and the
    // file keeps what it holds.
    const auto refused = [&unread, &result](const QString &path, const QStringList &lines) {
        // True tells the caller to skip the file. It is reported in notSaved only when the grid
        // holds lines that would be lost.
        if (!unread.contains(path))
            return false;
        if (!lines.isEmpty())
            result.notSaved.append(QFileInfo(path).fileName());
        return true;
    };
    TextFile::makeFolder(dataRoot);
    const QString measurePath = measureFile(dataRoot);
    const QStringList measureLines = gridLines(measures);
    if (!refused(measurePath, measureLines)) {
        result.error = TextFile::writeLines(measurePath, measureLines);
        // A failed write of the measures ends the save before the portions are touched.
        if (!result.error.isEmpty())
            return result;
    }
    TextFile::makeFolder(portionFolder(dataRoot));
    const QString file = portionFile(dataRoot, productName);
    // Without a usable product name only the measures are saved.
    if (file.isEmpty())
        return result;
    const QStringList lines = gridLines(portions);
    if (refused(file, lines))
        return result;
    // An empty grid removes the file, so products() no longer lists the product. A file that does
    // not exist is no error.
    if (lines.isEmpty()) {
        if (QFileInfo::exists(file) && !QFile::remove(file))
            result.error = QStringLiteral("Не удалось удалить файл \"%1\".").arg(file);
    } else {
        result.error = TextFile::writeLines(file, lines);
    }
    // Reached only once the portion file was written or its removal handled, not when it was
    // skipped as unread.
    result.productSaved = result.error.isEmpty();
    return result;
}
