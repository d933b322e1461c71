#include "app/core/StringGrid.h"
#include "app/format/DayFile.h"
#include "nutrition/core/MealTotals.h"
#include "nutrition/core/MealUndoLog.h"

#include <QList>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

constexpr int snapshots = 1000;
constexpr int foods = 60;

QList<QStringList> day(int version)
{
    QList<QStringList> rows;
    for (int i = 0; i < foods; ++i) {
        const int minute = 7 * 60 + (i % 8) * 120 + (i / 8) * 4;
        QStringList cells(MealColumn::Count);
        cells[MealColumn::Time] = QStringLiteral("%1:%2")
                                      .arg(minute / 60, 2, 10, QLatin1Char('0'))
                                      .arg(minute % 60, 2, 10, QLatin1Char('0'));
        cells[MealColumn::Name] = QStringLiteral("Продукт %1").arg(i);
        // Each snapshot changes one row's grams, as a day of single edits does.
        cells[MealColumn::Grams] = QString::number(100 + (i == version % foods ? version : 0));
        cells[MealColumn::Protein] = QStringLiteral("12,5");
        cells[MealColumn::Fat] = QStringLiteral("3,1");
        cells[MealColumn::Carbs] = QStringLiteral("40,25");
        cells[MealColumn::Kcal] = QString::number(150 + i);
        cells[MealColumn::Xe] = QStringLiteral("3,3");
        cells[MealColumn::Comment] = QStringLiteral("после тренировки");
        rows.append(cells);
    }
    return rows;
}

// One undo step on a long day's log: collapse, drop, restore into the grid and recalculate.
void BM_MealUndo(benchmark::State &state)
{
    StringGrid grid(MealColumn::Count);
    QStringList log;
    // Every other save repeats the state before it, as a save without a change does.
    for (int v = 0; v < snapshots; ++v) {
        grid.setDataRows(day(v / 2));
        log += DayFile::saveSnapshot(grid);
    }
    const MealTotalsInput in;
    for (auto _ : state) {
        state.PauseTiming();
        QStringList working = log;
        working.detach();
        state.ResumeTiming();
        const std::optional<QList<QStringList>> rows = MealUndoLog::undo(working);
        grid.setDataRows(*rows);
        benchmark::DoNotOptimize(MealTotals::recalculate(grid, in));
    }
    state.counters["lines"] = static_cast<double>(log.size());
}
BENCHMARK(BM_MealUndo)->Unit(benchmark::kMillisecond);

} // namespace
