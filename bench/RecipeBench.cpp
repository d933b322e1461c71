#include "app/core/Clock.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "bench/ProductNames.h"
#include "nutrition/core/FoodBase.h"
#include "nutrition/core/MixerDish.h"
#include "nutrition/core/RecipeFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int generalProducts = 10000;
constexpr int userProducts = 5000;
constexpr int recipes = 1000;
constexpr int ingredients = 30;

QList<QStringList> baseRows(int count, int columns, int seed)
{
    QList<QStringList> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int k = (i * 7919 + seed) % 104729;
        QStringList row(columns);
        row[0] = generatedProductName(k);
        row[1] = QString::number(k % 30);
        row[2] = QString::number(k % 40);
        row[3] = QString::number(k % 70);
        row[4] = QString::number(k % 500);
        rows.append(row);
    }
    return rows;
}

// Every fifth user product is a dish; a few recipe files differ in letter case.
QStringList recipeNames(const QList<QStringList> &userRows)
{
    QStringList names;
    for (int i = 0; i < userRows.size() && names.size() < recipes; i += 5) {
        const QString name = userRows.at(i).at(0);
        names.append(i % 3 ? name : name.toLower());
    }
    return names;
}

// The dish save's work in memory: the name cleaned and checked against 10,000 general
// products, the mix product among 5,000 user products, the mix flag of every user product from
// 1,000 recipe names, and the lines of a 30-ingredient recipe. Must stay under 2 ms.
void BM_DishSaveInMemory(benchmark::State &state)
{
    StringGrid general(FoodBase::generalColumns);
    general.setDataRows(baseRows(generalProducts, FoodBase::generalColumns, 1));
    StringGrid users(FoodBase::userColumns);
    const QList<QStringList> userRows = baseRows(userProducts, FoodBase::userColumns, 7);
    users.setDataRows(userRows);
    const QStringList known = recipeNames(userRows);
    StringGrid sg(MixerColumn::Count);
    QList<QStringList> dish = baseRows(ingredients, MixerColumn::Count, 3);
    dish.append(QStringList());
    sg.setDataRows(dish);

    for (auto _ : state) {
        const QString name = RecipeFile::cleanName(QStringLiteral(" Суп \"дня\" с гренками "));
        benchmark::DoNotOptimize(RecipeFile::inBase(general, name));
        const QStringList lines =
            RecipeFile::lines(sg, QStringLiteral("50"), QStringLiteral("заметка"));
        RecipeFile::MixProduct product;
        product.name = name;
        product.protein = QStringLiteral("11");
        product.fat = QStringLiteral("5");
        product.carbs = QStringLiteral("30");
        product.kcal = QStringLiteral("210,5");
        product.weightChange = QStringLiteral("50");
        benchmark::DoNotOptimize(RecipeFile::putMixProduct(users, product));
        QStringList names = known;
        if (!names.contains(name, Qt::CaseInsensitive))
            names.append(name);
        RecipeFile::setMixFlags(users, RecipeNameSet(names));
        benchmark::DoNotOptimize(lines.size());
    }
}
BENCHMARK(BM_DishSaveInMemory)->Unit(benchmark::kMicrosecond);

// The recipe look-up that runs at every keystroke in the dish-name box, for a name without a
// file, among 1,000 recipe files. Must stay under 0.1 ms.
void BM_RecipeLookupWithoutFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString root = dir.path() + u'/';
    QDir().mkpath(root + QStringLiteral("recipes"));
    for (int i = 0; i < recipes; ++i) {
        const QString file = root + QStringLiteral("recipes/") + generatedProductName(i * 31) +
                             QStringLiteral(".txt");
        if (!TextFile::writeLines(file, {QStringLiteral("1%%"), {}, QStringLiteral("2%%")})
                 .isEmpty()) {
            state.SkipWithError("cannot write the recipe files");
            return;
        }
    }
    // The folder changed long before the typing, as it does when a user types a name.
    Clock::setFixed(Clock::now().addSecs(3600));
    RecipeFolder folder;
    folder.find(root, QStringLiteral("Суп")); // the listing is made once
    for (auto _ : state)
        benchmark::DoNotOptimize(folder.find(root, QStringLiteral("Салат «Зимний» с яблок")));
    Clock::reset();
}
BENCHMARK(BM_RecipeLookupWithoutFile)->Unit(benchmark::kMicrosecond);

} // namespace
