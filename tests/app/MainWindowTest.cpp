/*
 * Drives the main window through a whole run: it builds it, shows it, closes it and ends the
 * program, comparing the results with the program key and the files on disk. A harness supplies
 * the data folder, the environment and the forms. Start-up reads its inputs when the harness
 * starts, so tests that need special input create the harness with startLater(), put values, files
 * or probes in place, and then call start(). Closing is judged by reading the key and the files
 * back, mostly against stored values chosen to differ from what the test sets on the window.
 * Message boxes are answered from a queue that has to be filled before the step that opens them.
 */
#include "app/GridDesign.h"
#include "app/TForm35.h"
#include "app/core/StringGrid.h"
#include "app/core/WindowPlacement.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/DialogService.h"
#include "fitness/BurnerPage.h"
#include "fitness/ReadingsPage.h"
#include "fitness/TrainingPage.h"
#include "nutrition/MealsPage.h"
#include "nutrition/TForm5.h"
#include "shell/ProfilePage.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Fixed day for opening profiles. It differs from the date in the file name that
// WithoutADayFileTodaysFileIsSaved expects, so that test can tell today's file from this day's.
const QDate day(2024, 3, 7);

// Searches recursively and returns files alone, so an empty result still allows for folders having
// been created.
QStringList filesBelow(const QString &dir)
{
    QStringList files;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// Creates the parent folders first, because opening a file for writing does not create them. The
// ASSERT returns from this helper only: after a failed open the calling test is marked failed but
// runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// writeInt reports an error as text, so an empty string means the value was stored. At the first
// failure the remaining values are not written.
void writeKey(const QList<std::pair<const char *, int>> &values)
{
    ProgramKey key;
    for (const auto &[name, value] : values)
        ASSERT_EQ(key.writeInt(QLatin1String(name), value), QString());
}

// Opens the key anew for each read, so the result is what was stored and not something a test
// holds. A missing value gives an empty optional, which compares unequal to any number a test
// expects.
std::optional<int> keyInt(const char *name)
{
    return ProgramKey().readInt(QLatin1String(name));
}

} // namespace

