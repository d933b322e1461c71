/*
 * Times one import through the real page: a whole Program is built over temporary settings and
 * data folders, and its ProductsPage handles the click. A script of queued dialog answers stands
 * in for the user. Each round starts from the same base lines.
 */
#include "app/core/TextFile.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/DialogService.h"
#include "bench/ProductNames.h"
#include "nutrition/ProductsPage.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QString productLine(int k)
{
    // arg() applies to the literal alone, so a percent sign in the name would stay untouched. For
    // k = 7919 the tail is ";29,9;39;9;419;;0;;;;;;".
    return generatedProductName(k) + QStringLiteral(";%1,%2;%3;%4;%5;;0;;;;;;")
                                         .arg(k % 30)
                                         .arg(k % 10)
                                         .arg(k % 40)
                                         .arg(k % 70)
                                         .arg(k % 500);
}

// "Импортировать базу": 2,000 lines, half of them already in a base of 2,000 products, merged,
// sorted, refilled into the grid and written. Must stay under 30 ms.
void BM_ImportUserBase(benchmark::State &state)
{
    QTemporaryDir dir;
    // Set before the ProgramKey below writes and before Program is built. The path is put back
    // after the inner block has destroyed the program.
    ProgramKey::setDefaultFilePath(dir.filePath(QStringLiteral("config/vomo zr.json")));
    const QString dataRoot = dir.filePath(QStringLiteral("qm/"));
    QDir().mkpath(dataRoot);
    ProgramKey().writeString(QStringLiteral("userdata"), dataRoot);
    {
        auto program = std::make_unique<Program>();
        AppState &s = program->form1()->state();
        s.dataRoot = dataRoot;
        ProductsPage *page = program->form1()->products;

        QStringList base;
        QStringList imported;
        for (int i = 0; i < 2000; ++i) {
            const int k = (i * 7919) % 104729;
            base.append(productLine(k));
            // Every other line of the file is one the base holds, in other letter case.
            imported.append(i % 2 ? productLine(k).toUpper() : productLine(k + 104729));
        }
        const QString file = dir.filePath(QStringLiteral("import.csv"));
        TextFile::writeLines(file, imported);
        DialogService::startScript([](const DialogService::Request &) {});
        for (auto _ : state) {
            state.PauseTiming();
            // Reset with the clock stopped, because the previous round left its merged result
            // here. One file answer and one OK are queued for each click.
            s.userBaseLines = base;
            s.userBaseModified = false;
            DialogService::queue(DialogService::Answer::file(file));
            DialogService::queue(DialogService::Answer::ok());
            state.ResumeTiming();
            page->L1Click();
        }
        DialogService::stopScript();
    }
    ProgramKey::setDefaultFilePath({});
}
BENCHMARK(BM_ImportUserBase)->Unit(benchmark::kMillisecond);

} // namespace
