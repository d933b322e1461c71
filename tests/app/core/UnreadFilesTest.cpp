/*
 * Checks how loading treats a text file that it cannot take in whole. A damaged or oversized file
 * is copied beside itself as .damaged; a damaged one then stays open to saving, while a path that
 * cannot be read at all goes on a list held by the UnreadFiles object and queried with contains().
 * The tests make several calls on one object, because what a call reports depends on the calls
 * before it.
 */
#include "app/core/UnreadFiles.h"

#include "tests/support/FileBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;

// arg() replaces both occurrences of %1, so one path fills in the file and the name of its copy.
QString damagedMessage(const QString &path)
{
    return u"Файл %1 прочитан не полностью: часть его данных повреждена.\nФайл в прежнем виде "
           "сохранён как %1.damaged."_s.arg(path);
}

} // namespace

TEST(UnreadFilesKeyedBy, OnlyALineWithTextButNoKeyIsLost)
{
    const struct {
        QStringList lines;
        bool loses;
    } cases[] = {
        {{u"01.12.2026;80;"_s, u"02.12.2026;;"_s}, false},
        {{u"01.12.2026;80;"_s, u""_s, u"   "_s}, false},
        {{u"01.12.2026;80;"_s, u";79;"_s}, true},
        {{u" ;79;"_s}, true},
        {{u"01.12.2026"_s}, false},
    };
    // Field 0 is the key here. "02.12.2026;;" has a key without values, which loses nothing, while
    // " ;79;" has a value under a blank key and counts as lost.
    const UnreadFiles::Format format = UnreadFiles::Format::keyedBy(0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines.join(u'|').toStdString());
        EXPECT_EQ(format.losesLines(c.lines), c.loses);
    }
    // The key is now field 1, so the text in field 0 does not save a line whose field 1 is empty.
    EXPECT_TRUE(UnreadFiles::Format::keyedBy(1).losesLines({u"1;;50x10;"_s}));
    EXPECT_FALSE(UnreadFiles::Format::keyedBy(1).losesLines({u"1;Жим;50x10;"_s}));
}

TEST(UnreadFiles, ADamagedFileIsCopiedOnceAndStaysWritable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"zamer.ini"_s);
    // The second line has no key, which makes the file damaged, yet load() still returns both
    // lines.
    const QByteArray bytes = crlfFile({"01.12.2026;80;", ";79;"});
    writeBytes(path, bytes);
    UnreadFiles unread;
    QString message;
    EXPECT_EQ(unread.load(path, 0, &message, UnreadFiles::Format::keyedBy(0)),
              (QStringList{u"01.12.2026;80;"_s, u";79;"_s}));
    EXPECT_EQ(message, damagedMessage(path));
    EXPECT_EQ(readBytes(path + u".damaged"_s), bytes);
    EXPECT_FALSE(unread.contains(path)) << "the copy holds what a save drops";

    // The same bytes again: the copy already holds them.
    unread.load(path, 0, &message, UnreadFiles::Format::keyedBy(0));
    // message still held the text of the first load, so an empty one shows that load() resets it.
    EXPECT_EQ(message, QString());
    EXPECT_FALSE(QFileInfo::exists(path + u".damaged.2"_s));
}

TEST(UnreadFiles, AFileTooLargeIsCopiedAndNotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"01.12.2026.txt"_s);
    writeBytes(path, QByteArray(100, 'x'));
    UnreadFiles unread;
    QString message;
    // The limit is 10 bytes and the file has 100, so no lines come back.
    EXPECT_EQ(unread.load(path, 0, &message, {10, {}}), std::nullopt);
    EXPECT_TRUE(message.endsWith(u"сохранён как %1.damaged."_s.arg(path))) << message.toStdString();
    EXPECT_EQ(readBytes(path + u".damaged"_s), QByteArray(100, 'x'));
}

TEST(UnreadFiles, AnUnreadFileIsToldOnceAndOnlyALoadTakesItOffTheList)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"usermed.csv"_s);
    // Unreadable: a folder in its place, as root reads any file.
    ASSERT_TRUE(QDir().mkpath(path));
    UnreadFiles unread;
    QString message;
    EXPECT_EQ(unread.loadTellingOnce(path, 0, &message), std::nullopt);
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    EXPECT_TRUE(message.endsWith(u"При сохранении этот файл не будет перезаписан."_s));
    EXPECT_TRUE(unread.contains(path));
    unread.loadTellingOnce(path, 0, &message);
    EXPECT_EQ(message, QString()) << "told the first time only";

    ASSERT_TRUE(QDir().rmdir(path));
    writeBytes(path, crlfFile({"Аспирин"}));
    // peek() returns the lines but leaves the path listed; the load() below takes it off.
    EXPECT_EQ(unread.peek(path, 0, &message), QStringList{u"Аспирин"_s});
    EXPECT_TRUE(unread.contains(path)) << "a view that failed to read it would still write";
    EXPECT_EQ(unread.load(path, 0, &message), QStringList{u"Аспирин"_s});
    EXPECT_FALSE(unread.contains(path));
}
