#include "app/TForm35.h"
#include "app/core/TextFile.h"
#include "app/format/BuiltInBases.h"
#include "app/platform/ProgramKey.h"
#include "bench/DayFiles.h"
#include "bench/MemoryFolder.h"
#include "bench/ProductNames.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"
#include "tests/support/FileOpens.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>

namespace {

// The log-in of a profile with three years of day files, the bases aside. Must stay under 100 ms
// and open each day file it reads once (the counters, per log-in).
void BM_LoginWithThreeYearsOfDays(benchmark::State &state)
{
    QTemporaryDir dir;
    ProgramKey::setDefaultFilePath(dir.filePath(QStringLiteral("config/vomo zr.json")));
    const QString dataRoot = dir.filePath(QStringLiteral("qm/"));
    const QString profile = dataRoot + QStringLiteral("Анна/");
    QDir().mkpath(profile);
    ProgramKey().writeString(QStringLiteral("userdata"), dataRoot);
    QStringList day{QStringLiteral("день")};
    for (int i = 0; i < 40; ++i)
        day << QStringLiteral("Гречка отварная;150;6,3;1,2;30,9;165;;;;%1:00")
                   .arg(8 + i % 12, 2, 10, QLatin1Char('0'));
    day << QStringLiteral("1%%") << QStringLiteral("0") << QStringLiteral("70");
    const QDate today(2026, 12, 16);
    for (int d = 0; d < 3 * 365; ++d)
        TextFile::writeLines(profile + today.addDays(-d).toString(QStringLiteral("dd.MM.yyyy")) +
                                 QStringLiteral(".txt"),
                             day);

    Program program;
    TForm1 *form1 = program.form1();
    form1->showStartDialog = [] {};
    form1->setFirstShow(false);
    TForm3 *form3 = program.forms().form3;
    form3->sMonthCalendar1->setSelectedDate(today);
    static const QRegularExpression dayName(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}\\.txt$"));
    FileOpens opens(profile);
    qint64 logins = 0, opened = 0, files = 0, most = 0;
    for (auto _ : state) {
        form1->state().noProfileLoaded = true;
        form3->FormShow();
        form3->sComboBox1->setEditText(QStringLiteral("Анна"));
        form3->sButton1Click();
        benchmark::DoNotOptimize(form1->state().profileName.size());
        state.PauseTiming();
        const QHash<QString, int> byName = opens.take();
        ++logins;
        for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
            if (!dayName.match(it.key()).hasMatch())
                continue;
            ++files;
            opened += it.value();
            most = std::max<qint64>(most, it.value());
        }
        state.ResumeTiming();
    }
    // Per log-in: the day files opened, how many opens that took, and the most opens of one.
    state.counters["day_files"] = static_cast<double>(files) / std::max<qint64>(logins, 1);
    state.counters["day_file_opens"] = static_cast<double>(opened) / std::max<qint64>(logins, 1);
    state.counters["most_opens_of_one"] = static_cast<double>(most);
    ProgramKey::setDefaultFilePath({});
}
BENCHMARK(BM_LoginWithThreeYearsOfDays)->Unit(benchmark::kMillisecond);

constexpr int scaleDays = 3650;
constexpr int scaleOwnProducts = 20000;

// A long-time user's data folder: ten years of days and a large own base, with the program
// key pointing at it.
struct ScaleFolder {
    QTemporaryDir dir{memoryFolder() + QStringLiteral("/dorv-login-XXXXXX")};
    QString dataRoot = dir.filePath(QStringLiteral("qm/"));
    QString profile = dataRoot + QStringLiteral("Анна/");

    ScaleFolder()
    {
        writeBenchDays(profile, scaleDays);
        QStringList own;
        own.reserve(scaleOwnProducts);
        for (int k = 0; k < scaleOwnProducts; ++k)
            own << QStringLiteral("%1;%2,5;%3;%4,1;%5;%6;0;;;;;;")
                       .arg(generatedProductName(100000 + k))
                       .arg(k % 30)
                       .arg(k % 20)
                       .arg(k % 60)
                       .arg(100 + k % 400)
                       .arg(k % 90);
        TextFile::writeLines(dataRoot + QStringLiteral("userbase.csv"), own);
        ProgramKey::setDefaultFilePath(dir.filePath(QStringLiteral("config/vomo zr.json")));
        ProgramKey().writeString(QStringLiteral("userdata"), dataRoot);
    }
    ~ScaleFolder() { ProgramKey::setDefaultFilePath({}); }
    Q_DISABLE_COPY_MOVE(ScaleFolder)
};

// The whole program, logging that profile in as the first log-in of a run does.
struct ScaleLogIn {
    Program program;
    TForm1 *form1 = program.form1();
    TForm3 *form3 = program.forms().form3;

    ScaleLogIn()
    {
        form1->showStartDialog = [] {};
        form1->setFirstShow(false);
        form3->sMonthCalendar1->setSelectedDate(benchLastDay);
        // The update check a first log-in starts must not reach out of the benchmark.
        form3->Timer5->setInterval(std::numeric_limits<int>::max());
    }
    void logIn()
    {
        form1->state().noProfileLoaded = true;
        form1->state().generalBaseLoaded = false;
        form3->FormShow();
        form3->sComboBox1->setEditText(QStringLiteral("Анна"));
        form3->sButton1Click();
        benchmark::DoNotOptimize(form1->state().profileName.size());
    }
    void settle()
    {
        form3->Timer5->stop();
        program.forms().form35->hide();
    }
};

// The log-in of that profile, up to the main window shown: the settings, the day, the bases,
// the statistics of its last 30 days.
void BM_LoginAtScale(benchmark::State &state)
{
    ScaleFolder folder;
    ScaleLogIn run;
    // The profile's settings files, as a log-out leaves them.
    run.logIn();
    run.form1->savesettings();
    run.settle();
    for (auto _ : state) {
        run.logIn();
        state.PauseTiming();
        run.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoginAtScale)->Unit(benchmark::kMillisecond);

// The least that log-in must do: read the files it must read (the settings, the day, the
// bases) and split each line into its fields once.
void BM_LoginAtScaleFloor(benchmark::State &state)
{
    ScaleFolder folder;
    {
        ScaleLogIn run;
        run.logIn();
        run.form1->savesettings();
        run.settle();
    }
    const QStringList files = {folder.profile + QStringLiteral("settings.ini"),
                               folder.profile + QStringLiteral("ColWidths2.ini"),
                               folder.profile +
                                   benchLastDay.toString(QStringLiteral("dd.MM.yyyy")) +
                                   QStringLiteral(".txt"),
                               folder.dataRoot + QStringLiteral("userbase.csv")};
    const QByteArray mark("\xEF\xBB\xBF");
    for (auto _ : state) {
        qsizetype fields = 0;
        for (const QString &path : files) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            QByteArray bytes = file.readAll();
            if (bytes.startsWith(mark))
                bytes.remove(0, mark.size());
            const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
            for (const QString &line : lines)
                fields += line.split(u';').size();
        }
        for (const QString &record : BuiltInBases::records(BuiltInBases::russian()))
            fields += record.split(u';').size();
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(BM_LoginAtScaleFloor)->Unit(benchmark::kMillisecond);

} // namespace
