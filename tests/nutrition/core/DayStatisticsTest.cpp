/*
 * Checks the statistics built from day files. File names are filtered into dates, consideredDays()
 * picks the wanted ones, scan() turns the lines of a file into values, and add() makes a table row
 * and extends the history of foods and activities. Averages, history and the weight change all
 * come from the days added so far. Days have to be added newest first, because the history keeps
 * the first entry it meets for a name.
 */
#include "nutrition/core/DayStatistics.h"

#include "tests/support/Printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Lines = DayStatistics::DayLines;

// A numbered mark closes the block before it: meals end at 1%%, energy values at 2%%, activities
// at 3%% and the balance at 4%%. The comment is always the first line, even when empty.
QStringList dayFile(const QString &comment, const QStringList &meals, const QStringList &energy,
                    const QStringList &activities, const QStringList &balance)
{
    QStringList lines{comment};
    lines << meals << QStringLiteral("1%%") << energy << QStringLiteral("2%%") << activities
          << QStringLiteral("3%%") << balance << QStringLiteral("4%%") << QStringLiteral("5%%")
          << QStringLiteral("6%%");
    return lines;
}

QStringList firstDay()
{
    // The energy block holds kcal, weight, protein, fat and carbs in that order, and the balance
    // block burned kcal and then water. A meal line begins with name and grams.
    return dayFile(
        QStringLiteral("хороший день"),
        {QStringLiteral("Гречка отварная;150;6,3;1,65;27,9;151,5;;;40;08:00;;;;;;1002;;")},
        {QStringLiteral("1850"), QStringLiteral("80"), QStringLiteral("100"),
         QStringLiteral("52,5"), QStringLiteral("250,5")},
        {QStringLiteral("Бег;30;300;;")}, {QStringLiteral("300"), QStringLiteral("1500")});
}

QStringList secondDay()
{
    return dayFile(QString(),
                   {QStringLiteral("Гречка отварная;200;8,4;2,2;37,2;202;;;40;13:00;;;;;;1002;;")},
                   {QStringLiteral("0"), QString(), QStringLiteral("50"), QStringLiteral("20"),
                    QStringLiteral("100")},
                   {}, {QStringLiteral("0"), QStringLiteral("500")});
}

// The body weight of 70 is the divisor for the grams per kilogram, whatever weight the day itself
// records. The date range stays unset here.
DayStatistics::Options options(const QString &days = QStringLiteral("30"))
{
    DayStatistics::Options o;
    o.bodyWeight = 70;
    o.dailyExpenditure = 2000;
    o.daysText = days;
    return o;
}

Lines weighed(const QString &weight, const QString &kcal = QStringLiteral("1000"))
{
    Lines day;
    day.kcal = kcal;
    day.weight = weight;
    return day;
}

TEST(DayStatistics, RowsAndAveragesOfTwoDays)
{
    DayStatistics stats(options());
    // The result of scan() can be used without a check because dayFile() writes the 2%% mark after
    // the comment.
    stats.add(QStringLiteral("02.03.2024"), *DayStatistics::scan(secondDay()));
    stats.add(QStringLiteral("01.03.2024"), *DayStatistics::scan(firstDay()));

    ASSERT_EQ(stats.rows().size(), 2);
    EXPECT_EQ(stats.rows().at(0).join(u';'),
              QStringLiteral("02.03.2024;;50;0,71;20;0,28;100;1,42;0;2000;0;500;8,33;;"));
    // Grams per kilogram are cut, not rounded: 100 / 70 = 1.428 gives 1,42. The deficit is 2000 -
    // 1850 = 150, without the 300 burned. The 20,87 near the end is the carbs divided by 12, 250.5
    // / 12 = 20.875, cut as well.
    EXPECT_EQ(stats.rows().at(1).join(u';'),
              QStringLiteral("01.03.2024;80;100;1,42;52;0,75;250;3,57;1850;150;300;1500;20,87;;"
                             "хороший день"));
    // Weight, kcal and burned kcal are averaged over the one day that has them. The per-kilogram
    // averages use the values already cut in the rows: (0.71 + 1.42) / 2 = 1.065 gives 1,06, where
    // 75 / 70 would have given 1,07.
    EXPECT_EQ(stats.averagesRow().join(u';'),
              QStringLiteral("В среднем:;80;75;1,06;36;0,51;175;2,49;1850;1075;300;1000;;;"));
    EXPECT_EQ(stats.historyNames(), QStringList{QStringLiteral("Гречка отварная")});
    // The 200 grams come from 02.03.2024, the newer day, which was added first.
    EXPECT_EQ(stats.historyGrams(), QStringList{QStringLiteral("200")});
    EXPECT_EQ(stats.historyActivities(), QStringList{QStringLiteral("Бег")});
}

