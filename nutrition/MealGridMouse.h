#pragma once

#include <QObject>
#include <QPoint>

struct AppState;
class MealsPage;

/**
 * The mouse on the meal grid: presses on its cells and its header go to sgMouseDown, and the
 * view's own press handling never runs, so it cannot move the current cell or the marks.
 */
class MealGridMouse : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MealGridMouse)

public:
    MealGridMouse(AppState &state, MealsPage &page);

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
};
