// Run by their own ctest entries, each on the offscreen screen of its suite
// (tests/fixtures/screens); on any other screen they skip.
#include "app/format/BuiltInBases.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/ClickLabel.h"
#include "fitness/ExerciseCatalogue.h"
#include "fitness/TrainingPage.h"
#include "nutrition/TForm7.h"
#include "shell/ProfilePage.h"
#include "shell/TForm1.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QDate day(2024, 3, 7);
const QString shipped = QStringLiteral(DORV_FIXTURES "/../../resources/");

// Both values are needed: the small and the double-density suites share the size 1024x700 and
// differ only in the pixel ratio.
bool onScreen(const QSize &size, qreal pixelRatio)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen->size() == size && screen->devicePixelRatio() == pixelRatio;
}

} // namespace

TEST(SmallScreen, TheMainWindowWithItsFrameAndStatusLineLiesInsideTheScreen)
{
    if (!onScreen(QSize(1024, 700), 1))
        GTEST_SKIP() << "needs the screen of tests/fixtures/screens/small.json";
    // An empty optional means that the value is not written to the program key at all, which is
    // different from storing 0.
    const struct {
        const char *what;
        std::optional<int> width, height, left, top;
    } cases[] = {
        {"as designed", {}, {}, {}, {}},
        {"the size of the screen stored", 1024, 700, 0, 0},
        {"a larger screen's place stored", 1600, 1000, 300, 200},
        {"beyond the top left corner", 1024, 700, -40, -30},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new harness for each case keeps the window and the stored values of one case out of
        // the next. The values are written before the profile is opened and the window shown.
        Harness h(QDateTime(day, QTime(9, 0)));
        ProgramKey key;
        for (const auto &[name, value] :
             {std::pair("width", c.width), std::pair("height", c.height),
              std::pair("aleft", c.left), std::pair("atop", c.top)}) {
            if (value) {
                // writeInt returns an error text, so an empty string means that the value was
                // stored.
                ASSERT_EQ(key.writeInt(QLatin1String(name), *value), QString());
            }
        }
        h.openProfile(u"Анна"_s, day);
        TForm1 *form1 = h.form1();
        form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form1));
        const QRect free = form1->screen()->availableGeometry();
        // Without a frame both rectangles would be equal and the check below would say nothing
        // about the frame, so the test stops here.
        ASSERT_NE(form1->frameGeometry(), form1->geometry()) << "the window has no frame";
        const QRect frame = form1->frameGeometry();
        EXPECT_TRUE(free.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        const QStatusBar *status = form1->statusBar();
        EXPECT_TRUE(free.contains(QRect(status->mapToGlobal(QPoint(0, 0)), status->size())));
        // expandedTo takes the larger width and the larger height, so equality holds only if
        // neither is below the hint. A window of 900x600 with a hint of 800x650 would give 900x650
        // and fail.
        EXPECT_EQ(form1->size(), form1->size().expandedTo(form1->minimumSizeHint()))
            << "smaller than the window's layout needs";
    }
}

TEST(SmallScreen, TheMacroNormsWindowOpensCentredOnTheMainWindowBelowItsMenuBar)
{
    if (!onScreen(QSize(1024, 700), 1))
        GTEST_SKIP() << "needs the screen of tests/fixtures/screens/small.json";
    // The offscreen frame is thin; a window manager's title bar is about this tall.
    const int titleBar = 30;
    Harness h(QDateTime(day, QTime(9, 0)));
    h.openProfile(u"Анна"_s, day);
    TForm1 *form1 = h.form1();
    form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form1));
    // The button sits on the profile page, which has to be the current one for the window to show
    // it to the mouse.
    form1->sPageControl1->setCurrentWidget(form1->profile);

    QTest::mouseClick(form1->profile->sBitBtn41, Qt::LeftButton);
    TForm7 *form7 = h.forms().form7;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form7));
    const QRect frame = form7->frameGeometry();
    EXPECT_TRUE(form1->screen()->availableGeometry().contains(frame));
    // A few pixels are allowed because centring and QRect::center() both work in whole pixels.
    const QPoint offset = form7->geometry().center() - form1->geometry().center();
    EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << "," << offset.y();
    const int menuBottom = form1->menuBar()->mapToGlobal(QPoint(0, form1->menuBar()->height())).y();
    EXPECT_GE(frame.top(), menuBottom);
    // A title bar makes both frames that much taller and the main window's inside that much
    // shorter; centred there, the window must still leave the menu bar in sight.
    const int inside = form1->height() - titleBar;
    // A centred window leaves half of the spare height above it, so the spare height must be at
    // least two menu bars. With a main window 600 high and a menu bar of 22, inside is 570 and the
    // limit 526; the gap above is then (570 - 526) / 2 = 22.
    EXPECT_LE(frame.height() + titleBar, inside - 2 * form1->menuBar()->height())
        << "with title bars of " << titleBar << " px the window covers the menu bar";
    EXPECT_EQ(form7->size(), form7->size().expandedTo(form7->minimumSizeHint()));
    form7->reject();
}

TEST(TwiceThePixels, TheExercisePictureIsTheDrawingMadeForTheScreen)
{
    if (!onScreen(QSize(1024, 700), 2))
        GTEST_SKIP() << "needs the screen of tests/fixtures/screens/twice.json";
    // The program folder has to point at the shipped resources before start(), hence the harness
    // that starts later.
    std::unique_ptr<Harness> h = Harness::startLater();
    h->environment().programDir = shipped;
    h->start();
    BuiltInBases::reset();
    h->openProfile(u"Анна"_s, day);
    TForm1 *form1 = h->form1();
    form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form1));
    ExerciseCatalogue *catalogue = form1->training->catalogue;
    form1->training->loadexe(false);
    // ShowExe(0) below needs a first record, so an empty catalogue ends the test here.
    ASSERT_GT(catalogue->base().records().size(), 0);

    catalogue->ShowExe(0);
    ClickLabel *picture = catalogue->Image10;
    // Visibility is asked relative to the panel, so the training page need not be the current tab.
    ASSERT_TRUE(picture->isVisibleTo(catalogue->sPanel3));
    const QPixmap shown = picture->pixmap();
    // At ratio 2 the 320 physical pixels cover 160 units a side, which must be exactly the label's
    // size; otherwise the picture would be scaled or cut.
    EXPECT_EQ(shown.devicePixelRatio(), 2);
    EXPECT_EQ(shown.size(), QSize(320, 320));
    EXPECT_EQ(shown.deviceIndependentSize(), QSizeF(picture->size()));
}