// Checks the placement arithmetic on plain rectangles, without a window, so the screens here need
// not resemble the one the tests run on.
TEST(WindowPlacement, StoredPlaceIsPulledInsideTheScreen)
{
    using Stored = WindowPlacement::Stored;
    struct Case {
        const char *what;
        // The free area of the screen. It need not begin at 0,0: with a panel 32 pixels high at
        // the top, a stored top of 0 becomes 32.
        QRect screen;
        // Width, height, left and top, in that order. Each can be absent, and an absent one is
        // replaced by the design's value, not by 0.
        Stored stored;
        QRect expected;
        // The widths of the window manager's borders. Empty by default, so cases without a frame
        // can leave it out.
        QMargins frame = {};
    };
    // Stands in for whatever is not stored. With only the size 1200 x 1000 stored on 1280 x 1024,
    // the design's left of 100 would end at 1300, so it is pulled back to 80.
    const QRect design(100, 50, 1024, 700);
    // The two far edges are treated differently. Past the right edge a window is moved flush: 800
    // - 400 = 400. Past the bottom it ends 20 pixels above the edge: 800 - 300 - 20 = 480.
    // Touching the bottom is still allowed, so top 480 with height 600 stays on a 1080 screen,
    // while 481 jumps to 1080 - 600 - 20 = 460. The frame counts towards the height: 600 + 24 + 1
    // = 625, so top 470 becomes 1080 - 625 - 20 = 435. Sizes shrink before positions are limited,
    // and a position does not go below the area's own corner.
    const Case cases[] = {
        {"beyond the right and bottom edges",
         {0, 0, 800, 800},
         {400, 300, 700, 700},
         {400, 480, 400, 300}},
        {"negative edges", {0, 0, 800, 800}, {400, 300, -30, -5}, {0, 0, 400, 300}},
        {"fits as stored", {0, 0, 1920, 1080}, {800, 600, 100, 200}, {100, 200, 800, 600}},
        {"bottom edge on the screen's edge",
         {0, 0, 1920, 1080},
         {800, 600, 0, 480},
         {0, 480, 800, 600}},
        {"one pixel below", {0, 0, 1920, 1080}, {800, 600, 0, 481}, {0, 460, 800, 600}},
        {"wider than the screen", {0, 0, 800, 600}, {1000, 300, 50, 0}, {0, 0, 800, 300}},
        {"nothing stored", {0, 0, 1920, 1080}, {}, {100, 50, 1024, 700}},
        {"design too large for a small screen", {0, 0, 800, 600}, {}, {0, 0, 800, 600}},
        {"size only", {0, 0, 1280, 1024}, {1200, 1000, {}, {}}, {80, 4, 1200, 1000}},
        {"a panel above the free area", {0, 32, 1280, 768}, {1280, 800, 0, 0}, {0, 32, 1280, 768}},
        {"a panel on the left", {48, 0, 1232, 800}, {600, 400, 10, 10}, {48, 10, 600, 400}},
        {"sizes below 1 from a damaged store",
         {0, 0, 1920, 1080},
         {0, std::numeric_limits<int>::min(), 10, 10},
         {10, 10, 1024, 700}},
        // The window manager's title bar and borders lie inside the free area too.
        {"the design with a frame", {0, 0, 1024, 700}, {}, {0, 0, 1022, 675}, {1, 24, 1, 1}},
        {"a larger stored size with a frame",
         {0, 0, 1024, 700},
         {1280, 900, 200, 100},
         {0, 0, 1022, 675},
         {1, 24, 1, 1}},
        {"a frame beyond the bottom edge",
         {0, 0, 1920, 1080},
         {800, 600, 0, 470},
         {0, 435, 800, 600},
         {1, 24, 1, 1}},
        {"a framed window that fits",
         {0, 0, 1920, 1080},
         {800, 600, 100, 100},
         {100, 100, 800, 600},
         {1, 24, 1, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WindowPlacement::place(c.screen, design, c.stored, c.frame), c.expected);
    }
}

// Needs only a constructed window. The harness does not show it, which is why firstShow() is still
// true at the end.
TEST(MainWindowCreate, GridsHaveTheirHeadersAndDesignWidths)
{
    Harness h;
    TForm1 *f = h.form1();
    struct Header {
        StringGrid *grid;
        int col;
        const char16_t *text;
    };
    // Column 10 of the meals grid is listed with an empty text on purpose: a header appearing
    // there fails the test too.
    const Header headers[] = {
        {f->meals->sg, 1, u"Название (выделять через Ctrl + Лкм)"},
        {f->meals->sg, 11, u"Комментарий"},
        {f->meals->sg, 16, u"3"},
        {f->meals->sg, 10, u""},
        {f->burner->StringGrid3, 0, u"Вид деятельности"},
        {f->readings->med, 1, u"Лекарство или измеряемый параметр"},
        {f->readings->memory, 1, u"Напоминание"},
        {f->training->trenka, 2, u"1 подход"},
        {f->training->TrenPlan, 7, u"6 подход"},
        {f->training->TrenPlan, 10, u"PRO тренинг"},
        {h.forms().form5->watersg, 1, u"Объем (мл.)"},
    };
    // Row 0 holds the headers, and cell() takes the column before the row. The trace names the
    // grid and column, since all rows of the table share one EXPECT.
    for (const Header &c : headers) {
        SCOPED_TRACE(testing::Message() << c.grid->objectName().toStdString() << " " << c.col);
        EXPECT_EQ(c.grid->cell(c.col, 0), QString::fromUtf16(c.text));
    }
    // Widths are compared exactly where the header text does not widen the column, and as a lower
    // bound where the font can make the header wider than the design.
    const StringGrid &sg = *f->meals->sg;
    EXPECT_EQ((QList<int>{sg.colWidth(7), sg.colWidth(9), sg.colWidth(12), sg.colWidth(13),
                          sg.colWidth(19)}),
              (QList<int>{0, 0, -1, 26, -1}));
    // A design width narrower than its header at this font gives way to the header.
    EXPECT_GE(sg.colWidth(11), 85);
    EXPECT_EQ(f->burner->StringGrid3->colWidth(5), -1);
    EXPECT_EQ(f->training->trenka->colWidth(0), 20);
    EXPECT_GE(f->training->TrenPlan->colWidth(7), 60);
    EXPECT_EQ(f->state().bodyWeight, 70.0);
    EXPECT_EQ(f->sPageControl1->currentIndex(), 0);
    EXPECT_TRUE(f->firstShow());
}

// Everything is put in place between startLater() and start(), because the key, the shared lists
// and the skins folder are read during the start.
TEST(MainWindowCreate, ProgramKeyValuesAndSharedFilesAreTakenAtStart)
{
    auto h = Harness::startLater();
    writeKey({{"codepage", 1}, {"fontsize", 12}, {"trenpage", 2}});
    // The file begins with a UTF-8 byte order mark. It has to be stripped on reading, or the first
    // name would not equal the plain text expected below.
    writeFile(h->dataRoot() + QStringLiteral("data/fats.ini"),
              QByteArray("\xEF\xBB\xBF") + "Сало\r\nМасло сливочное\r\n");
    const QString programDir = h->root() + QStringLiteral("/prog/");
    // Written in reverse alphabetical order and with one file that is not a skin, so the list
    // below shows sorting, the removal of the extension and the filter on .qss.
    for (const char *name : {"skins/Тёмный.qss", "skins/Светлый.qss", "skins/notes.txt"})
        writeFile(programDir + QString::fromUtf8(name), "QWidget {}");
    h->environment().programDir = programDir;
    h->start();
    TForm1 *f = h->form1();
    EXPECT_EQ(f->state().programDir, programDir);
    EXPECT_EQ(f->state().codePageMode, 1);
    EXPECT_EQ(f->font().pointSize(), 12);
    EXPECT_EQ(f->training->sPageControl2->currentIndex(), 2);
    EXPECT_EQ(f->state().animalFatNames,
              (QStringList{QStringLiteral("Сало"), QStringLiteral("Масло сливочное")}));
    QStringList skins;
    for (int i = 0; i < f->profile->sComboBox2->count(); ++i)
        skins << f->profile->sComboBox2->itemText(i);
    EXPECT_EQ(skins, (QStringList{QStringLiteral("Светлый"), QStringLiteral("Тёмный")}));
}

// Row heights follow the font's pixel size: 14 plus points * dpi / 72, rounded. At 96 dpi, 8
// points give 14 + 11 = 25 and 10 points give 14 + 13 = 27.
TEST(MainWindowCreate, FontSizeReachesTheGridsAndTheirRowHeights)
{
    Harness h;
    TForm1 *f = h.form1();
    const QList<StringGrid *> grids = {f->meals->sg, f->burner->StringGrid3, f->readings->med,
                                       f->readings->memory};
    // Sets a known size first, so the growth measured below does not depend on the font size the
    // program starts with.
    f->setFontSize(8);
    const int rowAt8 = f->meals->sg->defaultRowHeight();
    f->setFontSize(10);
    EXPECT_EQ(f->font().pointSize(), 10);
    for (StringGrid *grid : grids) {
        SCOPED_TRACE(grid->objectName().toStdString());
        // The font belongs to the view while the row height belongs to the grid model, so both are
        // checked for each grid.
        QTableView *view = GridDesign::viewOf(f, grid);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->font().pointSize(), 10);
        EXPECT_EQ(grid->defaultRowHeight(), f->meals->sg->defaultRowHeight());
    }
    // 10 points are 13 pixels at 96 dpi, 8 points 11: the rows grow by the difference.
    const int dpi = f->logicalDpiY();
    // Each size is rounded before subtracting, as the rows are. Rounding the difference of the
    // unrounded sizes could be one pixel off at some resolutions.
    EXPECT_EQ(f->meals->sg->defaultRowHeight() - rowAt8,
              static_cast<int>(10 * dpi / 72.0 + 0.5) - static_cast<int>(8 * dpi / 72.0 + 0.5));
    EXPECT_EQ(rowAt8, 14 + static_cast<int>(8 * dpi / 72.0 + 0.5));
}

