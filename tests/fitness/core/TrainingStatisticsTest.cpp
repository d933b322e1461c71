/*
 * Checks how the lines of training days are added up into three grids: stat with one row for a
 * day, alltren with one for an exercise on a day, and trenlist with one for each exercise line.
 * build() takes dates with their lines, newest first, the header line leading each day, and
 * replaces what the grids held; refresh() reads the days from a folder. exercise() and exercises()
 * answer from the last build, so they come after it. The final test covers the colours of
 * techniques.
 */
#include "fitness/core/TrainingStatistics.h"

#include "app/core/StringGrid.h"
#include "fitness/core/TrainingTechniques.h"
#include "tests/support/FileBytes.h"
#include "tests/support/GridCells.h"
#include "tests/support/Printers.h"
#include "tests/support/Utf8.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A training row as the diary writes it: number, exercise, six sets, an unused field, comment
// and technique.
QString rowLine(const char *exercise, std::initializer_list<const char *> sets,
                const char *comment = "", const char *technique = "")
{
    QStringList fields{QStringLiteral("1"), QString::fromUtf8(exercise)};
    fields += utf8(sets);
    // Fills up to number, exercise and six sets, so that the comment ends up at index 9 and the
    // technique at 10 whatever the number of sets.
    while (fields.size() < 8)
        fields.append(QString());
    fields << QString() << QString::fromUtf8(comment) << QString::fromUtf8(technique);
    return fields.join(QLatin1Char(';')) + QLatin1Char(';');
}

QString header(const char *program = "Сила")
{
    // The header has five fields, each closed by a semicolon; the fifth, the note, is empty.
    return QString::fromUtf8(program) + QStringLiteral(";18:30;19:45;8;;");
}

class TrainingStatisticsTest : public ::testing::Test
{
protected:
    StringGrid stat;
    StringGrid trenlist;
    StringGrid alltren;
    // Must be declared after the three grids: members are created in this order and destroyed in
    // reverse, and this one writes into the grids.
    TrainingStatistics statistics{stat, trenlist, alltren};
};

} // namespace

TEST_F(TrainingStatisticsTest, DayTotalsOfWeightedPlainAndTimedSets)
{
    statistics.build({{QStringLiteral("05.03.2024"),
                       {header(), rowLine("Жим", {"50x10", "50x8"}), rowLine("Бег", {"12 мин"})}}});
    EXPECT_EQ(stat.RowCount(), 2);
    // Three sets, 10 + 8 = 18 repetitions, 50·10 + 50·8 = 900 lifted and 12 minutes.
    EXPECT_EQ(stat.row(1), utf8({"05.03.2024", "Сила", "3", "18", "900", "12", ""}));
    // After the name come the highest weight, repetitions, minutes, sets and the most repetitions
    // in one set.
    EXPECT_EQ(alltren.row(1), utf8({"05.03.2024", "Жим", "50", "18", "0", "2", "10"}));
    EXPECT_EQ(alltren.row(2), utf8({"05.03.2024", "Бег", "0", "0", "12", "1", "0"}));
}

TEST_F(TrainingStatisticsTest, TotalsNoIntegerTypeHoldsShowInFull)
{
    // A damaged file may hold such sets; the day row shows them as they are.
    statistics.build(
        {{QStringLiteral("05.03.2024"), {header(), rowLine("Жим", {"1x2222222222222222222222"})}}});
    ASSERT_EQ(stat.RowCount(), 2);
    // The total is kept as a double, which holds about 16 digits, so the tail of the 22 twos
    // changes. It has to be printed digit by digit, neither with an exponent nor cut to an integer
    // range. The weight is 1, so the volume is the same.
    EXPECT_EQ(stat.cell(TrainingStatistics::Repetitions, 1),
              QStringLiteral("2222222222222222163968"));
    EXPECT_EQ(stat.cell(TrainingStatistics::Volume, 1), QStringLiteral("2222222222222222163968"));
}

