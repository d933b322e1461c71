#pragma once

#include "app/DayPart.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class ClickLabel;
class DateEdit;
class MainActions;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class StringGridView;
class QTimeEdit;
class StringGrid;
class QHBoxLayout;
class TrainingEdits;
class TrainingExports;
class ExerciseCatalogue;
class QVBoxLayout;
class TrainingStatsPage;
struct AppState;

/** The training tab: programs, the diary of the shown day and the statistics. */
class TrainingPage : public QWidget, public DayPart
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrainingPage)

public:
    static constexpr int trainingColumns = 11;

    TrainingPage(AppState &state, MainActions &main, QWidget *parent = nullptr);

    // Its part of the shown day, for the main window's reset, load and save.
    void resetDay() override;
    void takeDay(const DayContent &day) override;
    void dayLoaded() override;
    void giveDay(DayParts &parts) override;
    /** The diary's date, which names the readings and training day files. */
    QString diaryDateText() const;

    /**
     * Renumbers the program grid, lists the current program when it is new and recomputes the
     * day score.
     */
    void peresch5();
    /** Renumbers the diary grid. */
    void peresch6();

    /** Loads the program named by sComboBox7 into the program grid. */
    void sComboBox7Change();
    /**
     * Lists the profile's and the built-in programs and chooses the current one: the shown
     * program when keepProgram and it is listed, else the stored or the first one.
     */
    void buildProgramLists(bool keepProgram = false);
    /** Loads the exercise base, its lists, the readings' name lists and the program lists. */
    void loadexe(bool keepProgram);
    /**
     * Writes the current program's file and the diary's training day file (or deletes it).
     * Returns the error texts, empty when all went well.
     */
    QString savetrenka();
    /** Shows the training day file at path in the diary header and grid (the day load). */
    void loadTrainingDay(const QString &path);

    /** Deletes the current program of the profile after a question. */
    void sBitBtn20Click();
    /** Empties the day's training after a question (also the diary menu's "Очистить все"). */
    void sBitBtn67Click();

    /**
     * Gives the current program a new name: its old profile file is deleted and both lists
     * show the new name; the next save writes it. Returns why nothing changed, else empty.
     */
    QString renameProgram(const QString &newName);
    /** The file of a program in the profile's folder or the built-in one; empty when none. */
    QString programPath(const QString &name, bool builtIn) const;

    /** The profile's folder of programs and training days, ending in "/". */
    QString trainingDir() const;
    /** The built-in programs beside the program, ending in "/". */
    QString builtInDir() const;

    QTabWidget *sPageControl2 = nullptr;
    StringGrid *TrenPlan = nullptr;
    StringGrid *trenka = nullptr;
    StringGridView *TrenPlanView = nullptr;
    StringGridView *trenkaView = nullptr;
    QComboBox *sComboBox7 = nullptr;
    QPushButton *sBitBtn20 = nullptr;
    QLineEdit *sEdit8 = nullptr;
    DateEdit *sDateEdit8 = nullptr;
    QPushButton *sBitBtn62 = nullptr; // previous day
    QPushButton *sBitBtn61 = nullptr; // next day
    QComboBox *sComboBox33 = nullptr;
    QComboBox *sComboBox5 = nullptr;
    QPlainTextEdit *sMemo1 = nullptr;
    QTimeEdit *sTimePicker4 = nullptr;
    QTimeEdit *sTimePicker5 = nullptr;
    QPushButton *sBitBtn67 = nullptr;
    /** The day's training summary as its hint; a click copies it. */
    ClickLabel *star7 = nullptr;
    QLineEdit *sEdit12 = nullptr;
    QPushButton *sBitBtn55 = nullptr; // "Добавить" (program)
    QPushButton *sBitBtn60 = nullptr; // "Добавить" (diary)
    QPushButton *sBitBtn34 = nullptr; // new program (program page)
    QPushButton *sBitBtn63 = nullptr; // new program (diary page)
    QPushButton *sBitBtn79 = nullptr; // rename the program
    QPushButton *sBitBtn70 = nullptr; // "Загрузить"
    // The exercise pickers of the two pages.
    QWidget *sPanel7 = nullptr;
    QWidget *sPanel20 = nullptr;
    /** The grids' clicks, menus, set and technique edits, buttons and header. */
    TrainingEdits *edits = nullptr;
    /** The foot buttons of both pages: exports, imports, forum texts, printing. */
    TrainingExports *exports = nullptr;
    /** Page 2: the statistics of all training days. */
    TrainingStatsPage *statistics = nullptr;
    /** The exercise display and the pickers of both pages. */
    ExerciseCatalogue *catalogue = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupProgramPage();
    void setupDiaryPage();
    bool profileOpen() const;
    // Loads name with the folders' listings when they are at hand (null: list them now).
    void loadProgram(const QStringList *profileFiles, const QStringList *builtInFiles);
    void listProgram(const QString &name);
    void showError(const QString &text);
    // Empty when the file is gone (or never was), else why it stays.
    static QString removeError(const QString &path);

    AppState &m_state;
    QHBoxLayout *m_programFoot = nullptr;
    QHBoxLayout *m_diaryFoot = nullptr;
    QVBoxLayout *m_programLayout = nullptr;
    QHBoxLayout *m_programAddBar = nullptr;
    QHBoxLayout *m_diaryAddBar = nullptr;
    // The file the program grid holds and the combo text it was loaded for: a save writes only
    // that file, so a program file is never rewritten before it was read.
    QString m_planFile;
    QString m_planName;
    // The training day file the diary holds, for the same reason.
    QString m_diaryFile;
};
