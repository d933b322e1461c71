/*
 * Times the user activity base in two places: the save path through file, record lists and list
 * widget, and the filling of the editor's grid. Both work on generated rows in a temporary folder,
 * and a loop measures just the work inside it, so the rows, the built-in records and the form are
 * prepared beforehand.
 */
#include "app/core/TextFile.h"
#include "bench/ProductNames.h"
#include "fitness/TForm2.h"
#include "fitness/core/ActivityBase.h"
#include "fitness/core/ActivityLists.h"

#include <QListWidget>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QList<QStringList> editorRows(int count)
{
    QList<QStringList> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Gives neighbouring rows distant numbers and repeats none within 104729 rows, the modulus
        // being prime. For i = 1 this is 7926, whose second cell becomes "6,6" with a decimal
        // comma.
        const int k = (i * 7919 + 7) % 104729;
        rows.append({generatedProductName(k), QStringLiteral("%1,%2").arg(k % 12).arg(k % 10), {}});
    }
    return rows;
}

// "Сохранить изменения" with 2,000 user activities: sorted, written, the bases loaded again
// (the built-in one is kept from the first load).
void BM_UserActivitiesSave(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("userburn.csv"));
    const QList<QStringList> rows = editorRows(2000);
    QStringList builtIn;
    for (int i = 0; i < 250; ++i)
        builtIn.append(generatedProductName(i * 13) + QStringLiteral(";5;") + QString::number(i));
    builtIn = ActivityBase::sortedBuiltIn(builtIn);
    QListWidget list;
    for (auto _ : state) {
        TextFile::writeLines(path, ActivityLists::userActivityLines(rows));
        const QStringList user =
            ActivityBase::userRecords(TextFile::loadReadOnly(path).value_or(QStringList()));
        const QStringList names = ActivityBase::names(builtIn, user);
        const ActivityBase base(builtIn, user);
        list.setUpdatesEnabled(false);
        list.clear();
        list.addItems(names);
        list.setUpdatesEnabled(true);
        benchmark::DoNotOptimize(list.count());
    }
}

// Opening the editor: "userburn.csv" of 2,000 lines read into its grid.
void BM_UserActivitiesFill(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("userburn.csv"));
    // Written once before the timing starts, so each round reads the same file.
    TextFile::writeLines(path, ActivityLists::userActivityLines(editorRows(2000)));
    TForm2 form;
    for (auto _ : state) {
        form.fill(TextFile::loadReadOnly(path).value_or(QStringList()));
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_UserActivitiesSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UserActivitiesFill)->Unit(benchmark::kMillisecond);
