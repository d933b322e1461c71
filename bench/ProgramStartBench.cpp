#include "app/platform/ProgramKey.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// All forms built as the start builds them, phrases and skins listed: the work before the
// start dialog shows. Must stay under 300 ms.
void BM_ProgramStart(benchmark::State &state)
{
    QTemporaryDir dir;
    ProgramKey::setDefaultFilePath(dir.filePath(QStringLiteral("config/vomo zr.json")));
    const QString dataRoot = dir.filePath(QStringLiteral("qm/"));
    QDir().mkpath(dataRoot);
    ProgramKey().writeString(QStringLiteral("userdata"), dataRoot);
    for (auto _ : state) {
        Program program;
        benchmark::DoNotOptimize(program.form1()->state().phrases.size());
    }
    ProgramKey::setDefaultFilePath({});
}
BENCHMARK(BM_ProgramStart)->Unit(benchmark::kMillisecond);

} // namespace
