#pragma once

#include "fitness/core/ExerciseBase.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>

class ClickLabel;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QWidget;
class StringGridView;
class TForm14;
class TrainingPage;
struct AppState;

/**
 * The exercise base on the training pages: the display of one exercise on the programs page
 * (picture, muscle gauges, link and description), the pickers over both grids and their
 * searches, and the loading of the base with the lists built from it.
 */
class ExerciseCatalogue : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExerciseCatalogue)

public:
    ExerciseCatalogue(AppState &state, TrainingPage *page, QWidget *programPage,
                      QWidget *diaryPage);

    /**
     * The own-exercises window the load refills and "Добавить упражнение" opens, and the reload
     * of the readings' name lists, which the base feeds too.
     */
    void install(TForm14 *editor, std::function<void()> reloadReadingNames);

    /** The display column beside the program grid. */
    QWidget *display() const;

    /**
     * Loads the built-in base (unpacked and sorted once a run) and "userex2.csv", refills the
     * editor's grid, the group and exercise lists, the readings' name lists and the program
     * lists. keepProgram keeps the shown program while it is listed.
     */
    void loadexe(bool keepProgram);
    /** Shows a record of the base on the programs page. */
    void ShowExe(qsizetype index);

    void programSearch(const QString &text);
    void diarySearch(const QString &text);
    /** Shows a page's picker over its grid. */
    void showPicker(bool program);
    void groupClick(bool program, const QString &group);
    void sBitBtn39Click();
    void sBitBtn40Click();

    const ExerciseBase &base() const { return m_base; }
    /** The text of the last description hint shown (tests). */
    QString lastHint() const { return m_lastHint; }

    QWidget *sPanel1 = nullptr;
    QGroupBox *sPanel3 = nullptr;
    ClickLabel *Image10 = nullptr;
    std::array<QProgressBar *, ExerciseBase::gaugeCount> gauges{};
    std::array<ClickLabel *, ExerciseBase::gaugeCount> labels{};
    QPushButton *sBitBtn39 = nullptr; // "Описание"
    QPushButton *sBitBtn40 = nullptr; // "Ссылка"
    QLabel *sEdit8Label = nullptr;
    QListWidget *sListBox1 = nullptr;
    QListWidget *sListView1 = nullptr;
    QListWidget *sListBox3 = nullptr;
    QListWidget *sListView2 = nullptr;
    QPushButton *sBitBtn42 = nullptr; // clear, programs page
    QPushButton *sBitBtn58 = nullptr; // clear, diary page
    QPushButton *sBitBtn57 = nullptr; // new exercise, programs page
    QPushButton *sBitBtn59 = nullptr; // new exercise, diary page

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupDisplay();
    void setupPicker(bool program);
    void placePicker(bool program);
    bool editKey(bool program, int key);
    void openEditor();
    void fillLists();
    QWidget *picker(bool program) const;
    QLineEdit *edit(bool program) const;
    QListWidget *list(bool program) const;
    StringGridView *gridView(bool program) const;

    AppState &m_state;
    QPointer<TForm14> m_editor;
    std::function<void()> m_reloadReadingNames;
    TrainingPage *m_page;
    QWidget *m_programPage;
    QWidget *m_diaryPage;
    ExerciseBase m_base;
    QStringList m_builtIn;
    bool m_builtInLoaded = false;
    QString m_lastHint;
    QString m_link;
};
