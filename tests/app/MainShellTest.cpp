/*
 * Exercises the main window as a whole: menus, shortcuts, the screenshot, the font size, popups,
 * the calculator item and the tray. Dialogs are answered from a queue that a test fills before it
 * acts, and the requests they leave behind are checked afterwards; opened links and started
 * programs are recorded in a similar way. MainShell starts the program at a fixed time and Tray
 * adds a tray icon the test can click. Calculator builds its own harness, because the search path
 * and the program key have to be ready before the program starts.
 */
#include "app/GridDesign.h"
#include "app/TForm15.h"
#include "app/TForm16.h"
#include "app/TForm19.h"
#include "app/TForm29.h"
#include "app/TForm6.h"
#include "app/core/StringGrid.h"
#include "app/platform/ProcessStarter.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/ShellOpen.h"
#include "app/widgets/StringGridView.h"
#include "app/widgets/TrayIcon.h"
#include "fitness/TrainingPage.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "nutrition/TForm32.h"
#include "online/TForm26.h"
#include "shell/ProfilePage.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TForm21.h"
#include "shell/TForm28.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QDate day(2024, 3, 7);

// Separators are left out, so the lists compared below fix the items and their order but not how
// they are grouped.
QStringList objectNames(const QList<QAction *> &actions)
{
    QStringList names;
    for (const QAction *action : actions) {
        if (!action->isSeparator())
            names << action->objectName();
    }
    return names;
}

// The tray of a desktop that has one; offscreen there is none.
class StandInTray : public TrayIcon
{
public:
    // Passing false plays a desktop without a tray.
    explicit StandInTray(bool present = true)
        : m_present(present)
    {
    }
    bool available() const override { return m_present; }
    bool isVisible() const override { return m_visible; }
    // Only remembers the value, so a test can read what the window asked of its icon.
    void setVisible(bool visible) override { m_visible = visible; }
    void setContextMenu(QMenu *menu) override { m_menu = menu; }
    void click() { Q_EMIT clicked(); }
    QMenu *menu() const { return m_menu; }

private:
    bool m_present;
    bool m_visible = false;
    QMenu *m_menu = nullptr;
};

class MainShell : public ::testing::Test
{
protected:
    TForm1 *form1() const { return h.form1(); }

    void showActive()
    {
        form1()->show();
        QApplication::setActiveWindow(form1());
    }

    /** Runs code once the modal window of the next exec() is up. */
    static void whenShown(QWidget *window, std::function<void()> code)
    {
        // A zero timer set before exec() fires once the dialog's own event loop runs. The code
        // passed in has to close the window, or exec() would not return.
        QTimer::singleShot(0, window, [window, code = std::move(code)] {
            EXPECT_TRUE(window->isVisible());
            code();
        });
    }

    // The fixed clock shows up in expected texts, such as 07.03.2024.png and the time stamp in the
    // address of the news.
    Harness h{QDateTime(day, QTime(9, 5, 3))};
};

} // namespace

