// Very damaged files load through the program's own paths without a crash and stay as they are.
#include "app/core/Codec1251.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/format/DayFile.h"
#include "app/widgets/DialogService.h"
#include "nutrition/MealsPage.h"
#include "nutrition/ProductsPage.h"
#include "online/core/SyncXmlImport.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "tests/support/DamagedInputs.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Harness.h"
#include "tests/support/Printers.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;

// The harness opens a profile for one fixed day but does not log in. Tests about the log-in write
// their damaged file first and then call logIn themselves.
class DamagedFiles : public ::testing::Test
{
protected:
    void SetUp() override { h.openProfile(u"Анна"_s, QDate(2026, 12, 16)); }

    QString profileDir() const { return h.dataRoot() + u"Анна/"_s; }

    // Maps the path of each file below the data folder, subfolders included, to its bytes.
    // Comparing two such maps shows a changed file as well as one that was added or removed.
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> found;
        QDirIterator it(h.dataRoot(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            found.insert(path, readBytes(path));
        }
        return found;
    }

    // Compared whole, so that a difference does not print a megabyte.
    bool unchanged(const QMap<QString, QByteArray> &before) const { return files() == before; }

    static QString partlyReadMessage(const QString &path)
    {
        // One arg() call fills both %1 marks, because it replaces each occurrence of the lowest
        // numbered mark.
        return u"Файл %1 прочитан не полностью: часть его данных повреждена.\nФайл в прежнем "
               "виде сохранён как %1.damaged."_s.arg(path);
    }

    Harness h;
};

} // namespace

TEST_F(DamagedFiles, AMegabyteOfRandomBytesAsTheDayFile)
{
    const QString day = h.dayFile(QDate(2026, 12, 16));
    // 1 << 20 is 1,048,576 bytes. The size must stay within DayFile::maxFileBytes, or the message
    // would be the one for a file that is too large.
    const QByteArray noise = randomBytes(1 << 20);
    writeBytes(day, noise);
    // Taken after the noise is written, so the damaged day file itself is part of the expected
    // state.
    QMap<QString, QByteArray> before = files();
    DialogService::queue(DialogService::Answer::ok());
    h.form1()->loaddata(day);
    // It reads as Windows-1251 text: what the day makes of it, row after row.
    EXPECT_GT(h.form1()->meals->sg->RowCount(), 1);
    // Read only in part: kept beside itself, as it was, before any save can write over it.
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text, partlyReadMessage(day));
    // The copy is added to the expected state, so the comparison shows that it is the one new file
    // and that the day file was left alone.
    before.insert(day + u".damaged"_s, noise);
    EXPECT_TRUE(unchanged(before));

    // The same damage loaded again is neither copied nor told a second time.
    h.form1()->loaddata(day);
    // Requests add up over the test, so a count still at 1 means the second load raised no dialog,
    // for which no answer was queued either.
    EXPECT_EQ(DialogService::requests().size(), 1);
    EXPECT_TRUE(unchanged(before));
}

TEST_F(DamagedFiles, RandomBytesInTheDayFileSurviveTheLogInAndTheCloseAsACopy)
{
    const QString day = h.dayFile(QDate(2026, 12, 16));
    const QByteArray noise = randomBytes(64 << 10);
    // Written before the log-in, which is what reads the day here; the close afterwards is what
    // writes it back.
    writeBytes(day, noise);
    DialogService::queue(DialogService::Answer::ok());
    ASSERT_TRUE(h.logIn(u"Анна"_s));
    h.form1()->close();
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text, partlyReadMessage(day));
    EXPECT_EQ(readBytes(day + u".damaged"_s), noise);
    // The day file now holds what could be read of it, in the program's own form.
    EXPECT_TRUE(readBytes(day).startsWith("\xEF\xBB\xBF"));
    // The "6%%" line is the last mark in the day layout, as in the sound file further down, so
    // finding it shows that the later sections were written too.
    EXPECT_TRUE(TextFile::loadReadOnly(day).value_or(QStringList()).contains(u"6%%"_s));
}

