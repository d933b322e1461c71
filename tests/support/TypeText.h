#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <QWidget>

/** Types text into widget, one press and release per character: keyClicks cannot type Cyrillic. */
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

/** Types text where a person's keys go: into the widget that has the focus. */
inline void typeToFocus(const QString &text)
{
    for (const QChar ch : text) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            return;
        typeText(focus, QString(ch));
    }
}

/** Presses a key where a person's keys go; the release reaches whatever has the focus then. */
inline void pressToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return;
    QTest::keyPress(focus, key, modifiers);
    if (QWidget *now = QApplication::focusWidget())
        QTest::keyRelease(now, key, modifiers);
}