TEST_F(MainShell, MenusHoldTheirItemsInOrderAndTheWindowItsHiddenActions)
{
    const QList<QAction *> bar = form1()->menuBar()->actions();
    ASSERT_EQ(bar.size(), 4);
    EXPECT_EQ(bar.at(0)->text(), u"&Меню"_s);
    // actions() returns hidden items too, so this list also holds C1, N13, L1 and N23, which are
    // checked to be invisible further down.
    EXPECT_EQ(objectNames(bar.at(0)->menu()->actions()),
              (QStringList{u"N2"_s, u"C5"_s, u"C1"_s, u"C3"_s, u"F2"_s, u"D2"_s, u"N12"_s, u"N29"_s,
                           u"G3"_s, u"N21"_s, u"N13"_s, u"L1"_s, u"N23"_s, u"N59"_s, u"N4"_s}));
    EXPECT_EQ(bar.at(1)->text(), u"&Опции"_s);
    EXPECT_EQ(objectNames(bar.at(1)->menu()->actions()),
              (QStringList{u"Y1"_s, u"N26"_s, u"N70"_s}));
    EXPECT_EQ(bar.at(2)->text(), u"&Помощь"_s);
    EXPECT_EQ(objectNames(bar.at(2)->menu()->actions()),
              (QStringList{u"N67"_s, u"N5"_s, u"N14"_s, u"N25"_s, u"A1"_s, u"N22"_s}));
    EXPECT_EQ(bar.at(3), form1()->D1);

    // An empty shortcut is compared as well, so an item that gains a key by accident fails here.
    const struct {
        QAction *action;
        const char16_t *caption;
        QKeySequence shortcut;
    } items[] = {
        {form1()->C5, u"Сделать скриншот", QKeySequence(u"Ctrl+P"_s)},
        {form1()->F2, u"Анкета клиента", {}},
        {form1()->N29, u"Соотношение БЖУ", {}},
        {form1()->N26, u"Размер шрифта +", {}},
        {form1()->N70, u"Размер шрифта -", {}},
        {form1()->N67, u"Новости", {}},
        {form1()->N5, u"Справка", QKeySequence(u"F1"_s)},
        {form1()->N14, u"Информация", QKeySequence(u"F2"_s)},
        {form1()->N25, u"Обучение", {}},
        {form1()->A1, u"F.A.Q.", {}},
        {form1()->N22, u"О программе", {}},
        {form1()->N19, u"Убрать края", QKeySequence(u"Ctrl+B"_s)},
        {form1()->N110, u"", QKeySequence(u"Esc"_s)},
    };
    for (const auto &item : items) {
        SCOPED_TRACE(item.action->objectName().toStdString());
        EXPECT_EQ(item.action->text(), QString::fromUtf16(item.caption));
        EXPECT_EQ(item.action->shortcut(), item.shortcut);
    }
    // A hidden action takes no shortcut: these stay visible, in the window and in no menu.
    for (QAction *action : {form1()->N19, form1()->N110, form1()->N9}) {
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_TRUE(action->isVisible());
        EXPECT_TRUE(form1()->actions().contains(action));
        // Only the first three entries are menus. The fourth, D1, is an item that is triggered
        // itself.
        for (const QAction *menu : bar.mid(0, 3))
            EXPECT_FALSE(menu->menu()->actions().contains(action));
    }
    for (QAction *hidden :
         {form1()->C1, form1()->N23, form1()->products->N13, form1()->products->L1})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();

    EXPECT_FALSE(form1()->bordersRemoved());
    form1()->N19->trigger();
    EXPECT_TRUE(form1()->bordersRemoved());
    form1()->N19->trigger();
    EXPECT_FALSE(form1()->bordersRemoved());
}

