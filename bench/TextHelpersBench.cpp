/*
 * Times the small text helpers that format numbers and pick fields out of semicolon-separated
 * lines. Two benchmarks measure throughput over 10,000 inputs; the other two run one call on ever
 * longer lines and fit the times to a linear curve. The inputs are built before the timed loops.
 */
#include "app/core/Fields.h"
#include "app/core/Numbers.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A day file or base line: 20 fields of number and name texts.
QString lineOfLength(qsizetype length)
{
    QString line;
    line.reserve(length + 32);
    // Both conditions must be met: lineOfLength(0) still gives 20 fields, and a longer line ends
    // with a whole field, so it can exceed the length asked for.
    for (int field = 0; line.size() < length || field < 20; ++field) {
        // Separators stand only between fields, so 20 fields have 19 semicolons.
        if (field)
            line += u';';
        line += field % 3 == 0 ? QStringLiteral("Творог 5%") : generalText(field * 1.37);
    }
    return line;
}

// Formats 10,000 different values per iteration, so that the result does not rest on one easy
// number.
void BM_FloatToStrN(benchmark::State &state)
{
    std::vector<double> values;
    values.reserve(10000);
    // The thirds add long fractions: i = 8 gives 1.096 + 0.333..., about 1.429.
    for (int i = 0; i < 10000; ++i)
        values.push_back(i * 0.137 + (i % 7) / 3.0);
    for (auto _ : state) {
        for (const double v : values)
            benchmark::DoNotOptimize(floatToStrN(2, v));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_FloatToStrN);

// Every field of 10,000 lines of 20 fields, as loading a large base does.
void BM_GetparamEveryFieldOfLines(benchmark::State &state)
{
    QStringList lines;
    for (int i = 0; i < 10000; ++i)
        lines << lineOfLength(0);
    for (auto _ : state) {
        for (const QString &line : std::as_const(lines)) {
            for (int n = 0; n < 20; ++n)
                benchmark::DoNotOptimize(getparam(line, n));
        }
    }
    state.SetItemsProcessed(state.iterations() * lines.size() * 20);
}
BENCHMARK(BM_GetparamEveryFieldOfLines)->Unit(benchmark::kMillisecond);

// One field near the end of lines of growing length: the cost must grow linearly.
void BM_GetparamByLineLength(benchmark::State &state)
{
    const QString line = lineOfLength(state.range(0));
    // Fields are counted from 0, so the number of semicolons is the index of the last field.
    const int last = static_cast<int>(line.count(u';'));
    for (auto _ : state)
        benchmark::DoNotOptimize(getparam(line, last));
    // Uses the real length, since the line may be longer than the range value.
    state.SetComplexityN(line.size());
}
// Sizes grow fourfold from 256 to 1,048,576, seven in all.
BENCHMARK(BM_GetparamByLineLength)
    ->RangeMultiplier(4)
    ->Range(256, 1 << 20)
    ->Complexity(benchmark::oN);

// Reads a number field whose digits make up nearly the whole line, so the cost of a long field
// shows, not that of many fields.
void BM_GetnumByLineLength(benchmark::State &state)
{
    const QString line =
        QStringLiteral("x;") + QString(state.range(0), u'7') + QStringLiteral(";y");
    for (auto _ : state)
        benchmark::DoNotOptimize(getnum(line, 1));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GetnumByLineLength)
    ->RangeMultiplier(4)
    ->Range(256, 1 << 20)
    ->Complexity(benchmark::oN);

} // namespace
