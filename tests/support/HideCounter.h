/*
 * Counts the hide events of one window through an event filter; the counter is the window's child
 * and is deleted with it.
 */
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

/** Counts the times a window was hidden. */
class HideCounter : public QObject
{
public:
    explicit HideCounter(QWidget *watched)
        : QObject(watched)
    {
        watched->installEventFilter(this);
    }
    int hides = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            ++hides;
        return false;
    }
};
