/*
 * Checks how meal times are read from lines of text and written back. One parser decides on a
 * single line; the reader takes lines in order until it has all the times or meets a line that
 * fails. The defaults go through the writer, which gives two-digit hours.
 */
#include "nutrition/core/MealTimes.h"

#include "tests/support/Printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Blanks around the time are accepted. Seconds are checked but not kept: "12:30:45" gives 12:30,
// while "12:00:61" fails.
TEST(MealTimes, TimeLinesTakeOneOrTwoHourDigitsAndOptionalSeconds)
{
    const struct {
        const char16_t *text;
        std::optional<QTime> time;
    } cases[] = {
        {u"07:00", QTime(7, 0)},  {u"7:05", QTime(7, 5)},       {u"23:59", QTime(23, 59)},
        {u"0:00", QTime(0, 0)},   {u"12:30:45", QTime(12, 30)}, {u" 08:15 ", QTime(8, 15)},
        {u"24:00", std::nullopt}, {u"25:00", std::nullopt},     {u"12:60", std::nullopt},
        {u"12:5", std::nullopt},  {u"123:00", std::nullopt},    {u"12:00:61", std::nullopt},
        {u"", std::nullopt},      {u"полдень", std::nullopt},   {u"12.30", std::nullopt},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(MealTimes::parseTime(text), c.time);
    }
}

// The times before the stop are kept: "25:00" ends the first case with two, and the valid "15:00"
// after it is not taken. Six times make the result complete, so the faulty seventh line does no
// harm.
TEST(MealTimes, ReadingStopsAtTheFirstMissingOrFaultyLine)
{
    const struct {
        QStringList lines;
        QList<QTime> times;
        bool complete;
    } cases[] = {
        {{u"06:00"_s, u"7:05"_s, u"25:00"_s, u"15:00"_s}, {QTime(6, 0), QTime(7, 5)}, false},
        {{u"06:00"_s, u"09:00"_s, u"12:00"_s, u"15:00"_s},
         {QTime(6, 0), QTime(9, 0), QTime(12, 0), QTime(15, 0)},
         false},
        {{}, {}, false},
        {{u"06:00"_s, u"09:00"_s, u"12:00"_s, u"15:00"_s, u"18:00"_s, u"21:00"_s, u"мусор"_s},
         {QTime(6, 0), QTime(9, 0), QTime(12, 0), QTime(15, 0), QTime(18, 0), QTime(21, 0)},
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines.join(u' ').toStdString());
        const MealTimes::ReadResult read = MealTimes::read(c.lines);
        EXPECT_EQ(read.times, c.times);
        EXPECT_EQ(read.complete, c.complete);
    }
}

TEST(MealTimes, DefaultsAreWrittenAsTwoDigitHoursAndMinutes)
{
    EXPECT_EQ(
        MealTimes::lines(MealTimes::defaults()),
        (QStringList{u"07:00"_s, u"10:00"_s, u"13:00"_s, u"16:00"_s, u"19:00"_s, u"20:30"_s}));
    // Names and times belong together by position, so both need the same length.
    EXPECT_EQ(MealTimes::names().size(), MealTimes::count);
}

} // namespace