TEST_F(MainShell, KeysOfTheWindow)
{
    h.openProfile(u"Анна"_s, day);
    showActive();

    // The cancel ends the screenshot after its file dialog; the recorded request is enough to show
    // that the key arrived.
    DialogService::queue(DialogService::Answer::cancel());
    QTest::keyClick(form1(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().last().kind, DialogService::Kind::SaveFile);

    QTest::keyClick(form1(), Qt::Key_F2);
    EXPECT_EQ(form1()->sPageControl1->currentIndex(), 10);
    EXPECT_FALSE(h.forms().form28->isVisible()) << "F2 is the information tab only";

    TForm6 *help = h.forms().form6;
    bool helpShown = false;
    // The help window is modal and blocks inside the F1 key press below, so the code that looks at
    // it and closes it has to be arranged beforehand.
    whenShown(help, [&] {
        helpShown = help->isModal();
        help->reject();
    });
    DialogService::queue(DialogService::Answer::cancel()); // no tutorial
    QTest::keyClick(form1(), Qt::Key_F1);
    EXPECT_TRUE(helpShown);

    TForm16 *timePopup = h.forms().form16;
    timePopup->open(form1()->editContext, u"08:30"_s, QPoint(10, 10));
    QWidget *panel = form1()->meals->search->pc2;
    panel->show();
    ASSERT_TRUE(timePopup->isVisible());
    // The window's shortcut works only while form1 is active, so it is made active again after the
    // popup was opened.
    QApplication::setActiveWindow(form1());
    QTest::keyClick(form1(), Qt::Key_Escape);
    EXPECT_FALSE(timePopup->isVisible());
    EXPECT_FALSE(panel->isVisible());
}

// The panel serves as the witness: the window's Esc hides it, so as long as it is not hidden, the
// key stopped at the editor or the list.
TEST_F(MainShell, AnOpenCellEditorOrComboListKeepsItsOwnEsc)
{
    showActive();
    form1()->sPageControl1->setCurrentWidget(form1()->products);
    StringGridView *view = form1()->products->StringGrid4View;
    const QModelIndex cell = view->model()->index(0, 0);
    const QString before = cell.data().toString();
    view->setFocus();
    view->edit(cell);
    // The opened editor takes the focus, which is how the test gets hold of it without knowing how
    // the view made it.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "no cell editor opened";
    QWidget *panel = form1()->meals->search->pc2;
    panel->show();
    QTest::keyClick(editor, Qt::Key_Escape);
    // A view deletes a closed editor later, from the event loop, so the widget may still be found
    // here but must not be visible.
    EXPECT_FALSE(view->indexWidget(cell) && view->indexWidget(cell)->isVisible())
        << "the editor closed";
    EXPECT_EQ(cell.data().toString(), before);
    // isHidden() tells whether the panel itself was hidden. isVisible() would also be false when
    // only a parent, such as a tab that is not current, is not shown.
    EXPECT_FALSE(panel->isHidden()) << "the window's Esc did not run";

    form1()->sPageControl1->setCurrentWidget(form1()->profile);
    QComboBox *combo = form1()->profile->sComboBox4;
    combo->showPopup();
    QWidget *list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the list closed";
    EXPECT_FALSE(panel->isHidden()) << "the window's Esc did not run";
}

TEST_F(MainShell, ScreenshotNameFollowsTheShownTab)
{
    h.openProfile(u"Анна"_s, day);
    {
        // Blocks the combo's signals, so the text changes without setting off whatever the page
        // does when an exercise is picked.
        const QSignalBlocker blocker(form1()->training->sComboBox7);
        form1()->training->sComboBox7->setEditText(u"Сила"_s);
    }
    QTabWidget *tabs = form1()->sPageControl1;
    // Tab 5 takes its name from the inner page: the exercise, the date or the statistics. Tab 10
    // is expected to give the same name as the row before it, so keep it straight behind {5, 2}.
    const struct {
        int tab;
        int trainingPage;
        const char16_t *name;
    } cases[] = {
        {0, 0, u"Анна.png"},
        {1, 0, u"07.03.2024.png"},
        {2, 0, u"stats.png"},
        {3, 0, u"stats.png"},
        {4, 0, u"burn 07.03.2024.png"},
        {5, 0, u"training Сила.png"},
        {5, 1, u"training 07.03.2024.png"},
        {5, 2, u"training stats.png"},
        {10, 2, u"training stats.png"},
        {6, 0, u"zameri 07.03.2024.png"},
        {7, 0, u"photo 07.03.2024.png"},
        {8, 0, u"pokaz 07.03.2024.png"},
        {9, 0, u"forum 07.03.2024.png"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.tab << "/" << c.trainingPage);
        tabs->setCurrentIndex(c.tab);
        form1()->training->sPageControl2->setCurrentIndex(c.trainingPage);
        // A cancel is enough, because the suggested name is recorded in the request before the
        // answer is used, and no file is written.
        DialogService::queue(DialogService::Answer::cancel());
        form1()->sBitBtn78Click();
        const DialogService::Request save = DialogService::requests().last();
        EXPECT_EQ(save.kind, DialogService::Kind::SaveFile);
        EXPECT_EQ(save.startPath, QString::fromUtf16(c.name));
    }
    EXPECT_EQ(DialogService::requests().first().filter, u"Png (*.png);;All Files (*)"_s);
}

TEST_F(MainShell, ScreenshotIsThePngOfTheWindowBelowItsMenuBar)
{
    h.openProfile(u"Анна"_s, day);
    showActive();
    // The width is at least 900 but never below the layout's minimum, so the window can really
    // take the size. The events are then processed before the size is read.
    form1()->resize(qMax(900, form1()->minimumSizeHint().width()), 640);
    QCoreApplication::processEvents();
    const QDir folder(h.root());
    ASSERT_TRUE(folder.mkpath(u"a"_s));
    // The menu bar is cut off at the top: a window 640 high with a bar of 25 would give a picture
    // 615 high.
    const QSize expected(form1()->width(), form1()->height() - form1()->menuBar()->height());

    // The suffix is added unless the name already ends in .png in lower case, so shot.PNG becomes
    // shot.PNG.png while shot.png stays as it is.
    const struct {
        const char16_t *answer;
        const char16_t *written;
    } names[] = {{u"a/shot", u"a/shot.png"},
                 {u"a/shot.PNG", u"a/shot.PNG.png"},
                 {u"a/shot.png", u"a/shot.png"}};
    for (const auto &n : names) {
        SCOPED_TRACE(QString::fromUtf16(n.answer).toStdString());
        // Old text on the clipboard lets the check below prove that the picture replaced it and
        // was not merely added.
        QGuiApplication::clipboard()->setText(u"before"_s);
        // The answers are used in the order they are queued: the file dialog first, then the
        // message that the picture was saved.
        DialogService::queue(
            DialogService::Answer::file(folder.filePath(QString::fromUtf16(n.answer))));
        DialogService::queue(DialogService::Answer::ok());
        form1()->C5->trigger();
        const QByteArray bytes = readBytes(folder.filePath(QString::fromUtf16(n.written)));
        // The eight signature bytes show that the content is a PNG and not just the name.
        ASSERT_TRUE(bytes.startsWith("\x89PNG\r\n\x1A\n"));
        // Both pictures are brought to the same pixel format, so that comparing them compares
        // colours and not ways of storing them.
        const QImage picture = QImage::fromData(bytes, "PNG").convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(picture.size(), expected);
        EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                  picture);
        EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasText()) << "the image alone";
        const DialogService::Request told = DialogService::requests().last();
        EXPECT_EQ(told.kind, DialogService::Kind::Information);
        EXPECT_EQ(told.text,
                  u"Скриншот сохранен и скопирован в буфер обмена. (Ctrl+V для вставки)"_s);

        // The caption's blue lies in the strip 20 pixels above the bottom, from x 10 on.
        const auto blueIn = [&picture](const QRect &area) {
            int blue = 0;
            // bottom() and right() are the last row and column inside the rectangle, hence the <=.
            // A strip of 20 rows starting at 595 covers rows 595 to 614.
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x)
                    blue += picture.pixel(x, y) == qRgb(0, 0, 255);
            }
            return blue;
        };
        const int strip = picture.height() - 20;
        EXPECT_GT(blueIn(QRect(10, strip, picture.width() - 10, 20)), 20);
        // No pure blue may appear above the strip, so this also relies on the window showing none
        // of its own on the current tab.
        EXPECT_EQ(blueIn(QRect(0, 0, picture.width(), strip)), 0);
    }
    EXPECT_EQ(folder.entryList({u"*"_s}, QDir::Files, QDir::Name).size(), 0);
    // Three pictures leave two files, because the answers a/shot and a/shot.png both lead to
    // shot.png.
    EXPECT_EQ(QDir(folder.filePath(u"a"_s)).entryList(QDir::Files, QDir::Name),
              (QStringList{u"shot.PNG.png"_s, u"shot.png"_s}));
}