TEST(DayStatistics, ScanNeedsTheActivityMarkAfterTheComment)
{
    EXPECT_FALSE(DayStatistics::scan({QStringLiteral("abc")}));
    EXPECT_FALSE(DayStatistics::scan({}));
    // The first line is the comment whatever it contains, so a 2%% there does not count as the
    // mark.
    EXPECT_FALSE(DayStatistics::scan({QStringLiteral("2%%"), QStringLiteral("3%%")}));
    // A short file reads its missing values as empty.
    const std::optional<Lines> shortDay = DayStatistics::scan(
        {QString(), QStringLiteral("1%%"), QStringLiteral("900"), QStringLiteral("2%%")});
    ASSERT_TRUE(shortDay);
    EXPECT_EQ(shortDay->kcal, QStringLiteral("900"));
    EXPECT_TRUE(shortDay->weight.isEmpty());
    EXPECT_FALSE(shortDay->hasEnergyValues);

    DayStatistics stats(options());
    stats.add(QStringLiteral("05.03.2024"), *shortDay);
    const QStringList row = stats.rows().first();
    EXPECT_EQ(row.at(8), QStringLiteral("900"));
    EXPECT_EQ(row.at(2), QStringLiteral("0"));
    EXPECT_EQ(row.at(12), QStringLiteral("0"));
    // Without energy values the burned and water cells stay empty, while missing protein and carbs
    // are shown as 0.
    EXPECT_TRUE(row.at(10).isEmpty());
    EXPECT_TRUE(row.at(11).isEmpty());
}

TEST(DayStatistics, AveragesLeaveOutZeroAndMissingValues)
{
    DayStatistics::Options o = options();
    o.dailyExpenditure = 0;
    DayStatistics stats(o);
    // The three days differ in what they lack: the first has no weight, zero kcal and no energy
    // values, the second has water that is no number, and the third has zero burned kcal.
    Lines noEnergy = weighed(QString(), QStringLiteral("0"));
    noEnergy.hasEnergyValues = false;
    Lines burned = weighed(QStringLiteral("70"), QStringLiteral("2000"));
    burned.hasEnergyValues = true;
    burned.burned = QStringLiteral("400");
    burned.water = QStringLiteral("абв");
    Lines zeroBurned = weighed(QStringLiteral("72"), QStringLiteral("1000,5"));
    zeroBurned.hasEnergyValues = true;
    zeroBurned.burned = QStringLiteral("0");
    zeroBurned.water = QStringLiteral("900");
    stats.add(QStringLiteral("03.03.2024"), noEnergy);
    stats.add(QStringLiteral("02.03.2024"), burned);
    stats.add(QStringLiteral("01.03.2024"), zeroBurned);

    EXPECT_EQ(stats.rows().at(1).at(11), QStringLiteral("0"));   // water not a number
    EXPECT_EQ(stats.rows().at(2).at(8), QStringLiteral("1000")); // 1000,5 rounds to even
    for (const QStringList &row : stats.rows())
        EXPECT_TRUE(row.at(9).isEmpty()); // no expenditure: no deficit
    const QStringList averages = stats.averagesRow();
    EXPECT_EQ(averages.at(1), QStringLiteral("71"));   // over the two weighed days
    EXPECT_EQ(averages.at(8), QStringLiteral("1500")); // over the days with kcal
    EXPECT_EQ(averages.at(9), QStringLiteral("0"));
    EXPECT_EQ(averages.at(10), QStringLiteral("400")); // an empty or 0 burner stays out
    EXPECT_EQ(averages.at(11), QStringLiteral("300")); // water over all three days
}

