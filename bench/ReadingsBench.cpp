/*
 * Times the readings statistics over a generated folder of day files. The folder is written once
 * per process and shared by both benchmarks. The refresh builds a new history from the files in
 * each pass, while the keystroke benchmark builds one before its loop and measures only the filter
 * and the filling of the grid.
 */
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "fitness/core/ReadingsHistory.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Three years of readings day files, five readings a day.
const QString &readingsFolder()
{
    static QTemporaryDir dir;
    // Initialised once, at the first call, and after dir, which the lambda uses. 1,100 files of
    // five lines make 5,500 readings.
    static const bool written = [] {
        const QStringList names = {QStringLiteral("Давление верхнее"), QStringLiteral("Пульс"),
                                   QStringLiteral("Глюкоза"), QStringLiteral("Температура"),
                                   QStringLiteral("Аспирин")};
        const QDate first(2022, 1, 1);
        for (int d = 0; d < 1100; ++d) {
            QStringList lines;
            // Runs downwards, so each file starts with its latest reading, 20:15, and ends with
            // 08:15. The first line of the first day is "20:15;Аспирин;64,0;комментарий 0;".
            for (int i = 4; i >= 0; --i)
                lines << QStringLiteral("%1:15;%2;%3,%4;комментарий %5;")
                             .arg(8 + i * 3, 2, 10, QLatin1Char('0'))
                             .arg(names.at(i))
                             .arg(60 + (d + i) % 40)
                             .arg(d % 10)
                             .arg(d);
            TextFile::writeLines(
                dir.filePath(first.addDays(d).toString(QStringLiteral("dd.MM.yyyy")) +
                             QStringLiteral(".txt")),
                lines);
        }
        return true;
    }();
    Q_UNUSED(written);
    static const QString path = dir.path();
    return path;
}

// The statistics refresh: all files, the name list and the first filter into the grid.
void BM_ReadingsRefresh(benchmark::State &state)
{
    // Asked for before the loop, so writing the files is not timed.
    const QString &folder = readingsFolder();
    StringGrid statMed(ReadingsHistory::columns);
    for (auto _ : state) {
        // Created anew in each pass, so nothing read by the pass before can be reused.
        ReadingsHistory history;
        history.rebuild(folder, QDate(), QDate());
        const QStringList names = history.names();
        statMed.setDataRows(history.filter(QString()));
        benchmark::DoNotOptimize(names.size());
    }
}
BENCHMARK(BM_ReadingsRefresh)->Unit(benchmark::kMillisecond);

// One keystroke in the parameter filter over 5,500 readings: a narrow and a broad match.
void BM_ReadingsFilterKeystroke(benchmark::State &state)
{
    // Ignoring case, "пул" occurs in one of the five names, which 1,100 readings carry, and "е" in
    // two, carried by 2,200.
    const QString text = state.range(0) == 0 ? QStringLiteral("пул") : QStringLiteral("е");
    ReadingsHistory history;
    history.rebuild(readingsFolder(), QDate(), QDate());
    StringGrid statMed(ReadingsHistory::columns);
    for (auto _ : state) {
        statMed.setDataRows(history.filter(text));
        benchmark::DoNotOptimize(statMed.RowCount());
    }
}
BENCHMARK(BM_ReadingsFilterKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
