#pragma once

#include <QObject>
#include <QPoint>

#include <initializer_list>

class QWidget;

/**
 * Moves a frameless window while the left button drags one of its handles (a title panel, a
 * label). Owned by the window.
 */
class WindowDrag : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowDrag)

public:
    WindowDrag(QWidget *window, std::initializer_list<QWidget *> handles);

    /** Ends a drag in progress, e.g. when the window hides with the button still down. */
    void stop() { m_dragging = false; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QPoint m_offset;
    bool m_dragging = false;
};
