/*
 * Times the training statistics over 1,000 generated days: the full refresh of the page, and the
 * view of a single exercise. StatsData writes the settings and the day files, after which each
 * benchmark builds a Program, opens the profile and works on the real page. The data object is
 * declared before the Program, so the folder and the settings path outlast it. Checks after the
 * loops compare row counts with the generated data, which ties them to the numbers of days and
 * exercises used here.
 */
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/platform/ProgramKey.h"
#include "fitness/TrainingPage.h"
#include "fitness/TrainingStatsPage.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Both the order and the count matter. Index 5 is the exercise that gets minutes in place of sets,
// and the refresh check expects eight list entries and 8001 rows.
const QStringList exercises{QStringLiteral("Жим штанги лежа"), QStringLiteral("Присед"),
                            QStringLiteral("Становая тяга"),   QStringLiteral("Подтягивания"),
                            QStringLiteral("Отжимания"),       QStringLiteral("Бег"),
                            QStringLiteral("Жим гантелей"),    QStringLiteral("Тяга в наклоне")};

// A profile with 1,000 training days of 8 exercises each.
struct StatsData {
    // Declared first because the two paths below are built from it.
    QTemporaryDir dir;
    QString dataRoot = dir.filePath(QStringLiteral("qm/"));
    QString training = dataRoot + QStringLiteral("Анна/training2/");

    StatsData()
    {
        ProgramKey::setDefaultFilePath(dir.filePath(QStringLiteral("config/vomo zr.json")));
        ProgramKey().writeString(QStringLiteral("userdata"), dataRoot);
        QDir().mkpath(training);
        const QDate last(2026, 12, 16);
        for (int d = 0; d < 1000; ++d) {
            // Seven program names take turns, numbered 0 to 6.
            QStringList day{QStringLiteral("Программа %1;18:30;19:45;8;;").arg(d % 7)};
            for (int e = 0; e < exercises.size(); ++e) {
                // Day 35 gives 45x10;45x8;45x6;12 for the strength exercises and 25 мин for index
                // 5. Both forms contain six semicolons, so the fields after them stay in the same
                // columns.
                const QString sets = e == 5
                                         ? QStringLiteral("%1 мин;;;;;;").arg(20 + d % 10)
                                         : QStringLiteral("%1x10;%1x8;%1x6;12;;;").arg(40 + d % 30);
                // The two texts are inserted in a single arg call, so neither is searched for
                // place markers of the other.
                day << QStringLiteral("%1;%2;%3;;DS Дроп-сеты;")
                           .arg(e + 1)
                           .arg(exercises.at(e), sets);
            }
            TextFile::writeLines(training +
                                     last.addDays(-d).toString(QStringLiteral("dd.MM.yyyy")) +
                                     QStringLiteral(".txt"),
                                 day);
        }
    }
    // Runs after the Program declared later in the benchmark has been destroyed, so the path is
    // reset only when it is no longer in use.
    ~StatsData() { ProgramKey::setDefaultFilePath({}); }

    void openProfile(TForm1 *form1) const
    {
        // An empty function stands in for the start dialog, which would otherwise wait for a user.
        form1->showStartDialog = [] {};
        form1->setFirstShow(false);
        AppState &state = form1->state();
        state.dataRoot = dataRoot;
        state.profileName = QStringLiteral("Анна");
        state.noProfileLoaded = false;
    }
};

// Listing, reading and parsing every day, the three grids and the list. Must stay under 80 ms.
void BM_TrainingStatsRefresh(benchmark::State &state)
{
    StatsData data;
    Program program;
    TForm1 *form1 = program.form1();
    data.openProfile(form1);
    TrainingStatsPage *page = form1->training->statistics;
    for (auto _ : state) {
        page->sTabSheet11Show();
        benchmark::DoNotOptimize(page->stat->RowCount());
    }
    // 1,000 days and a header row make 1001; 1,000 days of 8 exercises and a header row make 8001.
    // The check sits outside the loop and costs no measured time.
    if (page->stat->RowCount() != 1001 || page->sListBox4->count() != 8 ||
        page->trenlist->RowCount() != 8001)
        state.SkipWithError("the statistics did not build");
}
BENCHMARK(BM_TrainingStatsRefresh)->Unit(benchmark::kMillisecond);

// One exercise chosen: trentable, filtr, the totals and the three series. Must stay under 15 ms.
void BM_TrainingStatsExercise(benchmark::State &state)
{
    StatsData data;
    Program program;
    TForm1 *form1 = program.form1();
    data.openProfile(form1);
    TrainingStatsPage *page = form1->training->statistics;
    // The page is refreshed once beforehand, so reading the day files is not part of the time for
    // choosing an exercise.
    page->sTabSheet11Show();
    for (auto _ : state) {
        // Written in lower case, while the files have a capital letter, so the checks below pass
        // only if the look-up ignores case.
        page->showExercise(QStringLiteral("присед"));
        benchmark::DoNotOptimize(page->trentable->RowCount());
    }
    // The exercise occurs once a day, so 1,000 days must give 1,000 rows and a header, a total of
    // 1000 and 1,000 points in the series.
    if (page->trentable->RowCount() != 1001 || page->sEdit41->text() != QStringLiteral("1000") ||
        page->repetitionsSeries->count() != 1000)
        state.SkipWithError("the exercise did not show");
}
BENCHMARK(BM_TrainingStatsExercise)->Unit(benchmark::kMillisecond);

} // namespace
