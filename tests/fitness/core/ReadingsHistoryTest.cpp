/*
 * Checks how day files of readings are gathered into one list and how that list is filtered,
 * reduced to names and turned into chart points. rebuild or setEntries fills a ReadingsHistory,
 * and entries, filter and names then read from it; days and chartPoints are static and work
 * without one. The list holds semicolon lines with the newest day first, while filter returns
 * split rows with the oldest first.
 */
#include "fitness/core/ReadingsHistory.h"

#include "tests/support/Printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// DORV_FIXTURES must be defined as a string literal, because it is joined to the next literal at
// compile time.
const QString fixtures = QStringLiteral(DORV_FIXTURES "/readings/med");

QStringList row(const QString &date, const QString &time, const QString &name, const QString &value,
                const QString &comment = QString())
{
    return {date, time, name, value, comment};
}

// Returns void because ASSERT_TRUE leaves the function with a plain return. The file is opened
// without text mode, so the line ends are written exactly as given.
void write(const QDir &dir, const QString &file, const QByteArray &bytes)
{
    QFile f(dir.filePath(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(ReadingsHistory, DayFilesNewestFirstInFileOrderAndOtherFilesIgnored)
{
    ReadingsHistory history;
    history.rebuild(fixtures, QDate(), QDate());
    // Days are ordered by date and not by file name: as text, 31.01.2024 would come before
    // 01.02.2024 in descending order.
    EXPECT_EQ(history.entries(),
              (QStringList{u"01.02.2024;09:00;A;6;;"_s, u"31.01.2024;20:00;A;7;;"_s,
                           u"31.01.2024;08:00;A;5;;"_s}));
    // The list of days runs the other way, oldest first.
    EXPECT_EQ(ReadingsHistory::days(fixtures),
              (QList<QDate>{QDate(2024, 1, 31), QDate(2024, 2, 1)}));
}

TEST(ReadingsHistory, FilterListsOldestFirstAndChartsItsNumbers)
{
    ReadingsHistory history;
    history.rebuild(fixtures, QDate(), QDate());
    const QList<QStringList> expected = {row(u"31.01.2024"_s, u"08:00"_s, u"A"_s, u"5"_s),
                                         row(u"31.01.2024"_s, u"20:00"_s, u"A"_s, u"7"_s),
                                         row(u"01.02.2024"_s, u"09:00"_s, u"A"_s, u"6"_s)};
    EXPECT_EQ(history.filter(u"a"_s), expected);
    // An empty filter text matches every row.
    EXPECT_EQ(history.filter(QString()), expected);
    EXPECT_TRUE(history.filter(u"b"_s).isEmpty());
    // Points keep the order of the rows, and two readings of one day stay two points with the same
    // label.
    EXPECT_EQ(
        ReadingsHistory::chartPoints(expected),
        (QList<ReadingPoint>{{u"31.01.2024"_s, 5}, {u"31.01.2024"_s, 7}, {u"01.02.2024"_s, 6}}));
}

TEST(ReadingsHistory, RangeLimitsOnlyWithValidDates)
{
    ReadingsHistory history;
    // An invalid QDate leaves that end of the range open. Valid limits are inclusive: 1 February
    // is kept when the range starts on it, and a range from 31 January to 31 January holds both
    // readings of that day.
    history.rebuild(fixtures, QDate(2024, 2, 1), QDate());
    EXPECT_EQ(history.entries(), (QStringList{u"01.02.2024;09:00;A;6;;"_s}));
    history.rebuild(fixtures, QDate(), QDate(2024, 1, 31));
    EXPECT_EQ(history.entries().size(), 2);
    history.rebuild(fixtures, QDate(2024, 1, 31), QDate(2024, 1, 31));
    EXPECT_EQ(history.entries().size(), 2);
}

TEST(ReadingsHistory, ValuesThatAreNoCommaNumbersAreListedNotCharted)
{
    const QList<QStringList> rows = {row(u"01.02.2024"_s, u"09:00"_s, u"A"_s, u"5.5"_s),
                                     row(u"01.02.2024"_s, u"10:00"_s, u"A"_s, u"5,5"_s),
                                     row(u"01.02.2024"_s, u"11:00"_s, u"A"_s, u"много"_s),
                                     row(u"01.02.2024"_s, u"12:00"_s, u"A"_s, QString())};
    // Only a decimal comma is read, so "5,5" becomes 5.5 while "5.5" is no number. Such values are
    // left out of the chart and not drawn as zero.
    EXPECT_EQ(ReadingsHistory::chartPoints(rows), (QList<ReadingPoint>{{u"01.02.2024"_s, 5.5}}));
}

TEST(ReadingsHistory, NamesOnceIgnoringCaseInTheFirstSpellingFromTheNewestDay)
{
    ReadingsHistory history;
    // The order matters here: the first spelling met wins, so "Пульс" of 2 February stands for
    // "пульс" of the day before.
    history.setEntries({u"02.02.2024;09:00;Пульс;70;;"_s, u"02.02.2024;08:00;Глюкоза;5;;"_s,
                        u"01.02.2024;09:00;пульс;72;;"_s, u"01.02.2024;08:00;ГЛЮКОЗА;6;;"_s,
                        u"01.02.2024;07:00;Аспирин;1;;"_s});
    EXPECT_EQ(history.names(), (QStringList{u"Пульс"_s, u"Глюкоза"_s, u"Аспирин"_s}));
    // The filter ignores case both ways and finds the text inside a name.
    EXPECT_EQ(history.filter(u"УЛЬ"_s).size(), 2);
}

TEST(ReadingsHistory, ShortLinesGiveEmptyFieldsAndOldSpellingsOfDatesCount)
{
    QTemporaryDir dir;
    // The name without leading zeros still counts as a day, and its spelling is carried into the
    // date field as it is. The line has only two fields, and the blank line after it gives no row.
    write(QDir(dir.path()), u"1.2.2024.txt"_s, "09:00;Пульс\r\n\r\n");
    // 31 February is no date, so this file adds nothing although its line is complete.
    write(QDir(dir.path()), u"31.02.2024.txt"_s, "09:00;A;1;;\r\n");
    ReadingsHistory history;
    history.rebuild(dir.path(), QDate(), QDate());
    EXPECT_EQ(history.filter(QString()),
              (QList<QStringList>{row(u"1.2.2024"_s, u"09:00"_s, u"Пульс"_s, QString())}));
}
