/*
 * Checks the conversion between AnketaFields and a fixed list of text lines, in which a field is
 * known by its position alone. build() turns fields into lines and parse() does the reverse, with
 * joinMemo() and splitMemo() packing the many memo lines into one. Because a shifted line would
 * land in the wrong field, the tests dwell on short lists, unreadable dates and line breaks inside
 * values. One test goes through TextFile and real files to compare bytes.
 */
#include "app/format/AnketaFile.h"

#include "app/core/TextFile.h"
#include "tests/support/Printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened gives no bytes, so the comparison with the expected content fails.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(AnketaFile, MemoLinesEachFollowATildeAndEmptyPiecesAreDroppedOnReading)
{
    // The tilde is a prefix, not a separator: an empty middle line gives "~~", and an empty memo
    // gives an empty line instead of a lone "~".
    const struct {
        QStringList memo;
        QString line;
    } joins[] = {
        {{u"a"_s, QString(), u"c"_s}, u"~a~~c"_s},
        {{u"a"_s, u"b"_s}, u"~a~b"_s},
        {{}, QString()},
    };
    for (const auto &c : joins) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(AnketaFile::joinMemo(c.memo), c.line);
        AnketaFields fields;
        fields.memo = c.memo;
        // The memo is the line at index 12; value() gives an empty string if the list is shorter.
        EXPECT_EQ(AnketaFile::build(fields).value(12), c.line);
    }
    // Splitting is not the exact reverse of joining: a, empty, c is written as "~a~~c" and comes
    // back as a, c. Blanks beside a tilde stay with their pieces.
    const struct {
        QString line;
        QStringList memo;
    } splits[] = {
        {u"~a~~c"_s, {u"a"_s, u"c"_s}},
        {u"~"_s, {}},
        {QString(), {}},
        // A tilde typed inside a line splits it: the format has no escape.
        {u"~1~2 ~ 3"_s, {u"1"_s, u"2 "_s, u" 3"_s}},
    };
    for (const auto &c : splits) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(AnketaFile::splitMemo(c.line), c.memo);
    }
}

TEST(AnketaFile, ShortFilesReadWhatTheyHoldAndLeaveTheRestEmpty)
{
    // Indexes 0 to 12 end at the memo, so the title at index 13 is absent.
    QStringList thirteen{u"Анна"_s,       u"Москва"_s,     u"+7 900"_s, u"a@b.ru"_s, u"нет"_s,
                         u"бег"_s,        u"доб. 2"_s,     u"82,5"_s,   u"79"_s,     u"35"_s,
                         u"01.02.2024"_s, u"07.03.2024"_s, u"~a~b"_s};
    const AnketaFields older = AnketaFile::parse(thirteen);
    EXPECT_EQ(older.fullName, u"Анна"_s);
    EXPECT_EQ(older.phone2, u"доб. 2"_s);
    EXPECT_EQ(older.date2, QDate(2024, 3, 7));
    EXPECT_EQ(older.memo, (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(older.printTitle, QString());

    AnketaFields five = AnketaFile::parse(thirteen.mid(0, 5));
    EXPECT_EQ(five.fullName, u"Анна"_s);
    EXPECT_EQ(five.address, u"Москва"_s);
    EXPECT_EQ(five.phone, u"+7 900"_s);
    EXPECT_EQ(five.email, u"a@b.ru"_s);
    EXPECT_EQ(five.illnesses, u"нет"_s);
    // With the five known fields cleared, equality with a default object shows that parse() set
    // nothing else.
    five.fullName = five.address = five.phone = five.email = five.illnesses = QString();
    EXPECT_EQ(five, AnketaFields());
    EXPECT_FALSE(five.date.isValid());
    EXPECT_EQ(AnketaFile::parse({}), AnketaFields());
}

TEST(AnketaFile, AWrittenFileComesBackByteForByte)
{
    // Fourteen lines with a byte order mark and CRLF ends. The blank lines matter: they keep the
    // weight at index 7 and the first date at index 10.
    const QByteArray bytes = "\xEF\xBB\xBF"
                             "\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0\r\n" // Анна
                             "\r\n\r\n\r\n\r\n\r\n\r\n"
                             "82,55\r\n\r\n35\r\n"
                             "01.02.2024\r\n"
                             "\r\n"
                             "~a~b\r\n"
                             "title\r\n";
    QTemporaryDir dir;
    const QString in = dir.filePath(u"in.ini"_s);
    QFile f(in);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    const std::optional<QStringList> lines = TextFile::loadReadOnly(in);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), AnketaFile::lineCount);
    const AnketaFields fields = AnketaFile::parse(*lines);
    EXPECT_EQ(fields.startWeight, u"82,55"_s);
    EXPECT_EQ(fields.date, QDate(2024, 2, 1));
    EXPECT_FALSE(fields.date2.isValid());
    const QString out = dir.filePath(u"out.ini"_s);
    // The returned text is empty on success.
    ASSERT_EQ(TextFile::writeLines(out, AnketaFile::build(fields)), QString());
    EXPECT_EQ(fileBytes(out), bytes);
}

TEST(AnketaFile, WhatIsNoDateReadsAsNoneAndNoDateWritesAnEmptyLine)
{
    // In turn: nothing, blanks between the dots, a day February lacks, another order of parts, and
    // a trailing blank after a good date.
    for (const QString &line :
         {QString(), u"  .  .    "_s, u"31.02.2024"_s, u"2024-02-01"_s, u"01.02.2024 "_s}) {
        SCOPED_TRACE(line.toStdString());
        QStringList lines(AnketaFile::lineCount);
        lines[10] = line;
        lines[11] = line;
        const AnketaFields fields = AnketaFile::parse(lines);
        EXPECT_FALSE(fields.date.isValid());
        EXPECT_FALSE(fields.date2.isValid());
        // The rejected text is not carried along: build() writes an empty line in its place.
        EXPECT_EQ(AnketaFile::build(fields), QStringList(AnketaFile::lineCount));
    }
}

TEST(AnketaFile, ALineBreakInAFieldBecomesABlankSoNoLineShifts)
{
    // Written as they stand, these breaks would push later fields down a line. "\r\n" becomes one
    // blank, not two.
    AnketaFields fields;
    fields.address = u"Москва\r\nул. Ленина"_s;
    fields.sport = u"бег\nплавание"_s;
    fields.printTitle = u"Рацион\rна неделю"_s;
    fields.memo = {u"a"_s};
    const QStringList lines = AnketaFile::build(fields);
    ASSERT_EQ(lines.size(), AnketaFile::lineCount);
    EXPECT_EQ(lines.at(1), u"Москва ул. Ленина"_s);
    EXPECT_EQ(lines.at(5), u"бег плавание"_s);
    EXPECT_EQ(lines.at(12), u"~a"_s);
    EXPECT_EQ(lines.at(13), u"Рацион на неделю"_s);
}
