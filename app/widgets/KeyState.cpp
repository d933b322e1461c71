#include "app/widgets/KeyState.h"

#include <QGuiApplication>

// The live state, not the one of the last event: a mouse handler asks while the key is held.
bool isCtrlDown()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

bool isShiftDown()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}