// The day table shows whole numbers, the exercise table up to one decimal: 33,333x3 lifts 99,999,
// shown as 100, while its weight is shown as 33,3.
TEST_F(TrainingStatisticsTest, RoundingOfTheDayTableAgainstTheExerciseTable)
{
    // Each pair is a column and its expected text in row 1; columns that are not named are not
    // checked.
    struct Case {
        std::initializer_list<const char *> sets;
        QList<std::pair<int, const char *>> stat;
        QList<std::pair<int, const char *>> alltren;
    };
    // Halves go to the even neighbour: 7,5 gives 8, but 52,5·5 = 262,5 gives 262. The day table
    // rounds each set before adding, so twice 2,5 minutes is 2 + 2 = 4 there, while the exercise
    // table adds first and shows 5.
    const Case cases[] = {
        {{"52,5x10"}, {{4, "525"}}, {{2, "52,5"}}},
        {{"10"}, {{3, "10"}, {4, "0"}}, {{3, "10"}}},
        {{"7,5 мин"}, {{5, "8"}}, {{4, "7,5"}}},
        {{"2,5 мин", "2,5 мин"}, {{5, "4"}}, {{4, "5"}}},
        {{"52,5x5"}, {{4, "262"}}, {}},
        {{"52,5x8", "52,5x7"},
         {{4, "788"}},
         {{2, "52,5"}, {3, "15"}, {4, "0"}, {5, "2"}, {6, "8"}}},
        {{"10,5"}, {{2, "1"}, {3, "0"}}, {{3, "10,5"}}},
        {{"10,5x10,5"}, {{3, "10"}, {4, "110"}}, {{2, "10,5"}, {3, "10,5"}, {6, "10,5"}}},
        // A set whose repetitions do not parse lifts nothing, whatever came before it.
        {{"50x10", "60xмного"}, {{2, "2"}, {3, "10"}, {4, "500"}}, {{2, "60"}, {3, "10"}}},
        {{"много", "x5"}, {{2, "2"}, {3, "5"}, {4, "0"}}, {{3, "5"}, {5, "2"}}},
        {{"33,333x3"}, {{4, "100"}}, {{2, "33,3"}}},
    };
    // A bare number counts as repetitions without weight, so "10" lifts 0. A bare "10,5" adds no
    // repetitions to the day table though the exercise table shows it, whereas in 10,5x10,5 the
    // repetitions are rounded to 10. Text that cannot be read still counts as a set.
    for (const Case &c : cases) {
        statistics.build({{QStringLiteral("01.02.2024"), {header(), rowLine("Жим", c.sets)}}});
        const std::string sets = QStringList(utf8(c.sets)).join(QStringLiteral(", ")).toStdString();
        for (const auto &[col, text] : c.stat)
            EXPECT_EQ(stat.cell(col, 1), QString::fromUtf8(text)) << sets << ": stat " << col;
        for (const auto &[col, text] : c.alltren)
            EXPECT_EQ(alltren.cell(col, 1), QString::fromUtf8(text)) << sets << ": alltren " << col;
    }
}

TEST_F(TrainingStatisticsTest, OnlyDateNamedTextFilesAreDaysNewestFirst)
{
    // Day and month need two digits here, so 1.2.2024 is refused, unlike in the readings.
    // 31.02.2024 has the right form but is no date. The order follows the date and not the text of
    // the name.
    EXPECT_EQ(TrainingStatistics::dayDates(
                  utf8({"31.01.2024.txt", "Сила.csv", "01.02.2024.txt", "1.2.2024.txt",
                        "31.02.2024.txt", "заметки.txt", "15.12.2023.txt"})),
              utf8({"01.02.2024", "31.01.2024", "15.12.2023"}));

    QTemporaryDir dir;
    for (const char *name : {"31.01.2024.txt", "01.02.2024.txt"})
        writeBytes(dir.filePath(QString::fromUtf8(name)),
                   crlfText({header(), rowLine("Жим", {"50x10"})}));
    // A program file in the same folder must not be taken for a day: its exercise is missing from
    // the list below.
    writeBytes(dir.filePath(QStringLiteral("Сила.csv")), crlfText({rowLine("Присед", {"70x8"})}));
    EXPECT_EQ(statistics.refresh(dir.path(), 0), QString());
    EXPECT_EQ(column(stat, 0), utf8({"01.02.2024", "31.01.2024"}));
    EXPECT_EQ(statistics.exercises(), utf8({"Жим"}));
}

