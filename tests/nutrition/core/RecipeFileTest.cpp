/*
 * Checks the text form of a dish recipe and its ties to the mixer grid, the recipes folder and the
 * user base. Ingredient rows are written as lines, followed by the note between the marks 1%% and
 * 2%%; reading and filling bring them back into a grid that ends in a totals row. Names are
 * stripped of unwanted characters before files are looked up, and the names found set the mix
 * flags of the user base. A finished dish is then put into that base as a product.
 */
#include "nutrition/core/RecipeFile.h"

#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "nutrition/core/FoodBase.h"
#include "nutrition/core/MixerDish.h"
#include "tests/support/FileBytes.h"
#include "tests/support/GridCells.h"
#include "tests/support/Printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The mixer grid of a dish: its ingredient rows, then the totals row.
void setDish(StringGrid &sg, const QList<QStringList> &rows)
{
    // Row 0 is the header, so the first ingredient is grid row 1 and the totals row comes last.
    // lines() must leave that last row out.
    QList<QStringList> all = rows;
    all.append({u"Итого:"_s, u"150"_s});
    sg.setDataRows(all);
}

QStringList userRow(const QString &name, const QString &mix = u"0"_s)
{
    QStringList row(FoodBase::userColumns);
    row[0] = name;
    row[1] = u"1"_s;
    row[2] = u"1"_s;
    row[3] = u"1"_s;
    row[4] = u"10"_s;
    row[FoodBase::mixColumn] = mix;
    return row;
}

RecipeFile::MixProduct named(const QString &name)
{
    RecipeFile::MixProduct product;
    product.name = name;
    return product;
}

} // namespace

TEST(RecipeFile, LinesHoldTheIngredientsWeightChangeAndNote)
{
    StringGrid sg(MixerColumn::Count);
    setDish(sg, {{u"А"_s, u"100"_s, u"10"_s, u"5"_s, u"20"_s, u"165"_s, {}, {}, u"1,6"_s},
                 {u"Б"_s,
                  u"50"_s,
                  u"1"_s,
                  u"0"_s,
                  u"10"_s,
                  u"45"_s,
                  u"30"_s,
                  {},
                  u"0,8"_s,
                  u"3"_s,
                  u"свой"_s}});
    // Field 7 comes from the second argument and is the same in both ingredient lines; the cells
    // of that column are empty here. The totals row is not written.
    EXPECT_EQ(RecipeFile::lines(sg, u"50"_s, u"вкусно"_s),
              (QStringList{u"А;100;10;5;20;165;;50;1,6;;"_s, u"Б;50;1;0;10;45;30;50;0,8;3;свой"_s,
                           u"1%%"_s, u"вкусно"_s, u"2%%"_s}));

    // A ";" or a line break in a cell or the note can never shift fields or add lines.
    setDish(sg, {{u"А;Б"_s, u"100"_s}});
    EXPECT_EQ(RecipeFile::lines(sg, u"5;0"_s, u"раз\nдва"_s),
              (QStringList{u"А,Б;100;;;;;;5,0;;;"_s, u"1%%"_s, u"раз два"_s, u"2%%"_s}));

    // Without ingredients only the note is written.
    StringGrid empty(MixerColumn::Count);
    EXPECT_EQ(RecipeFile::lines(empty, u"0"_s, {}), (QStringList{u"1%%"_s, QString(), u"2%%"_s}));
}

