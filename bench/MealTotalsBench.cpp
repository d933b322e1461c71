/*
 * Times the recalculation of a day's meal table after an edit. A made-up day is loaded into a grid
 * and recalculated once before the clock starts. Each timed pass then works on the grid the
 * previous one left, once for each value of earlyToLate.
 */
#include "app/core/StringGrid.h"
#include "nutrition/core/MealTotals.h"

#include <QList>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

constexpr int meals = 8;
// 60 is 7 * 8 + 4, so the first four meals have 8 foods and the others 7.
constexpr int foods = 60;

// A full day: 60 foods in 8 meals two hours apart, a few minutes between the foods of a meal.
QList<QStringList> busyDay()
{
    const QStringList names = {
        QStringLiteral("Овсянка на молоке"), QStringLiteral("Яблоко зелёное"),
        QStringLiteral("Кофе с молоком"),    QStringLiteral("Гречка отварная"),
        QStringLiteral("Куриная грудка"),    QStringLiteral("Творог 5%"),
        QStringLiteral("Хлеб ржаной"),       QStringLiteral("Салат из огурцов")};
    QList<QStringList> rows;
    rows.reserve(foods);
    for (int i = 0; i < foods; ++i) {
        const int meal = i % meals;
        // Food 13 is the second food of meal 5: 420 + 600 + 4 = 1024 minutes, or 17:04. The latest
        // time is 21:24, so no meal runs past midnight. Neighbouring rows belong to different
        // meals, so the rows are not in time order.
        const int minute = 7 * 60 + meal * 120 + (i / meals) * 4;
        // The cells start empty, and their number matches the 20 columns of the grid below.
        QStringList cells(20);
        cells[MealColumn::Time] = QStringLiteral("%1:%2")
                                      .arg(minute / 60, 2, 10, QLatin1Char('0'))
                                      .arg(minute % 60, 2, 10, QLatin1Char('0'));
        cells[MealColumn::Name] = names.at(i % names.size());
        cells[MealColumn::Grams] = QString::number(50 + i * 7 % 200);
        cells[MealColumn::Protein] = QString::number(i % 20) + QStringLiteral(",35");
        cells[MealColumn::Fat] = QString::number(i % 9) + QStringLiteral(",2");
        cells[MealColumn::Carbs] = QString::number(i % 40) + QStringLiteral(",75");
        cells[MealColumn::Kcal] = QString::number(40 + i * 13 % 300);
        cells[MealColumn::Xe] = QStringLiteral("1,25");
        // Only every third food has these two values, so the recalculation also meets empty cells.
        if (i % 3 == 0) {
            cells[MealColumn::Gi] = QStringLiteral("55");
            cells[MealColumn::Gn] = QStringLiteral("7,15");
        }
        cells[MealColumn::Animal] = i % 4 == 0 ? QStringLiteral("1") : QString();
        cells[MealColumn::ExtraValue] = i % 5 == 0 ? QStringLiteral("0,5") : QString();
        rows.append(cells);
    }
    return rows;
}

// Every edit recalculates a grid that already holds the rows the last run derived.
void BM_MealRecalculation(benchmark::State &state)
{
    StringGrid grid(20);
    grid.setDataRows(busyDay());
    MealTotalsInput in;
    in.kcalNorm = 2000;
    in.proteinNorm = 90;
    in.fatNorm = 70;
    in.carbsNorm = 250;
    in.animalFats = true;
    in.earlyToLate = state.range(0) != 0;
    MealTotals::recalculate(grid, in);
    for (auto _ : state)
        benchmark::DoNotOptimize(MealTotals::recalculate(grid, in));
    // The header row is left out, but rows added by the recalculation are counted, so this can
    // exceed 60.
    state.counters["rows"] = grid.RowCount() - 1;
}
BENCHMARK(BM_MealRecalculation)
    ->ArgName("earlyToLate")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

} // namespace