TEST_F(TrainingStatisticsTest, OneExerciseDayByDay)
{
    // The days are passed newest first, the order the grids keep; the exercise view turns it round
    // for its charts.
    statistics.build({
        {QStringLiteral("10.03.2024"),
         {header("Б"), rowLine("Жим", {"60x5", "5 мин"}, "легко", "Негативы"),
          rowLine("Присед", {"80x5"})}},
        {QStringLiteral("03.03.2024"), {header("А"), rowLine("Присед", {"70x5"})}},
        {QStringLiteral("01.03.2024"), {header("А"), rowLine("Жим", {"55x8", "55x6"})}},
        {QStringLiteral("28.02.2023"), {header("А"), rowLine("Жим", {"50x10", "5 мин"})}},
    });
    const ExerciseView view = statistics.exercise(QStringLiteral("Жим"));
    EXPECT_EQ(view.daysText, QStringLiteral("3"));
    EXPECT_EQ(view.labels, utf8({"28.02.2023", "01.03.2024", "10.03.2024"}))
        << "the oldest day on the left";
    // x is the index of the day in labels, and y adds up the sets of that day: 10, then 8 + 6 =
    // 14, then 5.
    EXPECT_EQ(view.repetitions, (QList<QPointF>{{0, 10}, {1, 14}, {2, 5}}));
    EXPECT_EQ(view.maxWeight, (QList<QPointF>{{0, 50}, {1, 55}, {2, 60}}));
    // The middle day has no timed set and gets no point, not a zero. The later point keeps x = 2,
    // otherwise it would slide under the wrong date.
    EXPECT_EQ(view.minutes, (QList<QPointF>{{0, 5}, {2, 5}})) << "each under its own day";
    EXPECT_EQ(view.maxWeightText, QStringLiteral("60"));
    // The best single set, 50x10, and not the best day, which has 14.
    EXPECT_EQ(view.maxRepetitionsText, QStringLiteral("10"));
    EXPECT_EQ(view.repetitionsText, QStringLiteral("29"));
    EXPECT_EQ(view.minutesText, QStringLiteral("10"));
    // Two sets on each of three days; the timed ones count as well.
    EXPECT_EQ(view.setsText, QStringLiteral("6"));

    ASSERT_EQ(view.trentable.size(), 3);
    // Nine fields: the date, six sets, comment and technique. Unlike the charts, this table has
    // the newest day first.
    EXPECT_EQ(view.trentable.at(0),
              utf8({"10.03.2024", "60x5", "5 мин", "", "", "", "", "легко", "Негативы"}));
    EXPECT_EQ(view.trentable.at(1).at(0), QStringLiteral("01.03.2024"));
    EXPECT_EQ(view.trentable.at(2).at(0), QStringLiteral("28.02.2023"));
    ASSERT_EQ(view.filtr.size(), 3);
    // These are the day rows of stat for days with this exercise, so their totals cover the other
    // exercises too. Row 2, with Присед alone, is passed over.
    EXPECT_EQ(view.filtr.at(0), stat.row(1));
    EXPECT_EQ(view.filtr.at(1), stat.row(3));
    EXPECT_EQ(view.filtr.at(2), stat.row(4));

    const ExerciseView none = statistics.exercise(QStringLiteral("Тяга"));
    // An unknown exercise gives a zero count and empty lists.
    EXPECT_EQ(none.daysText, QStringLiteral("0"));
    EXPECT_TRUE(none.trentable.isEmpty() && none.filtr.isEmpty() && none.labels.isEmpty());
}

TEST_F(TrainingStatisticsTest, NamesListedOnceIgnoringCaseThenMatchedExactly)
{
    statistics.build({
        {QStringLiteral("02.03.2024"),
         {header(), rowLine("жим", {"50x10"}), rowLine("Присед", {"1"}), rowLine("Жим", {"60x5"}),
          rowLine("бег", {"10 мин"}), rowLine("Яблоко", {"1"})}},
        {QStringLiteral("01.03.2024"), {header(), rowLine("ЖИМ", {"40x12"})}},
    });
    // Sorted without regard to case; of the three spellings the first one met, on the newest day,
    // is listed.
    EXPECT_EQ(statistics.exercises(), utf8({"бег", "жим", "Присед", "Яблоко"}));
    // The day lists "жим" once; its row counts only the lines written exactly so.
    EXPECT_EQ(column(alltren, 1), utf8({"жим", "Присед", "бег", "Яблоко", "ЖИМ"}));
    // The 5 repetitions of the line spelled "Жим" are not included.
    EXPECT_EQ(alltren.row(1), utf8({"02.03.2024", "жим", "50", "10", "0", "1", "10"}));
    // 10 + 1 + 5 + 0 + 1 = 17; the timed set adds no repetitions.
    EXPECT_EQ(stat.cell(3, 1), QStringLiteral("17")) << "the day counts every line";
    // Only 2 March counts, because "ЖИМ" of 1 March is another spelling.
    EXPECT_EQ(statistics.exercise(QStringLiteral("жим")).daysText, QStringLiteral("1"));
}

