/*
 * Works out a price per kilogram, passes price lists through the portion files' line format, and
 * looks up product names for a typed text. The functions keep no state, and an absent result tells
 * the caller to show an error or leave its list alone. The search folds the text and the names the
 * same way, but returns each name in its own spelling.
 */
#include "nutrition/core/ProductCosts.h"

#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "nutrition/core/PortionFiles.h"

#include <QSet>

namespace {

QString folded(const QString &text)
{
    // Lower case comes first so that one replacement is enough: Ё becomes ё and then е.
    QString lower = text.toLower();
    lower.replace(u'ё', u'е');
    return lower;
}

} // namespace

std::optional<QString> ProductCosts::pricePerKg(const QString &price, const QString &grams,
                                                QString *error)
{
    const auto notANumber = [error](const QString &text) {
        if (error)
            *error = QStringLiteral("\"%1\" не является правильным числом").arg(text);
        return std::nullopt;
    };
    const std::optional<double> p = parseNumber(price);
    if (!p)
        return notANumber(price);
    const std::optional<double> g = parseNumber(grams);
    if (!g)
        return notANumber(grams);
    // This also keeps zero out of the division below.
    if (*g <= 0) {
        if (error)
            *error = QStringLiteral("Вес должен быть больше нуля.");
        return std::nullopt;
    }
    // A price of 100 for 300 g gives 100 * 1000 / 300 = 333.333..., returned with two decimals as
    // 333.33.
    return floatToStrN(2, *p * 1000 / *g);
}

// Prices are kept as the portion files are: "name;value" lines.
QStringList ProductCosts::priceLines(const StringGrid &grid)
{
    return PortionFiles::gridLines(grid);
}

QList<QStringList> ProductCosts::priceRows(const QStringList &priceList)
{
    return PortionFiles::gridRows(priceList);
}

std::optional<QList<ProductCosts::Hit>> ProductCosts::search(const QString &text,
                                                             const QStringList &generalNames,
                                                             const QStringList &userNames,
                                                             bool withoutGeneral)
{
    // An absent result is not an empty list: an empty list means that nothing matched.
    if (text.size() == 1 || text.size() == 2)
        return std::nullopt;
    QList<Hit> hits;
    if (text.isEmpty()) {
        for (const QString &name : userNames)
            hits.append({name, true});
        if (!withoutGeneral) {
            for (const QString &name : generalNames)
                hits.append({name, false});
        }
        return hits;
    }
    const QString query = folded(text);
    // Entry i is the folded form of generalNames.at(i), so both passes can test the folded name
    // and return the original. Without the general base the list stays empty and both passes do
    // nothing.
    QList<QString> general;
    if (!withoutGeneral) {
        general.reserve(generalNames.size());
        for (const QString &name : generalNames)
            general.append(folded(name));
    }
    // Holds the names already returned, in their exact spelling. The last pass checks it so that a
    // general name is not repeated after its own match at the beginning or after a user product of
    // the same name.
    QSet<QString> listed;
    for (qsizetype i = 0; i < general.size(); ++i) {
        if (general.at(i).startsWith(query)) {
            hits.append({generalNames.at(i), false});
            listed.insert(generalNames.at(i));
        }
    }
    for (const QString &name : userNames) {
        if (folded(name).contains(query)) {
            hits.append({name, true});
            listed.insert(name);
        }
    }
    for (qsizetype i = 0; i < general.size(); ++i) {
        if (general.at(i).contains(query) && !listed.contains(generalNames.at(i)))
            hits.append({generalNames.at(i), false});
    }
    return hits;
}
