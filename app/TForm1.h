#pragma once

#include "app/core/AppState.h"

#include <QMainWindow>

class QTabWidget;
class ProfilePage;
class MealsPage;
class StatisticsPage;
class ProductsPage;
class BurnerPage;
class TrainingPage;
class MeasurementsPage;
class PhotoPage;
class ReadingsPage;
class ForumPage;
class InfoPage;

/** The main window: menus, the tab control, timers and the global state of the program. */
class TForm1 : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    AppState &state() { return m_state; }
    const AppState &state() const { return m_state; }

    QTabWidget *sPageControl1 = nullptr;
    ProfilePage *profile = nullptr;
    MealsPage *meals = nullptr;
    StatisticsPage *statistics = nullptr;
    ProductsPage *products = nullptr;
    BurnerPage *burner = nullptr;
    TrainingPage *training = nullptr;
    MeasurementsPage *measurements = nullptr;
    PhotoPage *photos = nullptr;
    ReadingsPage *readings = nullptr;
    ForumPage *forum = nullptr;
    InfoPage *info = nullptr;

    /** The day file of the shown day (save now). */
    void C1Click();
    void savedata(const QString &path);
    void loaddata(const QString &path);
    void savesettings();
    void savetrenka();

    /** A take-over request from a newer copy: save what is open and end at once. */
    void WMCopyData(int value);
    /** The session ends (log-off, shut-down): save what is open and end at once. */
    void endSession();

    /** The folder of the open profile, ending in "/". */
    QString profileDir() const;
    /** The readings and training day files are named after the diary's date. */
    QString diaryDayFile(const QString &folder) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupTabs();
    void resetDayView();
    void loadDayFile(const QString &path);
    void loadDiaryFiles();
    bool ensureProfileFolder();
    /** What the take-over and the session end save; nothing while no profile is loaded. */
    void saveOpenProfile();
    void writeSharedList(const QStringList &lines, const QString &relativePath);

    AppState m_state;
    bool m_closing = false;
    bool m_folderErrorShown = false;
};
