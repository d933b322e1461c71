/*
 * Checks the text format of a day: DayFile::build() writes grids and totals as lines, and
 * DayFile::parse() reads such lines into a DayContent. Marker lines from 1%% to 6%% divide the
 * list, and inside a section the meaning of a value depends on its position, so the tests pin
 * exact lines and indexes. Related helpers are covered as well: losesLines() finds lines that
 * reading would drop, readingLines() writes readings, parseTraining() reads a training day, and
 * the snapshot functions turn the meal grid into undo text.
 */
#include "app/format/DayFile.h"

#include "app/core/StringGrid.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace {

// Holds the three grids that build() needs, each empty at first, so a test fills in just the grid
// it is about. Comment, weight and totals default to empty values.
struct DayGrids {
    StringGrid meals{DayFile::mealColumns};
    StringGrid activities{DayFile::activityColumns};
    StringGrid water{3};

    QStringList build(const QString &comment = {}, const QString &weight = {},
                      const DayTotals &totals = {}) const
    {
        return DayFile::build(comment, meals, weight, totals, activities, water);
    }
};

// Pads a row with empty cells to the full width of the meal grid, so tests can list the leading
// cells and stop. A longer row would be cut.
QStringList mealRow(const QStringList &cells)
{
    QStringList row = cells;
    row.resize(DayFile::mealColumns);
    return row;
}

// By index: 0 is the comment, 2 the eaten kcal, 3 the weight, 4 to 6 protein, fat and carbs, 9 the
// burned kcal and 10 the water in ml. An unknown weight is an empty line, whereas totals are
// written as 0. Meals go before 1%%, activities before 3%%, old readings before 5%% and water rows
// before 6%%; a row added to one section moves everything after it down by one.
const QStringList emptyDay = {QString(),
                              QStringLiteral("1%%"),
                              QStringLiteral("0"),
                              QString(),
                              QStringLiteral("0"),
                              QStringLiteral("0"),
                              QStringLiteral("0"),
                              QStringLiteral("2%%"),
                              QStringLiteral("3%%"),
                              QStringLiteral("0"),
                              QStringLiteral("0"),
                              QStringLiteral("4%%"),
                              QStringLiteral("5%%"),
                              QStringLiteral("6%%")};

} // namespace

TEST(DayFile, EmptyDayIsTheFourteenLines)
{
    DayGrids day;
    EXPECT_EQ(day.build(), emptyDay);
}

TEST(DayFile, MealLineHoldsEighteenFieldsInFileOrderAndDerivedRowsAreLeftOut)
{
    // The grid and the file order their fields differently: the time is column 0 in the grid but
    // field 9 in the file, and GI, XE, GL in columns 7 to 9 are written in reverse as fields 8, 7,
    // 6. The second row is a subtotal without a time; it is not written, which gives 15 lines: the
    // 14 of an empty day plus one meal.
    DayGrids day;
    // time, name, grams, protein, fat, carbs, kcal, GI, XE, GL, meal, comment, selected, reminder
    day.meals.setDataRows(
        {mealRow({QStringLiteral("08:00"), QStringLiteral("Овсянка"), QStringLiteral("50"),
                  QStringLiteral("6,15"), QStringLiteral("3,1"), QStringLiteral("30,5"),
                  QStringLiteral("178"), QStringLiteral("55"), QStringLiteral("2,5"),
                  QStringLiteral("16,775"), QStringLiteral("1"), QString(), QStringLiteral("1"),
                  QStringLiteral("1"), QString(), QString(), QString(), QStringLiteral("123")}),
         mealRow({QString(), QStringLiteral("Итого за 1-й прием пищи:"), QStringLiteral("50")})});
    const QStringList lines = day.build();
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines.at(1),
              QStringLiteral("Овсянка;50;6,15;3,1;30,5;178;16,775;2,5;55;08:00;;1;;;;123;;"));
    EXPECT_EQ(lines.at(2), QStringLiteral("1%%"));
}