// A refused start leaves the window object alive but mostly unbuilt: the pages and the timer stay
// null, so code that runs after such a start must not touch them.
TEST(MainWindowCreate, ProgramOnACdRomStopsWithTheMessageAndNeverShows)
{
    auto h = Harness::startLater();
    DataFolderProbes probes = DataFolderProbes::system();
    // Replaces one probe and keeps the system's others, so the drive kind alone causes the stop.
    probes.driveKind = [](const QString &) { return DriveKind::CdRom; };
    h->environment().dataFolderProbes = probes;
    // Queued before start() because the error box is opened, and needs its answer, during the
    // start itself.
    DialogService::queue(DialogService::Answer::ok());
    h->start();

    TForm1 *f = h->form1();
    EXPECT_TRUE(f->startStopped());
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::Error);
    EXPECT_EQ(DialogService::requests().at(0).text,
              QStringLiteral("Ошибка! Установите программу на компьютер, съемный жесткий диск "
                             "или флеш карту."));
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(h->forms().form3.isNull()) << "no form after the main window is built";
    EXPECT_FALSE(f->firstShow());
    EXPECT_EQ(f->Timer1, nullptr) << "no phrase rotates: the tabs and timers are never built";
    EXPECT_EQ(f->meals, nullptr);
    // Stopping must also leave the data folder without a single file.
    EXPECT_EQ(filesBelow(h->dataRoot()), QStringList());
}

