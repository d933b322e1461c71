/*
 * Times sorting, deleting and inserting rows in a grid of 10,000 foods. The operations change the
 * grid, so each benchmark keeps the generated rows aside and refills the grid from them with the
 * clock stopped. The sorts refill before each pass, while the row edits refill only when the grid
 * has shrunk or grown too far.
 */
#include "app/core/GridHelpers.h"
#include "app/core/StringGrid.h"

#include <QList>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

constexpr int foodRows = 10000;
// Must equal the number of cells foodBase puts in a row.
constexpr int foodCols = 11;

// A food base of the size a user's list reaches: names in column 1, nutrients after it.
QList<QStringList> foodBase()
{
    const QStringList kinds = {
        QStringLiteral("Молоко"),  QStringLiteral("Сыр"),      QStringLiteral("Хлеб"),
        QStringLiteral("Йогурт"),  QStringLiteral("Колбаса"),  QStringLiteral("Печенье"),
        QStringLiteral("Творог"),  QStringLiteral("Гречка"),   QStringLiteral("Яблоко"),
        QStringLiteral("Ёжевика"), QStringLiteral("Шоколад"),  QStringLiteral("Кефир"),
        QStringLiteral("сметана"), QStringLiteral("Пельмени"), QStringLiteral("Рис")};
    const QStringList sorts = {QStringLiteral("пастеризованное"), QStringLiteral("твёрдый"),
                               QStringLiteral("ржаной"),          QStringLiteral("клубничный"),
                               QStringLiteral("докторская"),      QStringLiteral("овсяное"),
                               QStringLiteral("обезжиренный"),    QStringLiteral("ядрица"),
                               QStringLiteral("зелёное"),         QStringLiteral("садовая"),
                               QStringLiteral("горький"),         QStringLiteral("домашний")};
    const QStringList makers = {QStringLiteral("«Простоквашино»"), QStringLiteral("«Вкусвилл»"),
                                QStringLiteral("Макфа"),           QStringLiteral("Агуша"),
                                QStringLiteral("Черкизово"),       QStringLiteral("Юбилейное"),
                                QStringLiteral("Мираторг")};
    QList<QStringList> rows;
    rows.reserve(foodRows);
    for (int i = 0; i < foodRows; ++i) {
        // Multiplying by one prime modulo another scatters the rows without repeating k, so the
        // sorts do not start from ordered input.
        const int k = (i * 7919) % 104729;
        // Kind, sort and maker act as digits of k: 15 kinds, then 12 sorts, then 7 makers,
        // repeating after 1260. The k % 97 part keeps names distinct beyond that. For k = 7919 the
        // picks are kind 14, sort 11, maker 1 and the ending 62,5%.
        const QString name = kinds.at(k % kinds.size()) + u' ' + sorts.at(k / 15 % sorts.size()) +
                             u' ' + makers.at(k / 180 % makers.size()) + u' ' +
                             QString::number(k % 97) + QStringLiteral(",5%");
        rows.append({QString::number(i), name, QString::number(k % 900) + QStringLiteral(",4"),
                     QString::number(k % 40) + QStringLiteral(",1"), QString::number(k % 30),
                     QString::number(k % 70) + QStringLiteral(",25"), QStringLiteral("100"),
                     QStringLiteral("г"), QString(), QStringLiteral("0"), QString::number(k % 3)});
    }
    return rows;
}

void BM_SortGridByName(benchmark::State &state)
{
    const bool flag = state.range(0) != 0;
    const QList<QStringList> rows = foodBase();
    StringGrid grid(foodCols);
    for (auto _ : state) {
        state.PauseTiming();
        // Without this refill, passes after the first would sort a grid that is already in order.
        grid.setDataRows(rows);
        state.ResumeTiming();
        benchmark::DoNotOptimize(sortGrid(grid, 1, 0, flag));
    }
}
BENCHMARK(BM_SortGridByName)->ArgName("flag")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SortGridByNumber(benchmark::State &state)
{
    const QList<QStringList> rows = foodBase();
    StringGrid grid(foodCols);
    for (auto _ : state) {
        state.PauseTiming();
        grid.setDataRows(rows);
        state.ResumeTiming();
        // Column 2 holds numbers as text with a decimal comma, such as 719,4 in the row for i = 1.
        benchmark::DoNotOptimize(sortGrid(grid, 2, 2, false));
    }
}
BENCHMARK(BM_SortGridByNumber)->Unit(benchmark::kMillisecond);

void BM_GridDeleteRow(benchmark::State &state)
{
    const QList<QStringList> rows = foodBase();
    StringGrid grid(foodCols);
    grid.setDataRows(rows);
    for (auto _ : state) {
        // Refilling below half size keeps the grid between about 5,000 and 10,000 rows, so the
        // time is a mean over those sizes and the grid never runs empty.
        if (grid.RowCount() < foodRows / 2) {
            state.PauseTiming();
            grid.setDataRows(rows);
            state.ResumeTiming();
        }
        // Row 1 is near the top, so almost the whole grid lies below the deleted row.
        GridDeleteRow(1, grid);
    }
}
BENCHMARK(BM_GridDeleteRow)->Unit(benchmark::kMicrosecond);

void BM_InsertRow(benchmark::State &state)
{
    const QList<QStringList> rows = foodBase();
    StringGrid grid(foodCols);
    grid.setDataRows(rows);
    for (auto _ : state) {
        // The grid grows by a row a pass. This limit holds it to about 20,000 rows, so the result
        // does not drift with the number of passes.
        if (grid.RowCount() > foodRows * 2) {
            state.PauseTiming();
            grid.setDataRows(rows);
            state.ResumeTiming();
        }
        insertRow(grid, 1);
    }
}
BENCHMARK(BM_InsertRow)->Unit(benchmark::kMicrosecond);

} // namespace
