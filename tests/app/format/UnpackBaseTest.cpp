/*
 * Checks that a packed base is split back into its text records. In the packed form a three-byte
 * separator stands before each record, and the record itself is Windows-1251 text with a
 * position-dependent addend on its bytes. Some tests go through the real packer, others join the
 * bytes by hand so that unusual separators and empty records can be tried, and the last one
 * compares both directions with a stored file.
 */
#include "app/format/UnpackBase.h"

#include "app/core/Codec1251.h"
#include "app/format/BasePacker.h"
#include "app/format/BaseScheme.h"
#include "tests/support/Printers.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Encoding comes before scrambling, since the addend works on single bytes and Windows-1251 gives
// one byte per letter. Each record is scrambled by itself.
QByteArray stored(const QString &record)
{
    return BasePacker::scramble(Codec1251::encode(record));
}

// A packed base built by hand, so the unpacker is tested apart from the packer's checks.
QByteArray framed(const QByteArray &separator, const QStringList &records)
{
    QByteArray bytes;
    for (const QString &r : records)
        bytes += separator + stored(r);
    return bytes;
}

// Taken from the scheme so that the hand-built inputs use the same separator as the packer.
const QByteArray schemeSeparator = BaseScheme::separator.toByteArray();

} // namespace

// The packer takes UTF-8 lines and the number of fields each must have. A closing semicolon counts
// as opening one more, empty field, so the food records with eight semicolons have 9 fields.
TEST(UnpackBase, PackThenUnpackGivesBackEveryRecord)
{
    struct Case {
        const char *name;
        int fields;
        QStringList records;
    };
    const Case cases[] = {
        {"cyrillic and latin",
         9,
         {QStringLiteral("Гречка отварная;3,6;1,3;19,9;105;45;Крупы и каши;17;"),
          QStringLiteral("Щи из квашеной капусты;1,8;2,4;4,8;47;;Супы;2001;"),
          QStringLiteral("Chicken breast, roasted;31,02;3,57;0;165;;Poultry;100201;"),
          QStringLiteral("Йогурт «Домашний» №2;5;3,2;3,5;63;35;Молочные;3;")}},
        {"empty fields",
         4,
         {QStringLiteral(";;;"), QStringLiteral("a;;;"), QStringLiteral(";;;b")}},
        {"one byte", 1, {QStringLiteral("x"), QStringLiteral("я"), QStringLiteral("~")}},
        {"two hundred bytes",
         2,
         {QStringLiteral("Ж;") + QString(198, u'ю'), QString(199, u'a') + u';'}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const BasePacker::Result packed =
            BasePacker::pack(c.records.join(u'\n').toUtf8(), c.fields);
        // An assertion, because a record the packer refused would make the comparison below fail
        // for a reason that has nothing to do with unpacking.
        ASSERT_TRUE(packed.problems.isEmpty());
        EXPECT_EQ(packed.records, c.records.size());
        EXPECT_EQ(unpackBase(packed.packed), c.records);
    }
    // Confirms that the record in the last case really is 200 bytes long. In UTF-8 its 199
    // Cyrillic letters would take two bytes each, 399 with the semicolon.
    EXPECT_EQ(Codec1251::encode(QStringLiteral("Ж;") + QString(198, u'ю')).size(), 200);
}

TEST(UnpackBase, TheFirstThreeBytesAreTheSeparator)
{
    // Any three bytes serve; the scheme's separator is only what the packer writes.
    const QByteArray own("XYZ");
    EXPECT_EQ(unpackBase(framed(own, {QStringLiteral("Сыр;25"), QStringLiteral("Хлеб;8")})),
              QStringList({QStringLiteral("Сыр;25"), QStringLiteral("Хлеб;8")}));
    // Without a second separator the rest after the first three bytes is the one entry.
    EXPECT_EQ(unpackBase(own + stored(QStringLiteral("Вода;0;0;0;0"))),
              QStringList({QStringLiteral("Вода;0;0;0;0")}));
    EXPECT_EQ(unpackBase(schemeSeparator + stored(QStringLiteral("Чай"))),
              QStringList({QStringLiteral("Чай")}));
}

// An empty stretch is dropped only when another separator follows it. Whatever stands after the
// last separator is kept even when empty, so the result has at least one entry, also for input
// shorter than three bytes.
TEST(UnpackBase, EmptyRecordsBetweenSeparatorsAreDroppedButTheLastEntryStays)
{
    const QByteArray s = schemeSeparator;
    const QByteArray a = stored(QStringLiteral("Кефир;3"));
    const QByteArray b = stored(QStringLiteral("Творог;16"));
    struct Case {
        const char *name;
        QByteArray input;
        QStringList expected;
    };
    // In the first case the two middle separators enclose nothing, so two records come out. With
    // the separator at the end, the empty rest after it becomes a second, empty entry.
    const Case cases[] = {
        {"two separators in a row",
         s + a + s + s + b,
         {QStringLiteral("Кефир;3"), QStringLiteral("Творог;16")}},
        {"separators at the start", s + s + s + a, {QStringLiteral("Кефир;3")}},
        {"a separator at the end", s + a + s, {QStringLiteral("Кефир;3"), QString()}},
        {"only the separator", s, {QString()}},
        {"shorter than a separator", QByteArray("ab"), {QString()}},
        {"nothing", QByteArray(), {QString()}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unpackBase(c.input), c.expected);
    }
}

TEST(UnpackBase, ThePositionAddendRestartsWithEveryRecord)
{
    // Seven bytes are no whole number of addend cycles, so a carried-over addend would show.
    const QString record = QStringLiteral("ааааааа");
    const QByteArray one = stored(record);
    EXPECT_EQ(unpackBase(schemeSeparator + one + schemeSeparator + one + schemeSeparator + one),
              QStringList({record, record, record}));

    // The same bytes read as one record decode differently from three short ones.
    const QByteArray bytes = stored(QStringLiteral("абв"));
    // With no separator in between, the first three bytes still start at position 0 and decode
    // correctly. The next three are treated as positions 3 to 5, get other addends and give other
    // letters.
    const QStringList joined = unpackBase(schemeSeparator + bytes + bytes);
    ASSERT_EQ(joined.size(), 1);
    EXPECT_TRUE(joined.at(0).startsWith(QStringLiteral("абв")));
    EXPECT_NE(joined.at(0), QStringLiteral("абвабв"));
}

// The stored file guards the format itself: if packer and unpacker changed together, the round
// trip above would still pass, but this would not.
TEST(UnpackBase, CheckedInPackedFixtureDecodesToItsText)
{
    QFile file(QStringLiteral(DORV_FIXTURES "/bases/two_records.packed"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The size follows from the format: two separators of 3 bytes, plus records of 36 and 37
    // bytes, make 79.
    EXPECT_EQ(bytes.size(), 79);
    EXPECT_EQ(unpackBase(bytes),
              QStringList({QStringLiteral("Яблоко;0,4;0,4;9,8;47;30;Фрукты;101;"),
                           QStringLiteral("Water, tap;0;0;0;0;;Beverages;100001;")}));
    // Packing the same text gives the same bytes: nothing in the scheme drifted.
    EXPECT_EQ(BasePacker::pack("Яблоко;0,4;0,4;9,8;47;30;Фрукты;101;\n"
                               "Water, tap;0;0;0;0;;Beverages;100001;\n",
                               9)
                  .packed,
              bytes);
}