TEST_F(MainShell, ACancelledOrFailedScreenshotWritesNothingAndSaysOnlyWhatFailed)
{
    h.openProfile(u"Анна"_s, day);
    showActive();
    QGuiApplication::clipboard()->setText(u"before"_s);
    DialogService::queue(DialogService::Answer::cancel());
    form1()->sBitBtn78Click();
    EXPECT_EQ(DialogService::requests().size(), 1) << "no message after a cancel";

    // The folder does not exist, so the write fails after a name was chosen. The second answer
    // closes the error message.
    DialogService::queue(DialogService::Answer::file(h.root() + u"/нет/папки/shot"_s));
    DialogService::queue(DialogService::Answer::ok());
    form1()->sBitBtn86->click();
    const QList<DialogService::Request> requests = DialogService::requests();
    // The cancelled file dialog, the second file dialog and the error.
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests.last().kind, DialogService::Kind::Error);
    EXPECT_TRUE(requests.last().text.contains(u"shot.png"_s)) << requests.last().text.toStdString();
    // A picture that could not be written must not reach the clipboard either.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"before"_s);
    EXPECT_EQ(form1()->sBitBtn86->toolTip(), u"Сделать скриншот окна (CTRL+P)"_s);
}

TEST_F(MainShell, FontSizeStepsOnePointWithinSixToTwentyFour)
{
    TForm1 *f = form1();
    // The row heights below are in pixels while the font is in points, so the expected 27 for 10
    // points holds only at 96 dpi.
    ASSERT_EQ(f->logicalDpiY(), 96);
    f->setFontSize(8);
    f->N26->trigger();
    f->N26->trigger();
    EXPECT_EQ(f->font().pointSize(), 10);
    // Written out in full, so a grid added to or dropped from fontGrids() has to be changed here
    // too.
    const QStringList grids = {u"sg"_s,          u"StringGrid1"_s, u"StringGrid2"_s,
                               u"StringGrid3"_s, u"StringGrid4"_s, u"StringGrid6"_s,
                               u"StringGrid7"_s, u"med"_s,         u"memory"_s,
                               u"poisk"_s,       u"poisk2"_s};
    EXPECT_EQ(GridDesign::fontGrids(), grids);
    for (const QString &name : grids) {
        SCOPED_TRACE(name.toStdString());
        StringGrid *grid = GridDesign::grid(f, name);
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(GridDesign::viewOf(f, grid), nullptr);
        EXPECT_EQ(GridDesign::viewOf(f, grid)->font().pointSize(), 10);
        EXPECT_EQ(grid->defaultRowHeight(), 27);
    }
    EXPECT_EQ(f->meals->sgView->verticalHeader()->defaultSectionSize(), 27);

    // At either limit a further step changes nothing, and a size outside the range is pulled to
    // the nearest limit: 3 becomes 6.
    f->setFontSize(6);
    f->N70->trigger();
    EXPECT_EQ(f->font().pointSize(), 6);
    f->setFontSize(24);
    f->N26->trigger();
    EXPECT_EQ(f->font().pointSize(), 24);
    f->setFontSize(3);
    EXPECT_EQ(f->font().pointSize(), 6);
}