TEST(DayStatistics, NoDayLeavesAnEmptyAveragesRow)
{
    DayStatistics stats(options());
    // Without days even the label В среднем: is left out, and the row is just empty cells in the
    // full number of columns.
    EXPECT_EQ(stats.averagesRow(), QStringList(DayStatistics::columns));
    // The number of files is passed in separately, so four files are reported although no day was
    // added. The period is the smaller of the 30 days asked for and those 4.
    EXPECT_EQ(stats.statusText(4),
              QStringLiteral("Всего дней: 4 | Изменение веса: 0кг (за 4 дн.)"));
}

TEST(DayStatistics, StatusTextNamesTheWeightChange)
{
    // The change is the newest weight minus the oldest. Only a gain has a space before кг. The
    // period is the smaller of the typed days and the files, so 7 with 10 files gives 7, and a
    // text that is no number leaves the place blank with both spaces around it.
    const struct {
        const char16_t *newest;
        const char16_t *oldest;
        const char16_t *days;
        int files;
        const char16_t *expected;
    } cases[] = {
        {u"78,3", u"80", u"30", 2, u"Всего дней: 2 | Изменение веса: -1,7кг (за 2 дн.)"},
        {u"80,3", u"78", u"30", 2, u"Всего дней: 2 | Изменение веса: +2,3 кг (за 2 дн.)"},
        {u"78,5", u"80", u"7", 10, u"Всего дней: 10 | Изменение веса: -1,5кг (за 7 дн.)"},
        {u"80", u"80", u"", 3, u"Всего дней: 3 | Изменение веса: 0кг (за  дн.)"},
        {u"80", u"80", u"1x", 3, u"Всего дней: 3 | Изменение веса: 0кг (за  дн.)"},
        // To the decimals the weights were typed with, not the binary subtraction's 15 digits.
        {u"79,8", u"79,9", u"30", 2, u"Всего дней: 2 | Изменение веса: -0,1кг (за 2 дн.)"},
        {u"79,9", u"79,8", u"30", 2, u"Всего дней: 2 | Изменение веса: +0,1 кг (за 2 дн.)"},
        {u"79,15", u"79,2", u"30", 2, u"Всего дней: 2 | Изменение веса: -0,05кг (за 2 дн.)"},
        {u"70,1", u"70,125", u"30", 2, u"Всего дней: 2 | Изменение веса: -0,025кг (за 2 дн.)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.expected).toStdString());
        DayStatistics stats(options(QString::fromUtf16(c.days)));
        stats.add(QStringLiteral("02.03.2024"), weighed(QString::fromUtf16(c.newest)));
        stats.add(QStringLiteral("01.03.2024"), weighed(QString::fromUtf16(c.oldest)));
        EXPECT_EQ(stats.statusText(c.files), QString::fromUtf16(c.expected));
    }
}

TEST(DayStatistics, DatedDaysAreExactNamesOldestFirst)
{
    // 31.02.2024 has the right form but is no date, and 1.03.2024 lacks the leading zero. Sorting
    // goes by date: as plain text 15.12.2023 would come last instead of first.
    const QStringList names = {
        QStringLiteral("03.03.2024.txt"),     QStringLiteral("notes.txt"),
        QStringLiteral("01.03.2024.txt"),     QStringLiteral("31.02.2024.txt"),
        QStringLiteral("15.12.2023.txt"),     QStringLiteral("1.03.2024.txt"),
        QStringLiteral("02.03.2024.txt.bak"), QStringLiteral("settings.ini")};
    EXPECT_EQ(DayStatistics::datedDays(names),
              (QStringList{QStringLiteral("15.12.2023"), QStringLiteral("01.03.2024"),
                           QStringLiteral("03.03.2024")}));
}

TEST(DayStatistics, DatedDaysOfAFolderAreItsDayFilesOldestFirst)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The files are created empty, since only their names matter. An ending in capitals is
    // accepted.
    for (const char *name : {"02.01.2024.TXT", "01.01.2024.txt", "31.12.2023.txt", "notes.txt",
                             "30.02.2024.txt", "04.01.2024.txt.bak"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A folder named like a day is no day.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("03.01.2024.txt")));
    EXPECT_EQ(DayStatistics::datedDaysIn(dir.path()),
              (QStringList{QStringLiteral("31.12.2023"), QStringLiteral("01.01.2024"),
                           QStringLiteral("02.01.2024")}));
}

