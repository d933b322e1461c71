/*
 * Drives the photo page with real picture files and checks that the grid, the photo folder,
 * list.txt and the two previews still agree after adding, deleting, renaming, commenting, dragging
 * and switching profiles. Tests put files into the profile's photo folder, load the list by
 * showing the tab or logging in, act through cells, buttons and the popup, then compare the grid
 * with the disk. The list is loaded once for a login, so files have to be in place before the
 * first showing. Dialog answers are queued before the action that asks, in the order the dialogs
 * appear.
 */
#include "fitness/PhotoPage.h"

#include "app/TForm19.h"
#include "app/core/StringGrid.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/DialogService.h"
#include "app/widgets/ShellOpen.h"
#include "app/widgets/StringGridView.h"
#include "fitness/PhotoImage.h"
#include "shell/ProfilePage.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"
#include "tests/support/FileBytes.h"
#include "tests/support/GridCells.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/TypeText.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The date on the page's date edit, from which an added photo gets its name. It differs from the
// harness clock, so the two sources can be told apart.
const QDate day(2024, 3, 5);

/** A real picture file of one colour, in the format its extension names. */
QString writePicture(const QString &path, const QColor &color, const QSize &size = {64, 48})
{
    // The folder may not exist yet, as with the camera folder, and QImage::save does not create
    // it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    return path;
}

// Opens a profile but does not show the photo tab, so a test can put files on disk before the list
// is read. In the grid, row 0 is the header; column 0 drags, 1 deletes, 2 is the name and 3 the
// comment.
class PhotoPageTest : public ::testing::Test
{
protected:
    PhotoPageTest()
        : h(QDateTime(QDate(2026, 12, 16), QTime(10, 0)))
    {
    }

    void SetUp() override
    {
        h.openProfile(u"Анна"_s, day);
        page()->sDateEdit3->setDate(day);
    }

    TForm1 *form1() const { return h.form1(); }
    PhotoPage *page() const { return h.form1()->photos; }
    StringGrid &grid() const { return *page()->StringGrid7; }
    TForm19 *popup() const { return h.forms().form19; }
    QString folder() const { return h.dataRoot() + u"Анна/photo/"_s; }
    QString photo(const QString &name) const { return folder() + name; }
    QString listFile() const { return folder() + u"list.txt"_s; }
    // Outside the profile, so a photo taken from here has to be copied to appear in the list.
    QString source(const QString &name) const { return h.root() + u"/camera/"_s + name; }

    /** The tab shown in a shown window, as the user sees it: its showing loads the list. */
    void showPage()
    {
        // The first showing of the window opens the meals tab.
        form1()->show();
        QApplication::setActiveWindow(form1());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form1()));
        form1()->sPageControl1->setCurrentWidget(page());
        ASSERT_TRUE(page()->isVisible());
    }

    /** "Добавить фото" with the file the dialog gives; a message it shows is answered. */
    void add(const QString &path, bool message = false)
    {
        // Queued before the click and in the order the dialogs appear: the file first, then the
        // message.
        DialogService::queue(DialogService::Answer::file(path));
        if (message)
            DialogService::queue(DialogService::Answer::ok());
        page()->sBitBtn15->click();
    }

    QStringList names() const
    {
        // Blank cells are left out, so a grid without photos gives an empty list even if it keeps
        // a blank row.
        QStringList listed = column(grid(), 2);
        listed.removeAll(QString());
        return listed;
    }

    // Grid row 1 is model row 0, since the model has no header row.
    QPoint cellCenter(int col, int row) const
    {
        return page()->StringGrid7View->visualRect(grid().index(row - 1, col)).center();
    }
    void clickCell(int col, int row, Qt::MouseButton button = Qt::LeftButton) const
    {
        QTest::mouseClick(page()->StringGrid7View->viewport(), button, Qt::NoModifier,
                          cellCenter(col, row));
    }
    void doubleClickCell(int col, int row) const
    {
        QTest::mouseDClick(page()->StringGrid7View->viewport(), Qt::LeftButton, Qt::NoModifier,
                           cellCenter(col, row));
    }

    /** Three photos listed, "a.jpg" on top; the list loaded as the tab's first showing does. */
    void listThree()
    {
        writePicture(photo(u"a.jpg"_s), Qt::red);
        writePicture(photo(u"b.jpg"_s), Qt::green);
        writePicture(photo(u"c.png"_s), Qt::blue);
        // A list line is name, comment and a closing separator; the order of lines is the order of
        // rows.
        writeBytes(listFile(), crlfFile({"a.jpg;;", "b.jpg;;", "c.png;;"}));
        showPage();
        ASSERT_EQ(names(), (QStringList{u"a.jpg"_s, u"b.jpg"_s, u"c.png"_s}));
    }

    QString lastMessage() const
    {
        const QList<DialogService::Request> requests = DialogService::requests();
        return requests.isEmpty() ? QString() : requests.constLast().text;
    }

    Harness h;
};

} // namespace

