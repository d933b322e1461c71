#include "app/TForm1.h"

#include "app/ProfilePage.h"
#include "app/core/TextFile.h"
#include "app/widgets/DialogService.h"
#include "fitness/BurnerPage.h"
#include "fitness/MeasurementsPage.h"
#include "fitness/PhotoPage.h"
#include "fitness/ReadingsPage.h"
#include "fitness/TrainingPage.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/StatisticsPage.h"
#include "online/ForumPage.h"
#include "online/InfoPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QTabWidget>

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QCoreApplication::applicationName());
    resize(1024, 700);
    setupTabs();
}

TForm1::~TForm1() = default;

void TForm1::setupTabs()
{
    sPageControl1 = new QTabWidget(this);
    sPageControl1->setObjectName(QStringLiteral("sPageControl1"));
    profile = new ProfilePage(sPageControl1);
    meals = new MealsPage(sPageControl1);
    statistics = new StatisticsPage(sPageControl1);
    products = new ProductsPage(sPageControl1);
    burner = new BurnerPage(sPageControl1);
    training = new TrainingPage(sPageControl1);
    measurements = new MeasurementsPage(sPageControl1);
    photos = new PhotoPage(sPageControl1);
    readings = new ReadingsPage(sPageControl1);
    forum = new ForumPage(sPageControl1);
    info = new InfoPage(sPageControl1);
    sPageControl1->addTab(profile, QStringLiteral("Профиль"));
    sPageControl1->addTab(meals, QStringLiteral("Приемы пищи"));
    sPageControl1->addTab(statistics, QStringLiteral("Статистика"));
    sPageControl1->addTab(products, QStringLiteral("Продукты"));
    sPageControl1->addTab(burner, QStringLiteral("Сжигатель"));
    sPageControl1->addTab(training, QStringLiteral("Тренировки"));
    sPageControl1->addTab(measurements, QStringLiteral("Замеры"));
    sPageControl1->addTab(photos, QStringLiteral("Фотоотчеты"));
    sPageControl1->addTab(readings, QStringLiteral("Показания"));
    sPageControl1->addTab(forum, QStringLiteral("Форум"));
    sPageControl1->addTab(info, QStringLiteral("Информация"));
    setCentralWidget(sPageControl1);
}

void TForm1::C1Click()
{
    if (!m_state.dayFile.isEmpty())
        savedata(m_state.dayFile);
}

void TForm1::savedata(const QString &)
{
}

void TForm1::loaddata(const QString &)
{
}

void TForm1::savesettings()
{
}

void TForm1::savetrenka()
{
}

void TForm1::WMCopyData(int value)
{
    if (value != 1)
        return;
    saveOpenProfile();
    // exit(), not quit(): no close sequence and no question may run now.
    QCoreApplication::exit(0);
}

void TForm1::endSession()
{
    saveOpenProfile();
    QCoreApplication::exit(0);
}

void TForm1::saveOpenProfile()
{
    if (m_state.noProfileLoaded || m_state.profileName.isEmpty())
        return;
    if (!m_state.dayFile.isEmpty())
        savedata(m_state.dayFile);
    savesettings();
    savetrenka();
    writeSharedList(m_state.baseEdits, QStringLiteral("data/redact.csv"));
    writeSharedList(m_state.animalFatNames, QStringLiteral("data/fats.ini"));
}

void TForm1::writeSharedList(const QStringList &lines, const QString &relativePath)
{
    if (lines.isEmpty())
        return;
    const QString path = m_state.dataRoot + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString error = TextFile::writeLines(path, lines);
    // No one may be asked anything while the program ends for a newer copy.
    if (!error.isEmpty())
        qWarning("%s", qPrintable(error));
}
