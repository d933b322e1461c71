#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class StringGrid;

/** Prices per kilogram of products ("data/prices.ini"). */
namespace ProductCosts {

/**
 * The price per kg of a price paid for a weight in grams, cut to 2 decimals; absent with the
 * message to show when the price is not a number or the weight is not above 0.
 */
std::optional<QString> pricePerKg(const QString &price, const QString &grams, QString *error);

/** One line "name;price" per grid row with a name, in grid order; the name made one field. */
QStringList priceLines(const StringGrid &grid);
/** The grid's rows of the price lines: field 0 and field 1. */
QList<QStringList> priceRows(const QStringList &priceList);

struct Hit {
    QString name;
    bool user = false;
};
/**
 * The names a typed text lists: for an empty text every user product, then every general one;
 * otherwise the general names beginning with the text, the user names holding it, then the
 * other general names holding it (ё read as е, case ignored). withoutGeneral leaves the general
 * base out. Absent for a text of one or two characters: the list stays as it was.
 */
std::optional<QList<Hit>> search(const QString &text, const QStringList &generalNames,
                                 const QStringList &userNames, bool withoutGeneral);

} // namespace ProductCosts
