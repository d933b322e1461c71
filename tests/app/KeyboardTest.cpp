/*
 * Sends key presses and clicks to the shown main window and checks where the focus, the current
 * tab, the menus and the shortcuts end up. The fixture opens a profile and waits until the window
 * is active, because focus and shortcuts depend on that. The tests of tabs, grid and menus start
 * from focusMealCell() and call it again before each new pass, since the pass before has moved the
 * focus away. The shortcut test instead clicks through the edits of each tab, with the actions'
 * own slots replaced by counters.
 */
#include "app/core/StringGrid.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/MealsPage.h"
#include "online/InfoPage.h"
#include "shell/TForm1.h"
#include "tests/support/Harness.h"
#include "tests/support/MealRow.h"
#include "tests/support/Printers.h"
#include "tests/support/TabSteps.h"
#include "tests/support/TypeText.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QDate day(2024, 3, 7);

class Keyboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        h.openProfile(u"Анна"_s, day);
        form1()->show();
        QApplication::setActiveWindow(form1());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form1()));
    }

    TForm1 *form1() const { return h.form1(); }
    QTabWidget *tabs() const { return form1()->sPageControl1; }

    /** A click on a food's name in the meal grid, which gives the grid the focus and no popup. */
    void focusMealCell()
    {
        tabs()->setCurrentWidget(form1()->meals);
        StringGrid &sg = *form1()->meals->sg;
        // The grid is filled anew on each call, so a pass does not depend on what the keys of the
        // pass before did to it.
        sg.setRowCount(3);
        sg.setRow(1, food(u"08:00"_s, u"Каша"_s, {u"200"_s, u"6"_s, u"4"_s, u"30"_s, u"180"_s}));
        sg.setRow(2, food(u"09:00"_s, u"Чай"_s, {u"200"_s, u"0"_s, u"0"_s, u"0"_s, u"2"_s}));
        StringGridView *view = form1()->meals->sgView;
        // visualRect() is in viewport coordinates, so the click has to go to the viewport and not
        // to the view around it.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(0, 1)).center());
        ASSERT_EQ(QApplication::focusWidget(), view);
    }

    Harness h{QDateTime(day, QTime(9, 5, 3))};
};

} // namespace

TEST_F(Keyboard, CtrlTabAndCtrlPageKeysStepThroughEveryTabFromAMealGridCell)
{
    // Qt usually reports Shift+Tab as Key_Backtab, but the plain Tab key with Shift can arrive
    // too, so both forms are expected to step back.
    const struct {
        const char *keys;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int step;
    } cases[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 1},
        {"Ctrl+PgDown", Qt::Key_PageDown, Qt::ControlModifier, 1},
        {"Ctrl+Shift+Tab", Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, -1},
        {"Ctrl+Shift+Backtab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
        {"Ctrl+PgUp", Qt::Key_PageUp, Qt::ControlModifier, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        focusMealCell();
        // The expected steps count from 1, the index of the meals tab that focusMealCell() has
        // just made current.
        const QList<int> seen = TabSteps::press(tabs(), c.key, c.modifiers);
        EXPECT_EQ(seen, TabSteps::expected(1, c.step, tabs()->count()));
    }
}

// Tab and Shift+Tab walk through the cells but must not wrap round, or the keyboard could not
// leave the grid. Both ends are tried, each from a fresh focus.
TEST_F(Keyboard, TabLeavesAGridAfterItsLastCellAndShiftTabBeforeItsFirst)
{
    focusMealCell();
    StringGridView *view = form1()->meals->sgView;
    view->setCurrentIndex(view->model()->index(0, 0));
    pressToFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), view) << "Shift+Tab went round to the last cell";

    focusMealCell();
    const QAbstractItemModel *cells = view->model();
    int lastColumn = cells->columnCount() - 1;
    // Hidden columns cannot become the current cell by Tab, so the last cell is the last one still
    // shown.
    while (view->isColumnHidden(lastColumn))
        --lastColumn;
    const int lastRow = cells->rowCount() - 1;
    // Starts one cell before the end: the first Tab must stay in the grid and reach the last cell,
    // and the second must leave it without moving the current cell.
    view->setCurrentIndex(cells->index(lastRow, lastColumn - 1));
    pressToFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), view) << "Tab inside the grid moves to the next cell";
    EXPECT_EQ(view->currentIndex(), cells->index(lastRow, lastColumn));
    pressToFocus(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), view) << "Tab went round to the first cell";
    EXPECT_EQ(view->currentIndex(), cells->index(lastRow, lastColumn));
}

