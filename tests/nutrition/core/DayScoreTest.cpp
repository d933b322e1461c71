/*
 * Checks the day score: compute() takes norms, eaten amounts, water and a training grid, and
 * returns the points, an HTML sheet and a training summary. Food, training and water add their
 * points separately, and the total is turned into stars. The tests compare exact pieces of the
 * Russian text, so wording, spacing and line breaks are fixed along with the numbers.
 */
#include "nutrition/core/DayScore.h"

#include "app/core/StringGrid.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace {

// Column 0 stays empty and the values move one to the right, so the exercise name lands in column
// 1 and its sets from column 2 on. With 11 cells, a row has room for ten values at most.
void fillDiary(StringGrid &grid, const QList<QStringList> &rows)
{
    QList<QStringList> data;
    for (const QStringList &r : rows) {
        QStringList row(11, QString());
        for (qsizetype i = 0; i < r.size(); ++i)
            row[i + 1] = r.at(i);
        data.append(row);
    }
    grid.setDataRows(data);
}

DayScoreInput norms(double kcal, double protein, double fat, double carbs)
{
    DayScoreInput in;
    in.kcalNorm = kcal;
    in.proteinNorm = protein;
    in.fatNorm = fat;
    in.carbsNorm = carbs;
    return in;
}

} // namespace

TEST(DayScore, FullDaySheet)
{
    StringGrid training(11);
    fillDiary(training,
              {{QStringLiteral("Жим лёжа"), QStringLiteral("60x10"), QStringLiteral("60x8")},
               {QStringLiteral("Бег"), QStringLiteral("20 мин")}});
    // The corridors are the norms plus and minus ten percent: 67 gives 60.3 to 73.7, shown as 60 -
    // 74.
    DayScoreInput in = norms(2000, 100, 67, 250);
    in.eatenKcal = 2100;
    in.eatenProtein = 95;
    in.eatenFat = 70;
    in.eatenCarbs = 240;
    in.waterMl = 1000;
    in.training = &training;
    const DayScoreResult r = DayScore::compute(in);
    // The total is 50 for food, 50 for training, 30 for drinking water and 8 for four full steps
    // of 250 ml, 138 in all.
    EXPECT_EQ(r.sheet,
              QStringLiteral("Коридор по калориям: 1800 - 2200 ккал.<br>По белкам: 90 - 110 "
                             "грамм<br>По жирам: 60 - 74 грамм<br>По углеводам: 225 - 275 "
                             "грамм<br><br>1. Питание <br>К-2100  Б-95  Ж-70  У-240<br>+50 баллов "
                             "(без нарушений БЖУК)<br><br>2. Тренировки <br>+50 баллов (всего "
                             "подходов 3)<br>упражнения на время (20 мин.) <br><br>3. Вода "
                             "<br>+30 баллов (всего воды 1000 мл.)<br>+8 (2 балла за каждые 250 "
                             "мл.)<br><br>Итого баллов: 138"));
    EXPECT_EQ(r.score, 138);
    EXPECT_EQ(DayScore::filledStars(r.score), 3);
    // The two weight sets give 10 + 8 = 18 repetitions and 60 * 10 + 60 * 8 = 1080 kg. The timed
    // set counts among the three sets but adds no repetitions.
    EXPECT_EQ(r.trainingSummary,
              QStringLiteral("Жим лёжа: 18 раз<br>Жим лёжа: 1080 кг.<br>Бег: 20 мин.<br><br>Всего "
                             "подходов: 3<br>Всего повторений: 18<br><br>Общее время упражнений на "
                             "время: 20 мин.<br>Общий вес со всех подходов: 1080 кг.<br>"));
}

TEST(DayScore, Corridors)
{
    struct Case {
        double kcalNorm;
        double proteinNorm;
        const char *kcal;
        const char *protein;
    };
    // For 1100 kcal ten percent less would be 990, but the lower bound does not go under 1200; the
    // upper one stays at 1210. For 95 grams the bounds 85.5 and 104.5 are shown as 86 and 104,
    // halves going to the even number.
    const Case cases[] = {
        {1100, 100, "Коридор по калориям: 1200 - 1210 ккал.", "По белкам: 90 - 110 грамм"},
        {2000, 95, "Коридор по калориям: 1800 - 2200 ккал.", "По белкам: 86 - 104 грамм"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kcal);
        const QString sheet = DayScore::compute(norms(c.kcalNorm, c.proteinNorm, 0, 0)).sheet;
        EXPECT_TRUE(sheet.startsWith(QString::fromUtf8(c.kcal) + QStringLiteral("<br>")));
        EXPECT_TRUE(sheet.contains(QString::fromUtf8(c.protein) + QStringLiteral("<br>")));
    }
}