TEST_F(DamagedFiles, ADayFileBeyondTheBoundIsNotReadButKeptAndTheDayStartsAfresh)
{
    const QString day = h.dayFile(QDate(2026, 12, 16));
    QByteArray huge("день\r\n");
    // Ordinary rows are added until the size passes the bound, so the file is refused for its size
    // and not for its content. The <= matters: a file of exactly the bound would not be beyond it.
    while (huge.size() <= DayFile::maxFileBytes)
        huge += "Каша;250;7;3;40;220;;3;50;08:00;;0;;;;;0;\r\n";
    writeBytes(day, huge);
    DialogService::queue(DialogService::Answer::ok());
    h.form1()->loaddata(day);
    ASSERT_EQ(DialogService::requests().size(), 1);
    const QString text = DialogService::requests().at(0).text;
    EXPECT_TRUE(text.startsWith(u"Файл %1 слишком велик (2 МБ) и не загружен"_s.arg(day)))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(u"Файл в прежнем виде сохранён как %1.damaged."_s.arg(day)))
        << text.toStdString();
    // Column 1 of row 1 holds the name of the first food, so an empty cell means that no row was
    // taken over.
    EXPECT_TRUE(h.form1()->meals->sg->cell(1, 1).isEmpty());
    EXPECT_EQ(readBytes(day + u".damaged"_s), huge);

    // What the user enters now is saved; the old file lives on in the copy.
    h.form1()->state().dayComment = u"новый день"_s;
    h.form1()->C1Click();
    EXPECT_EQ(TextFile::loadReadOnly(day).value_or(QStringList()).value(0), u"новый день"_s);
    EXPECT_EQ(readBytes(day + u".damaged"_s), huge);
}

TEST_F(DamagedFiles, WithoutRoomForTheCopyTheDamagedFileIsNeverWrittenOver)
{
    const QString day = h.dayFile(QDate(2026, 12, 16));
    const QByteArray noise = randomBytes(64 << 10);
    writeBytes(day, noise);
    // Zero makes the disk look full, so the copy of the damaged file cannot be made.
    TextFile::setSpaceLeft(0);
    DialogService::queue(DialogService::Answer::ok());
    h.form1()->loaddata(day);
    // The limit is lifted before the save below. The save then has room to write, so the file
    // stays as it was because it has no copy and not because the disk is full.
    TextFile::setSpaceLeft(std::nullopt);
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(
        DialogService::requests().at(0).text,
        u"Файл %1 прочитан не полностью: часть его данных повреждена.\nСохранить его копию "
        "не удалось: Нет места на диске.\nПри сохранении этот файл не будет перезаписан."_s.arg(
            day));
    EXPECT_FALSE(QFileInfo::exists(day + u".damaged"_s));

    h.form1()->C1Click();
    EXPECT_EQ(readBytes(day), noise);
}

TEST_F(DamagedFiles, ABrokenListFileIsKeptAtTheLogIn)
{
    // Favourites with a sequence that is no UTF-8 after the mark.
    const QString favourites = profileDir() + u"favorit.ini"_s;
    // The byte D1 opens a two-byte UTF-8 sequence, but a carriage return follows where a
    // continuation byte is needed. A sound line stands on either side of the damage.
    const QByteArray bytes("\xEF\xBB\xBFЯблоко\r\nКа\xD1\r\nХлеб\r\n");
    writeBytes(favourites, bytes);
    DialogService::queue(DialogService::Answer::ok());
    ASSERT_TRUE(h.logIn(u"Анна"_s));
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text, partlyReadMessage(favourites));
    EXPECT_EQ(readBytes(favourites + u".damaged"_s), bytes);
    // The entry after the broken line is still read, so the damage costs one line and not the rest
    // of the list.
    EXPECT_TRUE(h.form1()->state().favourites.contains(u"Хлеб"_s));
}

