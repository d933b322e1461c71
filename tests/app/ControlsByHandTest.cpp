/*
 * Drives the program's windows through Qt's widget tree and simulated mouse and key events, and
 * checks that what is on screen answers a person. Small helpers decide whether a control has
 * something attached, bring a control onto a shown page and work out where to click. The fixture
 * logs a profile in, shows the main window and lists the windows to walk through. Order matters: a
 * control has to be revealed before its visibility or focus means anything. Code that must run
 * while a modal window is open is set up before the click that opens it.
 */
#include "app/TForm19.h"
#include "app/core/AppState.h"
#include "app/core/Clock.h"
#include "app/core/TextFile.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/PopupBase.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/MealsPage.h"
#include "nutrition/TForm32.h"
#include "nutrition/TForm7.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"
#include "tests/support/WhileModal.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// isSignalConnected is protected; a pointer to it through a subclass calls it on any object.
struct SignalPeek : QObject {
    using QObject::isSignalConnected;
};
// The using declaration changes the access and not the type, so this is a member pointer of
// QObject itself and can be applied to a plain QObject without a cast.
constexpr auto signalConnected = &SignalPeek::isSignalConnected;

// The signature must be written as Qt normalises it, for example "clicked(bool)". A class without
// that signal gives index -1 and so false, which lets buttonReaches ask a push button about
// stateChanged(int) without harm.
bool connected(const QObject *object, const char *signature)
{
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfSignal(signature);
    return index >= 0 && (object->*signalConnected)(meta->method(index));
}

// A button that opens a menu or carries a default action needs no connection of its own, so those
// cases are settled first. After that one connected signal is enough, whoever made the connection.
bool buttonReaches(const QAbstractButton *button)
{
    if (auto *push = qobject_cast<const QPushButton *>(button); push && push->menu())
        return true;
    if (auto *tool = qobject_cast<const QToolButton *>(button);
        tool && (tool->defaultAction() || tool->menu()))
        return true;
    for (const char *signal :
         {"clicked(bool)", "toggled(bool)", "pressed()", "released()", "stateChanged(int)"}) {
        if (connected(button, signal))
            return true;
    }
    return false;
}

// An action with a submenu does its work by opening it, so it counts as handled even with nothing
// connected.
bool actionReaches(const QAction *action)
{
    return action->menu() || connected(action, "triggered(bool)") ||
           connected(action, "toggled(bool)");
}

/** Makes every tab page and stacked page that holds widget the shown one, and its window. */
void reveal(QWidget *widget)
{
    for (QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        // QTabWidget keeps its pages in a QStackedWidget of its own, so this one cast serves tab
        // pages and plain stacks. The climb goes on to the window, so nested pages are switched as
        // well: an inner page first, then the outer page that holds it.
        if (auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget()))
            stack->setCurrentWidget(w);
    }
    QWidget *window = widget->window();
    if (!window->isVisible()) {
        // A modal dialog would block input to the other windows. Qt takes a change of modality
        // into account when a window is shown, so it has to come before show().
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->setModal(false);
        window->show();
    }
    // Keyboard focus follows the active window, and the pending events must run before a caller
    // relies on layout or visibility.
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
}

/** Where a person clicks to reach the first section of a date or time edit: on its text. */
QPoint firstSection(QDateTimeEdit *edit)
{
    const QLineEdit *line = edit->findChild<QLineEdit *>();
    // One digit's width in from the left edge lies on the text and not on the frame. With contents
    // starting at x = 2 and a zero 7 pixels wide, the click falls at x = 9, inside the first two
    // digits.
    const QPoint inLine(line->contentsRect().left() + line->fontMetrics().horizontalAdvance(u'0'),
                        line->height() / 2);
    // The point is mapped because the callers click on the date edit, not on the line edit inside
    // it.
    return line->mapTo(edit, inLine);
}

