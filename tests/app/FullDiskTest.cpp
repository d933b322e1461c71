// The disk fills up during a save: one message, and every file the save could not write whole
// keeps what it held.
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/platform/ProgramKey.h"
#include "app/widgets/DialogService.h"
#include "fitness/ReadingsPage.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"
#include "tests/support/SmallDisk.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Qt::Literals::StringLiterals;
using Files = QMap<QString, QByteArray>;

// The suite runs with both values, so each test is played once against a small mounted file system
// and once against the space limit kept by TextFile.
enum class Filling { SmallFileSystem, FileLayer };

QStringList dayLines()
{
    QStringList lines{u"день до сохранения"_s};
    // The minute is i % 60 padded to two digits, which keeps the time valid: product 65 gets
    // 08:05.
    for (int i = 0; i < 200; ++i)
        lines << u"Продукт %1;100;3;2;12;80;;1;40;08:%2;;0;;;;;0;"_s.arg(i).arg(i % 60, 2, 10,
                                                                                QLatin1Char('0'));
    lines << u"1%%"_s << u"16000"_s << u"70"_s << u"600"_s << u"400"_s << u"2400"_s << u"2%%"_s
          << u"Бег;30;250;;"_s << u"3%%"_s << u"250"_s << u"500"_s << u"4%%"_s << u"5%%"_s
          << u"09:00;500;"_s << u"6%%"_s;
    return lines;
}

// Gives each test a profile that was saved once and then changed, so there is something to write
// and a snapshot to compare with. Whether disk is set decides which of the two ways fill() and
// makeRoom() take.
class FullDisk : public ::testing::TestWithParam<Filling>
{
protected:
    // The order matters: the data root goes into the program key and the profile's files onto the
    // disk before start(), and the profile is opened only after that.
    void SetUp() override
    {
        ASSERT_TRUE(plain.isValid());
        root = plain.path() + u"/"_s;
        if (GetParam() == Filling::SmallFileSystem) {
            // A machine that lets the tests mount file systems; elsewhere the file layer fills.
            disk = std::make_unique<SmallDisk>();
            // The skip leaves SetUp() with h still null. TearDown() runs all the same, and
            // resetting an empty pointer does nothing.
            if (!disk->mounted())
                GTEST_SKIP() << "no small file system can be mounted here";
            root = disk->path();
        }
        h = Harness::startLater();
        ASSERT_EQ(ProgramKey().writeString(u"userdata"_s, root), QString());
        const QString profile = root + u"Анна/"_s;
        QDir().mkpath(profile + u"med"_s);
        ASSERT_EQ(TextFile::writeLines(profile + u"16.12.2026.txt"_s, dayLines()), QString());
        ASSERT_EQ(TextFile::writeLines(profile + u"med/16.12.2026.txt"_s, {u"07:00;Пульс;70;;"_s}),
                  QString());
        h->start();
        TForm3 *form3 = h->forms().form3;
        form3->FormShow();
        form3->sComboBox1->setEditText(u"Анна"_s);
        form3->sButton1Click();
        // What the first save writes is what was saved before.
        h->form1()->C1Click();
        h->form1()->savesettings();
        // Taken after the program's own save, not from the lines written above, so the later byte
        // comparisons do not depend on how the program formats its files or which ones it adds.
        before = files();
        // Something new that the next save has to write.
        h->form1()->state().dayComment = u"день после сохранения"_s;
    }

    void TearDown() override
    {
        // The limit is static and would outlast this test, so it is lifted before anything else is
        // torn down.
        TextFile::setSpaceLeft(std::nullopt);
        // The program's data lies on the small disk, so the program goes first and the disk after
        // it.
        h.reset();
        disk.reset();
    }

    // Leaves room for the given number of bytes; 0 means that nothing more fits.
    void fill(qint64 left = 0)
    {
        if (disk)
            ASSERT_TRUE(disk->fill(left));
        else
            TextFile::setSpaceLeft(left);
    }

    void makeRoom()
    {
        if (disk)
            disk->makeRoom();
        else
            TextFile::setSpaceLeft(std::nullopt);
    }

    // Maps each path below the root to its bytes, so comparing two results finds changed, missing
    // and additional files alike. The filler is left out because it belongs to the test and comes
    // and goes with fill() and makeRoom().
    Files files() const
    {
        Files found;
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!disk || path != disk->fillerPath())
                found.insert(path, readBytes(path));
        }
        return found;
    }

    QTemporaryDir plain;
    std::unique_ptr<SmallDisk> disk; // none: the file layer fills up
    QString root;
    std::unique_ptr<Harness> h;
    Files before;
};

} // namespace

