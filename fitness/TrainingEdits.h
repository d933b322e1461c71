#pragma once

#include "app/EditContext.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class MainActions;
class QAction;
class QComboBox;
class QMenu;
class QTimeEdit;
class QWidget;
class StringGrid;
class StringGridView;
class TForm19;
class TForm29;
class TrainingPage;

/**
 * The editing of the training grids: clicks and keys on the cells, the set popup, comments,
 * the technique lists, row drags, the grids' menus and clipboard, the buttons that add
 * exercises and programs, renaming and loading a program, and the diary header.
 */
class TrainingEdits : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrainingEdits)

public:
    TrainingEdits(TrainingPage *page, MainActions &main);

    /** The set popup and the text popup, built after the tabs, with their training handlers. */
    void install(TForm19 *textPopup, TForm29 *setPopup);

    /** A press on a grid cell (col, row) at a screen point; row 0 is the header. */
    void gridMouseDown(StringGrid *grid, int col, int row, Qt::MouseButton button,
                       const QPoint &at);
    /** A character typed on a grid. */
    void gridKeyPress(StringGrid *grid);
    /** The diary's double click on its current cell. */
    void trenkaDblClick();
    /** Moves a row by its number and renumbers; the new order is saved at once. */
    void rowMoved(StringGrid *grid, int from, int to);

    // The menu commands of a grid.
    void copyRow(StringGrid *grid);
    void copyAll(StringGrid *grid);
    void cutRow(StringGrid *grid);
    void pasteRows(StringGrid *grid);
    void deleteRow(StringGrid *grid);
    void clearAll(StringGrid *grid);
    void duplicateRow(StringGrid *grid);

    /** "Добавить" of the program (sEdit8) or the diary (sEdit12). */
    void addExercise(StringGrid *grid);
    /** A new program: the program page with an empty grid, waiting for a name. */
    void newProgram();
    /** The rename button: the text popup with the program's name. */
    void sBitBtn79Click(const QPoint &at);
    /** "Загрузить": the program named in sComboBox33 appended to the day's rows. */
    void sBitBtn70Click();
    /** The diary's time pickers: the current time, or 00:00 when they show it already. */
    void timePickerDblClick(QTimeEdit *picker);

    /** The set popup's OK for its context; false keeps it open. */
    bool writeSet(const EditContext &context, const QString &text);
    /** The text popup's comment (codes 13 and 14) and program name (code 15). */
    void writeComment(const EditContext &context, const QString &text);
    bool writeProgramName(const QString &text);

    /** Hides both technique lists. */
    void hideTechniqueLists();

    /** Shows an exercise's statistics after the switch to page 2 (the statistics page). */
    std::function<void(const QString &exercise)> showExerciseStatistics;
    /** The diary changed what the day score counts. */
    std::function<void()> dayScoreChanged;

    QMenu *PopupMenu4 = nullptr;
    QAction *N39 = nullptr; // "Копировать"
    QAction *N44 = nullptr; // "Вставить"
    QAction *N41 = nullptr; // "Копировать все"
    QAction *N42 = nullptr; // "Вырезать"
    QAction *N38 = nullptr; // "Удалить"
    QAction *N37 = nullptr; // "Очистить все"
    QAction *N50 = nullptr; // "Дублировать"
    QMenu *PopupMenu9 = nullptr;
    QAction *MenuItem2 = nullptr;
    QAction *MenuItem6 = nullptr;
    QAction *MenuItem3 = nullptr;
    QAction *MenuItem5 = nullptr;
    QAction *MenuItem8 = nullptr;
    QAction *MenuItem9 = nullptr;
    QAction *N49 = nullptr;
    QComboBox *sComboBox9 = nullptr;  // techniques of the program
    QComboBox *sComboBox10 = nullptr; // techniques of the diary
    int techniqueCellCol = -1;
    int techniqueCellRow = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMenu *makeMenu(StringGridView *view, const QList<QAction **> &actions);
    void setupGrid(StringGridView *view);
    void setupTechniqueList(QComboBox *list, StringGridView *view);
    void enableRowItems(StringGrid *grid, bool on);
    bool isProgram(const StringGrid *grid) const;
    StringGridView *viewOf(const StringGrid *grid) const;
    QComboBox *techniqueListOf(const StringGrid *grid) const;
    void openSetPopup(StringGrid *grid, int col, int row, const QString &preset, const QPoint &at);
    void techniqueChosen(QComboBox *list);
    // Renumbering, the day score and the save after rows were added, moved or removed.
    void rowsChanged(StringGrid *grid);
    void save();

    TrainingPage *m_page;
    MainActions &m_main;
    QPointer<TForm19> m_textPopup;
    QPointer<TForm29> m_setPopup;
    // The drop-down views of sComboBox9 and sComboBox10.
    QList<QObject *> m_techniqueViews{nullptr, nullptr};
    // A drag by the number column: the grid and the row pressed.
    StringGrid *m_dragGrid = nullptr;
    int m_dragRow = -1;
    // The technique list to drop down when the pressed button is released.
    QComboBox *m_dropDown = nullptr;
};