// Does not use the fixture, because the stored size has to be in the program key before start()
// reads it.
TEST(MainShellStart, AStoredFontSizeAboveTheLargestStartsAtTheLargest)
{
    auto h = Harness::startLater();
    ASSERT_EQ(ProgramKey().writeInt(u"fontsize"_s, 40), QString());
    h->start();
    EXPECT_EQ(h->form1()->font().pointSize(), TForm1::maxFontSize);
    EXPECT_EQ(TForm1::maxFontSize, 24);
}

TEST_F(MainShell, HelpMenuOpensTheNewsFaqAndInformation)
{
    // The program is already running when this is written, so the address has to be read when the
    // item is triggered, not at the start.
    ASSERT_EQ(ProgramKey().writeString(u"siteurl"_s, u"https://vomo.test"_s), QString());
    form1()->A1->trigger();
    ASSERT_EQ(ShellOpen::recorded().size(), 1);
    EXPECT_EQ(ShellOpen::recorded().last(), QUrl(u"https://vomo.test/faq"_s));

    form1()->N67->trigger();
    // The digits after the question mark are the harness clock, day first: 07.03.2024 09:05:03.
    EXPECT_EQ(h.forms().form26->newsUrl(), u"https://127.0.0.1:9/news/?07032024090503"_s);
    EXPECT_FALSE(h.forms().form26->isVisible()) << "no page arrived";

    form1()->N14->trigger();
    EXPECT_EQ(form1()->sPageControl1->currentIndex(), 10);
}

