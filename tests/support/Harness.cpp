#include "tests/support/Harness.h"

#include "app/core/Clock.h"
#include "app/core/Random.h"
#include "app/format/BuiltInBases.h"
#include "app/platform/ProcessStarter.h"
#include "app/platform/ProgramKey.h"
#include "app/platform/ServerEndpoints.h"
#include "app/widgets/ChartHover.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/ShellOpen.h"
#include "app/widgets/SkinManager.h"
#include "fitness/TrainingPage.h"
#include "nutrition/MealsPage.h"
#include "online/WebPane.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

#include <limits>

#include <gtest/gtest.h>

Harness::Harness(Deferred, const QDateTime &now)
{
    // Nothing of a test may reach the user's own configuration or data.
    m_savedConfigHome = qgetenv("XDG_CONFIG_HOME");
    m_savedDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/xdg-config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/xdg-data")));
    Clock::setFixed(now);
    Random::seed(1);
    // Tests load fixture bases of their own, never the shipped ones.
    BuiltInBases::setSource([](const QString &) { return QByteArray(); });
    ProgramKey::setDefaultFilePath(storeFile());
    QDir().mkpath(dataRoot());
    ProgramKey().writeString(QStringLiteral("userdata"), dataRoot());
    // The version check after a log-in stays on this machine: a closed loopback port.
    ProgramKey().writeString(ServerEndpoints::baseValueName(ServerEndpoints::Server::Main),
                             QStringLiteral("https://127.0.0.1:9/"));
    // So does the report of a new product.
    ProgramKey().writeString(ServerEndpoints::baseValueName(ServerEndpoints::Server::Product),
                             QStringLiteral("https://127.0.0.1:9/"));
    // No test starts another program; the ones that look set their own recorder.
    ProcessStarter::setStarter([](const QString &, const QStringList &) { return false; });
    // A test never opens a file or page on the desktop; it reads what would have been opened.
    ShellOpen::startRecording();
    // Tests run as root; the engine's sandbox cannot. Panes stay links unless a test asks.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    WebPane::setPluginPath(QString());
    // Every test starts in the platform's look.
    SkinManager::setSkinSheet({});
    SkinManager::setActive(true);
    // Every test's first hint is new, whatever an earlier test showed.
    ChartHover::lastValue() = std::numeric_limits<double>::quiet_NaN();
    DialogService::startScript([](const DialogService::Request &r) {
        ADD_FAILURE() << "unexpected dialog: " << r.title.toStdString() << ": "
                      << r.text.toStdString();
    });
}

Harness::Harness(const QDateTime &now)
    : Harness(Deferred{}, now)
{
    start();
}

void Harness::useWebEngine()
{
    WebPane::setPluginPath(QStringLiteral(DORV_WEB_PLUGIN));
}

std::unique_ptr<Harness> Harness::startLater()
{
    return std::unique_ptr<Harness>(
        new Harness(Deferred{}, QDateTime(QDate(2026, 12, 16), QTime(12, 0))));
}

Harness::~Harness()
{
    m_program.reset();
    EXPECT_EQ(DialogService::pendingAnswers(), 0) << "queued dialog answers were not used";
    DialogService::stopScript();
    ShellOpen::stopRecording();
    SkinManager::setSkinSheet({});
    SkinManager::setActive(true);
    ProgramKey::setDefaultFilePath({});
    ProcessStarter::setStarter({});
    Random::reset();
    BuiltInBases::reset();
    Clock::reset();
    qputenv("XDG_CONFIG_HOME", m_savedConfigHome);
    qputenv("XDG_DATA_HOME", m_savedDataHome);
    // exit() without a running loop makes every later loop (a modal dialog's) return at once;
    // a short application loop clears that for the next test.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
}

void Harness::start()
{
    if (m_program)
        return;
    m_program = std::make_unique<Program>(m_environment);
    form1()->showStartDialog = [] {};
}

void Harness::end()
{
    m_program.reset();
}

void Harness::openProfile(const QString &name, const QDate &day)
{
    m_profile = name;
    AppState &state = form1()->state();
    state.dataRoot = dataRoot();
    state.profileName = name;
    state.noProfileLoaded = false;
    QDir().mkpath(dataRoot() + name);
    form1()->meals->sDateEdit1->setDate(day);
    form1()->training->sDateEdit8->setDate(day);
    state.dayFile = dayFile(day);
}

bool Harness::logIn(const QString &name, const QString &password, const QDate &day)
{
    TForm3 *form3 = forms().form3;
    form3->FormShow();
    if (day.isValid())
        form3->sMonthCalendar1->setSelectedDate(day);
    form3->sComboBox1->setEditText(name);
    form3->sMaskEdit1->setText(password);
    form3->sButton1Click();
    m_profile = form1()->state().profileName;
    return !form1()->state().noProfileLoaded;
}

QString Harness::dayFile(const QDate &day) const
{
    return dataRoot() + m_profile + QLatin1Char('/') + day.toString(QStringLiteral("dd.MM.yyyy")) +
           QStringLiteral(".txt");
}

const Forms &Harness::forms() const
{
    return m_program->forms();
}

TForm1 *Harness::form1() const
{
    return m_program->form1();
}
