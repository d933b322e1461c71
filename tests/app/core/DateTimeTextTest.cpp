/*
 * Pins strict parsing of dates and times, the ordering of date texts, and the computation of local
 * noon in several time zones. The parsers give an empty optional for text they refuse. The noon
 * test changes the TZ variable of the whole process, so a guard object puts it back before another
 * test can see it.
 */
#include "app/core/DateTimeText.h"
#include "tests/support/Printers.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <ctime>

#include <algorithm>

TEST(DateTimeText, DatesAreDayMonthYearOfARealCalendarDay)
{
    // Day and month take one or two digits and the year four, so 001 and 24 fail by width, while
    // 29.02.2023 and 31.04.2024 fail by the calendar. Blanks around the text are refused, not
    // trimmed.
    const struct {
        const char *text;
        QDate date; // invalid: not a date
    } cases[] = {
        {"07.03.2024", QDate(2024, 3, 7)},
        {"7.3.2024", QDate(2024, 3, 7)},
        {"29.02.2024", QDate(2024, 2, 29)},
        {"31.12.1899", QDate(1899, 12, 31)},
        {"29.02.2023", QDate()},
        {"31.04.2024", QDate()},
        {"00.01.2024", QDate()},
        {"01.13.2024", QDate()},
        {"001.01.2024", QDate()},
        {"01.01.24", QDate()},
        {"01.01.2024.", QDate()},
        {" 01.01.2024", QDate()},
        {"01-01-2024", QDate()},
        {"a1.01.2024", QDate()},
        {"", QDate()},
        {"1..2024", QDate()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<QDate> date = parseDateText(QString::fromLatin1(c.text));
        EXPECT_EQ(date.has_value(), c.date.isValid());
        // EXPECT_EQ lets the test go on after a failure, so the optional may be read only when it
        // holds a date.
        if (date) {
            EXPECT_EQ(*date, c.date);
        }
    }
}

TEST(DateTimeText, TimesAreHoursMinutesAndOptionalSecondsInRange)
{
    // The hour may have one digit but minutes may not: 8:30 is a time and 12:5 is none.
    const struct {
        const char *text;
        QTime time; // invalid: not a time
    } cases[] = {
        {"08:30", QTime(8, 30)}, {"8:30", QTime(8, 30)}, {"23:59:59", QTime(23, 59, 59)},
        {"00:00", QTime(0, 0)},  {"24:00", QTime()},     {"12:60", QTime()},
        {"12:5", QTime()},       {"12:30:60", QTime()},  {"123:00", QTime()},
        {"8.30", QTime()},       {"08:30 ", QTime()},    {"", QTime()},
        {"08:", QTime()},        {":30", QTime()},       {"08:30:", QTime()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<QTime> time = parseTimeText(QString::fromLatin1(c.text));
        EXPECT_EQ(time.has_value(), c.time.isValid());
        if (time) {
            EXPECT_EQ(*time, c.time);
        }
    }
}

TEST(DateTimeText, CompareDatesOrdersByCalendarNotByText)
{
    QStringList dates = {QStringLiteral("01.03.2024"), QStringLiteral("31.01.2024"),
                         QStringLiteral("нет"),        QStringLiteral("29.02.2024"),
                         QStringLiteral("5.2.2024"),   QStringLiteral("15.01.2023")};
    // Text that is no date needs a fixed place for the comparison to be a valid sort order; here
    // it comes before the dates. Sorted as plain text, 01.03.2024 would wrongly precede
    // 31.01.2024.
    std::stable_sort(dates.begin(), dates.end(),
                     [](const QString &a, const QString &b) { return compareDates(a, b) < 0; });
    EXPECT_EQ(dates, (QStringList{QStringLiteral("нет"), QStringLiteral("15.01.2023"),
                                  QStringLiteral("31.01.2024"), QStringLiteral("5.2.2024"),
                                  QStringLiteral("29.02.2024"), QStringLiteral("01.03.2024")}));
    EXPECT_EQ(compareDates(u"7.3.2024", u"07.03.2024"), 0);
}

namespace {

// Puts the zone back however the test ends.
struct ZoneRestorer {
    // Read at construction, so the object must exist before the test touches TZ.
    QByteArray saved = qgetenv("TZ");
    // An unset variable and one set to empty both read as an empty array; this flag tells them
    // apart on the way back.
    bool had = qEnvironmentVariableIsSet("TZ");
    ~ZoneRestorer()
    {
        if (had)
            qputenv("TZ", saved);
        else
            qunsetenv("TZ");
        // Makes the C library read TZ again, since changing the variable alone need not change the
        // zone in force.
        tzset();
    }
};

} // namespace

TEST(DateTimeText, LocalNoonsAreThoseOfADateTimeInEveryZone)
{
    // Its destructor also runs when an ASSERT leaves the test early.
    const ZoneRestorer restorer;
    // days is the length of the span and step the distance between the dates taken from it: 1000
    // days by 17 gives 59 dates, at offsets 0 to 986.
    const struct {
        const char *zone;
        QDate first;
        int days;
        int step;
    } cases[] = {
        {"Europe/Berlin", QDate(2022, 1, 1), 1100, 1},
        {"Europe/Berlin", QDate(2020, 3, 1), 1000, 17},      // gaps between the days
        {"Australia/Lord_Howe", QDate(2022, 1, 1), 1100, 1}, // half an hour of summer time
        {"Africa/Casablanca", QDate(2019, 1, 1), 1500, 1},   // summer time stops for a month
        {"America/Santiago", QDate(2021, 6, 1), 900, 1},
        {"Pacific/Apia", QDate(2011, 12, 1), 60, 1}, // a whole day skipped
        {"Asia/Tehran", QDate(2021, 1, 1), 1000, 1},
        {"UTC", QDate(2023, 1, 1), 400, 1},
        {"EST5EDT,M3.2.0,M11.1.0", QDate(2023, 1, 1), 800, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zone);
        qputenv("TZ", c.zone);
        tzset();
        QList<QDate> dates;
        for (int d = 0; d < c.days; d += c.step)
            dates.append(c.first.addDays(d));
        // One offset cannot serve a whole list: noon in Berlin is 11:00 UTC in winter and 10:00
        // UTC in summer.
        const QList<qint64> noons = localNoons(dates);
        // The loop indexes both lists by the same i, so a difference in size has to stop the test
        // here.
        ASSERT_EQ(noons.size(), dates.size());
        for (qsizetype i = 0; i < dates.size(); ++i) {
            SCOPED_TRACE(dates.at(i).toString(Qt::ISODate).toStdString());
            ASSERT_EQ(noons.at(i), QDateTime(dates.at(i), QTime(12, 0)).toMSecsSinceEpoch());
        }
    }
    EXPECT_TRUE(localNoons({}).isEmpty());
}
