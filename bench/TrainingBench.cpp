/*
 * Times the training page's listing of programs and its saving of a program with a diary.
 * TrainingData writes the settings and folders, and each benchmark then builds a Program on them
 * and opens the profile by setting its state. The order matters: the data must exist before the
 * Program, and because it is declared first it is also destroyed last, after the Program has
 * stopped using the settings path. Preparation stays outside the timed loops.
 */
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/DateEdit.h"
#include "fitness/TrainingPage.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Rows are numbered from 1, and the number goes into both the first field and the exercise name,
// so no two rows are alike. The trailing semicolon leaves an empty last field when a line is
// split.
QStringList programLines(int rows)
{
    QStringList lines;
    for (int r = 1; r <= rows; ++r)
        lines
            << QStringLiteral("%1;Жим штанги лежа %1;50x10;52,5x8;55x6;;;;;;DS Дроп-сеты;").arg(r);
    return lines;
}

// A profile with three years of training days, its programs and the built-in ones.
struct TrainingData {
    // Must stay the first member: the paths below are initialised from it, in order of
    // declaration.
    QTemporaryDir dir;
    QString programDir = dir.filePath(QStringLiteral("program/"));
    QString dataRoot = dir.filePath(QStringLiteral("qm/"));
    QString training = dataRoot + QStringLiteral("Анна/training2/");

    TrainingData()
    {
        ProgramKey::setDefaultFilePath(dir.filePath(QStringLiteral("config/vomo zr.json")));
        ProgramKey().writeString(QStringLiteral("userdata"), dataRoot);
        // Names one of the 30 user programs written below, so the current program can be loaded
        // from a real file.
        ProgramKey().writeString(QStringLiteral("tren"), QStringLiteral("Программа 7"));
        QDir().mkpath(training);
        QDir().mkpath(programDir + QStringLiteral("data/training2"));
        QStringList day = programLines(12);
        // A day file starts with a line for the session, naming the program, ahead of its 12
        // exercise rows.
        day.prepend(QStringLiteral("Программа 7;18:30;19:45;8;;"));
        const QDate last(2026, 12, 16);
        for (int d = 0; d < 1100; ++d)
            TextFile::writeLines(training +
                                     last.addDays(-d).toString(QStringLiteral("dd.MM.yyyy")) +
                                     QStringLiteral(".txt"),
                                 day);
        for (int p = 0; p < 30; ++p)
            TextFile::writeLines(training + QStringLiteral("Программа %1.csv").arg(p),
                                 programLines(15));
        // Built-in programs are shorter, 10 rows against 15, so the row count shows which kind was
        // loaded.
        for (int p = 0; p < 20; ++p)
            TextFile::writeLines(programDir +
                                     QStringLiteral("data/training2/Встроенная %1.csv").arg(p),
                                 programLines(10));
    }
    ~TrainingData() { ProgramKey::setDefaultFilePath({}); }

    // Points the Program at the temporary program folder, where the built-in programs were
    // written.
    StartEnvironment environment() const
    {
        StartEnvironment env;
        env.programDir = programDir;
        return env;
    }

    static void openProfile(TForm1 *form1, const QString &dataRoot)
    {
        // The start dialog is replaced with an empty function, so it cannot open and hold up the
        // run.
        form1->showStartDialog = [] {};
        form1->setFirstShow(false);
        AppState &state = form1->state();
        state.dataRoot = dataRoot;
        state.profileName = QStringLiteral("Анна");
        state.noProfileLoaded = false;
    }
};

// Both folders listed and the current program loaded. Must stay under 5 ms.
void BM_BuildProgramLists(benchmark::State &state)
{
    TrainingData data;
    Program program(data.environment());
    TForm1 *form1 = program.form1();
    TrainingData::openProfile(form1, data.dataRoot);
    for (auto _ : state) {
        form1->training->buildProgramLists();
        benchmark::DoNotOptimize(form1->training->TrenPlan->RowCount());
    }
    // Expects 30 user and 20 built-in programs in the list, and the 15 rows of the current program
    // plus a header row. A mismatch marks the result as an error, so a fast time from an empty
    // list is not reported.
    if (form1->training->sComboBox7->count() != 50 || form1->training->TrenPlan->RowCount() != 16)
        state.SkipWithError("the lists or the program did not load");
}
BENCHMARK(BM_BuildProgramLists)->Unit(benchmark::kMillisecond);

// A 40-row program and a 20-row diary written whole. Must stay under 2 ms.
void BM_SaveTrenka(benchmark::State &state)
{
    TrainingData data;
    Program program(data.environment());
    TForm1 *form1 = program.form1();
    TrainingData::openProfile(form1, data.dataRoot);
    TrainingPage *training = form1->training;
    training->sComboBox7->setEditText(QStringLiteral("Программа 3"));
    // Called directly, so the switch to the program named above is sure to have run before the
    // grids are filled.
    training->sComboBox7Change();
    {
        // The blocker keeps the date change from emitting signals. It ends with this block, and
        // the day is then loaded explicitly, once.
        const QSignalBlocker blocker(training->sDateEdit8);
        training->sDateEdit8->setDate(QDate(2026, 12, 16));
    }
    // This is the newest generated day, the one written for d = 0, so the file exists.
    training->loadTrainingDay(data.training + QStringLiteral("16.12.2026.txt"));
    QList<QStringList> plan;
    for (const QString &line : programLines(40))
        plan << line.split(QLatin1Char(';'));
    training->TrenPlan->setDataRows(plan);
    // The diary gets the first 20 of the 40 program rows. Both grids are filled last, so the
    // earlier loads cannot overwrite them.
    training->trenka->setDataRows(plan.mid(0, 20));
    for (auto _ : state)
        form1->savetrenka();
}
BENCHMARK(BM_SaveTrenka)->Unit(benchmark::kMillisecond);

} // namespace