TEST_F(MainShell, EscClosesEveryOpenPopupAndHidesTheDropDowns)
{
    showActive();
    const Forms &forms = h.forms();
    QList<QWidget *> shown = {form1()->meals->search->pc2, form1()->training->sPanel7,
                              form1()->training->sPanel20};
    for (QWidget *w : shown)
        w->show();
    const QList<QWidget *> popups = {forms.form15, forms.form19, forms.form29, forms.form32};
    for (QWidget *popup : popups)
        popup->show();
    // N110 is the action behind Esc. Triggering it directly keeps the test independent of which
    // popup holds the focus.
    form1()->N110->trigger();
    for (QWidget *w : shown + popups)
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

// ---- Calculator -----------------------------------------------------------------------------

namespace {

// Points PATH at an empty folder of its own, so a calculator installed on the machine cannot
// change the result. Each test writes the scripts it needs, calls start(), and then looks at the
// D1 item.
class Calculator : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // PATH belongs to the whole process, so the old value is kept for TearDown() to put back.
        m_path = qgetenv("PATH");
        h = Harness::startLater();
        bin = h->root() + u"/bin/"_s;
        QDir().mkpath(bin);
        qputenv("PATH", QFile::encodeName(bin));
        // Records the program and reports success, so nothing is really launched.
        ProcessStarter::setStarter([this](const QString &program, const QStringList &) {
            started << program;
            return true;
        });
    }
    void TearDown() override { qputenv("PATH", m_path); }

    void writeScript(const QString &name) const
    {
        QFile script(bin + name);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n");
        // Without the execute permission a file in PATH does not count as a program and would not
        // be found.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    std::unique_ptr<Harness> h;
    QString bin;
    QStringList started;

private:
    QByteArray m_path;
};

} // namespace

// xcalc is written first and still loses, so the choice follows the program's order of preference,
// not the order in which files were made.
TEST_F(Calculator, TheFirstInstalledCalculatorIsTheIconItem)
{
    writeScript(u"xcalc"_s);
    writeScript(u"gnome-calculator"_s);
    h->start();
    QAction *d1 = h->form1()->D1;
    EXPECT_TRUE(d1->isVisible());
    EXPECT_FALSE(d1->icon().isNull());
    d1->trigger();
    EXPECT_EQ(started, QStringList{bin + u"gnome-calculator"_s});
}

// gnome-calculator would win by itself, as the test above shows, so the result proves that the
// name in the program key goes first.
TEST_F(Calculator, TheProgramKeyNamesAnotherAndWithoutAnyTheItemIsHidden)
{
    writeScript(u"gnome-calculator"_s);
    writeScript(u"qalculate"_s);
    ASSERT_EQ(ProgramKey().writeString(u"calculator"_s, u"qalculate"_s), QString());
    h->start();
    h->form1()->D1->trigger();
    EXPECT_EQ(started, QStringList{bin + u"qalculate"_s});
}

TEST_F(Calculator, NoneInstalledHidesTheItem)
{
    h->start();
    EXPECT_FALSE(h->form1()->D1->isVisible());
    EXPECT_EQ(h->form1()->calculatorPath(), QString());
}

// ---- Tray -----------------------------------------------------------------------------------

namespace {

class Tray : public MainShell
{
protected:
    void SetUp() override
    {
        auto icon = std::make_unique<StandInTray>();
        // The window takes ownership of the icon in the next call, so the plain pointer is taken
        // before that and stays valid only until the icon is replaced.
        tray = icon.get();
        form1()->setTrayIcon(std::move(icon));
        h.forms().form21->tray1->setChecked(true);
        form1()->show();
    }

    // Adds the flag to the present state instead of replacing it, so a maximised window stays
    // marked as maximised while it is minimised.
    void minimise() { form1()->setWindowState(form1()->windowState() | Qt::WindowMinimized); }

    StandInTray *tray = nullptr;
};

} // namespace

