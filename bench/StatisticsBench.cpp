/*
 * Times the diary statistics at three depths: the calculation alone, the bare file reading, and
 * the refresh of the real tab. Day files go into a temporary folder before the timed loop, so
 * creating them does not count. The tab benchmark also builds a whole Program, so it first points
 * the process-wide ProgramKey file into that folder, fills the application state by hand, and
 * resets the path once the Program is gone. The floor and tab benchmarks share the 1000 and 3650
 * day sizes, so those results compare directly.
 */
#include "app/core/GridHelpers.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/platform/ProgramKey.h"
#include "bench/DayFiles.h"
#include "bench/FloorRead.h"
#include "bench/ProductNames.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/StatisticsPage.h"
#include "nutrition/core/DayStatistics.h"
#include "nutrition/core/FoodBase.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The widget-free listing and summary of a year of days. Must stay under 25 ms.
void BM_StatisticsListing(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString profile = dir.filePath(QStringLiteral("Анна/"));
    writeBenchDays(profile, 365);
    DayStatistics::Options options;
    options.dailyExpenditure = 2000;
    // The limit is larger than the 365 days written, so it is no tighter than the data.
    options.daysText = QStringLiteral("1000");
    for (auto _ : state) {
        const QStringList dated = DayStatistics::datedDays(QDir(profile).entryList(QDir::Files));
        DayStatistics stats(options);
        for (const QString &date : DayStatistics::consideredDays(dated, options)) {
            const std::optional<QStringList> lines =
                TextFile::loadReadOnly(profile + date + QStringLiteral(".txt"));
            // A day that cannot be read is left out of the averages and does not end the run.
            if (!lines)
                continue;
            if (const std::optional<DayStatistics::DayLines> day = DayStatistics::scan(*lines))
                stats.add(date, *day);
        }
        benchmark::DoNotOptimize(stats.averagesRow());
        // The count passed here is of dated files, so it also includes days that were skipped
        // above.
        benchmark::DoNotOptimize(stats.statusText(static_cast<int>(dated.size())));
    }
}
BENCHMARK(BM_StatisticsListing)->Unit(benchmark::kMillisecond);

// The least a refresh must do: list the folder, then read, decode and split every day file.
void BM_StatisticsTabShowFloor(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString profile = dir.filePath(QStringLiteral("Анна/"));
    writeBenchDays(profile, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const qsizetype lines = readAndSplitFolder(profile);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_StatisticsTabShowFloor)->Arg(1000)->Arg(3650)->Unit(benchmark::kMillisecond);

// The whole refresh on the real tab: grid, history, recent products and three charts, every day
// file read. Must stay under 50 ms for 365 days and within 2x of its floor above.
void BM_StatisticsTabShow(benchmark::State &state)
{
    QTemporaryDir dir;
    // The path must be set before the first ProgramKey use below, so that the settings are written
    // under the temporary folder.
    ProgramKey::setDefaultFilePath(dir.filePath(QStringLiteral("config/vomo zr.json")));
    const QString dataRoot = dir.filePath(QStringLiteral("qm/"));
    writeBenchDays(dataRoot + QStringLiteral("Анна/"), static_cast<int>(state.range(0)));
    // Written before the Program is constructed, so the setting is already in place when it
    // starts.
    ProgramKey().writeString(QStringLiteral("userdata"), dataRoot);
    {
        Program program;
        TForm1 *form1 = program.form1();
        AppState &app = form1->state();
        app.dataRoot = dataRoot;
        app.profileName = QStringLiteral("Анна");
        app.noProfileLoaded = false;
        app.dailyExpenditure = 2000;
        QList<QStringList> base;
        for (int k = 0; k < 5000; ++k) {
            QStringList row(FoodBase::generalColumns);
            row[0] = generatedProductName(k);
            row[1] = QStringLiteral("10");
            row[2] = QStringLiteral("5");
            row[3] = QStringLiteral("20");
            row[4] = QStringLiteral("165");
            row[5] = QStringLiteral("50");
            base.append(row);
        }
        // The product table is filled once, outside the timing; 5,000 rows give the tab a base of
        // realistic size.
        form1->products->StringGrid1->setDataRows(base);
        StatisticsPage *page = form1->statistics;
        // The day box is set to the number of files written, for example 1000 for Arg(1000), so
        // the request matches the folder.
        page->sComboBox3->setCurrentText(QString::number(state.range(0)));
        for (auto _ : state) {
            // The recent products are rebuilt only into an empty grid.
            ClearGrid(*form1->meals->search->store);
            page->sTabSheet0Show();
            benchmark::DoNotOptimize(page->StringGrid2->RowCount());
        }
    }
    // The inner block has already destroyed the Program, so nothing in it still runs when the path
    // is reset.
    ProgramKey::setDefaultFilePath({});
}
BENCHMARK(BM_StatisticsTabShow)->Arg(365)->Arg(1000)->Arg(3650)->Unit(benchmark::kMillisecond);

} // namespace
