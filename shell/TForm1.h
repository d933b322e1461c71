#pragma once

#include "app/EditContext.h"
#include "app/MainActions.h"
#include "app/core/AppState.h"
#include "app/platform/HttpClient.h"
#include "online/core/ServerUploads.h"
#include "shell/StartEnvironment.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DayNorms;
class DayPart;
class DaySwitch;
class QAction;
class QTabWidget;
class QTimer;
class SettingsBinder;
class ProfilePage;
class MealsPage;
class StatisticsPage;
class ProductsPage;
class BurnerPage;
class ClickLabel;
class QLabel;
class QMenu;
class QPushButton;
class TrainingPage;
class MeasurementsPage;
class PhotoPage;
class ReadingsPage;
class ForumPage;
class InfoPage;
class OnlineSearch;
class ReportShare;
class TrayIcon;

/** The main window: menus, the tab control, timers and the global state of the program. */
class TForm1 : public QMainWindow, public MainActions
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    /** The frame and what the start dialog reads; buildTabs() builds the rest. */
    explicit TForm1(const StartEnvironment &environment = {}, QWidget *parent = nullptr);
    ~TForm1() override;
    /** The tabs, the menus, the timers and the grids' widths; once, by the program. */
    void buildTabs();

    AppState &state() { return m_state; }
    const AppState &state() const { return m_state; }

    QTabWidget *sPageControl1 = nullptr;
    QAction *N2 = nullptr; // "Проверить обновление"
    QAction *C1 = nullptr; // "Сохранить", hidden: save now
    QAction *C3 = nullptr; // "Синхронизация"
    /** The frame's button of the synchronisation window. */
    QPushButton *sBitBtn84 = nullptr;
    QAction *F2 = nullptr; // "Анкета клиента"
    QAction *N4 = nullptr; // "Закрыть"
    QAction *Y1 = nullptr; // "Настройки"
    QAction *N9 = nullptr; // "Добавить новый продукт"
    /** "Экспортировать статистику", hidden. */
    QAction *N23 = nullptr;
    /** "Экспортировать приемы пищи в Excel" and "Импортировать приемы пищи из Excel". */
    QAction *G3 = nullptr;
    QAction *N21 = nullptr;
    /** The status line at the foot of the window, and the picture that shows or hides it. */
    QLabel *Label44 = nullptr;
    ClickLabel *Image4 = nullptr;
    /** The server's status text, bottom right, and the online and offline pictures beside it. */
    QLabel *Label57 = nullptr;
    QLabel *Image16 = nullptr;
    QLabel *Image17 = nullptr;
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
    /** The online product search on the second page of the meals tab's search panel. */
    OnlineSearch *onlineSearch = nullptr;
    /** The shares of the ration, the training program and the training day. */
    ReportShare *reportShare = nullptr;
    /** The phrase timer: a new motivating phrase every 15 seconds. */
    QTimer *Timer1 = nullptr;
    /** The reminder engine, every second from the start to the end of the program. */
    QTimer *Timer2 = nullptr;
    /** The time since the last meal, every second. */
    QTimer *Timer8 = nullptr;
    /** The shown day's switch across the date edits. */
    DaySwitch *days = nullptr;
    /** The calorie limit, the weights, the water limit and the time since the last meal. */
    DayNorms *norms = nullptr;

    /** The start stopped (a program on a CD-ROM, RAM disk or network drive): never show it. */
    bool startStopped() const { return m_startStopped; }
    /** A take-over or session end asked the program to end; main() must not enter its loop. */
    bool exitRequested() const { return m_exitRequested; }

    /** The edit-context code (Tag) and the cell the callers set before they open a popup. */
    EditContext editContext;
    /** Closes every open edit popup without any change (a day or profile switch). */
    void closePopups();

    /** The next show restores the geometry and shows the start dialog (set by a profile switch). */
    bool firstShow() const { return m_firstShow; }
    void setFirstShow(bool on) { m_firstShow = on; }

    /** Shows the start dialog modally at the first show; tests put a stand-in here. */
    std::function<void()> showStartDialog;

    /** The font size of the main window and its grids; the grids' row heights follow. */
    void setFontSize(int size);
    /** Shows a random phrase when there is more than one. */
    void Timer1Timer();
    /** Due reminders and meal rows flagged for a reminder raise the alarm. */
    void Timer2Timer();

    /** The status line shows the statistics tab; its picture shows or hides it. */
    void Label44Click();
    void Image4Click();

    /**
     * Writes the meal CSV of the shown day to path; returns the write error, empty if none.
     * More than 50 grid rows write nothing, and tooLong, when given, says so.
     */
    QString exportRation(const QString &path, bool *tooLong = nullptr) const;

    /** The day file of the shown day (save now). */
    void C1Click();
    /** "Синхронизация": saves the day and shows the synchronisation window of the profile. */
    void C3Click();
    void savedata(const QString &path);
    void loaddata(const QString &path);
    /**
     * Writes the photo list, "settings.ini" and "ColWidths2.ini" of the open profile; false
     * (the error shown) when they were not all written or no profile is open.
     */
    bool savesettings();
    /**
     * The log-in's settings step: reads "settings.ini" and "ColWidths2.ini" of the open profile
     * into the settings and the controls; resetColumnWidths is "Сброс ширины столбцов".
     */
    void loadsettings(bool resetColumnWidths = false);
    void savetrenka();
    /** A form outside the tabs that shows part of the day joins its reset, load and save. */
    void addDayPart(DayPart *part);

    // What the pages and dialogs are handed of this window.
    AppState &appState() override { return m_state; }
    QWidget *dialogParent() override { return this; }
    QString profileFolder() const override { return profileDir(); }
    void saveDayNow() override { C1Click(); }
    void saveTrainingDay() override { savetrenka(); }
    bool saveProfileSettings() override { return savesettings(); }
    void closeEditPopups() override { closePopups(); }
    EditContext &popupContext() override { return editContext; }

    // ---- The frame: menus, tray, font size, skins, screenshot, help and tutorial -------------
    QAction *C5 = nullptr;  // "Сделать скриншот"
    QAction *N29 = nullptr; // "Соотношение БЖУ", no action
    /** "Опции": "Размер шрифта +" and "Размер шрифта -". */
    QAction *N26 = nullptr;
    QAction *N70 = nullptr;
    /** "Помощь". */
    QAction *N67 = nullptr; // "Новости"
    QAction *N5 = nullptr;  // "Справка"
    QAction *N14 = nullptr; // "Информация"
    QAction *N25 = nullptr; // "Обучение"
    QAction *A1 = nullptr;  // "F.A.Q."
    QAction *N22 = nullptr; // "О программе"
    /** Actions of the window that no menu shows: "Убрать края" (Ctrl+B) and Esc. */
    QAction *N19 = nullptr;
    QAction *N110 = nullptr;
    /** The calculator, the icon item of the menu bar; hidden when none is installed. */
    QAction *D1 = nullptr;
    /** The frame's screenshot button, beside sBitBtn84. */
    QPushButton *sBitBtn86 = nullptr;
    /** The tray icon and the item "Закрыть" of its menu. */
    TrayIcon *TrayIcon1 = nullptr;
    QAction *N1 = nullptr;

    /** The smallest and the largest font size of the window and its grids. */
    static constexpr int minFontSize = 6;
    static constexpr int maxFontSize = 24;

    /** "Сделать скриншот": the window below its menu bar, captioned, saved as PNG. */
    void sBitBtn78Click();
    /** "Обучение": the tutorial's first page at the window's lower right corner. */
    void sBitBtn54Click();
    /** Esc: hides the drop-down lists and panels and closes the open popup. */
    void N110Click();
    void N26Click();
    void N70Click();
    void N67Click();
    void N5Click();
    void N14Click();
    void A1Click();
    void N19Click();
    void N22Click();
    /** Starts the calculator found at creation. */
    void D1Click();
    /** The calculator D1 starts; empty when none was found. */
    QString calculatorPath() const { return m_calculator; }
    /** "Убрать края" only keeps its flag: the frame has no extended borders to take away. */
    bool bordersRemoved() const { return m_bordersRemoved; }

    /** Puts an icon in the tray's place (tests: a stand-in); the window owns it. */
    void setTrayIcon(std::unique_ptr<TrayIcon> icon);
    /** A click on the tray icon: the window back, the icon away. */
    void TrayIcon1Click();
    /** "Закрыть" of the tray's menu: the whole close, then the program ends. */
    void N1Click();

    /** The skin chosen in sComboBox2, while the list is enabled. */
    void sComboBox2Change();
    /** The skin stored for the start, applied before the list exists; the list shows it. */
    void showStartSkin(const std::optional<QString> &stored);
    /** The skin whose sheet is applied; the built-in look's name at start. */
    QString skinInUse() const { return m_skinInUse; }

    /**
     * A take-over request from a newer copy: save what is open and end at once. A save that
     * failed asks nothing here: endingReport() holds it for the newer copy, and the program
     * ends with 1.
     */
    void WMCopyData(int value);
    /**
     * The session ends (log-off, shut-down): save what is open and end at once; a save that
     * failed is shown first.
     */
    void endSession();
    /** The first error of the saves made while the program ends; empty when all went well. */
    QString endingReport() const { return m_endingError; }
    /** What the first show tells of the error the copy that ended for this one handed over. */
    static QString handedOverMessage(const QString &error);
    /** The start dialog was closed without a profile: end at once, nothing to save. */
    void endWithoutSaving();

    /** The main client: redirects followed, no cookies. */
    HttpClient *IdHTTP1 = new HttpClient(HttpClient::mainOptions(), this);
    /** The cache-busting stamp of now, "ddMMyyyyhhmmss". */
    static QString AntiCache();
    /**
     * The phone-sync upload. On "OK" the new stamp becomes lastSyncStamp and the outcome's
     * label is the progress step's text; another reply is shown. A failed transfer is the
     * caller's to show.
     */
    ServerUploads::Outcome SendXml(const QString &path, const QString &sentName,
                                   const QString &account, const QString &profile,
                                   const QString &key);
    /** The PC-sync upload; the reply's meaning is shown, a failed transfer is the caller's. */
    ServerUploads::Outcome SendFile(const QString &path, const QString &sentName,
                                    const QString &key, const QString &profile);
    /** The share uploads; the reply is the outcome's. */
    ServerUploads::Outcome SendFile2(const QString &path);
    ServerUploads::Outcome SendFile3(const QString &path);

    /**
     * The version check: shows whether the server answered, hands over the search token,
     * offers or forces the update and hands the news page to its window. A failure retries
     * through the start dialog's timer, 20 s later each time.
     */
    void upda(const QString &address);
    /**
     * "Проверить обновление": saves the shown day and starts the updater; the program runs on.
     * A program in a system folder points to the package instead.
     */
    void N2Click();
    /** Starts the updater of the program's folder; false when it cannot be started. */
    bool startUpdater();
    /**
     * Stands in for the backup before an accepted update (tests make it fail); returns an error
     * text, empty on success. While unset the open profile's transfer file is written.
     */
    std::function<QString(const QString &path)> profileBackupWriter;
    /** The running program's file and its version text (empty: none). */
    QString programPath() const { return m_programPath; }
    QString fileVersion() const { return m_fileVersion; }

    /** The folder of the open profile, ending in "/". */
    QString profileDir() const;

    /**
     * Sets templateDir (the data folder's "data/" with the shared-templates option, else the
     * profile folder) and lists its meal and activity templates, into their combos when these
     * exist.
     */
    void loadTemplate();
    /** The meal templates: the items of sComboBox8 when it exists, else the listed names. */
    QStringList mealTemplateNames() const;
    /**
     * Writes the sync document of the open profile to path (daycount 0: every day, N: the
     * newest N). Numbers the user products and activities on the way. Returns the error text,
     * empty on success; on error no document is left at path.
     */
    QString genSyncXML(const QString &path, int daycount);
    /**
     * Applies the downloaded sync document at path to the open profile: its profile values,
     * meal times, products, recipes, activities, portions, measures, templates and days. A
     * document that fails the check changes nothing; a failed write stops the import there.
     * True when the whole document was applied; false after its message otherwise.
     */
    bool parseSyncXML(const QString &path);
    /** The readings and training day files are named after the diary's date. */
    QString diaryDayFile(const QString &folder) const;

    // ---- Profile switch and deletion ------------------------------------------------------
    /** "Выбрать профиль", "Удалить профиль" and "Установить пароль" of "Меню". */
    QAction *D2 = nullptr;
    QAction *N12 = nullptr;
    QAction *N59 = nullptr;
    /**
     * "Выбрать профиль": saves the open profile, empties the window, reloads the bases and
     * shows the start dialog. False when the profile stays open (its user base was not saved).
     */
    bool D2Click();
    /** "Удалить профиль": after the question, closes the open profile and deletes its folder. */
    void N12Click();
    /** The name is the open profile's folder (letter case and outer blanks aside). */
    bool isOpenProfile(const QString &name) const;
    /**
     * Asks whether unsaved user-base edits are to be saved, then saves or drops them; false
     * when they could not be saved (shown), and nothing may be reloaded over them.
     */
    bool settleUserBaseEdits();
    /**
     * Before another profile is loaded: open cell edits committed, then the day, the trainings,
     * the auto-sync (unless left out), the settings and the general-base edits saved.
     */
    void saveBeforeSwitch(bool withAutoSync = true);
    /**
     * Empties every edit of this window: line, spin and date edits (the date edits to no date,
     * with no day switch), memos, and the time pickers to 00:00 unless kept. The dialogs and the
     * edit parts of combos and spin edits are left alone.
     */
    void emptyEdits(bool keepTimePickers = false);
    /** Clears the grids of this window named in names; every one when names is empty. */
    void clearGrids(const QStringList &names = {});
    /** The water, the grams, the burner's entry and the status line back to their start values. */
    void resetEntryValues();
    /**
     * Closes the open profile in this window: every edit emptied, every grid cleared, the bases
     * read again, the entry values reset and recalculated; noProfileLoaded is set.
     */
    void unloadProfile();
    /**
     * Logs in the profile of the start dialog's box, given the index and text; true when it
     * opened. When the log-in stops (password, a new name declined) this window hides and the
     * start dialog shows.
     */
    bool logInOther(int index, const QString &name);
    /** Hides this window and shows the start dialog, not modally. */
    void showStartDialogAgain();
    /** Closes the popups and puts what is still typed in a cell or an edit into its grid. */
    void commitPendingEdits();
    /** The phone-sync upload of a switch, when the sync option asks for it. */
    void autoSyncUpload();

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupTabs();
    void setupSharing();
    void setupMenus();
    void setupMainMenu();
    void setupOptionsMenu();
    void setupHelpMenu();
    void setupWindowActions();
    /** Ctrl+Tab and Ctrl+PgDown (step 1), Ctrl+Shift+Tab and Ctrl+PgUp (-1). */
    void stepTab(int step);
    void setupCalculator();
    void setupFrameButtons();
    void setupTray();
    void setupSkins();
    /** With the tray option on and a tray present, a minimised window goes to the tray. */
    void minimiseToTray();
    /** The proposed screenshot name of the shown tab. */
    QString screenshotName();
    void setupTimers();
    void setupStatusBar();

    // The creation of the window, in its order.
    void FormCreate(const StartEnvironment &environment);
    void FormCreateTabs();
    void readStartKey();
    bool chooseDataFolder(const StartEnvironment &environment);
    void loadAnimalFats();
    void loadPhrases(const QString &resource);
    void listSkins();
    void useSkin(const QString &name);
    void applyRowHeights();

    void FormShow();
    void placeAtFirstShow();
    /** The window manager's title bar and borders around the client area; none before them. */
    QMargins frame() const;
    /** Once the frame is known after the first show, the frame too is kept inside the screen. */
    void fitFrame();
    void FormActivate();
    void closeSplash();
    /** False when the window must stay open. */
    bool FormClose();
    void saveProgramKey(bool profileOpen);
    void reportError(const QString &text);
    /** The shown day's file, or today's while none is shown. */
    QString dayFileOrToday() const;
    void deleteProfileFolder(const QString &name);

    void resetDayView();
    void loadDayFile(const QString &path);
    void loadDiaryFiles();
    bool ensureProfileFolder();
    /**
     * The save of the close, the take-over and the session end: the day, the program key, the
     * settings, the trainings and the shared lists; only the window's place while no profile is
     * loaded.
     */
    void saveOpenProfile();
    /** After the last save of a take-over or session end: nothing more is saved. */
    void closeProfileForTheEnd();
    /** The accepted update offer: back up, rename the program file, start the updater, end. */
    void acceptUpdateOffer();
    /** The updater can replace the program: it does not lie in a system folder. */
    bool updaterCanReplaceProgram() const;
    /** Why a program in a system folder is updated by its package, and how. */
    QString packageUpdateText() const;
    /** Writes a list of the data folder whole; returns the error text. */
    QString writeSharedList(const QStringList &lines, const QString &relativePath,
                            bool evenEmpty = false);
    /** The six meal times the sync document carries. */
    std::array<QString, 6> mealTimesForSync() const;

    AppState m_state;
    std::unique_ptr<SettingsBinder> m_settingsFiles;
    std::vector<DayPart *> m_dayParts;
    bool m_closing = false;
    bool m_folderErrorShown = false;
    bool m_startStopped = false;
    bool m_exitRequested = false;
    QString m_endingError;
    // What the copy that ended for this one could not save, shown at the first show.
    QString m_handedOverError;
    // A save of the whole profile, which a full disk fails file after file, shows one error.
    bool m_savingProfile = false;
    bool m_saveErrorShown = false;
    bool m_firstShow = false;
    bool m_fitFrame = false;
    QString m_programPath;
    QString m_fileVersion;
    DataFolderProbes m_folderProbes;
    // What the creation read before the tabs it applies to were built.
    std::optional<int> m_startFontSize;
    std::optional<int> m_startTrainingPage;
    QString m_phraseResource;
    // The first show asked for the meals tab before it was built.
    bool m_mealsTabWanted = false;
    QString m_calculator;
    QMenu *m_trayMenu = nullptr;
    QString m_screenshotName;
    QString m_skinInUse;
    // The skins folder's names, listed before the list that shows them exists.
    QStringList m_skinNames;
    std::optional<QString> m_startSkin;
    bool m_bordersRemoved = false;
};
