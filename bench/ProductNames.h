/*
 * Builds a product name from a number, the same name for the same number, so that generated bases
 * are alike from run to run.
 */
#pragma once

#include <QString>
#include <QStringList>

// Product names of the shape the bases hold, for the generated bases of the benchmarks.
inline QString generatedProductName(int k)
{
    // The spellings mix upper and lower case, Cyrillic and Latin, so a search over them meets each
    // of these.
    static const QStringList kinds = {
        QStringLiteral("Молоко"),  QStringLiteral("Сыр"),      QStringLiteral("Хлеб"),
        QStringLiteral("Йогурт"),  QStringLiteral("Колбаса"),  QStringLiteral("Печенье"),
        QStringLiteral("Творог"),  QStringLiteral("Гречка"),   QStringLiteral("яблоко"),
        QStringLiteral("Ежевика"), QStringLiteral("Шоколад"),  QStringLiteral("Кефир"),
        QStringLiteral("сметана"), QStringLiteral("Пельмени"), QStringLiteral("Рис"),
        QStringLiteral("Chicken"), QStringLiteral("bread")};
    static const QStringList sorts = {
        QStringLiteral("пастеризованное"), QStringLiteral("твердый"),   QStringLiteral("ржаной"),
        QStringLiteral("отварная"),        QStringLiteral("(крупа)"),   QStringLiteral("жареный"),
        QStringLiteral("обезжиренный"),    QStringLiteral("запеченное")};
    // k must not be negative, or the indexes would be too. The 17 kinds and 8 sorts repeat after
    // 136 numbers, and the trailing k keeps names distinct: 100 gives "Chicken жареный 100".
    return QStringLiteral("%1 %2 %3")
        .arg(kinds.at(k % kinds.size()), sorts.at(k / 17 % sorts.size()))
        .arg(k);
}