TEST_F(TrainingStatisticsTest, TrenlistHoldsEveryRowWithoutHeaderAndEndsEmpty)
{
    statistics.build({
        {QStringLiteral("02.03.2024"),
         {header(), rowLine("Жим", {"50x10", "", "55x8"}, "тяжело", "DS Дроп-сеты"),
          rowLine("Планка", {"1 мин"})}},
        {QStringLiteral("01.03.2024"), {header(), rowLine("Присед", {"70x8"})}},
    });
    // Three exercise lines and the blank last row. This grid has no header, so its data starts at
    // row 0, unlike the other two.
    ASSERT_EQ(trenlist.RowCount(), 4);
    // The row number and the unused field are left out, and the empty second set keeps its place.
    EXPECT_EQ(trenlist.row(0), utf8({"02.03.2024", "Жим", "50x10", "", "55x8", "", "", "", "тяжело",
                                     "DS Дроп-сеты"}));
    EXPECT_EQ(trenlist.cell(1, 1), QStringLiteral("Планка"));
    EXPECT_EQ(trenlist.cell(0, 2), QStringLiteral("01.03.2024"));
    EXPECT_EQ(trenlist.row(3), QStringList(TrainingStatistics::trenlistColumns, QString()));
    EXPECT_EQ(stat.cell(2, 1), QStringLiteral("3")) << "the empty set between is no set";
}

TEST_F(TrainingStatisticsTest, NotesEmptyExercisesAndEmptyFilesMakeNoRows)
{
    // The note of the first day runs over two lines. The second line has text where an exercise
    // would stand, yet must not be taken for one.
    statistics.build({
        {QStringLiteral("03.03.2024"),
         {QStringLiteral("Сила;18:30;19:45;8;первая строка"), QStringLiteral("вторая;строка;"),
          rowLine("Жим", {"50x10"}), rowLine("", {"40x10"}), rowLine(" ", {"30x10"})}},
        {QStringLiteral("02.03.2024"), {}},
        {QStringLiteral("01.03.2024"), {header("Кардио")}},
    });
    EXPECT_EQ(column(stat, 0), utf8({"03.03.2024", "01.03.2024"})) << "the empty file has no row";
    // The sets of the lines whose exercise is empty or a lone blank are not added: 40x10 and 30x10
    // would have raised the volume.
    EXPECT_EQ(stat.row(1), utf8({"03.03.2024", "Сила", "1", "10", "500", "0", ""}));
    // A day with nothing but its header still gets a row, filled with zeros.
    EXPECT_EQ(stat.row(2), utf8({"01.03.2024", "Кардио", "0", "0", "0", "0", ""}));
    EXPECT_EQ(statistics.exercises(), utf8({"Жим"}));
    EXPECT_EQ(column(alltren, 1), utf8({"Жим"}));
    EXPECT_EQ(trenlist.RowCount(), 2);
}

TEST_F(TrainingStatisticsTest, NoDayEmptiesEverything)
{
    // Filled first, so that the second build has something to clear.
    statistics.build({{QStringLiteral("03.03.2024"), {header(), rowLine("Жим", {"50x10"})}}});
    ASSERT_TRUE(statistics.hasDays());
    statistics.build({});
    EXPECT_FALSE(statistics.hasDays());
    // A grid without data keeps one blank row, so the column holds a single empty string.
    EXPECT_EQ(column(stat, 0), utf8({""}));
    EXPECT_EQ(column(alltren, 1), utf8({""}));
    EXPECT_EQ(trenlist.cell(1, 0), QString());
    EXPECT_TRUE(statistics.exercises().isEmpty());
    EXPECT_EQ(statistics.exercise(QStringLiteral("Жим")).daysText, QStringLiteral("0"));
}

TEST(TrainingTechniques, WholeTextNamesAColour)
{
    const auto negatives = TrainingTechniques::colour(QStringLiteral("Негативы"));
    ASSERT_TRUE(negatives.has_value());
    // std::tuple compares the three parts in one check and prints them together on failure.
    EXPECT_EQ(std::tuple(negatives->red, negatives->green, negatives->blue),
              std::tuple(215, 215, 255));
    const auto drop = TrainingTechniques::colour(QStringLiteral("DS Дроп-сеты"));
    ASSERT_TRUE(drop.has_value());
    // The same colour as 0xFFDFDF in the TrainingRows test: 0xDF is 223. A change to one table has
    // to be made in the other.
    EXPECT_EQ(std::tuple(drop->red, drop->green, drop->blue), std::tuple(255, 223, 223));
    // The text must match completely; a blank at the end or a small first letter already gives no
    // colour.
    EXPECT_FALSE(TrainingTechniques::colour(QStringLiteral("Негативы ")).has_value());
    EXPECT_FALSE(TrainingTechniques::colour(QStringLiteral("негативы")).has_value());
    EXPECT_FALSE(TrainingTechniques::colour(QString()).has_value());
}
