/*
 * Checks the texts made from one mixed dish: CSV lines, plain text, forum markup and a print
 * title, and the rule that decides whether a dish may be exported. The dish is a snapshot of
 * strings whose rows are the header, the ingredients and the totals, in that order. Each test
 * takes its own copy of the sample soup and changes just what it checks, then compares the text to
 * the character.
 */
#include "nutrition/core/MixerTexts.h"

#include "nutrition/core/MixerDish.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Starts from a row of the grid's full width, so the cells not given stay empty but can still be
// indexed.
QStringList gridRow(const QString &name, const QString &grams, const QString &protein,
                    const QString &fat, const QString &carbs, const QString &kcal,
                    const QString &gi = {}, const QString &breadUnits = {})
{
    QStringList row(MixerColumn::Count);
    row[MixerColumn::Name] = name;
    row[MixerColumn::Grams] = grams;
    row[MixerColumn::Protein] = protein;
    row[MixerColumn::Fat] = fat;
    row[MixerColumn::Carbs] = carbs;
    row[MixerColumn::Kcal] = kcal;
    row[MixerColumn::Gi] = gi;
    row[MixerColumn::BreadUnits] = breadUnits;
    return row;
}

// А 100 g and Б 50 g, cooked down by 50 g: 150 g raw, 100 g ready. The hidden columns hold
// bread units, which no export shows.
MixerSnapshot soup()
{
    // With 100 g ready, the values per 100 g equal the sums of the ingredients: protein 10 + 1 =
    // 11, kcal 165 + 45 = 210.
    MixerSnapshot dish;
    dish.name = u"Суп"_s;
    dish.protein = u"11"_s;
    dish.fat = u"5"_s;
    dish.carbs = u"30"_s;
    dish.kcal = u"210"_s;
    dish.note = u"вкусно"_s;
    dish.rows = {MixerDish::headers(),
                 gridRow(u"А"_s, u"100"_s, u"10"_s, u"5"_s, u"20"_s, u"165"_s, {}, u"1,6"_s),
                 gridRow(u"Б"_s, u"50"_s, u"1"_s, u"0"_s, u"10"_s, u"45"_s, {}, u"0,8"_s),
                 gridRow(u"Итого:"_s, u"150"_s, u"11"_s, u"5"_s, u"30"_s, u"210"_s)};
    return dish;
}

// Gives count + 2 rows, as the header and the totals count as rows too. The values are fillers and
// the totals do not add up, since only the number of rows matters here.
MixerSnapshot withIngredients(int count)
{
    MixerSnapshot dish = soup();
    dish.rows = {MixerDish::headers()};
    for (int i = 0; i < count; ++i)
        dish.rows.append(gridRow(u"П%1"_s.arg(i), u"10"_s, u"1"_s, u"1"_s, u"1"_s, u"10"_s));
    dish.rows.append(gridRow(u"Итого:"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s));
    return dish;
}

} // namespace

TEST(MixerTexts, CsvHoldsTheDishPer100GramsThenTheGridsVisibleColumns)
{
    // A grid line has eight fields, each closed by a semicolon: seven visible columns and one more
    // that stays empty, even though the ingredients carry bread units. The empty string is the
    // blank line between the dish and its grid.
    EXPECT_EQ(
        MixerTexts::csvLines(soup()),
        (QStringList{u"Название;Грамм;Белки;Жиры;Углеводы;Калории;ГИ"_s, u"Суп;100;11;5;30;210;"_s,
                     QString(), u"Ингредиенты;грамм;Белки;Жиры;Углеводы;ккал;ГИ;;"_s,
                     u"А;100;10;5;20;165;;;"_s, u"Б;50;1;0;10;45;;;"_s,
                     u"Итого:;150;11;5;30;210;;;"_s}));
}

TEST(MixerTexts, SeparatorsInTypedTextsCannotShiftTheCsvFields)
{
    MixerSnapshot dish = soup();
    dish.name = u"Суп;острый"_s;
    dish.gi = u"5;0"_s;
    // Row 0 is the header, so this is the first ingredient. Its semicolon becomes a comma, and the
    // line break, two characters, becomes one space.
    dish.rows[1][MixerColumn::Name] = u"А;Б\r\nВ"_s;
    // A row shorter than the grid (as an old recipe may give) still has eight fields.
    dish.rows[2] = QStringList{u"Б"_s, u"50"_s};
    const QStringList lines = MixerTexts::csvLines(dish);
    EXPECT_EQ(lines.at(1), u"Суп,острый;100;11;5;30;210;5,0"_s);
    EXPECT_EQ(lines.at(4), u"А,Б В;100;10;5;20;165;;;"_s);
    EXPECT_EQ(lines.at(5), u"Б;50;;;;;;;"_s);
}

