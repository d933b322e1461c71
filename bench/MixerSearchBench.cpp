/*
 * Times the mixer's product search over generated bases, together with handing the found names to
 * a list model. The grids, the model and the search object are built once and shared by all passes
 * of the timed loop. One search runs ahead of the loop, so what a first call prepares stays out of
 * the figure.
 */
#include "app/core/StringGrid.h"
#include "bench/ProductNames.h"
#include "nutrition/core/FoodBase.h"
#include "nutrition/core/MixerSearch.h"

#include <QStringList>
#include <QStringListModel>

#include <benchmark/benchmark.h>

namespace {

QList<QStringList> baseRows(int count, int columns, int seed)
{
    QList<QStringList> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        QStringList row(columns);
        // The multiplier and the modulus are both primes, so rows below 104729 get different
        // numbers: with seed 1, row 0 gets 1 and row 1 gets 7920.
        row[0] = generatedProductName((i * 7919 + seed) % 104729);
        out.append(row);
    }
    return out;
}

// One keystroke of the mixer's search over 10,000 general and 2,000 user products, listed.
void BM_MixerSearch(benchmark::State &state, const QString &query)
{
    StringGrid general(FoodBase::generalColumns);
    general.setDataRows(baseRows(10000, FoodBase::generalColumns, 1));
    StringGrid user(FoodBase::userColumns);
    user.setDataRows(baseRows(2000, FoodBase::userColumns, 7));
    QStringListModel list;
    MixerSearch search;
    search.search(user, general, QStringLiteral("abc"), false); // names lower-cased once
    for (auto _ : state) {
        const MixerSearch::Result result = search.search(user, general, query, false);
        list.setStringList(result.names);
        benchmark::DoNotOptimize(list.rowCount());
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_MixerSearch, three_letters, QStringLiteral("мол"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MixerSearch, full_list, QString())->Unit(benchmark::kMillisecond);