/** The texts of a dialog's buttons as shown, without their shortcut marks. */
QStringList buttonTexts(const QWidget *dialog)
{
    QStringList texts;
    // Going through the button boxes leaves out a dialog's other buttons, such as the navigation
    // buttons of a file dialog.
    for (const QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>()) {
        for (const QAbstractButton *button : box->buttons())
            texts << QString(button->text()).remove(u'&');
    }
    return texts;
}

// The result, such as Form1/sCheckBox1 "Искать по подстроке", is also the key used in
// readByOtherHandlers, so a change of format here must be made there too. A control that is not a
// widget gets "?" for its window.
QString describe(const QObject *control, const QString &caption)
{
    const QWidget *window = nullptr;
    if (auto *widget = qobject_cast<const QWidget *>(control))
        window = widget->window();
    return (window ? window->objectName() : u"?"_s) + u'/' + control->objectName() + u" \""_s +
           caption + u'"';
}

class ControlsByHand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The answer has to be queued before logIn, because the question comes up during that
        // call.
        DialogService::queue(DialogService::Answer::ok()); // create the new profile
        ASSERT_TRUE(h.logIn(u"Анна"_s));
        form1()->show();
        QApplication::setActiveWindow(form1());
    }

    // GoogleTest calls this before it destroys the fixture, so the harness and its main window
    // still exist here.
    void TearDown() override
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window != form1() && window->isVisible())
                window->hide();
        }
    }

    TForm1 *form1() const { return h.form1(); }

    /** Every window of the program: the main window and the dialogs it owns. */
    QList<QWidget *> windows() const
    {
        QList<QWidget *> found{form1()};
        // The search is recursive. The isWindow() test drops dialogs embedded in another window,
        // and Qt's file dialogs are left out because their buttons are not the program's.
        for (QDialog *dialog : form1()->findChildren<QDialog *>()) {
            if (dialog->isWindow() && !qobject_cast<QFileDialog *>(dialog))
                found.append(dialog);
        }
        return found;
    }

    /** The shown, enabled buttons of a window with no handler, as it stands now. */
    void collectButtons(QWidget *window, QSet<QString> &dead) const
    {
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            // findChildren also descends into dialogs owned by this window, so a button counts
            // here only if this is its own window. isVisible() is false on a page that is not
            // shown, which is why the caller turns the pages and calls again; the set absorbs
            // buttons met more than once.
            if (button->window() != window || !button->isVisible() || !button->isEnabled())
                continue;
            // Parts of Qt's own controls (a tab bar's scroll arrows, a combo's or spin box's).
            if (!button->objectName().isEmpty() && !buttonReaches(button))
                dead.insert(describe(button, button->text()));
            else if (button->objectName().isEmpty() && !button->text().isEmpty() &&
                     !qobject_cast<QDialogButtonBox *>(button->parentWidget()) &&
                     !buttonReaches(button))
                dead.insert(describe(button, button->text()));
        }
    }

    Harness h;
};

} // namespace

// Check boxes whose state another control's handler reads; none has a handler of its own.
const QSet<QString> readByOtherHandlers = {
    // The products tab's find reads it at each change of the find text.
    u"Form1/sCheckBox1 \"Искать по подстроке\""_s,
    // The measurements tab reads it when a date is added.
    u"Form1/sCheckBox4 \"Добавлять в начало списка\""_s,
    // The time popup's OK reads it.
    u"Form16/sCheckBox1 \"Изменить время всего приема пищи\""_s,
    // The phone upload and download read it.
    u"Form18/sCheckBox2 \"Игнорировать дни с пустыми приемами пищи\""_s,
    // The news window's close reads it.
    u"Form26/sCheckBox1 \"Больше не показывать информацию на эту тему\""_s,
    // The log-in reads it before it applies the stored column widths.
    u"Form3/sCheckBox3 \"Сброс ширины столбцов\""_s,
};