// Uses the list built into the program. A wrong text encoding would show up as replacement
// characters or as a known phrase that cannot be found.
TEST(MainWindowPhrases, BuiltInListShowsAPhraseAndRotates)
{
    Harness h;
    TForm1 *f = h.form1();
    const QStringList &phrases = f->state().phrases;
    EXPECT_GT(phrases.size(), 200);
    for (const QString &p : phrases) {
        EXPECT_FALSE(p.trimmed().isEmpty());
        EXPECT_LE(p.size(), 210) << p.toStdString();
        EXPECT_FALSE(p.contains(QChar::ReplacementCharacter));
    }
    EXPECT_TRUE(phrases.contains(QStringLiteral("Каждый маленький шаг приближает вас к цели.")))
        << "read as Windows-1251";
    EXPECT_TRUE(phrases.contains(f->profile->motivatorLabel->text()));
    EXPECT_TRUE(f->Timer1->isActive());
    EXPECT_EQ(f->Timer1->interval(), 15000);

    // Calls the timer's handler directly instead of waiting 15 seconds each time. A phrase may
    // come up again, so the test asks only for more than one distinct text in twenty calls.
    QSet<QString> shown;
    for (int i = 0; i < 20; ++i) {
        f->Timer1Timer();
        ASSERT_TRUE(phrases.contains(f->profile->motivatorLabel->text()));
        shown.insert(f->profile->motivatorLabel->text());
    }
    EXPECT_GT(shown.size(), 1);
}

// With a single phrase there is nothing to rotate. The phrase is still loaded into the state, but
// the label stays empty and the timer is not started.
TEST(MainWindowPhrases, OneLineListShowsNothingAndKeepsTheTimerOff)
{
    auto h = Harness::startLater();
    const QString resource = h->root() + QStringLiteral("/frase");
    writeFile(resource, "\xD2\xEE\xEB\xFC\xEA\xEE \xEE\xE4\xED\xE0\r\n"); // "Только одна" in 1251
    h->environment().phraseResource = resource;
    h->start();
    TForm1 *f = h->form1();
    EXPECT_EQ(f->state().phrases, QStringList{QStringLiteral("Только одна")});
    EXPECT_EQ(f->profile->motivatorLabel->text(), QString());
    EXPECT_FALSE(f->Timer1->isActive());
    // Runs the handler although the timer is off: the label has to stay empty even then.
    f->Timer1Timer();
    EXPECT_EQ(f->profile->motivatorLabel->text(), QString());
}

