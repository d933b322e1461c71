/*
 * Checks the text forms of a meal row in both directions: cells written as a line for the
 * clipboard, a template or CSV, and lines read back from those forms or from a day file. Fields
 * are separated by semicolons and decimals use a comma, so "18,9" stays one field. The forms
 * differ in the columns they carry, and a column that a form leaves out comes back empty. Two
 * further readers take whole texts: pasted lines, and the meal part of a day file.
 */
#include "nutrition/core/MealLines.h"

#include "app/core/StringGrid.h"
#include "nutrition/core/MealTotals.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Every column filled, so a column a form takes or leaves out shows.
QStringList buckwheat()
{
    return {u"08:00"_s, u"Гречка"_s, u"150"_s, u"18,9"_s, u"4,95"_s,   u"93,15"_s, u"470"_s,
            u""_s,      u"7,76"_s,   u""_s,    u"1"_s,    u"вкусно"_s, u"1"_s,     u"1"_s,
            u"a"_s,     u"b"_s,      u"c"_s,   u"101"_s,  u"1"_s,      u"2,5"_s};
}

// The field order differs from the grid's: the name comes first and the time is the tenth field.
const QString dayLine = u"Гречка;150;18,9;4,95;93,15;470;;7,76;;08:00;вкусно;1;a;b;c;101;1;2,5"_s;

// Starts from a full-width row of empty cells, so the columns not listed are compared as empty.
QStringList withCols(const QStringList &cells, std::initializer_list<int> cols)
{
    QStringList kept(MealColumn::Count);
    for (int c : cols)
        kept[c] = cells.at(c);
    return kept;
}

// Of the 20 cells, CSV writes 19 and leaves out Selected. The clipboard drops MealNo as well, and
// the template drops ExtraValue instead, which gives 18 fields each.
TEST(MealLines, WrittenFormsTakeTheirColumnsAndMakeTextsSafe)
{
    EXPECT_EQ(MealLines::line(MealLines::Written::Clipboard, buckwheat()),
              u"08:00;Гречка;150;18,9;4,95;93,15;470;;7,76;;вкусно;1;a;b;c;101;1;2,5"_s);
    EXPECT_EQ(MealLines::line(MealLines::Written::Template, buckwheat()),
              u"08:00;Гречка;150;18,9;4,95;93,15;470;;7,76;;1;вкусно;1;a;b;c;101;1"_s);
    EXPECT_EQ(MealLines::line(MealLines::Written::Csv, buckwheat()),
              u"08:00;Гречка;150;18,9;4,95;93,15;470;;7,76;;1;вкусно;1;a;b;c;101;1;2,5"_s);

    QStringList unsafe = buckwheat();
    // A semicolon or line break inside a text would split the written line, so they turn into a
    // comma and a space.
    unsafe[MealColumn::Comment] = u"x;y\nz"_s;
    EXPECT_EQ(MealLines::line(MealLines::Written::Clipboard, unsafe),
              u"08:00;Гречка;150;18,9;4,95;93,15;470;;7,76;;x,y z;1;a;b;c;101;1;2,5"_s);

    StringGrid grid(MealColumn::Count);
    grid.setDataRows({buckwheat()});
    EXPECT_EQ(MealLines::line(MealLines::Written::Template, grid, 1),
              MealLines::line(MealLines::Written::Template, buckwheat()));
}

