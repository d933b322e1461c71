#include "app/core/StringGrid.h"
#include "bench/ProductNames.h"
#include "nutrition/core/BaseSearch.h"
#include "nutrition/core/FoodBase.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

QList<QStringList> rows(int count, int columns, int seed)
{
    QList<QStringList> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int k = (i * 7919 + seed) % 104729;
        QStringList row(columns);
        row[0] = generatedProductName(k);
        row[1] = QStringLiteral("%1,%2").arg(k % 30).arg(k % 10);
        row[2] = QString::number(k % 40);
        row[3] = QString::number(k % 70);
        row[4] = QStringLiteral("%1,5").arg(k % 500);
        row[5] = QString::number(k % 100);
        out.append(row);
    }
    return out;
}

// One keystroke's search over 10,000 general and 2,000 user products, listed into poisk.
void BM_BaseSearchKeystroke(benchmark::State &state, const QString &query)
{
    StringGrid general(FoodBase::generalColumns);
    general.setDataRows(rows(10000, FoodBase::generalColumns, 1));
    StringGrid user(FoodBase::userColumns);
    user.setDataRows(rows(2000, FoodBase::userColumns, 7));
    StringGrid store(6);
    QStringList history;
    for (int r = 1; r <= 500; ++r)
        history.append(general.cell(0, r * 20).toLower());
    StringGrid poisk(BaseSearch::resultColumns);
    BaseSearch search;
    const BaseSearch::Bases bases{&user, &general, &store, &history, true};
    search.search(bases, query, QString()); // names lower-cased once, as after a base load
    for (auto _ : state) {
        const BaseSearch::Result result = search.search(bases, query, QStringLiteral("120"));
        poisk.setDataRows(result.rows);
        benchmark::DoNotOptimize(poisk.RowCount());
    }
}

// The least a keystroke must do: one plain contains pass over the same 12,000 names, lower-cased
// beforehand as the search keeps them.
void BM_BaseSearchFloor(benchmark::State &state, const QString &query)
{
    QStringList names;
    for (const QStringList &row : rows(10000, FoodBase::generalColumns, 1))
        names.append(row.first().toLower());
    for (const QStringList &row : rows(2000, FoodBase::userColumns, 7))
        names.append(row.first().toLower());
    const QString lower = query.toLower();
    for (auto _ : state) {
        qsizetype hits = 0;
        for (const QString &name : std::as_const(names))
            hits += name.contains(lower) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
}

} // namespace

// Each keystroke must stay within 2x of its floor below.
BENCHMARK_CAPTURE(BM_BaseSearchFloor, few_hits, QStringLiteral("греч"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BaseSearchFloor, many_hits, QStringLiteral("мол"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BaseSearchFloor, two_words, QStringLiteral("сыр твердый"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BaseSearchKeystroke, few_hits, QStringLiteral("греч"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BaseSearchKeystroke, many_hits, QStringLiteral("мол"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BaseSearchKeystroke, two_words, QStringLiteral("сыр твердый"))
    ->Unit(benchmark::kMillisecond);