TEST(DayStatistics, TheNewestNDaysComeBeforeTheRange)
{
    QStringList dated;
    for (int d = 1; d <= 10; ++d)
        dated << QDate(2024, 3, d).toString(QStringLiteral("dd.MM.yyyy"));
    DayStatistics::Options o = options(QStringLiteral("7"));
    o.from = QDate(2024, 3, 1);
    o.to = QDate(2024, 3, 5);
    // The newest seven days are 04.03 to 10.03, and the range then leaves the 5th and the 4th.
    // Applying the range first would have kept all five days from the 1st to the 5th. The result
    // is newest first, the order add() needs.
    EXPECT_EQ(DayStatistics::consideredDays(dated, o),
              (QStringList{QStringLiteral("05.03.2024"), QStringLiteral("04.03.2024")}));

    // Asking for more days than exist gives all of them, and both ends of the range are included.
    o.daysText = QStringLiteral("30");
    o.to = QDate(2024, 3, 10);
    const QStringList all = DayStatistics::consideredDays(dated, o);
    ASSERT_EQ(all.size(), 10);
    EXPECT_EQ(all.first(), QStringLiteral("10.03.2024"));
    EXPECT_EQ(all.last(), QStringLiteral("01.03.2024"));

    o.daysText.clear();
    // An empty number of days selects nothing; it does not mean no limit.
    EXPECT_TRUE(DayStatistics::consideredDays(dated, o).isEmpty());
}

TEST(DayStatistics, HistoryKeepsTheNewestGramsOncePerName)
{
    DayStatistics stats(options());
    Lines newest;
    // The first entry wins within a day too: Творог keeps 150, and neither the 90 after it nor the
    // older 300 and 500 replace it.
    newest.meals = {QStringLiteral("Творог;150"), QStringLiteral("творог;90")};
    newest.activities = {QStringLiteral("Бег"), QStringLiteral("бег")};
    Lines older;
    // Names seen before as written and in another case alike are kept once.
    older.meals = {QStringLiteral("ТВОРОГ;300"), QStringLiteral("Творог;500"),
                   QStringLiteral("Сыр;30")};
    older.activities = {QStringLiteral("Плавание"), QStringLiteral("Бег")};
    stats.add(QStringLiteral("02.03.2024"), newest);
    stats.add(QStringLiteral("01.03.2024"), older);
    EXPECT_EQ(stats.historyNames(), (QStringList{QStringLiteral("Творог"), QStringLiteral("Сыр")}));
    // Names and grams are parallel lists, so the position of a name gives its grams.
    EXPECT_EQ(stats.historyGrams(), (QStringList{QStringLiteral("150"), QStringLiteral("30")}));
    EXPECT_EQ(stats.historyActivities(),
              (QStringList{QStringLiteral("Бег"), QStringLiteral("Плавание")}));
    EXPECT_TRUE(stats.inHistory(QStringLiteral("сыр")));
}

TEST(DayStatistics, LeadingNumberStopsAtTheBar)
{
    // Reading stops at the first bar, a decimal comma is accepted, and empty text gives 0.
    EXPECT_EQ(DayStatistics::leadingNumber(QStringLiteral("75|80")), 75);
    EXPECT_EQ(DayStatistics::leadingNumber(QStringLiteral("12,5")), 12.5);
    EXPECT_EQ(DayStatistics::leadingNumber(QString()), 0);
}

} // namespace