TEST(MealLines, EachWrittenFormReadsBackIntoItsColumns)
{
    const QStringList r = buckwheat();
    QStringList pasted = r;
    pasted[MealColumn::MealNo].clear();
    pasted[MealColumn::Selected].clear();
    EXPECT_EQ(
        MealLines::row(MealLines::Read::Paste, MealLines::line(MealLines::Written::Clipboard, r)),
        pasted);

    QStringList fromTemplate = r;
    fromTemplate[MealColumn::Selected].clear();
    fromTemplate[MealColumn::ExtraValue].clear();
    EXPECT_EQ(
        MealLines::row(MealLines::Read::Template, MealLines::line(MealLines::Written::Template, r)),
        fromTemplate);

    QStringList fromCsv = r;
    fromCsv[MealColumn::Selected].clear();
    EXPECT_EQ(MealLines::row(MealLines::Read::Csv, MealLines::line(MealLines::Written::Csv, r)),
              fromCsv);

    // Reading keeps the ten columns up to the load. The comment and the fields after it are
    // dropped, so this line and the one below with blanks in it give the same row.
    EXPECT_EQ(MealLines::row(MealLines::Read::DayFile, dayLine),
              withCols(r, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    const QStringList filled =
        MealLines::row(MealLines::Read::DayFile,
                       u"Гречка;150;18,9;4,95;93,15;470;;7,76;;08:00;вкусно;1;;;;101;;"_s);
    EXPECT_EQ(filled, withCols(r, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(filled.at(MealColumn::Comment).isEmpty());
    EXPECT_TRUE(filled.at(MealColumn::ProductId).isEmpty());
}

// Кефир, Сыр and Вода are taken; blank lines and the 09:00 line with a blank name are not. Missing
// numbers become "0", but an absent index or load stays empty.
TEST(MealLines, PasteFillsMissingNumbersAndSkipsLinesWithoutName)
{
    const QString clipboard =
        u"07:00;Кефир;;3;2,5;4;53\n;Сыр;30;7;9;0;110\r\n\n   \n09:00; ;100;1;1;1;1\n10:00;Вода;250"_s;
    const QList<QStringList> own = MealLines::pastedRows(clipboard);
    ASSERT_EQ(own.size(), 3);
    EXPECT_EQ(own.at(0).at(MealColumn::Time), u"07:00"_s);
    EXPECT_EQ(own.at(0).at(MealColumn::Grams), u"0"_s);
    EXPECT_EQ(own.at(0).at(MealColumn::Xe), u"0"_s);
    EXPECT_EQ(own.at(0).at(MealColumn::Gi), QString());
    EXPECT_EQ(own.at(0).at(MealColumn::Gn), QString());
    EXPECT_TRUE(own.at(1).at(MealColumn::Time).isEmpty());
    EXPECT_EQ(own.at(1).at(MealColumn::Name), u"Сыр"_s);
    EXPECT_EQ(own.at(2).at(MealColumn::Kcal), u"0"_s);

    // Into a meal: a line without its own time is not taken, the others join the meal.
    const QList<QStringList> intoMeal = MealLines::pastedRows(clipboard, u"13:00"_s);
    // Сыр has no time and drops out; the 07:00 and 10:00 of the other two are overwritten with
    // 13:00.
    ASSERT_EQ(intoMeal.size(), 2);
    EXPECT_EQ(intoMeal.at(0).at(MealColumn::Name), u"Кефир"_s);
    EXPECT_EQ(intoMeal.at(0).at(MealColumn::Time), u"13:00"_s);
    EXPECT_EQ(intoMeal.at(1).at(MealColumn::Name), u"Вода"_s);
    EXPECT_EQ(intoMeal.at(1).at(MealColumn::Time), u"13:00"_s);

    EXPECT_TRUE(MealLines::pastedRows(QString()).isEmpty());
}

// The first line is skipped as a header. " 1%% " ends the meals in spite of the blanks around it,
// so "80" is not read as a food.
TEST(MealLines, DayMealsEndAtTheFirstSectionLine)
{
    const QStringList withSections = {
        u"header"_s, u"Суп;300;6;4;20;150;;0;;13:00;"_s, dayLine, u" 1%% "_s, u"80"_s, u"2%%"_s};
    const QList<QStringList> rows = MealLines::dayMealRows(withSections);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).at(MealColumn::Name), u"Суп"_s);
    EXPECT_EQ(rows.at(1).at(MealColumn::Time), u"08:00"_s);

    // A comment that merely holds "%%" is no section line; a file without any is read whole.
    const QStringList noSections = {u"header"_s, u"Суп;300;6;4;20;150;;0;;13:00;скидка 50%%"_s,
                                    dayLine};
    EXPECT_EQ(MealLines::dayMealRows(noSections).size(), 2);
    EXPECT_TRUE(MealLines::dayMealRows({u"header"_s}).isEmpty());
}

} // namespace