TEST(MixerTexts, ExportNeedsANamedFirstIngredientAndAtMostFiftyRows)
{
    struct Case {
        const char *what;
        MixerSnapshot dish;
        bool exported;
    };
    MixerSnapshot unnamedFirst = soup();
    unnamedFirst.rows[1][MixerColumn::Name].clear();
    MixerSnapshot empty = soup();
    // One row as wide as the grid but with blank cells: a row is there, yet it names no
    // ingredient.
    empty.rows = {MixerDish::headers(), QStringList(MixerColumn::Count)};
    MixerSnapshot headerOnly = soup();
    // Here and in the snapshot without rows there is no row 1 to take a name from, and the answer
    // must still be a plain false.
    headerOnly.rows = {MixerDish::headers()};
    const Case cases[] = {
        {"the soup", soup(), true},
        {"48 ingredients: 50 rows", withIngredients(48), true},
        {"49 ingredients: 51 rows", withIngredients(49), false},
        {"no ingredient", empty, false},
        {"header only", headerOnly, false},
        {"no rows", MixerSnapshot{}, false},
        {"first ingredient without a name", unnamedFirst, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MixerTexts::canExport(c.dish), c.exported) << c.what;
}

TEST(MixerTexts, PlainTextListsTheIngredientsWithoutTheTotalsAndAddsTheNote)
{
    MixerSnapshot dish = soup();
    const QString body = u"Суп\n\nграмм   Ингредиенты\n100   А\n50   Б\n\nНа 100 грамм микса "
                         u"(белки: 11 гр. жиры: 5 гр. углеводы:30 гр. калорийность: 210 ккал)"_s;
    EXPECT_EQ(MixerTexts::plainText(dish), body + u"\n\nвкусно"_s);
    // Without a note the text ends right after the closing bracket, with no blank lines left over.
    dish.note.clear();
    EXPECT_EQ(MixerTexts::plainText(dish), body);
}

TEST(MixerTexts, ForumTextIsOneLineWithTheHeaderIngredientsAndTotalsMarkedApart)
{
    // The address of the link is passed in by the caller. The totals row gets its colour and bold
    // tags in each cell, even around the empty ГИ value, while ingredient cells have none.
    const QString text = MixerTexts::forumText(soup(), u"https://site.example/"_s);
    EXPECT_EQ(
        text,
        u"[b][color=blue]Суп[/color][/b] /  Белки [b]11[/b]  Жиры: [b]5[/b]  Углеводы: "
        u"[b]30[/b]  |  ккал: [b]210[/b][table]"
        u"[tr][td][b]Ингредиенты[/b][/td][td][b]грамм[/b][/td][td][b]Белки[/b][/td]"
        u"[td][b]Жиры[/b][/td][td][b]Углеводы[/b][/td][td][b]ккал[/b][/td][td][b]ГИ[/b][/td][/tr]"
        u"[tr][td]А[/td][td]100[/td][td]10[/td][td]5[/td][td]20[/td][td]165[/td][td][/td][/tr]"
        u"[tr][td]Б[/td][td]50[/td][td]1[/td][td]0[/td][td]10[/td][td]45[/td][td][/td][/tr]"
        u"[tr][td][color=red][b]Итого:[/b][/color][/td][td][color=red][b]150[/b][/color][/td]"
        u"[td][color=red][b]11[/b][/color][/td][td][color=red][b]5[/b][/color][/td]"
        u"[td][color=red][b]30[/b][/color][/td][td][color=red][b]210[/b][/color][/td]"
        u"[td][color=red][b][/b][/color][/td][/tr][/table]"
        u"Микс составлен в программе [URL=https://site.example/]Virozedoror eduvoza Vomo[/URL]"_s);
    EXPECT_FALSE(text.contains(u'\n'));
    EXPECT_FALSE(text.contains(u"1,6"_s)) << "the hidden columns stay out";
}

TEST(MixerTexts, PrintTitle)
{
    EXPECT_EQ(MixerTexts::printTitle(soup()),
              u"Суп | Белки: 11  Жиры: 5  Углеводы: 30  Калории: 210"_s);
}