TEST(DayFile, TotalsAreRoundedOrCutAsStored)
{
    DayGrids day;
    DayTotals totals;
    // Calories are rounded to a whole number, while the other fractions are cut after two
    // decimals: 12.3456 gives 12,34 where rounding would give 12,35, and 150.999 gives 150,99
    // instead of 151. Trailing zeros go too, so 2.0049 is cut to 2.00 and written as 2. The
    // decimal sign is a comma.
    totals.eatenKcal = 238.5; // half to even
    totals.eatenProtein = 12.3456;
    totals.eatenFat = 2.0049;
    totals.eatenCarbs = 7;
    totals.burnedKcal = 150.999;
    totals.waterMl = 1250;
    const QStringList lines =
        day.build(QStringLiteral("хороший день"), QStringLiteral("72,5"), totals);
    EXPECT_EQ(lines.mid(0, 7),
              (QStringList{QStringLiteral("хороший день"), QStringLiteral("1%%"),
                           QStringLiteral("238"), QStringLiteral("72,5"), QStringLiteral("12,34"),
                           QStringLiteral("2"), QStringLiteral("7")}));
    // Index 7, the 2%% marker, is skipped between the two comparisons. The water total comes from
    // DayTotals, since the water grid is empty here.
    EXPECT_EQ(lines.mid(8, 3), (QStringList{QStringLiteral("3%%"), QStringLiteral("150,99"),
                                            QStringLiteral("1250")}));
}

TEST(DayFile, UserTextCannotShiftFieldsOrBreakLines)
{
    DayGrids day;
    // Inside a row a semicolon would start a new field and a line break a new line, so the first
    // becomes a comma and the second a blank, with "\r\n" counting as one break.
    day.meals.setDataRows({mealRow({QStringLiteral("09:00"),
                                    QStringLiteral("Сыр; твердый"),
                                    QStringLiteral("30"),
                                    {},
                                    {},
                                    {},
                                    {},
                                    {},
                                    {},
                                    {},
                                    {},
                                    QStringLiteral("к чаю\r\nутром")})});
    // The file keeps five fields of an activity: columns 0 to 3 and then column 6, here 7. Columns
    // 4 and 5 are not written.
    day.activities.setDataRows({{QStringLiteral("Бег"),
                                 QStringLiteral("30"),
                                 QStringLiteral("300"),
                                 QStringLiteral("парк;\nкруг"),
                                 {},
                                 {},
                                 QStringLiteral("7")}});
    const QStringList lines = day.build(QStringLiteral("строка1\nстрока2;"));
    EXPECT_EQ(lines.at(0), QStringLiteral("строка1 строка2;")); // a whole line keeps its ";"
    EXPECT_EQ(lines.at(1), QStringLiteral("Сыр, твердый;30;;;;;;;;09:00;к чаю утром;;;;;;;"));
    EXPECT_EQ(lines.at(9), QStringLiteral("Бег;30;300;парк, круг;7"));
}

TEST(DayFile, ActivityAndWaterLines)
{
    DayGrids day;
    // The second row has no name and is left out, although it holds minutes.
    day.activities.setDataRows({{QStringLiteral("Ходьба"),
                                 QStringLiteral("60"),
                                 QStringLiteral("210,5"),
                                 QString(),
                                 {},
                                 {},
                                 QStringLiteral("12")},
                                {QString(), QStringLiteral("5")}});
    // A water row needs a time to be written, so the second one is dropped. The third, empty cell
    // is what leaves the semicolon at the end of "10:15;250;".
    day.water.setDataRows(
        {{QStringLiteral("10:15"), QStringLiteral("250")}, {QString(), QStringLiteral("1")}});
    const QStringList lines = day.build();
    // The one activity moves 3%% and what follows down by one, so 5%% is at index 13 here and not
    // at 12 as in an empty day.
    EXPECT_EQ(lines.mid(7, 2),
              (QStringList{QStringLiteral("2%%"), QStringLiteral("Ходьба;60;210,5;;12")}));
    EXPECT_EQ(lines.mid(13, 3), (QStringList{QStringLiteral("5%%"), QStringLiteral("10:15;250;"),
                                             QStringLiteral("6%%")}));
}