// A new photo goes on top and takes the first free number for its date and extension, so the
// second picture has number 2 and stands in row 1.
TEST_F(PhotoPageTest, AddedPhotosAreNamedByTheirDateAndTheFirstFreeNumber)
{
    page()->sTabSheet6Show();
    add(writePicture(source(u"a.jpg"_s), Qt::red));
    add(writePicture(source(u"b.jpg"_s), Qt::green));
    ASSERT_EQ(DialogService::requests().size(), 2);
    EXPECT_EQ(DialogService::requests().at(0).filter,
              u"Фото (*.png *.jpg *.jpeg);;Все файлы (*)"_s);
    EXPECT_EQ(readBytes(photo(u"05.03.2024 1.jpg"_s)), readBytes(source(u"a.jpg"_s)));
    EXPECT_EQ(readBytes(photo(u"05.03.2024 2.jpg"_s)), readBytes(source(u"b.jpg"_s)));
    EXPECT_EQ(names(), (QStringList{u"05.03.2024 2.jpg"_s, u"05.03.2024 1.jpg"_s}));
    EXPECT_EQ(readBytes(listFile()), crlfFile({"05.03.2024 2.jpg;;", "05.03.2024 1.jpg;;"}));
    // The preview shows the stored copy, which a double click opens.
    EXPECT_EQ(page()->currentPhotoPath, photo(u"05.03.2024 2.jpg"_s));
    EXPECT_EQ(page()->Image7->path(), photo(u"05.03.2024 2.jpg"_s));
    EXPECT_EQ(page()->Label7->text(), u" 05.03.2024 2.jpg "_s);
    EXPECT_EQ(page()->shownPhotoName, u"05.03.2024 2.jpg"_s);

    // The extension stays as the camera wrote it, and has its own numbers.
    add(writePicture(source(u"c.PNG"_s), Qt::blue));
    EXPECT_EQ(grid().cell(2, 1), u"05.03.2024 1.PNG"_s);
    EXPECT_TRUE(QFile::exists(photo(u"05.03.2024 1.PNG"_s)));
}

// Numbers are compared without regard to letter case: 1.JPG is on disk, so d.jpg becomes 2.jpg. On
// a file system that ignores case, 1.jpg would be the same file.
TEST_F(PhotoPageTest, ANumberTakenInAnotherLetterCaseIsNotTakenAgain)
{
    writePicture(photo(u"05.03.2024 1.JPG"_s), Qt::red);
    page()->sTabSheet6Show();
    add(writePicture(source(u"d.jpg"_s), Qt::blue));
    EXPECT_EQ(names(), (QStringList{u"05.03.2024 2.jpg"_s, u"05.03.2024 1.JPG"_s}));
}

// With the edit empty the date comes from the harness clock, not from the day the profile was
// opened on.
TEST_F(PhotoPageTest, APhotoWithoutADateOnTheEditTakesTodaysDate)
{
    page()->sTabSheet6Show();
    page()->sDateEdit3->clearDate();
    add(writePicture(source(u"a.jpeg"_s), Qt::red));
    EXPECT_EQ(names(), (QStringList{u"16.12.2026 1.jpeg"_s}));
}

