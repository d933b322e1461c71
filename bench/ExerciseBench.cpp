/*
 * Times two things a user waits for with a large exercise base: a search on each keystroke and a
 * full reload. The search runs on an ExerciseBase filled in memory. The reload needs the real
 * forms, so it builds a temporary data folder, points the program key and the built-in base source
 * at test data, and sets the profile state by hand. Both of those redirections are global and are
 * undone at the end.
 */
#include "app/core/TextFile.h"
#include "app/format/BasePacker.h"
#include "app/format/BuiltInBases.h"
#include "app/platform/ProgramKey.h"
#include "fitness/ExerciseCatalogue.h"
#include "fitness/TrainingPage.h"
#include "fitness/core/ExerciseBase.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QDate>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QString exercise(int i)
{
    // The second muscle group is the next one in the list, wrapping round: exercise 3 gets the
    // fourth group first and the first group second.
    static const QStringList groups{QStringLiteral("Грудь"), QStringLiteral("Спина"),
                                    QStringLiteral("Плечи"), QStringLiteral("Бицепс")};
    return QStringLiteral("Упражнение номер %1;1.%2 : Мышца,2.%3 : Мышца;ex.png;Описание "
                          "упражнения %1.;;")
        .arg(i)
        .arg(groups.at(i % 4), groups.at((i + 1) % 4));
}

// One keystroke of the programs page's search over 2,000 exercises. Must stay under 1 ms.
void BM_ExerciseSearchKeystroke(benchmark::State &state)
{
    QStringList records;
    for (int i = 0; i < 2000; ++i)
        records << exercise(i);
    ExerciseBase base;
    base.load(ExerciseBase::sorted(records), {});
    const QStringList typed{QStringLiteral("груд"), QStringLiteral("номер 19"),
                            QStringLiteral("нет такого")};
    // The texts take turns, so the result is a mean over part of a group name, the start of a
    // number and a text found in no record.
    qsizetype at = 0;
    for (auto _ : state) {
        const QString &text = typed.at(at++ % typed.size());
        // The search runs only when no exact match is found, so a pass costs one lookup or both.
        if (base.exact(text) < 0)
            benchmark::DoNotOptimize(base.search(text, false).size());
    }
}
BENCHMARK(BM_ExerciseSearchKeystroke)->Unit(benchmark::kMicrosecond);

// The base reload with 1,000 user exercises and a profile of 1,000 training days and 20
// programs. Must stay under 25 ms.
void BM_Loadexe(benchmark::State &state)
{
    QTemporaryDir dir;
    // The key file must be redirected before the first ProgramKey write below, or that write would
    // go to the default path.
    ProgramKey::setDefaultFilePath(dir.filePath(QStringLiteral("config/vomo zr.json")));
    const QString dataRoot = dir.filePath(QStringLiteral("qm/"));
    const QString training = dataRoot + QStringLiteral("Анна/training2/");
    QDir().mkpath(training);
    ProgramKey().writeString(QStringLiteral("userdata"), dataRoot);
    QStringList user;
    // User numbers start at 5000 and the built-in ones below run from 0 to 299, so no name is in
    // both sets.
    for (int i = 0; i < 1000; ++i)
        user << exercise(5000 + i);
    TextFile::writeLines(dataRoot + ExerciseBase::userFile(), user);
    const QStringList day{QStringLiteral("Программа 1;18:30;19:45;8;;"),
                          QStringLiteral("1;Упражнение номер 1;50x10;;;;;;;;;")};
    for (int d = 0; d < 1000; ++d)
        TextFile::writeLines(
            training + QDate(2024, 1, 1).addDays(d).toString(QStringLiteral("dd.MM.yyyy")) +
                QStringLiteral(".txt"),
            day);
    for (int p = 0; p < 20; ++p)
        TextFile::writeLines(training + QStringLiteral("Программа %1.csv").arg(p),
                             {QStringLiteral("1;Упражнение номер 1;50x10;;;;;;;;;")});
    QByteArray source;
    for (int i = 0; i < 300; ++i)
        source += exercise(i).toUtf8() + '\n';
    const QByteArray packed = BasePacker::pack(source, 6).packed;
    // The lambda holds its own copy of packed, and a request for another base gets an empty array.
    BuiltInBases::setSource([packed](const QString &name) {
        return name == BuiltInBases::exercises() ? packed : QByteArray();
    });

    Program program;
    TForm1 *form1 = program.form1();
    form1->showStartDialog = [] {};
    form1->setFirstShow(false);
    AppState &app = form1->state();
    app.dataRoot = dataRoot;
    app.profileName = QStringLiteral("Анна");
    app.noProfileLoaded = false;
    for (auto _ : state) {
        form1->training->loadexe(true);
        benchmark::DoNotOptimize(form1->training->catalogue->sListBox1->count());
    }
    // 300 built-in and 1,000 user exercises make 1300. Another count means the timing measured a
    // partial load, so the run is reported as an error.
    if (form1->training->catalogue->sListBox1->count() != 1300)
        state.SkipWithError("the base did not load");
    BuiltInBases::reset();
    ProgramKey::setDefaultFilePath({});
}
BENCHMARK(BM_Loadexe)->Unit(benchmark::kMillisecond);

} // namespace
