#include "nutrition/core/PortionFiles.h"

#include "app/core/Fields.h"
#include "app/core/FileNames.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

QString portionFolder(const QString &dataRoot)
{
    return dataRoot + QStringLiteral("porcii");
}

} // namespace

QString PortionFiles::fileName(const QString &productName)
{
    QString name = productName;
    name.remove(u'"');
    name = safeFileName(name);
    return name.isEmpty() ? QString() : name + QStringLiteral(".csv");
}

QString PortionFiles::existingPortionFile(const QString &dataRoot, const QString &productName)
{
    return findFileIgnoringCase(portionFolder(dataRoot), fileName(productName));
}

QString PortionFiles::portionFile(const QString &dataRoot, const QString &productName)
{
    const QString name = fileName(productName);
    if (name.isEmpty())
        return {};
    const QString existing = findFileIgnoringCase(portionFolder(dataRoot), name);
    return existing.isEmpty() ? portionFolder(dataRoot) + QLatin1Char('/') + name : existing;
}

QStringList PortionFiles::products(const QString &dataRoot)
{
    QStringList names;
    const QDir dir(portionFolder(dataRoot));
    for (QString file : dir.entryList({QStringLiteral("*.csv")}, QDir::Files)) {
        file.chop(4);
        names.append(file);
    }
    QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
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
    return value && *value != 0;
}

PortionFiles::SaveResult PortionFiles::save(const QString &dataRoot, const StringGrid &measures,
                                            const QString &productName, const StringGrid &portions)
{
    SaveResult result;
    QDir().mkpath(dataRoot);
    result.error = TextFile::writeLines(dataRoot + QStringLiteral("meri.csv"), gridLines(measures));
    if (!result.error.isEmpty())
        return result;
    QDir().mkpath(portionFolder(dataRoot));
    const QString file = portionFile(dataRoot, productName);
    if (file.isEmpty())
        return result;
    const QStringList lines = gridLines(portions);
    if (lines.isEmpty()) {
        if (QFileInfo::exists(file) && !QFile::remove(file))
            result.error = QStringLiteral("Не удалось удалить файл \"%1\".").arg(file);
    } else {
        result.error = TextFile::writeLines(file, lines);
    }
    result.productSaved = result.error.isEmpty();
    return result;
}