TEST_F(PhotoPageTest, AFailedCopyShowsTheMessageAndAddsNoRow)
{
    // A plain file where the folder should be: it cannot be made, not even by root.
    writeBytes(h.dataRoot() + u"Анна/photo"_s, "not a folder");
    page()->sTabSheet6Show();
    add(writePicture(source(u"a.jpg"_s), Qt::red), true);
    EXPECT_EQ(lastMessage(), u"Не удалось скопировать фото в папку профиля."_s);
    EXPECT_EQ(names(), QStringList());
    EXPECT_EQ(page()->Image7->path(), QString());
    EXPECT_EQ(readBytes(h.dataRoot() + u"Анна/photo"_s), "not a folder");
}

TEST_F(PhotoPageTest, AFailedCopyLeavesTheListAsItWas)
{
    writePicture(photo(u"x.jpg"_s), Qt::red);
    writeBytes(listFile(), crlfFile({"x.jpg;до;"}));
    page()->sTabSheet6Show();
    // This source was not written, so the copy fails at its source; in the test above it fails at
    // its target.
    add(source(u"gone.jpg"_s), true);
    EXPECT_EQ(lastMessage(), u"Не удалось скопировать фото в папку профиля."_s);
    EXPECT_EQ(names(), (QStringList{u"x.jpg"_s}));
    EXPECT_EQ(readBytes(listFile()), crlfFile({"x.jpg;до;"}));
}