// Follows the one-time work of the first show, then hides and shows the window again to prove that
// the start dialog is not repeated.
TEST(MainWindowShow, FirstShowPlacesTheWindowShowsMealsAndTheStartDialogOnce)
{
    auto h = Harness::startLater();
    h->start();
    TForm1 *f = h->form1();
    // The stored place is read at the first show; a width the window can take.
    const int width = qMax(760, f->minimumSizeHint().width());
    // Left 5000 and top -40 both lie off the screen. With a width of 760 on a screen 1920 wide,
    // the window should land at 1160, 0.
    writeKey({{"width", width}, {"height", 500}, {"aleft", 5000}, {"atop", -40}});
    int dialogs = 0;
    // Replaces the real dialog with a counter. The check inside runs at the moment of the call, so
    // it proves that the meals tab is already selected when the dialog would open.
    f->showStartDialog = [&] {
        ++dialogs;
        EXPECT_EQ(f->sPageControl1->currentWidget(), f->meals);
    };
    // A one-time request: the show turns it into the sCheckBox8 setting and clears it, as checked
    // below.
    f->state().topTabsAtShow = true;
    f->state().skinsOnAtLogin = false;
    TForm35 *splash = h->forms().form35;
    // Shown here so that its disappearance can be credited to the main window's first show.
    splash->show();

    f->show();
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(f->firstShow());
    EXPECT_EQ(f->size(), QSize(width, 500));
    const QSize screen = f->screen()->geometry().size();
    EXPECT_EQ(f->pos(), QPoint(qMax(0, screen.width() - width), 0));
    EXPECT_FALSE(f->isMaximized());
    EXPECT_TRUE(f->state().settings.sCheckBox8);
    EXPECT_FALSE(f->state().topTabsAtShow);
    EXPECT_TRUE(f->state().settings.n33);
    EXPECT_FALSE(splash->isVisible());

    f->hide();
    f->show();
    EXPECT_EQ(dialogs, 1) << "only the first show asks";
}

// The stored flag wins over the stored size: the window opens maximised although 400 x 300 is in
// the key as well.
TEST(MainWindowShow, StoredFullscreenStartsMaximised)
{
    auto h = Harness::startLater();
    writeKey({{"fullscreen", 1}, {"width", 400}, {"height", 300}});
    h->start();
    h->form1()->show();
    EXPECT_TRUE(h->form1()->isMaximized());
}

namespace {

// Gives each test a shown window that started from known key values, so that a value left alone at
// closing can be told from one written again.
class MainWindowClose : public ::testing::Test
{
protected:
    void SetUp() override
    {
        h = Harness::startLater();
        // Has to come before start() and show(): the training page and font size are taken at the
        // start, the window's place at the first show.
        writeKey({{"width", 400},
                  {"height", 300},
                  {"aleft", 10},
                  {"atop", 20},
                  {"keyboard", 1033},
                  {"trenpage", 2},
                  {"fontsize", 11},
                  {"fullscreen", 0}});
        h->start();
        f = h->form1();
        f->show();
    }

    std::unique_ptr<Harness> h;
    // Owned by the harness, so it must not be used after h is gone.
    TForm1 *f = nullptr;
};

} // namespace