TEST_F(DamagedFiles, SoundFilesOfBothEncodingsMakeNoCopy)
{
    const QString day = h.dayFile(QDate(2026, 12, 16));
    // The day's comment comes first, then the food rows, then the sections, which open with the
    // marks 1%% to 6%%.
    const QStringList lines = {u"Чай с лимоном"_s,
                               u"Чай;200;0;0;0;0;;;;08:00"_s,
                               u"1%%"_s,
                               u"0"_s,
                               u"70"_s,
                               u"0"_s,
                               u"0"_s,
                               u"0"_s,
                               u"2%%"_s,
                               u"Бег;30;250;;"_s,
                               u"3%%"_s,
                               u"250"_s,
                               u"500"_s,
                               u"4%%"_s,
                               u"5%%"_s,
                               u"09:00;500;"_s,
                               u"6%%"_s};
    QByteArray windows1251;
    for (const QString &line : lines)
        windows1251 += Codec1251::encode(line) + "\r\n";
    // Both rounds write the same day file, once in each encoding. No answer is queued, and the
    // check after the loop covers dialogs from either round.
    for (const QByteArray &bytes : {crlfText(lines), windows1251}) {
        writeBytes(day, bytes);
        h.form1()->loaddata(day);
        EXPECT_EQ(h.form1()->meals->sg->cell(1, 1), u"Чай"_s);
        EXPECT_FALSE(QFileInfo::exists(day + u".damaged"_s));
    }
    EXPECT_TRUE(DialogService::requests().isEmpty());
}

TEST_F(DamagedFiles, SettingsOfTenThousandLines)
{
    QStringList lines;
    // The lines hold the digits 0 to 6 in turn, so they read as plain numbers; what is wrong with
    // the file is its length.
    for (int i = 0; i < 10000; ++i)
        lines << QString::number(i % 7);
    lines[0] = u"Анна Петровна"_s;
    const QString settings = profileDir() + u"settings.ini"_s;
    writeBytes(settings, crlfText(lines));
    QMap<QString, QByteArray> before = files();
    DialogService::queue(DialogService::Answer::ok());
    h.form1()->loadsettings();
    EXPECT_EQ(h.form1()->state().settings.userName, u"Анна Петровна"_s);
    // The lines past the last one the program reads would be lost at the next save.
    ASSERT_EQ(DialogService::requests().size(), 1);
    EXPECT_EQ(DialogService::requests().at(0).text, partlyReadMessage(settings));
    before.insert(settings + u".damaged"_s, crlfText(lines));
    EXPECT_TRUE(unchanged(before));
}

TEST_F(DamagedFiles, AUserBaseFieldOfAHundredThousandCharacters)
{
    const QString name(100000, u'ж');
    // An ordinary row follows the huge one, to show that reading goes on after it.
    writeBytes(h.dataRoot() + u"userbase.csv"_s,
               crlfText({name + u";1;2;3;40;;0;;;;;;"_s, u"Сырник;1;1;2;100;;0;;;;;;"_s}));
    const QMap<QString, QByteArray> before = files();
    h.form1()->products->loadbase();
    const StringGrid &user = *h.form1()->products->StringGrid4;
    // The header row counts too: one header and two products make three.
    ASSERT_EQ(user.RowCount(), 3);
    // Compared inside EXPECT_TRUE so that a failure does not print a hundred thousand characters.
    EXPECT_TRUE(user.cell(0, 1) == name);
    EXPECT_TRUE(unchanged(before));
}

TEST_F(DamagedFiles, ASyncDocumentNestedTenThousandDeep)
{
    const QString path = h.root() + u"/sync.xml"_s;
    writeBytes(path, deepSyncDocument(10000));
    const QMap<QString, QByteArray> before = files();
    DialogService::queue(DialogService::Answer::ok());
    h.form1()->parseSyncXML(path);
    ASSERT_EQ(DialogService::requests().size(), 1);
    // The document is refused as a whole with one message, and the comparison after it shows that
    // no file in the data folder changed.
    EXPECT_EQ(DialogService::requests().at(0).text, SyncXmlImport::refusedMessage());
    EXPECT_TRUE(unchanged(before));
}