// The scan groups by extension, png before jpg before jpeg: y.png comes first although x.jpg sorts
// before it by name. Comments start empty and the first row is previewed.
TEST_F(PhotoPageTest, WithoutAListTheFolderIsScannedPngFirst)
{
    writePicture(photo(u"x.jpg"_s), Qt::red);
    writePicture(photo(u"y.png"_s), Qt::green);
    writePicture(photo(u"z.jpeg"_s), Qt::blue);
    page()->sTabSheet6Show();
    EXPECT_EQ(names(), (QStringList{u"y.png"_s, u"x.jpg"_s, u"z.jpeg"_s}));
    EXPECT_EQ(column(grid(), 3), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(page()->currentPhotoPath, photo(u"y.png"_s));
    EXPECT_EQ(page()->Label7->text(), u" y.png "_s);
    EXPECT_FALSE(QFile::exists(listFile())) << "showing writes nothing";
}

TEST_F(PhotoPageTest, TheListShowsOnlyPhotosThatExistAndStaysLoadedForTheLogIn)
{
    writePicture(photo(u"x.jpg"_s), Qt::red);
    writePicture(photo(u"y.jpg"_s), Qt::green);
    writeBytes(h.dataRoot() + u"Анна/settings.ini"_s, "do not touch");
    // Three cases in one list: a file that is gone, one that exists, and one that exists but lies
    // outside the photo folder. The second alone becomes a row.
    writeBytes(listFile(), crlfFile({"gone.jpg;;", "x.jpg;до;", "../settings.ini;;"}));
    page()->sTabSheet6Show();
    EXPECT_EQ(names(), (QStringList{u"x.jpg"_s}));
    EXPECT_EQ(grid().cell(3, 1), u"до"_s);
    EXPECT_EQ(page()->Image7->path(), photo(u"x.jpg"_s));

    // Loaded once: another showing keeps the grid as it is.
    grid().setCell(3, 1, u"после"_s);
    page()->sTabSheet6Show();
    EXPECT_EQ(grid().cell(3, 1), u"после"_s);
}

// A login loads the list without the tab being shown. The close writes the grid back, so the line
// of the missing photo disappears from the file.
TEST_F(PhotoPageTest, TheLogInLoadsTheListAndTheCloseWritesItBack)
{
    writePicture(h.dataRoot() + u"Борис/photo/x.jpg"_s, Qt::red);
    const QByteArray list = crlfFile({"x.jpg;до;", "gone.jpg;;"});
    writeBytes(h.dataRoot() + u"Борис/photo/list.txt"_s, list);
    ASSERT_TRUE(h.logIn(u"Борис"_s));
    EXPECT_EQ(names(), (QStringList{u"x.jpg"_s}));
    EXPECT_EQ(page()->currentPhotoPath, h.dataRoot() + u"Борис/photo/x.jpg"_s);
    form1()->close();
    EXPECT_EQ(readBytes(h.dataRoot() + u"Борис/photo/list.txt"_s), crlfFile({"x.jpg;до;"}));
}

// clearGrids leaves the page as a profile switch does before the next load. The empty grid is then
// not a list without photos, so savesettings must not write it over list.txt.
TEST_F(PhotoPageTest, ASaveBetweenASwitchsClearingAndTheNextShowingLeavesTheList)
{
    listThree();
    const QByteArray list = readBytes(listFile());
    form1()->clearGrids({u"StringGrid7"_s});
    EXPECT_EQ(page()->currentPhotoPath, QString());
    EXPECT_EQ(page()->Image7->path(), QString());
    form1()->savesettings();
    EXPECT_EQ(readBytes(listFile()), list);
}

// A newly shown photo pushes the one before it to the compare side, which Image3 and Label14 show.
// The pair goes from a alone to b beside a, then to c beside b.
TEST_F(PhotoPageTest, CompareModeShowsThePhotoViewedBeforeBesideTheNewOne)
{
    listThree();
    page()->sBitBtn25->click();
    ASSERT_TRUE(page()->compareMode());
    EXPECT_EQ(page()->Label14->text(), QString()) << "nothing was viewed before";
    EXPECT_EQ(page()->Label14->width(), 0);

    clickCell(2, 2);
    EXPECT_EQ(page()->Image3->path(), photo(u"a.jpg"_s)) << "row 1 was shown at the showing";
    clickCell(2, 3);
    EXPECT_EQ(page()->Image3->path(), photo(u"b.jpg"_s));
    EXPECT_EQ(page()->Label14->text(), u" b.jpg "_s);
    EXPECT_EQ(page()->Image7->path(), photo(u"c.png"_s));
    EXPECT_EQ(page()->Label7->text(), u" c.png "_s);
    EXPECT_EQ(page()->comparePhotoPath, photo(u"b.jpg"_s));
    EXPECT_EQ(page()->currentPhotoPath, photo(u"c.png"_s));

    // Both are decoded when painted, each at its own side's size.
    page()->Image7->repaint();
    page()->Image3->repaint();
    ASSERT_FALSE(page()->Image7->decoded().isNull());
    EXPECT_EQ(page()->Image7->decoded().pixelColor(0, 0), QColor(Qt::blue));
    // JPEG keeps the colour only nearly.
    const QColor compare = page()->Image3->decoded().pixelColor(0, 0);
    EXPECT_GT(compare.green(), 240);
    EXPECT_LT(compare.red() + compare.blue(), 16);

    // The same row again loads nothing.
    const qint64 shown = page()->Image7->decoded().cacheKey();
    clickCell(2, 3);
    EXPECT_EQ(page()->Image7->decoded().cacheKey(), shown);
    // Had the click counted as a new photo, c would have moved to the compare side.
    EXPECT_EQ(page()->Image3->path(), photo(u"b.jpg"_s));

    // Other columns preview nothing.
    clickCell(3, 1);
    popup()->sBitBtn1->click();
    EXPECT_EQ(page()->Image7->path(), photo(u"c.png"_s));
}

TEST_F(PhotoPageTest, CompareModeSplitsThePanelInTwoHalves)
{
    listThree();
    clickCell(2, 2);
    page()->sBitBtn25->click();
    // The page remembers the earlier photo even while compare mode is off: row 2 was clicked
    // first, so the label has a.jpg as soon as the mode starts.
    EXPECT_EQ(page()->Label14->text(), u" a.jpg "_s);
    struct Case {
        int panelWidth;
        int width;
        int compareLeft;
    };
    // Half the width is rounded half to even: 400,5 gives 400 and 401,5 gives 402.
    for (const Case &c : {Case{801, 390, 405}, Case{803, 392, 407}}) {
        SCOPED_TRACE(c.panelWidth);
        page()->sPanel15->resize(c.panelWidth, 500);
        // With half = 400 the pictures are 400 - 10 = 390 wide and the compare side starts at 400
        // + 5 = 405; with half = 402 this gives 392 and 407.
        EXPECT_EQ(page()->Image7->geometry(), QRect(5, 0, c.width, 500));
        EXPECT_EQ(page()->Image3->geometry(), QRect(c.compareLeft, 5, c.width, 500));
        EXPECT_EQ(page()->Label14->pos(), QPoint(c.compareLeft, 5));
        EXPECT_TRUE(page()->Image3->isVisible());
    }

    page()->sBitBtn25->click();
    EXPECT_FALSE(page()->Image3->isVisible());
    EXPECT_FALSE(page()->Label14->isVisible());
    EXPECT_EQ(page()->Image7->geometry(), QRect(0, 0, 803, 500));
}

TEST_F(PhotoPageTest, AResizeRescalesTheKeptPicturesWithoutDecodingAgain)
{
    listThree();
    page()->sPanel15->resize(600, 400);
    page()->Image7->repaint();
    // The key changes when a new image takes the place of the old one, so an equal key after the
    // resize means no second decoding.
    const qint64 decoded = page()->Image7->decoded().cacheKey();
    // 64 x 48 fits 600 x 400 as 533 x 400.
    EXPECT_EQ(page()->Image7->shown().size(), QSize(533, 400) * page()->devicePixelRatioF());
    page()->sPanel15->resize(300, 400);
    EXPECT_EQ(page()->Image7->decoded().cacheKey(), decoded);
    // The width is now the limit: 300 / 64 = 4.6875, and 48 * 4.6875 = 225. Sizes are in device
    // pixels, hence the factor.
    EXPECT_EQ(page()->Image7->shown().size(), QSize(300, 225) * page()->devicePixelRatioF());
}

TEST_F(PhotoPageTest, AFileThatIsNoPictureLeavesAnEmptyPreview)
{
    writeBytes(photo(u"broken.jpg"_s), "not a picture");
    showPage();
    EXPECT_EQ(page()->Image7->path(), photo(u"broken.jpg"_s));
    // Decoding waits for the paint, so the failure can be seen from here on, while the path stays
    // set.
    page()->Image7->repaint();
    EXPECT_TRUE(page()->Image7->decoded().isNull());
    EXPECT_TRUE(page()->Image7->shown().isNull());
}

TEST_F(PhotoPageTest, DeletingFromTheListAsksAndDeletesFileRowAndListLine)
{
    listThree();
    DialogService::queue(DialogService::Answer::cancel());
    clickCell(1, 2);
    EXPECT_EQ(lastMessage(), u"Удалить фото \"b.jpg\"?"_s);
    EXPECT_TRUE(QFile::exists(photo(u"b.jpg"_s)));

    DialogService::queue(DialogService::Answer::ok());
    clickCell(1, 2);
    EXPECT_FALSE(QFile::exists(photo(u"b.jpg"_s)));
    EXPECT_EQ(names(), (QStringList{u"a.jpg"_s, u"c.png"_s}));
    EXPECT_EQ(readBytes(listFile()), crlfFile({"a.jpg;;", "c.png;;"}));
    EXPECT_EQ(page()->Image7->path(), photo(u"a.jpg"_s)) << "the row moving up is not previewed";

    // Rows move up after a deletion, so row 1 is deleted twice: first a.jpg, then c.png.
    for (int i = 0; i < 2; ++i) {
        DialogService::queue(DialogService::Answer::ok());
        clickCell(1, 1);
    }
    EXPECT_EQ(names(), QStringList());
    EXPECT_FALSE(QFile::exists(listFile())) << "the last photo takes the list with it";
    EXPECT_FALSE(QFile::exists(photo(u"a.jpg"_s)));
    EXPECT_FALSE(QFile::exists(photo(u"c.png"_s)));
}

TEST_F(PhotoPageTest, AFileThatCannotBeDeletedKeepsItsRow)
{
    listThree();
    // A folder of the photo's name cannot be removed as a file.
    QFile::remove(photo(u"b.jpg"_s));
    // Writing the inner file creates a folder named b.jpg; the real photo had to go first to free
    // the name.
    writeBytes(photo(u"b.jpg/inside.txt"_s), "x");
    DialogService::queue(DialogService::Answer::ok());
    DialogService::queue(DialogService::Answer::ok());
    clickCell(1, 2);
    EXPECT_EQ(lastMessage(), u"Не удалось удалить фото."_s);
    EXPECT_EQ(names(), (QStringList{u"a.jpg"_s, u"b.jpg"_s, u"c.png"_s}));
}

// The popup offers the full name, and the old extension is added to a name typed without one: до
// becomes до.jpg. File, row, list line, label and stored paths change together; if one lagged, the
// preview or the next save would point to a file that no longer exists.
TEST_F(PhotoPageTest, RenamingKeepsTheExtensionAndRenamesTheFile)
{
    listThree();
    const QByteArray a = readBytes(photo(u"a.jpg"_s));
    doubleClickCell(2, 1);
    ASSERT_TRUE(popup()->isVisible());
    EXPECT_EQ(popup()->sEdit1->text(), u"a.jpg"_s);
    popup()->sEdit1->setText(u"до"_s);
    popup()->sBitBtn2->click();
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(grid().cell(2, 1), u"до.jpg"_s);
    EXPECT_EQ(readBytes(photo(u"до.jpg"_s)), a);
    EXPECT_FALSE(QFile::exists(photo(u"a.jpg"_s)));
    EXPECT_EQ(readBytes(listFile()), crlfFile({"до.jpg;;", "b.jpg;;", "c.png;;"}));
    EXPECT_EQ(page()->currentPhotoPath, photo(u"до.jpg"_s)) << "the shown photo follows";
    EXPECT_EQ(page()->Label7->text(), u" до.jpg "_s);
    EXPECT_EQ(page()->Image7->path(), photo(u"до.jpg"_s));

    // What a file name cannot hold is taken out; the name stays in the folder.
    doubleClickCell(2, 2);
    popup()->sEdit1->setText(u"a/b"_s);
    popup()->sBitBtn2->click();
    // The slash is dropped: a/b gives ab.jpg, not a file in a folder a.
    EXPECT_EQ(grid().cell(2, 2), u"ab.jpg"_s);
    EXPECT_TRUE(QFile::exists(photo(u"ab.jpg"_s)));

    // Nothing left after cleaning: the popup stays open.
    doubleClickCell(2, 3);
    popup()->sEdit1->setText(u"?;"_s);
    popup()->sBitBtn2->click();
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_EQ(grid().cell(2, 3), u"c.png"_s);
    popup()->sBitBtn1->click();
}

// The typed B becomes B.jpg, which counts as taken because b.jpg differs in letter case alone. The
// popup stays open so another name can be tried, and the files and the list are unchanged.
TEST_F(PhotoPageTest, RenamingOntoATakenNameShowsTheMessageAndKeepsBothFiles)
{
    listThree();
    const QByteArray a = readBytes(photo(u"a.jpg"_s));
    const QByteArray b = readBytes(photo(u"b.jpg"_s));
    const QByteArray list = readBytes(listFile());
    doubleClickCell(2, 1);
    DialogService::queue(DialogService::Answer::ok());
    popup()->sEdit1->setText(u"B"_s);
    popup()->sBitBtn2->click();
    EXPECT_EQ(lastMessage(), u"Фото с таким именем уже есть."_s);
    EXPECT_TRUE(popup()->isVisible());
    popup()->sBitBtn1->click();
    EXPECT_EQ(names(), (QStringList{u"a.jpg"_s, u"b.jpg"_s, u"c.png"_s}));
    EXPECT_EQ(readBytes(photo(u"a.jpg"_s)), a);
    EXPECT_EQ(readBytes(photo(u"b.jpg"_s)), b);
    EXPECT_EQ(readBytes(listFile()), list);
}

// A listed .txt file keeps its extension when renamed, so LIST would become LIST.txt, the list's
// own name in another letter case. The name is refused even with no such file on disk, since the
// next save of the list could overwrite the photo.
TEST_F(PhotoPageTest, NoPhotoIsRenamedToTheListFilesName)
{
    writeBytes(photo(u"notes.txt"_s), "not a picture");
    writeBytes(listFile(), crlfFile({"notes.txt;;"}));
    showPage();
    ASSERT_EQ(names(), QStringList{u"notes.txt"_s});
    // Even while the list file is away, its name is not free.
    ASSERT_TRUE(QFile::remove(listFile()));
    doubleClickCell(2, 1);
    DialogService::queue(DialogService::Answer::ok());
    popup()->sEdit1->setText(u"LIST"_s);
    popup()->sBitBtn2->click();
    EXPECT_EQ(lastMessage(), u"Фото с таким именем уже есть."_s);
    popup()->sBitBtn1->click();
    EXPECT_EQ(names(), QStringList{u"notes.txt"_s});
    EXPECT_TRUE(QFile::exists(photo(u"notes.txt"_s)));
    EXPECT_FALSE(QFile::exists(listFile()));
}

TEST_F(PhotoPageTest, ACommentGoesIntoTheListLine)
{
    // The first showing loads the empty list and the photos are then added to it; showPage does
    // not load again, so the rows stay.
    page()->sTabSheet6Show();
    add(writePicture(source(u"a.jpg"_s), Qt::red));
    add(writePicture(source(u"b.jpg"_s), Qt::green));
    showPage();
    clickCell(3, 1);
    ASSERT_TRUE(popup()->isVisible());
    EXPECT_EQ(popup()->sEdit1->text(), QString());
    popup()->sEdit1->setText(u"до диеты"_s);
    popup()->sBitBtn2->click();
    EXPECT_EQ(grid().cell(3, 1), u"до диеты"_s);
    EXPECT_EQ(readBytes(listFile()),
              crlfFile({"05.03.2024 2.jpg;до диеты;", "05.03.2024 1.jpg;;"}));
    // The save now of the popup wrote the day too.
    EXPECT_TRUE(QFile::exists(h.dayFile(day)));

    // A ";" cannot shift the list's fields.
    clickCell(3, 2);
    // The semicolon becomes a comma, so the line still has name and comment in their places.
    popup()->sEdit1->setText(u"после;тренировки"_s);
    popup()->sBitBtn2->click();
    EXPECT_EQ(readBytes(listFile()),
              crlfFile({"05.03.2024 2.jpg;до диеты;", "05.03.2024 1.jpg;после,тренировки;"}));
}

// The chosen name has no extension, so the photo's own is added. An existing target is refused
// with a message and keeps its content.
TEST_F(PhotoPageTest, SaveAsAddsTheExtensionAndNeverOverwrites)
{
    listThree();
    const QString target = h.root() + u"/копия"_s;
    DialogService::queue(DialogService::Answer::file(target));
    page()->C4->trigger();
    EXPECT_EQ(DialogService::requests().constLast().kind, DialogService::Kind::SaveFile);
    EXPECT_TRUE(DialogService::requests().constLast().startPath.endsWith(u"/a.jpg"_s));
    EXPECT_EQ(readBytes(target + u".jpg"_s), readBytes(photo(u"a.jpg"_s)));

    writeBytes(target + u".jpg"_s, "mine");
    DialogService::queue(DialogService::Answer::file(target + u".jpg"_s));
    DialogService::queue(DialogService::Answer::ok());
    page()->C4->trigger();
    EXPECT_EQ(lastMessage(), u"Не удалось сохранить копию фото."_s);
    EXPECT_EQ(readBytes(target + u".jpg"_s), "mine");
}

TEST_F(PhotoPageTest, FolderAndPhotosOpenOnTheDesktopOnlyWhenTheyExist)
{
    listThree();
    page()->C2->trigger();
    QTest::mouseDClick(page()->Image7, Qt::LeftButton);
    // Nothing was viewed before: the compare side opens nothing.
    page()->Image3DblClick();
    EXPECT_EQ(ShellOpen::recorded(),
              (QList<QUrl>{QUrl::fromLocalFile(folder()), QUrl::fromLocalFile(photo(u"a.jpg"_s))}));
    // The page still shows this photo, but its file is gone, so the double click adds no third
    // URL.
    QFile::remove(photo(u"a.jpg"_s));
    page()->Image7DblClick();
    EXPECT_EQ(ShellOpen::recorded().size(), 2);
}

// Press in column 0 of row 1 and release on row 3: a.jpg goes to the end, the others move up by
// one, and list.txt gets the new order at once.
TEST_F(PhotoPageTest, RowsAreDraggedByTheFixedColumn)
{
    listThree();
    QWidget *viewport = page()->StringGrid7View->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, cellCenter(0, 1));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, cellCenter(0, 3));
    EXPECT_EQ(names(), (QStringList{u"b.jpg"_s, u"c.png"_s, u"a.jpg"_s}));
    EXPECT_EQ(readBytes(listFile()), crlfFile({"b.jpg;;", "c.png;;", "a.jpg;;"}));
}