TEST_F(ControlsByHand, EveryShownButtonAndMenuItemHasItsHandler)
{
    QSet<QString> dead;
    for (QWidget *window : windows()) {
        SCOPED_TRACE(window->objectName().toStdString());
        // For a window itself the climb in reveal ends at once, so this just shows and activates
        // it.
        reveal(window);
        collectButtons(window, dead);
        // Every page of every tab control in turn.
        for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
            if (tabs->window() != window)
                continue;
            // A tab control may sit on a page of another one. Unless that outer page is shown, the
            // buttons inside would count as invisible and be passed over.
            reveal(tabs);
            for (int i = 0; i < tabs->count(); ++i) {
                // A person cannot get to a disabled or hidden tab, so its buttons are not judged.
                if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i))
                    continue;
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
                collectButtons(window, dead);
            }
        }
        // Menus are examined without being opened, so it is the action's own visible and enabled
        // state that counts.
        for (QMenu *menu : window->findChildren<QMenu *>()) {
            for (QAction *action : menu->actions()) {
                if (action->isSeparator() || !action->isVisible() || !action->isEnabled())
                    continue;
                // A QMenu is a window in its own right, so describe names the menu twice and not
                // the form; the form's name is therefore added at the end.
                if (!actionReaches(action))
                    dead.insert(describe(menu, action->text()) + u" in "_s + window->objectName());
            }
        }
        if (window != form1())
            window->hide();
    }
    for (const QString &known : readByOtherHandlers)
        dead.remove(known);
    // The order of a QSet can differ between runs; sorting keeps the failure text comparable.
    QStringList listed(dead.begin(), dead.end());
    listed.sort();
    EXPECT_TRUE(listed.isEmpty()) << "no handler: " << listed.join(u"\n"_s).toStdString();
}

TEST_F(ControlsByHand, DigitsTypedAfterAClickReachEveryDateAndTimeEdit)
{
    QStringList typedInto;
    for (QDateTimeEdit *edit : form1()->findChildren<QDateTimeEdit *>()) {
        const QString name = edit->window()->objectName() + u'/' + edit->objectName();
        SCOPED_TRACE(name.toStdString());
        reveal(edit);
        // An edit still hidden or disabled after reveal is skipped. The list of names at the end
        // keeps such skips from passing unnoticed.
        if (!edit->isVisible() || !edit->isEnabled())
            continue;
        // The start values differ from the expected ones in the first section alone. Typing 12
        // turns 00:00 into hour 12 and 7 March into 12 March; a click that landed on the month
        // would give 7 December instead.
        const bool time = edit->displayedSections().testFlag(QDateTimeEdit::HourSection);
        if (time)
            edit->setTime(QTime(0, 0));
        else
            edit->setDate(QDate(2024, 3, 7));
        QTest::mouseClick(edit, Qt::LeftButton, {}, firstSection(edit));
        // The line edit inside passes its focus on to the date edit, so the outer widget is the
        // one to expect here.
        ASSERT_EQ(QApplication::focusWidget(), edit);
        typeToFocus(u"12"_s);
        if (time)
            EXPECT_EQ(edit->time().hour(), 12);
        else
            EXPECT_EQ(edit->date(), QDate(2024, 3, 12));
        typedInto << name;
        if (edit->window() != form1())
            edit->window()->hide();
    }
    for (const char *name :
         {"Form1/sTimePicker1", "Form1/sTimePicker2", "Form1/sTimePicker3", "Form1/sTimePicker4",
          "Form1/sTimePicker5", "Form1/sDateEdit1", "Form1/sDateEdit8", "Form32/sTimePicker1",
          "Form32/sTimePicker6", "Form16/sTimePicker1"})
        EXPECT_TRUE(typedInto.contains(QString::fromLatin1(name))) << name;
}

