#pragma once

#include "tests/support/TypeText.h"

#include <QList>
#include <QTabWidget>

/** The tabs a person steps through with a key pressed where the focus is. */
namespace TabSteps {

/** Presses the key once per tab, to the focus widget each time; the tab shown after each. */
inline QList<int> press(const QTabWidget *tabs, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QList<int> seen;
    for (int i = 0; i < tabs->count(); ++i) {
        pressToFocus(key, modifiers);
        seen << tabs->currentIndex();
    }
    return seen;
}

/** Every tab once from start, step by step, back to start. */
inline QList<int> expected(int start, int step, int count)
{
    QList<int> tabs;
    for (int i = 1; i <= count; ++i)
        tabs << (start + i * step + count * count) % count;
    return tabs;
}

} // namespace TabSteps