// A profile switch must empty the list, both previews, the label and the stored paths, and leave
// compare mode. A path left behind would let a double click open a photo of the earlier profile.
TEST_F(PhotoPageTest, AnotherProfileShowsNoneOfThePhotosBefore)
{
    for (const QString &name : {u"a.jpg"_s, u"b.jpg"_s})
        writePicture(h.dataRoot() + u"Анна/photo/"_s + name, Qt::red);
    QDir().mkpath(h.dataRoot() + u"Борис"_s);
    ASSERT_TRUE(h.logIn(u"Анна"_s));
    showPage();
    // Fills both sides before the switch: b.jpg is shown and a.jpg, viewed before it, is compared.
    clickCell(2, 2);
    page()->sBitBtn25->click();
    ASSERT_EQ(page()->Image3->path(), photo(u"a.jpg"_s));

    h.forms().form3->FormShow();
    form1()->profile->sComboBox30->setEditText(u"Борис"_s);
    form1()->profile->sBitBtn76->click();
    ASSERT_EQ(form1()->state().profileName, u"Борис"_s);
    EXPECT_EQ(names(), QStringList());
    EXPECT_FALSE(page()->compareMode());
    for (PhotoImage *image : {page()->Image7, page()->Image3}) {
        EXPECT_EQ(image->path(), QString());
        EXPECT_TRUE(image->decoded().isNull());
    }
    EXPECT_EQ(page()->Label7->text(), QString());
    EXPECT_EQ(page()->currentPhotoPath, QString());
    EXPECT_EQ(page()->comparePhotoPath, QString());
    page()->Image7DblClick();
    page()->Image3DblClick();
    EXPECT_EQ(ShellOpen::recorded(), QList<QUrl>());
}