TEST_F(ControlsByHand, ATimeTypedIntoTheMealsPickerIsTheTimeOfTheFoodEaten)
{
    FoodEntry *entry = form1()->meals->entry;
    QTest::mouseClick(entry->sTimePicker1, Qt::LeftButton, {}, firstSection(entry->sTimePicker1));
    // Two digits fill the hour section and the edit moves on to the minutes, so 1230 becomes 12:30
    // without a colon being typed.
    typeToFocus(u"1230"_s);
    EXPECT_EQ(entry->sTimePicker1->time(), QTime(12, 30));
    QLineEdit *search = form1()->findChild<QLineEdit *>(u"Edit2"_s);
    ASSERT_NE(search, nullptr);
    QTest::mouseClick(search, Qt::LeftButton);
    typeToFocus(u"Каша"_s);
    QTest::mouseClick(entry->add_item, Qt::LeftButton);
    const QStringList lines =
        TextFile::loadReadOnly(h.dayFile(Clock::today()), 0).value_or(QStringList());
    ASSERT_GE(lines.size(), 2) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.at(1).startsWith(u"Каша;"_s)) << lines.at(1).toStdString();
    // Fields count from 0. In "Чай;200;0;0;0;0;;;;08:00" the time is field 9, after three empty
    // ones.
    EXPECT_EQ(lines.at(1).section(u';', 9, 9), u"12:30"_s);
}

TEST_F(ControlsByHand, PopupsAtThePointerOpenWholeOnTheScreen)
{
    const QRect free = form1()->screen()->availableGeometry();
    // On a free area of 800 by 600 at the origin, bottomRight() is (799, 599) and the pointer goes
    // to (796, 596). A popup placed with its top left corner there would lie almost wholly off the
    // screen.
    QCursor::setPos(free.bottomRight() - QPoint(3, 3));
    // Some platforms ignore a request to move the pointer, and then the rest of the test would
    // prove nothing.
    ASSERT_EQ(QCursor::pos(), free.bottomRight() - QPoint(3, 3));

    QTest::mouseClick(form1()->meals->entry->sBitBtn83, Qt::LeftButton);
    TForm32 *times = h.forms().form32;
    ASSERT_TRUE(times->isVisible());
    EXPECT_TRUE(free.contains(times->frameGeometry())) << times->frameGeometry().x();
    times->hide();

    TForm19 *comment = h.forms().form19;
    bool shown = false;
    // The comment window is modal, so its checks and its closing must be in place before the click
    // that opens it.
    whileModal(comment, [&] {
        shown = true;
        EXPECT_TRUE(free.contains(comment->frameGeometry())) << comment->frameGeometry().x();
        comment->reject();
    });
    QTest::mouseClick(form1()->meals->sBitBtn85, Qt::LeftButton);
    // Without this flag a window that never opened would pass, since the check inside the callback
    // would not have run.
    EXPECT_TRUE(shown);
}

TEST_F(ControlsByHand, QtsOwnFileDialogsSpeakRussian)
{
    TForm7 *norms = h.forms().form7;
    reveal(norms);
    // With the script stopped, the buttons bring up real QFileDialogs, whose texts can then be
    // read.
    DialogService::stopScript();
    const struct {
        QPushButton *button;
        const char16_t *accept;
    } cases[] = {{norms->sBitBtn23, u"Сохранить"}, {norms->sBitBtn24, u"Открыть"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.accept).toStdString());
        QStringList shown;
        QTimer poll;
        // The click below does not return while the dialog is open, but timers still fire in the
        // dialog's event loop. The poll reads the buttons and rejects the dialog, which lets the
        // click return.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll.stop();
            shown = buttonTexts(dialog);
            dialog->reject();
        });
        poll.start(10);
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_TRUE(shown.contains(QString::fromUtf16(c.accept)))
            << shown.join(u", "_s).toStdString();
        EXPECT_TRUE(shown.contains(u"Отмена"_s)) << shown.join(u", "_s).toStdString();
    }
    // The script is started again with a handler that turns a further dialog request into a test
    // failure.
    DialogService::startScript([](const DialogService::Request &r) {
        ADD_FAILURE() << "unexpected dialog: " << r.text.toStdString();
    });
    norms->hide();
}