TEST_F(Keyboard, F10AndTheUnderlinedLettersOpenTheMenus)
{
    focusMealCell();
    const QList<QAction *> bar = form1()->menuBar()->actions();
    pressToFocus(Qt::Key_F10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar.at(0)->menu()->isVisible(); }));
    // An open menu takes the keyboard, so it has to be closed, and seen to be closed, before the
    // next key is sent to the window.
    QTest::keyClick(bar.at(0)->menu(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar.at(0)->menu()->isVisible(); }));

    // Alt and the underlined letter of the Russian group.
    const struct {
        int index;
        char16_t letter;
    } menus[] = {{0, u'М'}, {1, u'О'}, {2, u'П'}};
    for (const auto &m : menus) {
        SCOPED_TRACE(m.index);
        QApplication::setActiveWindow(form1());
        focusMealCell();
        QMenu *menu = bar.at(m.index)->menu();
        // The ampersand must stand right before the letter, since it is what makes Alt and that
        // letter open the menu.
        EXPECT_TRUE(bar.at(m.index)->text().contains(u'&' + QString(m.letter)));
        // keyClick() knows no Cyrillic key: the key and its text, as the keyboard sends them.
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                            Qt::Key(QChar(m.letter).unicode()), QString(QChar(m.letter).toLower()),
                            Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
        QTest::keyClick(menu, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }));
    }
}

// Presses all the shortcuts in each edit that takes the focus by a click, since an edit could
// swallow a key such as Ctrl+U or Ctrl+B before the window's action sees it.
TEST_F(Keyboard, EveryMenuShortcutWorksFromEveryEditOfEveryTab)
{
    const struct {
        QAction *action;
        QKeySequence keys;
    } shortcuts[] = {
        {form1()->N2, QKeySequence(Qt::CTRL | Qt::Key_U)},
        {form1()->C5, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {form1()->C3, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {form1()->N4, QKeySequence(Qt::ALT | Qt::Key_F4)},
        {form1()->N5, QKeySequence(Qt::Key_F1)},
        {form1()->N14, QKeySequence(Qt::Key_F2)},
        {form1()->N19, QKeySequence(Qt::CTRL | Qt::Key_B)},
    };
    // Only the way to the action is under test here: what each does is tested beside it.
    QHash<QAction *, int> triggered;
    for (const auto &s : shortcuts) {
        ASSERT_EQ(s.action->shortcut(), s.keys) << s.action->objectName().toStdString();
        // Drops every slot connected to the signal, so a key only counts. Otherwise Ctrl+P, for
        // one, would open the screenshot's save dialog in the middle of the loop.
        QObject::disconnect(s.action, &QAction::triggered, nullptr, nullptr);
        QObject::connect(s.action, &QAction::triggered, form1(),
                         [&triggered, action = s.action] { ++triggered[action]; });
    }

    for (int tab = 0; tab < tabs()->count(); ++tab) {
        SCOPED_TRACE(tabs()->tabText(tab).toStdString());
        QTest::mouseClick(tabs()->tabBar(), Qt::LeftButton, {},
                          tabs()->tabBar()->tabRect(tab).center());
        ASSERT_EQ(tabs()->currentIndex(), tab);
        QList<QWidget *> edits;
        for (QWidget *w : tabs()->widget(tab)->findChildren<QWidget *>()) {
            const bool edit = qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w);
            // Edits on inner pages that are not shown are passed over, because a click cannot
            // reach them.
            if (edit && w->isVisible() && w->isEnabled())
                edits << w;
        }
        int tested = 0;
        for (QWidget *edit : std::as_const(edits)) {
            SCOPED_TRACE(edit->objectName().toStdString());
            QApplication::setActiveWindow(form1());
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, edit->height() / 2));
            QWidget *focus = QApplication::focusWidget();
            // A click that opened a popup or moved the focus elsewhere tests nothing here.
            if (!focus || (focus != edit && !focus->isAncestorOf(edit)) ||
                QApplication::activePopupWidget())
                continue;
            for (const auto &s : shortcuts) {
                SCOPED_TRACE(s.keys.toString().toStdString());
                const int before = triggered.value(s.action);
                const QKeyCombination key = s.keys[0];
                QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
                // Exactly one more: a swallowed or ambiguous shortcut would add nothing, and one
                // handled twice would add two.
                EXPECT_EQ(triggered.value(s.action), before + 1);
            }
            ++tested;
        }
        // The information tab is a page and nothing else.
        if (tab != tabs()->indexOf(form1()->info)) {
            // Without this a tab whose edits were all skipped would pass with no key pressed.
            EXPECT_GT(tested, 0);
        }
    }
}