TEST(DayScore, FoodPointsInsideAndOutsideTheCorridors)
{
    struct Case {
        double kcal, protein, fat, carbs;
        int points;
        const char *line;
    };
    // The bounds belong to the corridor, so 2200 still earns the full 50 points. At 2201 all food
    // points are lost, even with the other three in place. When kcal fits but something else does
    // not, each of protein, fat and carbs inside its corridor gives 10: two fit in the third case,
    // one in the last.
    const Case cases[] = {
        {2200, 100, 67, 250, 50, "+50 баллов (без нарушений БЖУК)<br>"},
        {2201, 100, 67, 250, 0, "0 баллов (нарушен коридор по калориям)<br>"},
        {2000, 110.3, 67, 250, 20, "+10 баллов (укладывается по жирам)<br>"},
        {2000, 100, 10, 10, 10, "+10 баллов (укладывается по белкам)<br>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        DayScoreInput in = norms(2000, 100, 67, 250);
        in.eatenKcal = c.kcal;
        in.eatenProtein = c.protein;
        in.eatenFat = c.fat;
        in.eatenCarbs = c.carbs;
        const DayScoreResult r = DayScore::compute(in);
        // Water and training are left unset, so the total consists of the food points alone.
        EXPECT_EQ(r.score, c.points);
        EXPECT_TRUE(r.sheet.contains(QString::fromUtf8(c.line)));
    }
    DayScoreInput shown = norms(2000, 100, 67, 250);
    shown.eatenKcal = 2000;
    shown.eatenProtein = 110.3;
    EXPECT_TRUE(DayScore::compute(shown).sheet.contains(QStringLiteral("  Б-110  ")));
    // The closing bracket matters: it occurs in the line that awards points, while the corridor
    // line continues with a colon.
    EXPECT_FALSE(DayScore::compute(shown).sheet.contains(QStringLiteral("по белкам)")))
        << "110,3 is outside 90 - 110 although it shows as 110";
}

TEST(DayScore, SetCells)
{
    StringGrid training(11);
    // One row mixes the three kinds of set: weight by repetitions, repetitions alone, and time.
    // That makes 3 sets, 10 + 12 = 22 repetitions, 600 kg and 20 minutes.
    fillDiary(training, {{QStringLiteral("Присед"), QStringLiteral("60x10"), QStringLiteral("12"),
                          QStringLiteral("20 мин")}});
    DayScoreInput in;
    in.training = &training;
    const QString summary = DayScore::compute(in).trainingSummary;
    EXPECT_TRUE(summary.contains(QStringLiteral("Всего подходов: 3<br>Всего повторений: 22<br>")));
    EXPECT_TRUE(summary.contains(QStringLiteral("Общий вес со всех подходов: 600 кг.")));
    EXPECT_TRUE(summary.contains(QStringLiteral("Общее время упражнений на время: 20 мин.")));

    // A Cyrillic "х" is no weight mark: the cell is one set with no number.
    StringGrid cyrillic(11);
    fillDiary(cyrillic, {{QStringLiteral("Жим"), QStringLiteral("60х10")}});
    in.training = &cyrillic;
    const QString other = DayScore::compute(in).trainingSummary;
    // The summary starts straight with the totals, so an exercise without repetitions, weight or
    // time gets no line of its own.
    EXPECT_TRUE(other.startsWith(QStringLiteral("Всего подходов: 1<br>Всего повторений: 0<br>")));
}

TEST(DayScore, ValuesNoIntHoldsShowInFull)
{
    // A damaged day or training file may hold such numbers; the sheet shows them as they are.
    DayScoreInput in = norms(3e15, 100, 67, 250);
    in.eatenKcal = 1326666666666666;
    StringGrid training(11);
    // The repetitions come to 1 followed by 20 zeros, more than even a 64-bit integer holds, so
    // the sums and their printing have to do without integer conversion.
    fillDiary(training, {{QStringLiteral("Жим"), QStringLiteral("1x1") + QString(20, u'0')}});
    in.training = &training;
    const DayScoreResult r = DayScore::compute(in);
    EXPECT_TRUE(r.sheet.contains(
        QStringLiteral("Коридор по калориям: 2700000000000000 - 3300000000000000 ккал.<br>")));
    EXPECT_TRUE(r.sheet.contains(QStringLiteral("К-1326666666666666  Б-0")));
    EXPECT_TRUE(
        r.trainingSummary.contains(QStringLiteral("Всего повторений: 100000000000000000000<br>")))
        << r.trainingSummary.toStdString();
}

TEST(DayScore, WaterAndStars)
{
    DayScoreInput in;
    in.waterMl = 249;
    const DayScoreResult r = DayScore::compute(in);
    // Any water earns the flat 30 points, but the extra 2 need a full 250 ml, so 249 adds nothing.
    EXPECT_TRUE(r.sheet.contains(
        QStringLiteral("+30 баллов (всего воды 249 мл.)<br>+0 (2 балла за каждые 250 мл.)<br>")));
    in.waterMl = 0;
    EXPECT_TRUE(DayScore::compute(in).sheet.contains(
        QStringLiteral("+0 баллов (используйте счетчик воды)<br>")));
    EXPECT_TRUE(DayScore::compute(in).sheet.contains(
        QStringLiteral("+0 баллов (тренировка не заполнена)<br>")));
    // Each pair of scores stands on both sides of a limit: the stars begin at 20, 70 and 120
    // points.
    const std::pair<int, int> stars[] = {{19, 0}, {20, 1}, {69, 1}, {70, 2}, {119, 2}, {120, 3}};
    for (const auto &[score, filled] : stars)
        EXPECT_EQ(DayScore::filledStars(score), filled) << score;
}
