#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/platform/DeleteDirectory.h"
#include "app/platform/ProgramKey.h"
#include "app/platform/ServerEndpoints.h"
#include "bench/MemoryFolder.h"
#include "bench/ProductNames.h"
#include "nutrition/ProductsPage.h"
#include "shell/ProfilePage.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TForm28.h"
#include "shell/TForm3.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

const QDate lastDay(2026, 12, 16);

QString dayName(int daysBack)
{
    return lastDay.addDays(-daysBack).toString(QStringLiteral("dd.MM.yyyy")) +
           QStringLiteral(".txt");
}

QStringList dayLines()
{
    QStringList day{QStringLiteral("день")};
    for (int i = 0; i < 40; ++i)
        day << QStringLiteral("Гречка отварная;150;6,3;1,2;30,9;165;;;;%1:00")
                   .arg(8 + i % 12, 2, 10, QLatin1Char('0'));
    day << QStringLiteral("1%%") << QStringLiteral("0") << QStringLiteral("70");
    return day;
}

// Three years of a profile: the day, readings and training files of every day, 300 photos.
void writeThreeYears(const QString &profile, bool withDiaries)
{
    QDir().mkpath(profile + QStringLiteral("med"));
    QDir().mkpath(profile + QStringLiteral("training2"));
    QDir().mkpath(profile + QStringLiteral("photo"));
    const QStringList day = dayLines();
    const QStringList small{QStringLiteral("08:00;Давление;120;")};
    for (int d = 0; d < 3 * 365; ++d) {
        TextFile::writeLines(profile + dayName(d), day);
        if (withDiaries) {
            TextFile::writeLines(profile + QStringLiteral("med/") + dayName(d), small);
            TextFile::writeLines(profile + QStringLiteral("training2/") + dayName(d), small);
        }
    }
    if (!withDiaries)
        return;
    const QByteArray photo(1024, 'x');
    for (int i = 0; i < 300; ++i) {
        QFile file(profile + QStringLiteral("photo/%1 1.jpg").arg(dayName(i).chopped(4)));
        if (file.open(QIODevice::WriteOnly))
            file.write(photo);
    }
}

// Deleting a profile of three years. Must stay under 200 ms.
void BM_DeleteDirectoryOfThreeYears(benchmark::State &state)
{
    QTemporaryDir dir(memoryFolder() + QStringLiteral("/dorv-XXXXXX"));
    const QString profile = dir.filePath(QStringLiteral("Анна/"));
    for (auto _ : state) {
        state.PauseTiming();
        writeThreeYears(profile, true);
        state.ResumeTiming();
        benchmark::DoNotOptimize(DeleteDirectory(profile, true, false, true));
    }
}
BENCHMARK(BM_DeleteDirectoryOfThreeYears)->Unit(benchmark::kMillisecond);

// Two profiles of three years of days each, the first logged in on the last day and the main
// window shown, the bases loaded once; no request leaves this machine.
class TwoProfiles
{
public:
    TwoProfiles(const QString &folderTemplate, int userProducts)
        : m_dir(folderTemplate)
    {
        ProgramKey::setDefaultFilePath(m_dir.filePath(QStringLiteral("config/vomo zr.json")));
        const QString dataRoot = m_dir.filePath(QStringLiteral("qm/"));
        for (const QString &name : names)
            writeThreeYears(dataRoot + name + QLatin1Char('/'), false);
        QStringList userBase;
        for (int k = 0; k < userProducts; ++k)
            userBase
                << QStringLiteral("%1;6,3;1,2;30,9;165;50;;;;;;;").arg(generatedProductName(k));
        if (!userBase.isEmpty())
            TextFile::writeLines(dataRoot + QStringLiteral("userbase.csv"), userBase);
        ProgramKey().writeString(QStringLiteral("userdata"), dataRoot);
        ProgramKey().writeString(ServerEndpoints::baseValueName(ServerEndpoints::Server::Main),
                                 QStringLiteral("https://127.0.0.1:9/"));

        m_program = std::make_unique<Program>();
        form1()->showStartDialog = [] {};
        TForm3 *form3 = forms().form3;
        form3->sMonthCalendar1->setSelectedDate(lastDay);
        form3->FormShow();
        form3->sComboBox1->setEditText(names.at(0));
        form3->sButton1Click();
        form3->Timer5->stop();
        form1()->show();
    }
    ~TwoProfiles()
    {
        m_program.reset();
        ProgramKey::setDefaultFilePath({});
    }
    TwoProfiles(const TwoProfiles &) = delete;
    TwoProfiles &operator=(const TwoProfiles &) = delete;

    TForm1 *form1() const { return m_program->form1(); }
    const Forms &forms() const { return m_program->forms(); }

    /** Switches to the other profile with switchTo once per iteration. */
    void run(benchmark::State &state, const std::function<void(const QString &)> &switchTo)
    {
        int next = 1;
        for (auto _ : state) {
            switchTo(names.at(next));
            benchmark::DoNotOptimize(form1()->state().profileName.size());
            next = 1 - next;
        }
        if (form1()->state().profileName != names.at(1 - next))
            state.SkipWithError("the switch did not open the other profile");
    }

    const QStringList names{QStringLiteral("Анна"), QStringLiteral("Борис")};

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Program> m_program;
};

// A switch from the profile tab between two profiles of three years of days each, the bases
// loaded once before. Must stay under 100 ms.
void BM_SwitchBetweenTwoProfiles(benchmark::State &state)
{
    TwoProfiles profiles(QDir::tempPath() + QStringLiteral("/dorv-bench-XXXXXX"), 0);
    ProfilePage *page = profiles.form1()->profile;
    profiles.run(state, [page](const QString &name) {
        page->sComboBox30->setEditText(name);
        page->sBitBtn76->click();
    });
}
BENCHMARK(BM_SwitchBetweenTwoProfiles)->Unit(benchmark::kMillisecond);

// "Загрузить другой профиль" of the questionnaire between two profiles of three years of days
// each, with the built-in bases and 2,000 user products read again every time. Must stay under
// 150 ms.
void BM_SwitchFromTheQuestionnaire(benchmark::State &state)
{
    constexpr int userProducts = 2000;
    TwoProfiles profiles(memoryFolder() + QStringLiteral("/dorv-bench-XXXXXX"), userProducts);
    TForm28 *form28 = profiles.forms().form28;
    form28->openFromMainWindow();
    profiles.run(state, [form28](const QString &name) {
        form28->sComboBox1->setEditText(name);
        form28->sBitBtn2->click();
    });
    if (profiles.form1()->products->StringGrid4->RowCount() <= userProducts)
        state.SkipWithError("the user base was not read");
}
BENCHMARK(BM_SwitchFromTheQuestionnaire)->Unit(benchmark::kMillisecond);

} // namespace
