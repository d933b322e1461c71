#include "app/core/StringGrid.h"
#include "bench/ProductNames.h"
#include "nutrition/core/BaseSearch.h"
#include "nutrition/core/FoodBase.h"

#include <QStringList>
#include <QStringMatcher>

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

// The rows a list of the search panel shows at once.
constexpr int shownRows = 15;

// One keystroke's search over the general and user products, listed into poisk and its first
// screen of rows read as the view reads them.
void BM_BaseSearchKeystroke(benchmark::State &state, const QString &query, int generalCount,
                            int userCount)
{
    StringGrid general(FoodBase::generalColumns);
    general.setDataRows(rows(generalCount, FoodBase::generalColumns, 1));
    StringGrid user(FoodBase::userColumns);
    user.setDataRows(rows(userCount, FoodBase::userColumns, 7));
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
        const QList<BaseSearch::Hit> hits = result.hits;
        poisk.setDataRowsFrom(0, static_cast<int>(hits.size()), [&bases, hits](int index) {
            return BaseSearch::resultRow(bases, hits.at(index));
        });
        for (int r = 1; r <= shownRows && r < poisk.RowCount(); ++r) {
            for (int c = 0; c < BaseSearch::resultColumns; ++c)
                benchmark::DoNotOptimize(poisk.cellRef(c, r).size());
        }
        benchmark::DoNotOptimize(poisk.RowCount());
    }
}

// The least a keystroke must do: one pass of the matcher the search uses over the same names,
// lower-cased beforehand as the search keeps them, the matcher made per keystroke.
void BM_BaseSearchFloor(benchmark::State &state, const QString &query, int generalCount,
                        int userCount)
{
    const QList<QStringList> general = rows(generalCount, FoodBase::generalColumns, 1);
    const QList<QStringList> user = rows(userCount, FoodBase::userColumns, 7);
    // Lower-cased in one go, as the search does: the names lie together in memory alike.
    QStringList names;
    names.reserve(general.size() + user.size());
    for (const QStringList &row : user)
        names.append(row.first().toLower());
    for (const QStringList &row : general)
        names.append(row.first().toLower());
    const QString lower = query.toLower();
    for (auto _ : state) {
        const QStringMatcher matcher(lower);
        qsizetype hits = 0;
        for (const QString &name : std::as_const(names))
            hits += matcher.indexIn(name) >= 0 ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
}

} // namespace

// Each keystroke must stay within 1.5x of its floor below, and in proportion to the names.
BENCHMARK_CAPTURE(BM_BaseSearchFloor, few_hits, QStringLiteral("греч"), 10000, 2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BaseSearchFloor, many_hits, QStringLiteral("мол"), 10000, 2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BaseSearchFloor, two_words, QStringLiteral("сыр твердый"), 10000, 2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BaseSearchFloor, many_hits_10k_20k, QStringLiteral("мол"), 10000, 20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BaseSearchFloor, many_hits_40k_8k, QStringLiteral("мол"), 40000, 8000)
    ->Unit(benchmark::kMillisecond);
// As many names as the real window holds in bench/search_window.py.
BENCHMARK_CAPTURE(BM_BaseSearchFloor, window_sizes, QStringLiteral("bre"), 2139, 20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BaseSearchKeystroke, few_hits, QStringLiteral("греч"), 10000, 2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BaseSearchKeystroke, many_hits, QStringLiteral("мол"), 10000, 2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BaseSearchKeystroke, two_words, QStringLiteral("сыр твердый"), 10000, 2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BaseSearchKeystroke, many_hits_10k_20k, QStringLiteral("мол"), 10000, 20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BaseSearchKeystroke, many_hits_40k_8k, QStringLiteral("мол"), 40000, 8000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BaseSearchKeystroke, window_sizes, QStringLiteral("bre"), 2139, 20000)
    ->Unit(benchmark::kMillisecond);
