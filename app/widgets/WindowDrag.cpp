/*
 * Filters the mouse events of the handles and moves the window with them. A left press records the
 * grab point, moves follow it, and a release or stop ends the drag.
 */
#include "app/widgets/WindowDrag.h"

#include <QMouseEvent>
#include <QWidget>

WindowDrag::WindowDrag(QWidget *window, std::initializer_list<QWidget *> handles)
    : QObject(window)
    , m_window(window)
{
    for (QWidget *handle : handles)
        handle->installEventFilter(this);
}

bool WindowDrag::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        m_dragging = true;
        // Pressing at (500, 300) with the frame corner at (400, 280) stores (100, 20); a cursor at
        // (510, 310) then puts the corner at (410, 290).
        m_offset = mouse->globalPosition().toPoint() - m_window->frameGeometry().topLeft();
        return true;
    }
    case QEvent::MouseMove:
        if (m_dragging) {
            m_window->move(static_cast<QMouseEvent *>(event)->globalPosition().toPoint() -
                           m_offset);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
