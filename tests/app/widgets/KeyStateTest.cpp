/*
 * Sends Ctrl and Shift presses and releases to a shown window and checks that the two key queries
 * follow.
 */
#include "app/widgets/KeyState.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

TEST(KeyState, FollowsTheHeldModifierKeys)
{
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Keys sent to the QWindow take Qt's window-system path, which updates the application's
    // modifier state; the handle exists only after show().
    QWindow *handle = window.windowHandle();
    ASSERT_NE(handle, nullptr);

    QTest::keyPress(handle, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(isCtrlDown());
    EXPECT_FALSE(isShiftDown());
    QTest::keyRelease(handle, Qt::Key_Control);

    QTest::keyPress(handle, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_FALSE(isCtrlDown());
    EXPECT_TRUE(isShiftDown());
    QTest::keyRelease(handle, Qt::Key_Shift);

    EXPECT_FALSE(isCtrlDown());
    EXPECT_FALSE(isShiftDown());
}
