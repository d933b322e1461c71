/*
 * Times loading and writing a file of body measurements held as bytes in memory. Loading covers
 * decoding, splitting into rows and making the chart points. Writing starts from a grid filled
 * once and covers making the lines and encoding them.
 */
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "fitness/core/MeasurementsCore.h"

#include <QDate>

#include <benchmark/benchmark.h>

namespace {

// Five and a half years of daily measurements, most cells filled.
QByteArray zamerBytes()
{
    QByteArray bytes("\xEF\xBB\xBF");
    const QDate first(2024, 1, 1);
    // Dates run backwards from 01.01.2024, so the newest day is the first line.
    for (int i = 0; i < 2000; ++i) {
        QString line = first.addDays(-i).toString(QStringLiteral("dd.MM.yyyy"));
        // Each line is a date and 16 fields, with fields 14 and 16 left empty. On line i = 3,
        // field 1 is 61,3.
        for (int c = 1; c <= 16; ++c)
            line += u';' + (c == 14 || c == 16 ? QString()
                                               : QStringLiteral("%1,%2").arg(60 + c).arg(i % 10));
        bytes += line.toUtf8() + "\r\n";
    }
    return bytes;
}

void BM_MeasurementsLoad(benchmark::State &state)
{
    const QByteArray bytes = zamerBytes();
    for (auto _ : state) {
        const QList<QStringList> rows = MeasurementsCore::fileRows(TextFile::decode(bytes));
        const MeasurementsCore::SeriesPoints points = MeasurementsCore::chartPoints(rows, true);
        benchmark::DoNotOptimize(points[0].size());
    }
}
BENCHMARK(BM_MeasurementsLoad)->Unit(benchmark::kMillisecond);

void BM_MeasurementsWrite(benchmark::State &state)
{
    StringGrid grid(MeasurementsCore::columnCount);
    grid.setDataRows(MeasurementsCore::fileRows(TextFile::decode(zamerBytes())));
    for (auto _ : state) {
        // The grid is only read here, so each pass writes the same rows.
        const QStringList lines = MeasurementsCore::fileLines(grid);
        QByteArray bytes("\xEF\xBB\xBF");
        for (const QString &l : lines)
            bytes += l.toUtf8() + "\r\n";
        benchmark::DoNotOptimize(bytes.size());
    }
}
BENCHMARK(BM_MeasurementsWrite)->Unit(benchmark::kMillisecond);

} // namespace