TEST(DayFile, LoadRecomputesGlycaemicLoadAndFillsEmptyNumbers)
{
    // Both meal lines stop after the time in field 9, short of the eighteen fields that build()
    // writes; the rest may be missing.
    const QStringList lines = {QString(), QStringLiteral("Хлеб;;;;12,34;;999;;55;08:00"),
                               QStringLiteral("Сок;200;0,5;0;20;90;77;1;;09:00"),
                               QStringLiteral("1%%")};
    const DayContent day = DayFile::parse(lines);
    ASSERT_EQ(day.meals.size(), 2);
    const QStringList &bread = day.meals.at(0);
    // The load is index times carbs divided by 100: 55 * 12,34 / 100 = 6,787. The 999 stored in
    // the file is ignored.
    EXPECT_EQ(bread.at(9), QStringLiteral("6,787"));
    // These are the grid columns for grams, protein, fat, kcal and XE, whose fields were empty in
    // the line. Column 7, the index, is not among them: the second meal shows that an empty index
    // has a meaning of its own.
    for (int c : {2, 3, 4, 6, 8}) {
        SCOPED_TRACE(c);
        EXPECT_EQ(bread.at(c), QStringLiteral("0"));
    }
    EXPECT_EQ(bread.at(5), QStringLiteral("12,34"));
    EXPECT_EQ(day.meals.at(1).at(9), QString()) << "no index, no load, whatever the file held";
}

TEST(DayFile, MealSectionEndsOnlyAtAMarkerLine)
{
    // The name "Скидка 50%%" contains the marker sign without being a marker line. If it ended the
    // meals, the values after it would be read from the wrong lines.
    const QStringList lines = {QString(),
                               QStringLiteral("Скидка 50%%;100;1;1;1;10;;;;10:00"),
                               QStringLiteral("1%%"),
                               QStringLiteral("10"),
                               QStringLiteral("80"),
                               QStringLiteral("1"),
                               QStringLiteral("1"),
                               QStringLiteral("1"),
                               QStringLiteral("2%%"),
                               QStringLiteral("3%%"),
                               QStringLiteral("0"),
                               QStringLiteral("500"),
                               QStringLiteral("4%%"),
                               QStringLiteral("5%%"),
                               QStringLiteral("6%%")};
    const DayContent day = DayFile::parse(lines);
    ASSERT_EQ(day.meals.size(), 1);
    EXPECT_EQ(day.meals.at(0).at(1), QStringLiteral("Скидка 50%%"));
    // The weight is the second value after 1%%, and the water total below is the second after 3%%.
    EXPECT_EQ(day.weight, QStringLiteral("80"));
    EXPECT_EQ(day.waterMl, 500);
}

TEST(DayFile, LinesTheFormatCannotUseAreFound)
{
    // A day the program writes, with a meal, an activity, old readings and a glass of water.
    const QStringList sound = {QStringLiteral("комментарий"),
                               QStringLiteral("Чай;200;0;0;0;0;;;;08:00"),
                               QStringLiteral("1%%"),
                               QStringLiteral("0"),
                               QStringLiteral("70"),
                               QStringLiteral("0"),
                               QStringLiteral("0"),
                               QStringLiteral("0"),
                               QStringLiteral("2%%"),
                               QStringLiteral("Бег;30;250;;"),
                               QStringLiteral("3%%"),
                               QStringLiteral("250"),
                               QStringLiteral("500"),
                               QStringLiteral("4%%"),
                               QStringLiteral("07:00;Пульс;70;;"),
                               QStringLiteral("5%%"),
                               QStringLiteral("09:00;500;"),
                               QStringLiteral("6%%")};
    // Inserts a line before the given index of a fresh copy, so sound itself stays unchanged. An
    // index that holds a marker adds the line at the end of the section above it: 8 is 2%%, which
    // makes the new line the sixth value under 1%%, where five have a place.
    const auto with = [&](qsizetype at, const QString &line) {
        QStringList lines = sound;
        lines.insert(at, line);
        return lines;
    };
    // A case loses something when a line has text that no field or row can take: a row lacking its
    // time or name, one value too many in a section, or text after the last marker. Blank lines
    // and absent sections lose nothing. "Хлеб;30;2;1;15;80" has six fields, so the time expected
    // in field 9 is missing.
    const struct {
        const char *name;
        QStringList lines;
        bool loses;
    } cases[] = {
        {"the program's day", sound, false},
        {"the empty day", emptyDay, false},
        {"blank lines", with(2, QStringLiteral("  ")), false},
        {"meals only, no sections", sound.mid(0, 2), false},
        {"a single line", {QStringLiteral("комментарий")}, false},
        {"a meal without a time", with(2, QStringLiteral("Хлеб;30;2;1;15;80")), true},
        {"an activity without a name", with(10, QStringLiteral(";30;250;;")), true},
        {"a sixth value under 1%%", with(8, QStringLiteral("12")), true},
        {"a third value under 3%%", with(13, QStringLiteral("12")), true},
        {"an old reading without a time", with(15, QStringLiteral(";Пульс;70;;")), true},
        {"water without a time", with(17, QStringLiteral(";500;")), true},
        {"a line after 6%%", with(18, QStringLiteral("мусор")), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DayFile::losesLines(c.lines), c.loses);
    }
}

