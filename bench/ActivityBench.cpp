/*
 * Times two activity paths on generated records: a search listed into a widget, and a learning
 * step that goes through a file. Data is set up before the timed loops, and fixed seeds give the
 * same record indices on each run.
 */
#include "app/core/TextFile.h"
#include "bench/ProductNames.h"
#include "fitness/core/ActivityBase.h"

#include <QListWidget>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QStringList records(int count, int seed, bool withId)
{
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Multiplying by a prime scatters the indices without repeats below 104,729 records: with
        // seed 7, i = 1 gives 7926 and i = 14 gives 6144.
        const int k = (i * 7919 + seed) % 104729;
        QString line = generatedProductName(k) + QStringLiteral(";%1,%2").arg(k % 12).arg(k % 10);
        if (withId)
            line += u';' + QString::number(i + 1);
        out.append(line);
    }
    return out;
}

// One keystroke's search over 250 built-in and 2,000 user activities, listed into sListBox2.
void BM_ActivitySearchKeystroke(benchmark::State &state, const QString &query)
{
    const QStringList builtIn = ActivityBase::sortedBuiltIn(records(250, 1, true));
    const QStringList user = ActivityBase::userRecords(records(2000, 7, false));
    const ActivityBase base(builtIn, user);
    QStringList history;
    // Takes every tenth user name, up to index 1990, so userRecords has to return at least 1,991
    // records.
    for (int i = 0; i < 200; ++i)
        history.append(user.at(i * 10).section(u';', 0, 0));
    QListWidget list;
    for (auto _ : state) {
        const ActivityBase::Search found = base.search(query, history);
        // Updates stay off during the refill, so the list is not repainted half filled.
        list.setUpdatesEnabled(false);
        list.clear();
        list.addItems(found.items);
        list.setUpdatesEnabled(true);
        benchmark::DoNotOptimize(list.count());
    }
}

// A learning burn: "userburn.csv" of 2,000 lines read, rewritten and loaded again.
void BM_ActivityLearning(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("userburn.csv"));
    TextFile::writeLines(path, records(2000, 7, false));
    const QStringList builtIn = ActivityBase::sortedBuiltIn(records(250, 1, true));
    QListWidget list;
    int burn = 0;
    for (auto _ : state) {
        const QStringList lines = TextFile::loadReadOnly(path).value_or(QStringList());
        // burn goes up here, so the value below cycles through 5.5, 6.5 and 4.5.
        const QString name = lines.at(burn++ % 2000).section(u';', 0, 0);
        const QStringList learned = ActivityBase::learn(lines, name, 4.5 + burn % 3, true);
        // Written back to the same path, so the next pass starts from what this one learned.
        TextFile::writeLines(path, learned);
        const QStringList user =
            ActivityBase::userRecords(TextFile::loadReadOnly(path).value_or(QStringList()));
        const QStringList names = ActivityBase::names(builtIn, user);
        const ActivityBase base(builtIn, user);
        list.clear();
        list.addItems(names);
        benchmark::DoNotOptimize(list.count());
    }
}
} // namespace

BENCHMARK_CAPTURE(BM_ActivitySearchKeystroke, few_hits, QStringLiteral("греч"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ActivitySearchKeystroke, many_hits, QStringLiteral("мол"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActivityLearning)->Unit(benchmark::kMillisecond);