TEST_F(Tray, MinimisedWindowGoesToTheTrayAndAClickBringsItBack)
{
    ASSERT_EQ(tray->menu()->actions(), QList<QAction *>{form1()->N1});
    EXPECT_EQ(form1()->N1->text(), u"Закрыть"_s);
    minimise();
    // The window need not be hidden by the time the state change returns, so the test waits for it
    // while events are processed.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form1()->isVisible(); }, 5000));
    EXPECT_TRUE(tray->isVisible());
    // The flag must be gone while the window is hidden, or the click would bring back a minimised
    // window.
    EXPECT_FALSE(form1()->windowState() & Qt::WindowMinimized);

    tray->click();
    EXPECT_TRUE(form1()->isVisible());
    EXPECT_FALSE(form1()->isMinimized());
    EXPECT_FALSE(tray->isVisible());
}

TEST_F(Tray, AMaximisedWindowComesBackMaximised)
{
    form1()->showMaximized();
    minimise();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form1()->isVisible(); }, 5000));
    // The exact comparison shows two things: the minimised flag was removed and the maximised one
    // survived.
    EXPECT_EQ(form1()->windowState(), Qt::WindowMaximized);
    tray->click();
    EXPECT_TRUE(form1()->isMaximized());
}

TEST_F(Tray, WithoutTheOptionOrATrayTheWindowMinimisesAsUsual)
{
    const struct {
        const char *what;
        bool option;
        bool trayPresent;
    } cases[] = {{"option off", false, true}, {"no tray", true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new icon, and tray has to follow it, since the pointer from the case
        // before no longer names the icon in use.
        auto icon = std::make_unique<StandInTray>(c.trayPresent);
        tray = icon.get();
        form1()->setTrayIcon(std::move(icon));
        h.forms().form21->tray1->setChecked(c.option);
        // Undoes the minimising of the case before, so minimise() is a real change again.
        form1()->showNormal();
        minimise();
        // There is no condition to wait for when nothing should happen, so the event loop gets two
        // rounds in which a wrongly queued hide could run.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(form1()->isVisible());
        EXPECT_TRUE(form1()->isMinimized());
        EXPECT_FALSE(tray->isVisible());
    }
}

TEST_F(Tray, CloseOfTheTrayMenuRunsTheWholeCloseAndEndsTheProgram)
{
    h.openProfile(u"Анна"_s, day);
    minimise();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form1()->isVisible(); }, 5000));
    // Makes sure the file is not there yet, so that finding it later proves the close saved the
    // day.
    ASSERT_FALSE(QFile::exists(h.dayFile(day)));

    // The close has to happen inside exec(), because a quit asked for before the loop runs has no
    // effect on it. The zero timer fires once the loop is up.
    QTimer::singleShot(0, form1(), [this] { form1()->N1->trigger(); });
    // Should the loop not end, the test fails instead of hanging.
    QTimer::singleShot(10000, form1(), [] { QCoreApplication::exit(1); });
    // 0 means the close ended the loop, 1 that the emergency timer did.
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(QFile::exists(h.dayFile(day)));
    EXPECT_TRUE(QFile::exists(h.dataRoot() + u"Анна/settings.ini"_s));
    EXPECT_FALSE(tray->isVisible());
    EXPECT_FALSE(form1()->isVisible());
}

TEST_F(Tray, ARefusedCloseBringsTheWindowBack)
{
    h.openProfile(u"Анна"_s, day);
    minimise();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form1()->isVisible(); }, 5000));
    // Marks the user base as changed so that the close tries to write it. The folder made next
    // holds a folder x, so it is not empty and a file cannot simply take its place.
    form1()->state().userBaseModified = true;
    // The user base cannot be written where a folder stands in its place.
    ASSERT_TRUE(QDir().mkpath(h.dataRoot() + u"userbase.csv/x"_s));
    DialogService::queue(DialogService::Answer::ok());
    DialogService::queue(DialogService::Answer::ok());
    form1()->N1->trigger();
    // The program goes on running after a refused close, so the window must come back instead of
    // staying hidden behind an icon.
    EXPECT_TRUE(form1()->isVisible());
    EXPECT_FALSE(tray->isVisible());
}