TEST(DayFile, SectionsAndTheirAbsence)
{
    // The optional members separate absent from empty: weight is nullopt when there is no 1%%
    // section and an empty string when its line is blank.
    struct Case {
        const char *name;
        QStringList lines;
        qsizetype meals;
        std::optional<QString> weight;
        qsizetype activities;
        std::optional<int> water;
        qsizetype waterRows;
    };
    // Without markers the lines after the first are meals, but activities need a closing 3%% and
    // water rows a closing 6%%; lacking it, their rows are not read, though the weight before them
    // still is. A blank water total is nullopt, whereas 120 nines, too large for an int, give 0.
    const QList<Case> cases = {
        {"one line is no day", {QStringLiteral("коммент")}, 0, std::nullopt, 0, std::nullopt, 0},
        {"no markers: all meal rows",
         {QString(), QStringLiteral("А;1;;;;;;;;08:00"), QStringLiteral("Б;1;;;;;;;;09:00")},
         2,
         std::nullopt,
         0,
         std::nullopt,
         0},
        {"empty weight and water",
         {QString(), QStringLiteral("1%%"), QStringLiteral("0"), QString(), QStringLiteral("0"),
          QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("2%%"),
          QStringLiteral("Бег;;;;"), QStringLiteral("3%%"), QStringLiteral("0"), QString(),
          QStringLiteral("4%%"), QStringLiteral("5%%"), QStringLiteral("08:00;200;"),
          QStringLiteral("6%%")},
         0,
         QString(),
         1,
         std::nullopt,
         1},
        {"a water line no int holds counts no water",
         {QString(), QStringLiteral("3%%"), QStringLiteral("0"), QString(120, u'9')},
         0,
         std::nullopt,
         0,
         0,
         0},
        {"2%% without 3%%, 5%% without 6%%",
         {QString(), QStringLiteral("1%%"), QStringLiteral("0"), QStringLiteral("70"),
          QStringLiteral("2%%"), QStringLiteral("Бег;1;1;;"), QStringLiteral("5%%"),
          QStringLiteral("08:00;200;")},
         0,
         QStringLiteral("70"),
         0,
         std::nullopt,
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DayContent day = DayFile::parse(c.lines);
        EXPECT_EQ(day.meals.size(), c.meals);
        EXPECT_EQ(day.weight, c.weight);
        EXPECT_EQ(day.activities.size(), c.activities);
        EXPECT_EQ(day.waterMl, c.water);
        EXPECT_EQ(day.water.size(), c.waterRows);
    }
}

TEST(DayFile, ActivityFieldsGoToTheirColumns)
{
    // Reading mirrors the way build() writes an activity: the fifth field, 31, goes to column 6,
    // and columns 4 and 5 stay empty. A blank number becomes "0", and " 240 " loses its blanks.
    // The 1%% section holds no values here, which does not hinder the activities.
    const DayContent day =
        DayFile::parse({QString(), QStringLiteral("1%%"), QStringLiteral("2%%"),
                        QStringLiteral("Плавание; ; 240 ;бассейн;31"), QStringLiteral("3%%")});
    ASSERT_EQ(day.activities.size(), 1);
    EXPECT_EQ(day.activities.at(0),
              (QStringList{QStringLiteral("Плавание"), QStringLiteral("0"), QStringLiteral("240"),
                           QStringLiteral("бассейн"), QString(), QString(), QStringLiteral("31")}));
}

TEST(DayFile, OldReadingsSectionIsRead)
{
    // The semicolon at the end of the line yields a fifth, empty cell. build() is given no
    // readings, so these rows can be read from a day but are not written back by it.
    const DayContent day = DayFile::parse({QString(), QStringLiteral("1%%"), QStringLiteral("4%%"),
                                           QStringLiteral("08:00;Давление;120/80;утро;"),
                                           QStringLiteral("5%%"), QStringLiteral("6%%")});
    ASSERT_EQ(day.oldReadings.size(), 1);
    EXPECT_EQ(day.oldReadings.at(0),
              (QStringList{QStringLiteral("08:00"), QStringLiteral("Давление"),
                           QStringLiteral("120/80"), QStringLiteral("утро"), QString()}));
}

TEST(DayFile, RoundTripOfCommentActivitiesAndWater)
{
    const QStringList lines = {
        QStringLiteral("день отдыха"), QStringLiteral("1%%"),        QStringLiteral("0"),
        QStringLiteral("81,4"),        QStringLiteral("0"),          QStringLiteral("0"),
        QStringLiteral("0"),           QStringLiteral("2%%"),        QStringLiteral("3%%"),
        QStringLiteral("0"),           QStringLiteral("750"),        QStringLiteral("4%%"),
        QStringLiteral("5%%"),         QStringLiteral("09:00;250;"), QStringLiteral("13:30;500;"),
        QStringLiteral("6%%")};
    // The lines must already be in the form that build() writes, such as "81,4" with a comma, or
    // the comparison below would fail.
    const DayContent content = DayFile::parse(lines);
    DayGrids day;
    day.water.setDataRows(content.water);
    DayTotals totals;
    // The total is handed over apart from the rows: 750 here, which is 250 plus 500. The other
    // totals are 0 in the lines, so the defaults match them.
    totals.waterMl = content.waterMl.value_or(0);
    // build() takes a plain string, so a weight that was not read becomes an empty line.
    EXPECT_EQ(day.build(content.comment, content.weight.value_or(QString()), totals), lines);
}

TEST(DayFile, ReadingLinesTrimValueAndCommentAndSkipRowsWithoutTime)
{
    StringGrid med(5);
    // The time decides whether a reading is written: the second row has a name and a value and is
    // still skipped. In the first, the blanks around the value and comment go, while the one
    // inside "после сна" stays. The empty fifth cell accounts for the closing semicolon.
    med.setDataRows({{QStringLiteral("07:30"), QStringLiteral("Пульс"), QStringLiteral(" 64 "),
                      QStringLiteral(" после сна "), QString()},
                     {QString(), QStringLiteral("Пульс"), QStringLiteral("70")}});
    EXPECT_EQ(DayFile::readingLines(med), QStringList{QStringLiteral("07:30;Пульс;64;после сна;")});
}

TEST(DayFile, TrainingDayHeaderAndRows)
{
    // The first line is the header with program, start, end, mood and notes; each exercise follows
    // on its own line. In the exercise line the set texts start at field 2, and the empty fields
    // in between keep the last text at field 10.
    const TrainingDay day =
        DayFile::parseTraining({QStringLiteral("Сила;18:00;19:10;7;заметка;"),
                                QStringLiteral("1;Жим лежа;50x10;52,5x8;;;;;;;DS Дроп-сеты;")});
    EXPECT_EQ(day.program, QStringLiteral("Сила"));
    EXPECT_EQ(day.start, QStringLiteral("18:00"));
    EXPECT_EQ(day.end, QStringLiteral("19:10"));
    EXPECT_EQ(day.mood, QStringLiteral("7"));
    EXPECT_EQ(day.notes, QStringLiteral("заметка"));
    ASSERT_EQ(day.rows.size(), 1);
    EXPECT_EQ(day.rows.at(0).at(0), QString()) << "the number is not read";
    EXPECT_EQ(day.rows.at(0).at(1), QStringLiteral("Жим лежа"));
    EXPECT_EQ(day.rows.at(0).at(3), QStringLiteral("52,5x8"));
    EXPECT_EQ(day.rows.at(0).at(10), QStringLiteral("DS Дроп-сеты"));
}

TEST(DayFile, TrainingNotesOverSeveralLinesNeverBecomeRows)
{
    const QString row = QStringLiteral("1;Присед;60x10;;;;;;;;;");
    // what names the case in a failure message; notes is the text expected after the lines are
    // joined with "\n", and rows the number of exercises left once the notes have ended.
    struct Case {
        const char *what;
        QStringList lines;
        QString notes;
        // Notes start after the fourth semicolon of the header and run to the first line that ends
        // in a closing semicolon. "Сила;18:00;19:10;;;" has five semicolons, so its notes are
        // empty and closed; "Сила;18:00;19:10;7;" has four, so the notes are still open and the
        // next line belongs to them. A semicolon inside the text is kept. Notes that are never
        // closed take the remaining lines, which leaves no rows, while a header too short to hold
        // notes leaves the next line as a row.
        int rows;
    } cases[] = {
        {"one line",
         {QStringLiteral("Сила;18:00;19:10;7;после работы;"), row},
         QStringLiteral("после работы"),
         1},
        {"empty notes", {QStringLiteral("Сила;18:00;19:10;;;"), row}, QString(), 1},
        {"two lines",
         {QStringLiteral("Сила;18:00;19:10;7;первая"), QStringLiteral("вторая;"), row},
         QStringLiteral("первая\nвторая"),
         1},
        {"three lines",
         {QStringLiteral("Сила;18:00;19:10;7;а"), QStringLiteral("б"), QStringLiteral("в;"), row,
          row},
         QStringLiteral("а\nб\nв"),
         2},
        {"a closing line of its own",
         {QStringLiteral("Сила;18:00;19:10;7;а"), QStringLiteral(";"), row},
         QStringLiteral("а\n"),
         1},
        {"notes that begin with a line break",
         {QStringLiteral("Сила;18:00;19:10;7;"), QStringLiteral("а;"), row},
         QStringLiteral("\nа"),
         1},
        {"a semicolon of an older file kept",
         {QStringLiteral("Сила;18:00;19:10;7;а;б;"), row},
         QStringLiteral("а;б"),
         1},
        {"a header of fewer fields", {QStringLiteral("Сила;18:00"), row}, QString(), 1},
        {"notes never closed",
         {QStringLiteral("Сила;18:00;19:10;7;а"), QStringLiteral("б")},
         QStringLiteral("а\nб"),
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TrainingDay day = DayFile::parseTraining(c.lines);
        EXPECT_EQ(day.program, QStringLiteral("Сила"));
        EXPECT_EQ(day.notes, c.notes);
        ASSERT_EQ(day.rows.size(), c.rows);
        // A line of notes taken for an exercise would show up here under another name, even if the
        // count happened to match.
        for (const QStringList &r : day.rows)
            EXPECT_EQ(r.at(1), QStringLiteral("Присед"));
    }
}

TEST(DayFile, UndoSnapshots)
{
    // A snapshot starts with ">>". A grid without rows gives "clr" in place of row lines, so an
    // empty state is still recorded as something.
    StringGrid meals(DayFile::mealColumns);
    EXPECT_EQ(DayFile::saveSnapshot(meals),
              (QStringList{QStringLiteral(">>"), QStringLiteral("clr")}));
    meals.setDataRows({mealRow({QStringLiteral("08:00"),
                                QStringLiteral("Чай"),
                                QStringLiteral("200"),
                                {},
                                {},
                                {},
                                {},
                                {},
                                {},
                                {},
                                QStringLiteral("1"),
                                QString(),
                                QStringLiteral("1"),
                                QStringLiteral("0")})});
    // Unlike a day's meal line, the snapshot keeps the grid's order with the time first. It is no
    // plain join of the cells, though: field 12 reads 0 while cell 12 of the row holds 1.
    EXPECT_EQ(
        DayFile::saveSnapshot(meals),
        (QStringList{QStringLiteral(">>"), QStringLiteral("08:00;Чай;200;;;;;;;;1;;0;;;;;;")}));
    // For the same grid both functions must give equal lines.
    EXPECT_EQ(DayFile::loadSnapshot(meals), DayFile::saveSnapshot(meals));
}