// The answer is queued before close() because the message is asked for inside that call. Comparing
// with the snapshot then shows that no file was cut short, added or removed.
TEST_P(FullDisk, TheCloseTellsOnceAndKeepsWhatWasSaved)
{
    fill();
    DialogService::queue(DialogService::Answer::ok());
    h->form1()->close();
    ASSERT_EQ(DialogService::requests().size(), 1) << "one message for the whole save";
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::Error);
    // The expected text stops at the root, so the check holds whichever file below it failed
    // first.
    EXPECT_TRUE(DialogService::requests().at(0).text.startsWith(
        u"Не удалось записать файл %1"_s.arg(QDir::toNativeSeparators(root))))
        << DialogService::requests().at(0).text.toStdString();
    EXPECT_EQ(files(), before);

    // With room again, the next save writes what the full disk refused.
    makeRoom();
    h->form1()->C1Click();
    const QString day = root + u"Анна/16.12.2026.txt"_s;
    QStringList expected = TextFile::decode(before.value(day));
    expected[0] = u"день после сохранения"_s;
    // A failed load becomes an empty list, which cannot equal the expected lines, so it fails here
    // instead of passing unnoticed.
    EXPECT_EQ(TextFile::loadReadOnly(day).value_or(QStringList()), expected);
}

// No answer is queued, because this way of ending must not open a dialog; the error is read from
// endingReport() instead.
TEST_P(FullDisk, TheTakeOverAsksNothingHandsTheErrorOnAndKeepsWhatWasSaved)
{
    fill();
    h->form1()->WMCopyData(1);
    EXPECT_EQ(DialogService::requests().size(), 0);
    // The newer copy shows it: the first file the save could not write, and why.
    const QString report = h->form1()->endingReport();
    EXPECT_TRUE(report.startsWith(u"Не удалось записать файл %1"_s.arg(root)))
        << report.toStdString();
    EXPECT_TRUE(report.endsWith(u": Нет места на диске"_s)) << report.toStdString();
    EXPECT_EQ(files(), before);
}

// Unlike the take-over, this way of ending shows the message itself, and its text must be the same
// as the report.
TEST_P(FullDisk, TheSessionEndShowsWhatItCouldNotSaveBeforeItEnds)
{
    fill();
    DialogService::queue(DialogService::Answer::ok());
    h->form1()->endSession();
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).kind, DialogService::Kind::Error);
    EXPECT_EQ(DialogService::requests().at(0).text, h->form1()->endingReport());
    EXPECT_TRUE(DialogService::requests().at(0).text.endsWith(u": Нет места на диске"_s));
    EXPECT_EQ(files(), before);
}

TEST_P(FullDisk, SpaceRunningOutPartWayLeavesEachFileOldOrNewAndTellsOnce)
{
    const QString day = root + u"Анна/16.12.2026.txt"_s;
    const QString readings = root + u"Анна/med/16.12.2026.txt"_s;
    // The day file, written first, fits; the readings, written next, have grown past the room.
    StringGrid &med = *h->form1()->readings->med;
    const QList<QStringList> rows(2000, med.row(1));
    med.setDataRows(rows);
    constexpr qint64 page = 4096;
    // Adds 1024 bytes of slack for the longer new comment, then rounds up to whole pages of 4096.
    // A day file of 10000 bytes gives (10000 + 1024 + 4095) / 4096 = 3 pages, so 12288 bytes.
    fill((before.value(day).size() + 1024 + page - 1) / page * page);
    DialogService::queue(DialogService::Answer::ok());
    h->form1()->close();
    const Files cut = files();
    ASSERT_EQ(DialogService::requests().size(), 1) << "one message for the whole save";
    EXPECT_TRUE(DialogService::requests().at(0).text.startsWith(
        u"Не удалось записать файл %1"_s.arg(QDir::toNativeSeparators(readings))))
        << DialogService::requests().at(0).text.toStdString();
    EXPECT_TRUE(DialogService::requests().at(0).text.endsWith(u": Нет места на диске"_s))
        << DialogService::requests().at(0).text.toStdString();

    // What the save meant to write: the same save with room enough.
    makeRoom();
    // Saves once more without a dialog, so no further answer is needed. Its files are the
    // reference for the new content.
    h->form1()->WMCopyData(1);
    const Files saved = files();
    EXPECT_EQ(cut.value(day), saved.value(day)) << "the first file is new";
    EXPECT_NE(cut.value(day), before.value(day));
    EXPECT_EQ(cut.value(readings), before.value(readings)) << "the file it ran out in is old";
    EXPECT_NE(cut.value(readings), saved.value(readings));
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_TRUE(cut.contains(it.key())) << "lost: " << it.key().toStdString();
    // A half-written file has neither the old nor the new bytes, and a leftover under another name
    // is missing from both maps; either one fails here.
    for (auto it = cut.cbegin(); it != cut.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const bool old = before.contains(it.key()) && before.value(it.key()) == it.value();
        const bool fresh = saved.contains(it.key()) && saved.value(it.key()) == it.value();
        EXPECT_TRUE(old || fresh) << "neither its old nor its new content";
    }
}

// Test names may hold only letters, digits and underscores and must differ, so the generator
// spells out both values.
INSTANTIATE_TEST_SUITE_P(Disks, FullDisk,
                         ::testing::Values(Filling::SmallFileSystem, Filling::FileLayer),
                         [](const ::testing::TestParamInfo<Filling> &info) {
                             return info.param == Filling::SmallFileSystem
                                        ? std::string("SmallFileSystem")
                                        : std::string("FileLayer");
                         });
