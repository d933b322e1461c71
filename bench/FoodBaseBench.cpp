/*
 * Times unpacking a built-in food base, alone and together with the steps that put it into a grid.
 * Records are generated and packed before the timed loop, so packing is not part of the result.
 * The second benchmark unpacks, sorts, splits into rows and fills the grid on each pass.
 */
#include "app/core/StringGrid.h"
#include "app/format/BasePacker.h"
#include "app/format/UnpackBase.h"
#include "bench/ProductNames.h"
#include "nutrition/core/FoodBase.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// A built-in base of the given size, packed as the build packs the shipped ones.
QByteArray packedBase(int records)
{
    const QStringList categories = {QStringLiteral("Молочные продукты"), QStringLiteral("Хлеб"),
                                    QStringLiteral("Крупы и каши"), QStringLiteral("Фрукты"),
                                    QStringLiteral("Сладости")};
    QByteArray source;
    for (int i = 0; i < records; ++i) {
        // The modulus is prime, so k does not repeat for i below 104729, and the records come in
        // scattered order: i = 13 gives 102947 and i = 14 gives 6137. The product fits an int up
        // to i = 271181.
        const int k = (i * 7919) % 104729;
        // For i = 1, k is 7919 and the fields after the name are 29,9;39,1;9;419;19, then the
        // fifth category and the number 2.
        const QString line = QStringLiteral("%1;%2,%3;%4,1;%5;%6;%7;%8;%9;\n")
                                 .arg(generatedProductName(k))
                                 .arg(k % 30)
                                 .arg(k % 10)
                                 .arg(k % 40)
                                 .arg(k % 70)
                                 .arg(k % 500)
                                 .arg(k % 100)
                                 .arg(categories.at(k % categories.size()))
                                 .arg(i + 1);
        source += line.toUtf8();
    }
    return BasePacker::pack(source, 9).packed;
}

void BM_UnpackBase(benchmark::State &state)
{
    const QByteArray packed = packedBase(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(unpackBase(packed));
    // Gives the library the size for the linear fit that Complexity asks for over the two record
    // counts.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UnpackBase)
    ->ArgName("records")
    ->Arg(10000)
    ->Arg(20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// What the log-in does with a built-in base before the grid shows it.
void BM_UnpackParseSortFillGeneralBase(benchmark::State &state)
{
    const QByteArray packed = packedBase(static_cast<int>(state.range(0)));
    StringGrid grid(FoodBase::generalColumns);
    for (auto _ : state) {
        // Unpacked afresh on each pass, so the sort starts from the scattered order and not from
        // its own earlier result.
        QStringList records = unpackBase(packed);
        FoodBase::sortRecords(records);
        QStringList names;
        QStringList categories;
        grid.setDataRows(FoodBase::generalRows(records, &names, &categories));
        benchmark::DoNotOptimize(grid.RowCount());
    }
}
BENCHMARK(BM_UnpackParseSortFillGeneralBase)
    ->ArgName("records")
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

} // namespace
