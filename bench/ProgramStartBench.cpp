#include "app/platform/ProgramKey.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void runStart(benchmark::State &state, bool restAfterStartDialog)
{
    QTemporaryDir dir;
    ProgramKey::setDefaultFilePath(dir.filePath(QStringLiteral("config/vomo zr.json")));
    const QString dataRoot = dir.filePath(QStringLiteral("qm/"));
    QDir().mkpath(dataRoot);
    ProgramKey().writeString(QStringLiteral("userdata"), dataRoot);
    StartEnvironment environment;
    environment.restAfterStartDialog = restAfterStartDialog;
    for (auto _ : state) {
        Program program(environment);
        benchmark::DoNotOptimize(program.form1()->state().dataRoot.size());
    }
    ProgramKey::setDefaultFilePath({});
}

// All forms built as the start builds them, phrases and skins listed: the work before a log-in
// can run. Must stay under 300 ms.
void BM_ProgramStart(benchmark::State &state)
{
    runStart(state, false);
}
BENCHMARK(BM_ProgramStart)->Unit(benchmark::kMillisecond);

// What the program's own start builds before its start dialog shows.
void BM_ProgramStartBeforeDialog(benchmark::State &state)
{
    runStart(state, true);
}
BENCHMARK(BM_ProgramStartBeforeDialog)->Unit(benchmark::kMillisecond);

} // namespace
