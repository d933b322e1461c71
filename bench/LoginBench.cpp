#include "app/core/TextFile.h"
#include "app/platform/ProgramKey.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"
#include "tests/support/FileOpens.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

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

} // namespace