TEST(RecipeFile, ReadTakesIngredientsAndNote)
{
    struct Case {
        const char *what;
        QStringList lines;
        QList<QStringList> rows;
        QString note;
    };
    // Field 7 holds 50 in the lines below but the expected cell 7 is empty: the weight change is
    // written to each line and not read back into the row.
    const QStringList a = {u"A"_s, u"100"_s, u"10"_s,  u"5"_s, u"20"_s, u"165"_s,
                           {},     {},       u"1,6"_s, {},     {}};
    const QStringList b = {u"B"_s, u"50"_s, u"1"_s,   u"0"_s, u"10"_s, u"45"_s,
                           {},     {},      u"0,8"_s, {},     {}};
    // An unfinished note, with no 2%% after it, is dropped as a whole. The first mark is
    // recognised by the start of its line, so 1%%старое ends the ingredients and B after it is not
    // taken as one. Note lines are joined by one space, and an empty line between ingredients
    // gives no row.
    const QList<Case> cases = {
        {"two note lines",
         {u"A;100;10;5;20;165;;50;1,6;;"_s, u"1%%"_s, u"а"_s, u"б"_s, u"2%%"_s},
         {a},
         u"а б"_s},
        {"no end of the note", {u"A;100;10;5;20;165;;50;1,6;;"_s, u"1%%"_s, u"а"_s}, {a}, {}},
        {"an empty note line", {u"1%%"_s, QString(), u"2%%"_s}, {}, {}},
        {"an empty line between ingredients",
         {u"A;100;10;5;20;165;;50;1,6;;"_s, QString(), u"B;50;1;0;10;45;;50;0,8;;"_s, u"1%%"_s,
          u"x"_s, u"2%%"_s},
         {a, b},
         u"x"_s},
        {"a line of the sync import, field 7 and 11 not read",
         {u"A;100;10;5;20;165;;999;1,6;;;лишнее"_s},
         {a},
         {}},
        {"a short line gives empty cells",
         {u"Соль;5"_s},
         {{u"Соль"_s, u"5"_s, {}, {}, {}, {}, {}, {}, {}, {}, {}}},
         {}},
        {"a dish without ingredients keeps its note",
         {u"1%%"_s, u"только"_s, u"2%%"_s},
         {},
         u"только"_s},
        {"a line beginning with the mark ends the ingredients",
         {u"A;100;10;5;20;165;;50;1,6;;"_s, u"1%%старое"_s, u"B;50;1;0;10;45;;50;0,8;;"_s},
         {a},
         {}},
        {"the note is trimmed and nothing after its end is read",
         {u"1%%"_s, u"  да "_s, u"2%%"_s, u"после"_s},
         {},
         u"да"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const RecipeFile::Content content = RecipeFile::read(c.lines);
        EXPECT_EQ(content.rows, c.rows);
        EXPECT_EQ(content.note, c.note);
    }
}

TEST(RecipeFile, FillPutsRowsAboveAnEmptyTotalsRow)
{
    StringGrid sg(MixerColumn::Count);
    // Four old data rows shrink to three, so leftovers of the former dish would show up in the
    // column.
    setDish(sg, {{u"старое"_s}, {u"ещё"_s}, {u"и ещё"_s}});
    RecipeFile::fill(sg, RecipeFile::read({u"A;100"_s, u"B;50"_s, u"1%%"_s}));
    EXPECT_EQ(column(sg, MixerColumn::Name), (QStringList{u"A"_s, u"B"_s, QString()}));
    EXPECT_EQ(sg.cell(MixerColumn::Grams, 2), u"50"_s);

    // Empty content still leaves the header and one blank totals row, hence 2 rows.
    RecipeFile::fill(sg, {});
    EXPECT_EQ(sg.RowCount(), 2);
    EXPECT_EQ(sg.cell(0, 1), QString());
}

TEST(RecipeFile, NamesAreCleanedOnceAndTypedNamesRefuseCharacters)
{
    // Guillemets are part of a name and stay, while straight quotes, separators and the path parts
    // of ../../x go. A name of quotes alone becomes empty.
    const QList<std::pair<QString, QString>> clean = {
        {u"Суп \"Харчо\""_s, u"Суп Харчо"_s},
        {u"  Борщ "_s, u"Борщ"_s},
        {u"a;b"_s, u"ab"_s},
        {u"../../x"_s, u"x"_s},
        {u"\"\""_s, QString()},
        {u"Салат «Весна»"_s, u"Салат «Весна»"_s},
    };
    for (const auto &[text, name] : clean)
        EXPECT_EQ(RecipeFile::cleanName(text), name) << text.toStdString();
    // The quick test of a name agrees with the cleaning.
    for (const QString &text :
         {u"Суп"_s, u"Суп Харчо"_s, u"Суп."_s, u".Суп"_s, u"Су\tп"_s, u"Су:п"_s, u"Су;п"_s,
          u"Су\x7Fп"_s, u"«Оливье»"_s, u"a`b"_s, QString()})
        EXPECT_EQ(RecipeFile::isCleanName(text), RecipeFile::cleanName(text) == text)
            << text.toStdString();

    struct Typed {
        QString text;
        int cursor;
        QString name;
        int cursorAfter;
    };
    // The cursor moves back by the number of characters removed in front of it. In Су*п the star
    // stands before position 3, which gives 2; in the last text the removed characters follow
    // position 1, so it stays. Replacing ё by е keeps the length, so in the second text just the ;
    // counts and 10 becomes 9.
    const QList<Typed> typed = {
        {u"Су*п"_s, 3, u"Суп"_s, 2},
        {u"ёжик; Ёлка"_s, 10, u"ежик Елка"_s, 9},
        {u"a\"*/:<>?\\`|;b"_s, 1, u"ab"_s, 1},
    };
    for (const Typed &t : typed) {
        int cursor = t.cursor;
        EXPECT_EQ(RecipeFile::typedName(t.text, &cursor), t.name) << t.text.toStdString();
        EXPECT_EQ(cursor, t.cursorAfter) << t.text.toStdString();
    }

    // The name with guillemets comes first, then the one without, unless nothing would be left of
    // it. A text that is reduced to nothing gives no candidates.
    EXPECT_EQ(RecipeFile::fileNames(u"«Оливье»"_s), (QStringList{u"«Оливье»"_s, u"Оливье"_s}));
    EXPECT_EQ(RecipeFile::fileNames(u"Суп"_s), QStringList{u"Суп"_s});
    EXPECT_EQ(RecipeFile::fileNames(u"«»"_s), QStringList{u"«»"_s});
    EXPECT_EQ(RecipeFile::fileNames(u" ; "_s), QStringList());
}

TEST(RecipeFile, FilesAreFoundIgnoringCaseAndGuillemets)
{
    QTemporaryDir dir;
    const QString root = dir.path() + u'/';
    const QString folder = root + u"recipes"_s;
    // The first lookup is made while the folder does not exist, so the object must not hold on to
    // that empty result.
    RecipeFolder cached;
    EXPECT_EQ(cached.find(root, u"Суп"_s), QString());
    QDir().mkpath(folder);
    for (const QString &file : {u"суп.txt"_s, u"Оливье.txt"_s, u"«Мимоза».txt"_s, u"Мимоза.txt"_s})
        writeBytes(folder + u'/' + file, "1%%\r\n");

    // «мимоза» has two possible files and takes the one with guillemets, while «Оливье» falls back
    // to the file without them.
    const QList<std::pair<QString, QString>> cases = {
        {u"Суп"_s, u"суп.txt"_s},         {u"СУП "_s, u"суп.txt"_s},
        {u"«Оливье»"_s, u"Оливье.txt"_s}, {u"«мимоза»"_s, u"«Мимоза».txt"_s},
        {u"Борщ"_s, QString()},           {u"Оли"_s, QString()},
    };
    for (const auto &[dish, file] : cases) {
        const QString expected = file.isEmpty() ? QString() : folder + u'/' + file;
        EXPECT_EQ(RecipeFile::find(folder, dish), expected) << dish.toStdString();
        EXPECT_EQ(cached.find(root, dish), expected) << dish.toStdString();
        EXPECT_EQ(FoodBase::recipeFile(root, dish), expected) << dish.toStdString();
    }

    // The kept listing follows files made and removed behind its back.
    writeBytes(folder + u"/борщ.txt"_s, "1%%\r\n");
    EXPECT_EQ(cached.find(root, u"Борщ"_s), folder + u"/борщ.txt"_s);
    ASSERT_TRUE(QFile::remove(folder + u"/суп.txt"_s));
    EXPECT_EQ(cached.find(root, u"Суп"_s), QString());
}

TEST(RecipeFile, MixFlagsFollowTheRecipeNames)
{
    const QStringList recipes = {u"борщ"_s, u"Оливье"_s, u"Плов"_s};
    const RecipeNameSet set(recipes);
    const QList<std::pair<QString, bool>> cases = {
        {u"Борщ"_s, true},  {u"ПЛОВ"_s, true},          {u"«Оливье»"_s, true},
        {u"Бо/рщ"_s, true}, {u"Борщ зеленый"_s, false}, {u"Оливье2"_s, false},
        {QString(), false},
    };
    for (const auto &[name, has] : cases) {
        EXPECT_EQ(set.hasRecipe(name), has) << name.toStdString();
        EXPECT_EQ(FoodBase::hasRecipe(name, recipes), has) << name.toStdString();
    }

    StringGrid users(FoodBase::userColumns);
    // Каша loses its "1" because no recipe has its name. The row without a name is skipped, so its
    // x survives.
    users.setDataRows({userRow(u"Борщ"_s), userRow(u"Каша"_s, u"1"_s), userRow(u"«Оливье»"_s),
                       userRow(QString(), u"x"_s)});
    RecipeFile::setMixFlags(users, set);
    EXPECT_EQ(column(users, FoodBase::mixColumn), (QStringList{u"1"_s, u"0"_s, u"1"_s, u"x"_s}));
}

TEST(RecipeFile, MixProductUpdatesItsRowOrAppendsOne)
{
    StringGrid users(FoodBase::userColumns);
    QStringList soup = userRow(u"Суп"_s);
    soup[FoodBase::userExtraColumn] = u"7"_s;
    soup[12] = u"заметка"_s;
    soup[FoodBase::deletedColumn] = u"deleted"_s;
    // The names differ in letter case alone, and the row with the exact spelling is taken although
    // the other comes first.
    users.setDataRows({userRow(u"суп"_s), soup});
    const RecipeFile::MixProduct product{u"Суп"_s,   u"11"_s, u"5"_s,  u"30"_s,
                                         u"210,7"_s, u"40"_s, u"50"_s, u"вкусно"_s};

    EXPECT_EQ(RecipeFile::putMixProduct(users, product), 2);
    EXPECT_EQ(users.RowCount(), 3);
    // The text 210,7 is cut to 210, not rounded to 211. The mix flag is set to 1, and the last
    // three cells, which the product does not carry, keep their old texts.
    EXPECT_EQ(users.row(2), (QStringList{u"Суп"_s,
                                         u"11"_s,
                                         u"5"_s,
                                         u"30"_s,
                                         u"210"_s,
                                         u"40"_s,
                                         {},
                                         {},
                                         u"1"_s,
                                         u"50"_s,
                                         u"вкусно"_s,
                                         u"7"_s,
                                         u"заметка"_s,
                                         u"deleted"_s}));
    EXPECT_EQ(users.cell(4, 1), u"10"_s);

    // A new name takes a new row; an empty last row is used first.
    EXPECT_EQ(RecipeFile::putMixProduct(users, named(u"Каша"_s)), 3);
    // The added row 4 is empty, so it is filled and the grid does not grow.
    users.setRowCount(5);
    EXPECT_EQ(RecipeFile::putMixProduct(users, named(u"Плов"_s)), 4);
    EXPECT_EQ(column(users, 0), (QStringList{u"суп"_s, u"Суп"_s, u"Каша"_s, u"Плов"_s}));

    StringGrid empty(FoodBase::userColumns);
    EXPECT_EQ(RecipeFile::putMixProduct(empty, named(u"Первый"_s)), 1);
    EXPECT_EQ(empty.RowCount(), 2);
}

TEST(RecipeFile, GeneralBaseNamesCompareIgnoringCase)
{
    StringGrid general(FoodBase::generalColumns);
    general.setDataRows({{u"Гречка"_s}, {u"Рис"_s}});
    EXPECT_TRUE(RecipeFile::inBase(general, u"гречка"_s));
    EXPECT_TRUE(RecipeFile::inBase(general, u"РИС"_s));
    // Whole names are compared, so beginning with a base name is not enough.
    EXPECT_FALSE(RecipeFile::inBase(general, u"Гречка с молоком"_s));
}