// Closing a maximised window changes the fullscreen flag and nothing else here. Size, font and
// training page are all changed first, so a stray write would replace 400, 11 or 2 with another
// number.
TEST_F(MainWindowClose, MaximisedWritesFullscreenAndLeavesTheNormalPlace)
{
    h->openProfile(QStringLiteral("Анна"), day);
    f->resize(900, 640);
    f->setFontSize(14);
    f->training->sPageControl2->setCurrentIndex(1);
    f->showMaximized();
    f->close();
    EXPECT_EQ(keyInt("fullscreen"), 1);
    EXPECT_EQ(keyInt("width"), 400);
    EXPECT_EQ(keyInt("height"), 300);
    EXPECT_EQ(keyInt("aleft"), 10);
    EXPECT_EQ(keyInt("atop"), 20);
    EXPECT_EQ(keyInt("keyboard"), 1033);
    EXPECT_EQ(keyInt("trenpage"), 2);
    EXPECT_EQ(keyInt("fontsize"), 11);
}

TEST_F(MainWindowClose, NormalWindowWritesItsPlaceAndTheProfileValues)
{
    h->openProfile(QStringLiteral("Анна"), day);
    f->setFontSize(12);
    // Raised to the minimum size hint where 900 is too narrow, so that the width read back is the
    // one asked for.
    const int width = qMax(900, f->minimumSizeHint().width());
    f->resize(width, 640);
    f->move(30, 40);
    // The stored page is 2, so reading back 1 proves that closing wrote it.
    f->training->sPageControl2->setCurrentIndex(1);
    f->training->sComboBox7->setCurrentText(QStringLiteral("Сила"));
    f->close();
    EXPECT_EQ(keyInt("fullscreen"), 0);
    EXPECT_EQ(keyInt("width"), width);
    EXPECT_EQ(keyInt("height"), 640);
    EXPECT_EQ(keyInt("aleft"), 30);
    EXPECT_EQ(keyInt("atop"), 40);
    EXPECT_EQ(keyInt("keyboard"), 1033) << "the stored language stays";
    EXPECT_EQ(keyInt("trenpage"), 1);
    EXPECT_EQ(keyInt("fontsize"), 12);
    EXPECT_EQ(ProgramKey().readString(QStringLiteral("tren")), QStringLiteral("Сила"));
}

// Without an open profile, closing stores the window's place but neither the language nor the
// training choice, and it creates no files.
TEST_F(MainWindowClose, WithoutAProfileOnlyThePlaceIsWritten)
{
    // Removed so that its absence after closing shows that it was not written again.
    ProgramKey().remove(QStringLiteral("keyboard"));
    f->move(30, 40);
    f->close();
    EXPECT_EQ(keyInt("aleft"), 30);
    EXPECT_FALSE(ProgramKey().contains(QStringLiteral("tren")));
    EXPECT_FALSE(ProgramKey().contains(QStringLiteral("keyboard")));
    EXPECT_EQ(filesBelow(h->dataRoot()), QStringList());
}

// Covers what closing writes to disk for an open profile, and two things it must leave alone: a
// photo list it did not load and a shared list without entries.
TEST_F(MainWindowClose, SavesTheDayTheSettingsAndTheNonEmptySharedLists)
{
    h->openProfile(QStringLiteral("Анна"), day);
    // The language is written only when none is stored. Here it is missing, so closing stores
    // 1049, whereas the other tests keep their 1033.
    ProgramKey().remove(QStringLiteral("keyboard"));
    f->state().animalFatNames = {QStringLiteral("Сало")};
    const QString profile = h->dataRoot() + QStringLiteral("Анна/");
    // Written after the profile was opened, so the program has not loaded it and closing must
    // leave its bytes unchanged.
    writeFile(profile + QStringLiteral("photo/list.txt"), "old.jpg;;\r\n");
    f->close();
    EXPECT_TRUE(QFile::exists(h->dayFile(day)));
    EXPECT_TRUE(QFile::exists(profile + QStringLiteral("settings.ini")));
    EXPECT_TRUE(QFile::exists(profile + QStringLiteral("ColWidths2.ini")));
    EXPECT_EQ(readBytes(profile + QStringLiteral("photo/list.txt")), "old.jpg;;\r\n")
        << "a photo list that was never loaded is not the program's to rewrite";
    QFile fats(h->dataRoot() + QStringLiteral("data/fats.ini"));
    // Opened without text mode, so the byte order mark and the CR LF line end are compared as they
    // lie on disk.
    ASSERT_TRUE(fats.open(QIODevice::ReadOnly));
    EXPECT_EQ(fats.readAll(), QByteArray("\xEF\xBB\xBF") + "Сало\r\n");
    EXPECT_FALSE(QFile::exists(h->dataRoot() + QStringLiteral("data/redact.csv")));
    EXPECT_EQ(keyInt("keyboard"), 1049);
}

