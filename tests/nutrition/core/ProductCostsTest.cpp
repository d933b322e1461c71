/*
 * Checks the price list and the product search used with it. A price for some grams is turned into
 * a price per kilogram, or into a message when the input is bad; grid rows are written as lines of
 * two fields and read back; and a search over two name lists gives hits marked as the user's or
 * general. The search tells no search at all, an empty optional, from a search that found nothing,
 * an empty list.
 */
#include "nutrition/core/ProductCosts.h"

#include "app/core/StringGrid.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

TEST(PricePerKg, IsCutToTwoDecimals)
{
    // The price is divided by the grams and multiplied by 1000, and further decimals are dropped,
    // not rounded: 20 for 300 g is 66,666..., which gives 66,66. A price of zero is valid, unlike
    // a weight of zero.
    const struct {
        QString price;
        QString grams;
        QString perKg;
    } cases[] = {
        {QStringLiteral("85"), QStringLiteral("500"), QStringLiteral("170")},
        {QStringLiteral("10"), QStringLiteral("300"), QStringLiteral("33,33")},
        {QStringLiteral("20"), QStringLiteral("300"), QStringLiteral("66,66")},
        {QStringLiteral("1,5"), QStringLiteral("100"), QStringLiteral("15")},
        {QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("0")},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_EQ(ProductCosts::pricePerKg(c.price, c.grams, &error), c.perKg)
            << c.price.toStdString() << " for " << c.grams.toStdString();
        EXPECT_EQ(error, QString());
    }
}

TEST(PricePerKg, ABadPriceOrWeightGivesItsMessage)
{
    // The message quotes the price as it was typed. The weight 00 is refused as well, so its value
    // is tested and not its text.
    const struct {
        QString price;
        QString grams;
        QString message;
    } cases[] = {
        {QStringLiteral("1,2,3"), QStringLiteral("100"),
         QStringLiteral("\"1,2,3\" не является правильным числом")},
        {QStringLiteral(","), QStringLiteral("100"),
         QStringLiteral("\",\" не является правильным числом")},
        {QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("Вес должен быть больше нуля.")},
        {QStringLiteral("10"), QStringLiteral("00"),
         QStringLiteral("Вес должен быть больше нуля.")},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_EQ(ProductCosts::pricePerKg(c.price, c.grams, &error), std::nullopt);
        EXPECT_EQ(error, c.message);
    }
}

TEST(PriceLines, RowsWithANameInGridOrderAsOneFieldEach)
{
    StringGrid grid(3);
    grid.setDataRows({{QStringLiteral("Гречка"), QStringLiteral("170")},
                      {QString(), QStringLiteral("5")},
                      {QStringLiteral("a;b"), QStringLiteral("33,33")}});
    // The row without a name is left out, although it has a price.
    const QStringList lines = ProductCosts::priceLines(grid);
    EXPECT_EQ(lines, QStringList({QStringLiteral("Гречка;170"), QStringLiteral("a,b;33,33")}));
    // Reading back gives a,b and not the a;b of the grid: the semicolon was replaced on writing,
    // so such a name does not survive the round trip.
    EXPECT_EQ(ProductCosts::priceRows(lines),
              (QList<QStringList>{{QStringLiteral("Гречка"), QStringLiteral("170")},
                                  {QStringLiteral("a,b"), QStringLiteral("33,33")}}));
}

namespace {

// Keeps the order of the hits and takes those of one origin, so the flags can be checked apart
// from the order.
QStringList names(const std::optional<QList<ProductCosts::Hit>> &hits, bool user)
{
    QStringList out;
    if (hits) {
        for (const ProductCosts::Hit &hit : *hits) {
            if (hit.user == user)
                out.append(hit.name);
        }
    }
    return out;
}

// No search reads as an empty list here, so the tests for texts that are too short compare with
// std::nullopt instead.
QStringList all(const std::optional<QList<ProductCosts::Hit>> &hits)
{
    QStringList out;
    for (const ProductCosts::Hit &hit : hits.value_or(QList<ProductCosts::Hit>()))
        out.append(hit.name);
    return out;
}

const QStringList general = {QStringLiteral("Греча вареная"), QStringLiteral("Овсянка"),
                             QStringLiteral("Гренки"), QStringLiteral("Каша гречневая"),
                             QStringLiteral("Грёзы")};
const QStringList user = {QStringLiteral("моя гречка"), QStringLiteral("Гречка сырая")};

} // namespace

TEST(PriceSearch, PrefixHitsThenUserHitsThenTheOtherGeneralHits)
{
    EXPECT_EQ(ProductCosts::search(QStringLiteral("гр"), general, user, false), std::nullopt);
    EXPECT_EQ(ProductCosts::search(QStringLiteral("Г"), general, user, false), std::nullopt);
    const auto hits = ProductCosts::search(QStringLiteral("ГРЕ"), general, user, false);
    // Гречка сырая starts with the text but stays among the user hits, in list order; only general
    // names are split into prefix hits and others. Грёзы is a prefix hit because ё is read as е.
    EXPECT_EQ(all(hits),
              QStringList({QStringLiteral("Греча вареная"), QStringLiteral("Гренки"),
                           QStringLiteral("Грёзы"), QStringLiteral("моя гречка"),
                           QStringLiteral("Гречка сырая"), QStringLiteral("Каша гречневая")}));
    EXPECT_EQ(names(hits, true),
              QStringList({QStringLiteral("моя гречка"), QStringLiteral("Гречка сырая")}));
    EXPECT_EQ(all(ProductCosts::search(QStringLiteral("грё"), general, user, false)), all(hits));
}

TEST(PriceSearch, WithoutTheGeneralBaseOnlyUserProducts)
{
    EXPECT_EQ(all(ProductCosts::search(QStringLiteral("гре"), general, user, true)), user);
    EXPECT_EQ(all(ProductCosts::search(QString(), general, user, true)), user);
    // An empty text is a search too and lists everything, the user's products first.
    EXPECT_EQ(all(ProductCosts::search(QString(), general, user, false)), user + general);
    EXPECT_EQ(all(ProductCosts::search(QStringLiteral("xyz"), general, user, false)),
              QStringList());
}