TEST_F(PhotoPageTest, KeysAndClicksOfARealWindowAddCompareAndDelete)
{
    writePicture(photo(u"a.jpg"_s), Qt::red);
    ASSERT_TRUE(h.logIn(u"Анна"_s));
    form1()->sPageControl1->setCurrentIndex(0);
    form1()->show();
    QApplication::setActiveWindow(form1());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form1()));
    QTabBar *tabs = form1()->sPageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier,
                      tabs->tabRect(form1()->sPageControl1->indexOf(page())).center());
    ASSERT_TRUE(page()->isVisible());
    ASSERT_EQ(names(), (QStringList{u"a.jpg"_s}));

    DialogService::queue(
        DialogService::Answer::file(writePicture(source(u"IMG_0001.JPG"_s), Qt::green)));
    QTest::mouseClick(page()->sBitBtn15, Qt::LeftButton);
    // The login may set the date edit, so the expected name is built from its present date and not
    // from day.
    const QString added = page()->sDateEdit3->date().toString(u"dd.MM.yyyy"_s) + u" 1.JPG"_s;
    ASSERT_EQ(names(), (QStringList{added, u"a.jpg"_s}));

    // The added photo was shown last, so choosing a.jpg makes it the compared one; clicking row 1
    // then swaps the two.
    clickCell(2, 2);
    EXPECT_EQ(page()->Image7->path(), photo(u"a.jpg"_s));
    QTest::mouseClick(page()->sBitBtn25, Qt::LeftButton);
    EXPECT_EQ(page()->Image3->path(), photo(added));
    clickCell(2, 1);
    EXPECT_EQ(page()->Image3->path(), photo(u"a.jpg"_s));
    EXPECT_EQ(page()->Label14->text(), u" a.jpg "_s);
    EXPECT_EQ(page()->Image7->path(), photo(added));
    // No repaint is forced here: the picture is decoded when the window paints by itself, which
    // can take a few events.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !page()->Image3->decoded().isNull(); }, 2000));

    DialogService::queue(DialogService::Answer::ok());
    // The Delete key asks about the current row, which the last click set to row 1, the added
    // photo.
    QTest::keyClick(page()->StringGrid7View, Qt::Key_Delete);
    EXPECT_EQ(lastMessage(), u"Удалить фото \"%1\"?"_s.arg(added));
    EXPECT_FALSE(QFile::exists(photo(added)));
    EXPECT_EQ(names(), (QStringList{u"a.jpg"_s}));
}
