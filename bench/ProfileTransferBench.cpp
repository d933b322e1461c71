/*
 * Times writing a whole profile into one transfer file and reading it back, and sets beside the
 * read the bare cost of writing the same files. A generated profile in a temporary folder feeds
 * all three benchmarks. Both read benchmarks first make a transfer file from it, untimed, and give
 * each pass a fresh target folder. They report the time per file, so the runs of 1,000 and 3,650
 * days, and the read and its floor, can be compared directly.
 */
#include "app/core/TextFile.h"
#include "bench/MemoryFolder.h"
#include "online/core/ProfileTransfer.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <optional>

namespace {

// A fixed date, so the generated file names do not depend on the day of the run.
const QDate today(2026, 12, 16);

// Days of 30 lines (1,100 unless told), 60 training files (50 days, 10 programs), 20 meal
// templates and a user base of 2,000 products, written once into root.
void makeProfile(const QString &root, int days = 1100)
{
    // The day files, settings, training and templates go into the profile's folder; the user base
    // goes beside it, directly in root.
    const QString p = root + QStringLiteral("Анна/");
    QDir().mkpath(p + QStringLiteral("training2"));
    QDir().mkpath(p + QStringLiteral("template"));
    QStringList day{QStringLiteral("день")};
    for (int i = 0; i < 21; ++i)
        day << QStringLiteral("Продукт номер %1;150;6,3;1,2;30,9;165;15,45;2,5;50;08:30;;;;;;%1;;")
                   .arg(i);
    // No arg() is applied to these strings, so both percent signs reach the file. The heading, 21
    // products and these 8 entries make the 30 lines.
    day << QStringLiteral("1%%") << QStringLiteral("1850") << QStringLiteral("72,5")
        << QStringLiteral("2%%") << QStringLiteral("3%%") << QStringLiteral("0")
        << QStringLiteral("4%%") << QStringLiteral("6%%");
    for (int d = 0; d < days; ++d)
        TextFile::writeLines(p + today.addDays(-d).toString(QStringLiteral("dd.MM.yyyy")) +
                                 QStringLiteral(".txt"),
                             day);
    TextFile::writeLines(p + QStringLiteral("settings.ini"), QStringList(98, QStringLiteral("0")));
    const QStringList training(30, QStringLiteral("1;Жим лёжа;60;10;60;10;60;10;;;;"));
    // Every second day, so the 50 files reach back 98 days.
    for (int t = 0; t < 50; ++t)
        TextFile::writeLines(p + QStringLiteral("training2/") +
                                 today.addDays(-2 * t).toString(QStringLiteral("dd.MM.yyyy")) +
                                 QStringLiteral(".txt"),
                             training);
    for (int t = 0; t < 10; ++t)
        TextFile::writeLines(p + QStringLiteral("training2/Программа %1.csv").arg(t), training);
    // mid(1, 10) leaves out the heading line and takes the first ten products.
    for (int t = 0; t < 20; ++t)
        TextFile::writeLines(p + QStringLiteral("template/Шаблон %1.csv").arg(t), day.mid(1, 10));
    QStringList base;
    for (int k = 0; k < 2000; ++k)
        base << QStringLiteral("Продукт пользователя %1;6,3;1,2;30,9;165;50;;;;;;;").arg(k);
    TextFile::writeLines(root + QStringLiteral("userbase.csv"), base);
}

// Owns the temporary folder, which is deleted together with the object. dir has to stay declared
// before root, whose initialiser asks for its path; both are ready when the constructor's body
// fills the folder.
struct Profile {
    QTemporaryDir dir{memoryFolder() + QStringLiteral("/dorv-bench-XXXXXX")};
    QString root = dir.path() + QStringLiteral("/");
    explicit Profile(int days = 1100) { makeProfile(root, days); }
};

// The whole profile written as one transfer file. Must stay under 300 ms.
void BM_ProfileTransferWrite(benchmark::State &state)
{
    const Profile profile;
    // Lies beside the profile's folder and not in it; each pass writes to the same path again.
    const QString out = profile.root + QStringLiteral("out.txt");
    for (auto _ : state) {
        const QString error =
            ProfileTransfer::write(out, profile.root, QStringLiteral("Анна"), today, 0);
        if (!error.isEmpty())
            state.SkipWithError(error.toUtf8().constData());
    }
}
BENCHMARK(BM_ProfileTransferWrite)->Unit(benchmark::kMillisecond);

// Read back into an empty data folder, every file written, for 1,000 and 3,650 days: the time
// per file must not grow with the days. Under 1 s for 1,000 days.
void BM_ProfileTransferRead(benchmark::State &state)
{
    const int days = static_cast<int>(state.range(0));
    const Profile profile(days);
    const QString file = profile.root + QStringLiteral("out.txt");
    ProfileTransfer::write(file, profile.root, QStringLiteral("Анна"), today, 0);
    QFile in(file);
    in.open(QIODevice::ReadOnly);
    const QByteArray bytes = in.readAll();
    // emplace() destroys the folder held before, files included, and then makes a new one. Done
    // between PauseTiming and ResumeTiming, neither counts.
    std::optional<QTemporaryDir> target;
    // Day files, settings, 60 training files, 20 templates and the user base: 1,082 files for
    // 1,000 days and 3,732 for 3,650. It has to follow any change in makeProfile.
    const int files = days + 1 + 60 + 20 + 1;
    for (auto _ : state) {
        // The previous run's folder goes untimed.
        state.PauseTiming();
        target.emplace(memoryFolder() + QStringLiteral("/dorv-bench-XXXXXX"));
        const QString root = target->path() + QStringLiteral("/");
        state.ResumeTiming();
        const ProfileTransfer::Contents contents = ProfileTransfer::parse(bytes);
        ProfileTransfer::Targets into;
        into.dataRoot = root;
        // The folder name comes from the parsed file, so parsing has to precede the choice of
        // targets.
        into.profileDir = root + contents.profile + QStringLiteral("/");
        into.templateDir = into.profileDir;
        const ProfileTransfer::Outcome outcome = ProfileTransfer::writeBlocks(contents, into);
        if (!outcome.error.isEmpty() || outcome.written != files)
            state.SkipWithError("not every file was written");
    }
    // The rate flag gives files per second over all iterations, and kInvert turns that into
    // seconds per file: 1,082 files in 0.5 s show as about 0.46 ms.
    state.counters["per_file"] = benchmark::Counter(
        files, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ProfileTransferRead)->Arg(1000)->Arg(3650)->Unit(benchmark::kMillisecond);

// The floor of the read: the same files, their bytes made beforehand, each written through a
// save file into folders made once.
void BM_ProfileTransferReadFloor(benchmark::State &state)
{
    const int days = static_cast<int>(state.range(0));
    const Profile profile(days);
    const QString file = profile.root + QStringLiteral("out.txt");
    ProfileTransfer::write(file, profile.root, QStringLiteral("Анна"), today, 0);
    QFile in(file);
    in.open(QIODevice::ReadOnly);
    const ProfileTransfer::Contents contents = ProfileTransfer::parse(in.readAll());
    ProfileTransfer::Targets relative;
    // Without a root in front, the target paths come out relative and can be put under the new
    // folder of each pass.
    relative.profileDir = contents.profile + QStringLiteral("/");
    relative.templateDir = relative.profileDir;
    QList<std::pair<QString, QByteArray>> files;
    for (const ProfileTransfer::Block &block : contents.blocks) {
        // Each file is prepared as a UTF-8 byte order mark and then its lines, every one closed by
        // CR LF: the lines "a" and "b" make 9 bytes.
        QByteArray bytes("\xEF\xBB\xBF");
        for (const QString &line : block.lines)
            bytes += line.toUtf8() + "\r\n";
        files.append({ProfileTransfer::targetPath(block, relative), bytes});
    }
    // QSaveFile does not create folders. mkpath makes the parents too, so these two also bring the
    // profile's own folder into being.
    const QStringList folders{relative.profileDir + QStringLiteral("training2"),
                              relative.profileDir + QStringLiteral("template")};
    std::optional<QTemporaryDir> target;
    for (auto _ : state) {
        state.PauseTiming();
        target.emplace(memoryFolder() + QStringLiteral("/dorv-bench-XXXXXX"));
        const QString root = target->path() + QStringLiteral("/");
        state.ResumeTiming();
        for (const QString &folder : folders)
            QDir().mkpath(root + folder);
        for (const auto &[path, bytes] : files) {
            QSaveFile out(root + path);
            // The conditions run in order, so commit(), which moves the finished file to its final
            // name, is reached only after a complete write.
            if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
                out.write(bytes) != bytes.size() || !out.commit())
                state.SkipWithError("a file could not be written");
        }
    }
    // The same unit as in the read benchmark: the difference between the two is the time spent
    // beyond plain file writing.
    state.counters["per_file"] = benchmark::Counter(static_cast<double>(files.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_ProfileTransferReadFloor)->Arg(1000)->Arg(3650)->Unit(benchmark::kMillisecond);

} // namespace
