#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

struct AppState;
class MainActions;
class MealsPage;
class TForm15;
class TForm16;
class TForm19;
class TForm29;
class TForm5;

/**
 * The mouse on the meal grid: presses on its cells and its header go to sgMouseDown, and the
 * view's own press handling never runs, so it cannot move the current cell or the marks.
 */
class MealGridMouse : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MealGridMouse)

public:
    MealGridMouse(AppState &state, MealsPage &page, MainActions &main);
    /**
     * The popups a cell opens, the training set popup a press closes, and the water counter
     * whose log loses a deleted water row.
     */
    void install(TForm15 *numberPopup, TForm16 *timePopup, TForm19 *textPopup, TForm29 *setPopup,
                 TForm5 *waterCounter);

    /** A press on cell (col, row), row 0 the header; col and row are -1 off the cells. */
    void sgMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int col, int row,
                     const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void closeEditPopups();
    void setMenuEnabled(bool enabled);
    void cellAction(Qt::MouseButton button, int col, int row, const QPoint &globalPos);
    void deleteRow(int row);
    void toggleFlag(int col, int row);
    void headerClick(int col);

    AppState &m_state;
    MealsPage &m_page;
    MainActions &m_main;
    QPointer<TForm15> m_numberPopup;
    QPointer<TForm16> m_timePopup;
    QPointer<TForm19> m_textPopup;
    QPointer<TForm29> m_setPopup;
    QPointer<TForm5> m_waterCounter;
};
