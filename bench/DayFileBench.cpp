/*
 * Times reading and writing a day file as bytes in memory. The made-up lines are encoded as UTF-8
 * with a byte order mark and CRLF line ends, and the load benchmark decodes and parses those bytes
 * on each pass. The save benchmark parses the same lines once, fills three grids from the result,
 * and then times building the lines and encoding them again.
 */
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/format/DayFile.h"

#include <benchmark/benchmark.h>

namespace {

// A full day: 60 foods, 10 activities, 20 glasses of water.
QStringList fullDay()
{
    QStringList lines{QStringLiteral("насыщенный день")};
    // Five foods share an hour, ten minutes apart: food 59 gets 7 + 11 = 18 and 4 * 10 = 40, so
    // 18:40.
    for (int i = 0; i < 60; ++i)
        lines << QStringLiteral(
                     "Продукт номер %1;150;6,3;1,2;30,9;165;15,45;2,5;50;%2:%3;коммент;;;;;%4;;")
                     .arg(i)
                     .arg(7 + i / 5, 2, 10, QLatin1Char('0'))
                     .arg(i % 5 * 10, 2, 10, QLatin1Char('0'))
                     .arg(1000 + i);
    lines << QStringLiteral("1%%") << QStringLiteral("9900") << QStringLiteral("72,5")
          << QStringLiteral("378") << QStringLiteral("72") << QStringLiteral("1854");
    lines << QStringLiteral("2%%");
    for (int i = 0; i < 10; ++i)
        lines << QStringLiteral("Ходьба быстрая;30;150;;%1").arg(i);
    lines << QStringLiteral("3%%") << QStringLiteral("1500") << QStringLiteral("2000")
          << QStringLiteral("4%%") << QStringLiteral("5%%");
    // Two glasses fall on each hour, so times repeat: glasses 18 and 19 are both at 17:00.
    for (int i = 0; i < 20; ++i)
        lines << QStringLiteral("%1:00;100;").arg(8 + i / 2, 2, 10, QLatin1Char('0'));
    lines << QStringLiteral("6%%");
    return lines;
}

QByteArray fileBytes(const QStringList &lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString &l : lines)
        bytes += l.toUtf8() + "\r\n";
    return bytes;
}

void BM_DayFileLoad(benchmark::State &state)
{
    const QByteArray bytes = fileBytes(fullDay());
    for (auto _ : state) {
        // Decoding is inside the loop, so the time covers the UTF-8 step as well as the parse.
        const DayContent day = DayFile::parse(TextFile::decode(bytes));
        benchmark::DoNotOptimize(day.meals.size());
    }
}
BENCHMARK(BM_DayFileLoad)->Unit(benchmark::kMicrosecond);

void BM_DayFileSave(benchmark::State &state)
{
    const DayContent day = DayFile::parse(fullDay());
    StringGrid meals(DayFile::mealColumns);
    meals.setDataRows(day.meals);
    StringGrid activities(DayFile::activityColumns);
    activities.setDataRows(day.activities);
    StringGrid water(3);
    water.setDataRows(day.water);
    DayTotals totals;
    totals.eatenKcal = 9900;
    for (auto _ : state) {
        const QStringList lines =
            DayFile::build(day.comment, meals, QStringLiteral("72,5"), totals, activities, water);
        // Same encoding as fileBytes, so both benchmarks deal with the same form of file.
        QByteArray bytes("\xEF\xBB\xBF");
        for (const QString &l : lines)
            bytes += l.toUtf8() + "\r\n";
        benchmark::DoNotOptimize(bytes.size());
    }
}
BENCHMARK(BM_DayFileSave)->Unit(benchmark::kMicrosecond);

} // namespace
