#pragma once

#include <QApplication>
#include <QSize>
#include <QTest>
#include <QWidget>

// The smallest screen the program is made for.
inline const QSize smallScreen(1024, 700);

// The window shown as large as the small screen, laid out and active, as a user sees it there.
inline bool showOnSmallScreen(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    const bool exposed = QTest::qWaitForWindowExposed(window);
    // Resized once shown: a window shown for the first time is fitted to the platform's screen.
    window->resize(smallScreen);
    QCoreApplication::processEvents();
    return exposed && window->size() == smallScreen;
}
