// Damaged files through the program's own loads; none may hold the program up for a second.
#include "app/core/TextFile.h"
#include "app/format/BuiltInBases.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/DialogService.h"
#include "nutrition/ProductsPage.h"
#include "online/core/SyncXmlImport.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"
#include "tests/support/DamagedInputs.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

// The program with a profile open on a temporary data folder, the built-in bases left out.
class OpenProfile
{
public:
    OpenProfile()
    {
        ProgramKey::setDefaultFilePath(m_dir.filePath(QStringLiteral("config/vomo zr.json")));
        ProgramKey().writeString(QStringLiteral("userdata"), dataRoot());
        BuiltInBases::setSource([](const QString &) { return QByteArray(); });
        // The message of a damaged file is told, nobody answers it here.
        DialogService::startScript([](const DialogService::Request &) {});
        QDir().mkpath(profileDir());
        m_program = std::make_unique<Program>();
        m_program->form1()->showStartDialog = [] {};
        AppState &state = m_program->form1()->state();
        state.dataRoot = dataRoot();
        state.profileName = QStringLiteral("Анна");
        state.noProfileLoaded = false;
    }
    ~OpenProfile()
    {
        m_program.reset();
        DialogService::stopScript();
        BuiltInBases::reset();
        ProgramKey::setDefaultFilePath({});
    }

    QString dataRoot() const { return m_dir.filePath(QStringLiteral("qm/")); }
    QString profileDir() const { return dataRoot() + QStringLiteral("Анна/"); }
    TForm1 *form1() const { return m_program->form1(); }

    void write(const QString &path, const QByteArray &bytes) const
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Program> m_program;
};

// A day file of 1 MB of random bytes: some 8,000 lines of what reads as meal rows.
void BM_RandomDayFileLoad(benchmark::State &state)
{
    OpenProfile open;
    const QString day = open.profileDir() + QStringLiteral("16.12.2026.txt");
    open.write(day, randomBytes(1 << 20));
    for (auto _ : state)
        open.form1()->loaddata(day);
}
BENCHMARK(BM_RandomDayFileLoad)->Unit(benchmark::kMillisecond);

// A day of meal rows as the program writes them, grown to about the given size.
QByteArray mealRows(qsizetype size)
{
    QByteArray day("\xEF\xBB\xBFдень\r\n");
    const QByteArray row =
        QStringLiteral("Гречка отварная;150;6,3;1,2;30,9;165;;;;08:00;;0;;;;;0;\r\n").toUtf8();
    day.reserve(size + row.size());
    while (day.size() < size)
        day += row;
    return day + "1%%\r\n0\r\n70\r\n0\r\n0\r\n0\r\n2%%\r\n3%%\r\n0\r\n0\r\n4%%\r\n5%%\r\n6%%\r\n";
}

// The whole log-in of a profile whose shown day file is N MB: 2 MB is the largest day file
// that is read, 50 MB one that is only kept beside itself. Neither may take a second.
void logInWithDayFile(benchmark::State &state, const QByteArray &bytes)
{
    QTemporaryDir dir;
    ProgramKey::setDefaultFilePath(dir.filePath(QStringLiteral("config/vomo zr.json")));
    const QString dataRoot = dir.filePath(QStringLiteral("qm/"));
    QDir().mkpath(dataRoot + QStringLiteral("Анна"));
    ProgramKey().writeString(QStringLiteral("userdata"), dataRoot);
    BuiltInBases::setSource([](const QString &) { return QByteArray(); });
    const QDate today(2026, 12, 16);
    QFile day(dataRoot + QStringLiteral("Анна/16.12.2026.txt"));
    day.open(QIODevice::WriteOnly);
    day.write(bytes);
    day.close();
    // The message of the damaged file is told, nobody answers it here.
    DialogService::startScript([](const DialogService::Request &) {});
    {
        Program program;
        TForm1 *form1 = program.form1();
        form1->showStartDialog = [] {};
        form1->setFirstShow(false);
        TForm3 *form3 = program.forms().form3;
        form3->sMonthCalendar1->setSelectedDate(today);
        for (auto _ : state) {
            form1->state().noProfileLoaded = true;
            form3->FormShow();
            form3->sComboBox1->setEditText(QStringLiteral("Анна"));
            form3->sButton1Click();
            benchmark::DoNotOptimize(form1->state().profileName.size());
        }
    }
    DialogService::stopScript();
    BuiltInBases::reset();
    ProgramKey::setDefaultFilePath({});
}

// Random bytes: read as Windows-1251, a few rows of them have a time.
void BM_LogInWithARandomDayFile(benchmark::State &state)
{
    logInWithDayFile(state, randomBytes(state.range(0) << 20));
}
BENCHMARK(BM_LogInWithARandomDayFile)->Arg(2)->Arg(50)->Unit(benchmark::kMillisecond);

// Meal rows only: every one of them is a row of the meal grid.
void BM_LogInWithADayFileOfMealRows(benchmark::State &state)
{
    logInWithDayFile(state, mealRows((state.range(0) << 20) - 1024));
}
BENCHMARK(BM_LogInWithADayFileOfMealRows)->Arg(2)->Arg(50)->Unit(benchmark::kMillisecond);

// A "settings.ini" of 10,000 lines, read at the log-in.
void BM_LongSettingsLoad(benchmark::State &state)
{
    OpenProfile open;
    QStringList lines;
    for (int i = 0; i < 10000; ++i)
        lines << QString::number(i % 7);
    TextFile::writeLines(open.profileDir() + QStringLiteral("settings.ini"), lines);
    for (auto _ : state)
        open.form1()->loadsettings(false);
}
BENCHMARK(BM_LongSettingsLoad)->Unit(benchmark::kMillisecond);

// A "userbase.csv" whose product name is 100,000 characters long, beside ordinary lines.
void BM_LongFieldUserBaseLoad(benchmark::State &state)
{
    OpenProfile open;
    QStringList lines{QString(100000, u'ж') + QStringLiteral(";1;2;3;40;;0;;;;;;")};
    for (int i = 0; i < 100; ++i)
        lines << QStringLiteral("Продукт %1;1;2;3;40;;0;;;;;;").arg(i);
    TextFile::writeLines(open.dataRoot() + QStringLiteral("userbase.csv"), lines);
    for (auto _ : state)
        open.form1()->products->loadbase();
}
BENCHMARK(BM_LongFieldUserBaseLoad)->Unit(benchmark::kMillisecond);

// A sync document nested 10,000 elements deep.
void BM_DeepSyncDocumentRead(benchmark::State &state)
{
    const QByteArray xml = deepSyncDocument(10000);
    for (auto _ : state)
        benchmark::DoNotOptimize(SyncXmlImport::read(xml).has_value());
}
BENCHMARK(BM_DeepSyncDocumentRead)->Unit(benchmark::kMillisecond);

} // namespace