// With no day file name in the state, closing has to choose one itself: the name comes from the
// current date, not from the day the profile was opened on.
TEST_F(MainWindowClose, WithoutADayFileTodaysFileIsSaved)
{
    h->openProfile(QStringLiteral("Анна"), day);
    f->state().dayFile.clear();
    f->close();
    EXPECT_TRUE(QFile::exists(h->dataRoot() + QStringLiteral("Анна/16.12.2026.txt")));
}

// Cancel declines only the product base. It does not stop the closing, and the day and settings
// are still saved.
TEST_F(MainWindowClose, UnsavedUserBaseIsAskedAboutAndTheRestIsSavedAnyway)
{
    h->openProfile(QStringLiteral("Анна"), day);
    f->state().userBaseModified = true;
    // Queued before close(), which opens the question and waits for the answer.
    DialogService::queue(DialogService::Answer::cancel());
    f->close();
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::OkCancel);
    EXPECT_EQ(DialogService::requests().at(0).text,
              QStringLiteral("Вы не сохранили внесенные изменения в базу продуктов, сохранить?"));
    EXPECT_TRUE(QFile::exists(h->dayFile(day)));
    EXPECT_TRUE(QFile::exists(h->dataRoot() + QStringLiteral("Анна/settings.ini")));
}

// Ending the program takes the focus from the control in use, which would normally make it save.
// The files before and after the end must be identical.
TEST(MainWindowEnd, AControlThatSavesWhenLeftWritesNothingAsTheProgramEnds)
{
    struct Case {
        const char *name;
        // A function rather than a pointer, because each case builds its own harness and the
        // control does not exist until then.
        std::function<QWidget *(TForm1 *)> control;
        QString typed;
    };
    const Case cases[] = {
        {"the meals tab's weight", [](TForm1 *f) -> QWidget * { return f->meals->sEdit6; },
         QStringLiteral("81")},
        {"the burner's weight", [](TForm1 *f) -> QWidget * { return f->burner->sEdit13; },
         QStringLiteral("81")},
        {"the diary's feeling", [](TForm1 *f) -> QWidget * { return f->training->sComboBox5; },
         QStringLiteral("8")},
        {"the diary's notes", [](TForm1 *f) -> QWidget * { return f->training->sMemo1; },
         QStringLiteral("Легко")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.openProfile(QStringLiteral("Анна"), day);
        TForm1 *f = h.form1();
        f->show();
        f->activateWindow();
        // A widget reports focus only in an active window, so the focus check below depends on
        // this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        QWidget *control = c.control(f);
        QWidget *tab = control;
        // Climbs from the control to the ancestor that is a page of the main tabs; indexOf gives
        // -1 for anything else. A control outside those tabs would run out of parents.
        while (f->sPageControl1->indexOf(tab) < 0)
            tab = tab->parentWidget();
        f->sPageControl1->setCurrentWidget(tab);
        // The diary's page of the training tab.
        f->training->sPageControl2->setCurrentIndex(1);
        control->setFocus();
        // The right tab and inner page are selected before this, since a widget on a hidden page
        // cannot receive the focus.
        ASSERT_TRUE(QTest::qWaitFor([control] { return control->hasFocus(); }, 2000));
        typeToFocus(c.typed);
        // Taken after typing, so anything written while typing is part of the starting point and
        // only writes made by end() count.
        const QMap<QString, QByteArray> before = fileBytesBelow(h.root());

        h.end();
        EXPECT_EQ(fileBytesBelow(h.root()), before);
    }
}
