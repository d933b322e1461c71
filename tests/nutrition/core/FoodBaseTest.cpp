/*
 * Exercises the text handling behind the food base: semicolon-separated records become table rows,
 * edits are laid over them, and a user's own rows are written back to lines. Two row layouts
 * appear. General rows have eleven cells, with the edit mark at index 8, and user rows have
 * fourteen, with the mix mark at index 8. Numbers use a decimal comma throughout, and a line whose
 * numbers do not parse is left out of the rows, or leaves an edited row as it was. The recipe test
 * works on real files in a temporary folder.
 */
#include "nutrition/core/FoodBase.h"

#include "tests/support/Printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(FoodBase, RecordsSortByNameIgnoringCaseInRussianOrder)
{
    // The list mixes cases and alphabets so that a plain character comparison would fail. It would
    // put "борщ" after the capitalised names, and "Яблоко печеное;" before "Яблоко;" because a
    // space is a lower character than a semicolon.
    QStringList records = {QStringLiteral("Яблоко печеное;0,5;0,4;10;49;;;3;"),
                           QStringLiteral("apple;0,3;0,2;11;52;;;100001;"),
                           QStringLiteral("Яблоко;0,4;0,4;9,8;47;30;;1;"),
                           QStringLiteral("борщ;1;1;5;40;;;4;"),
                           QStringLiteral("Абрикос;0,9;0,1;9;41;20;;2;"),
                           QStringLiteral("Банан;1,5;0,2;21;95;60;;5;")};
    FoodBase::sortRecords(records);
    // Only the names are compared; the rest of each record travels with its name.
    QStringList order;
    for (const QString &r : records)
        order.append(r.section(u';', 0, 0));
    // Russian puts Cyrillic before Latin; a name before the longer names it begins.
    EXPECT_EQ(order, QStringList({QStringLiteral("Абрикос"), QStringLiteral("Банан"),
                                  QStringLiteral("борщ"), QStringLiteral("Яблоко"),
                                  QStringLiteral("Яблоко печеное"), QStringLiteral("apple")}));
}

TEST(FoodBase, GeneralRowsPlaceTheRecordFieldsAndSkipRecordsWithoutProtein)
{
    QStringList found;
    QStringList categories;
    // Five records go in and four rows come out, because salt has an empty protein field. Kefir
    // ends after its eighth field with no closing semicolon, and the curd record carries a tenth
    // field, so both short and long records are covered.
    const QList<QStringList> rows = FoodBase::generalRows(
        {QStringLiteral("Сыр;25;30;0;370;;Сыры;7;x;"), QStringLiteral("Соль;;;;;;Приправы;8;"),
         QStringLiteral("Кефир;3;2,5;4;53;15;молочные;9"),
         QStringLiteral("Творог;16;5;3;121;30;Молочные;10;;лишнее"),
         QStringLiteral("Брынза;18;20;0;260;;Сыры;11;")},
        &found, &categories);
    ASSERT_EQ(rows.size(), 4);
    // The first eight fields keep their places, but the ninth, "x", lands at index 9. Index 8 is
    // left empty for the edit mark and index 10 for a value that only an edit brings.
    EXPECT_EQ(
        rows.at(0),
        QStringList({QStringLiteral("Сыр"), QStringLiteral("25"), QStringLiteral("30"),
                     QStringLiteral("0"), QStringLiteral("370"), QString(), QStringLiteral("Сыры"),
                     QStringLiteral("7"), QString(), QStringLiteral("x"), QString()}));
    // Kefir has no ninth field, so its cell is empty rather than absent and the column indexes
    // still hold.
    EXPECT_EQ(rows.at(1).at(9), QString());
    EXPECT_EQ(found, QStringList({QStringLiteral("Сыр"), QStringLiteral("Кефир"),
                                  QStringLiteral("Творог"), QStringLiteral("Брынза")}));
    // Distinct as written, then sorted ignoring case; a skipped record brings none.
    EXPECT_EQ(categories, QStringList({QStringLiteral("молочные"), QStringLiteral("Молочные"),
                                       QStringLiteral("Сыры")}));
}

TEST(FoodBase, GeneralRowsReportProgressInChunks)
{
    QStringList records;
    // A single arg call fills both %1 places, so name and id share a number: "П0;1;1;1;17;;;0;" is
    // the first record.
    for (int i = 0; i < 1001; ++i)
        records.append(QStringLiteral("П%1;1;1;1;17;;;%1;").arg(i));
    QList<int> seen;
    // Both output lists are optional, so null is passed for each. The last argument is the chunk
    // size.
    FoodBase::generalRows(
        records, nullptr, nullptr, [&](int done) { seen.append(done); }, 250);
    // Four full chunks of 250 reach 1000, and the one record left over still gets a closing call
    // with the full count, 1001.
    EXPECT_EQ(seen, QList<int>({250, 500, 750, 1000, 1001}));
}

TEST(FoodBase, EditsOverlayTheFirstLineOfANameWhenItsNumbersParse)
{
    QList<QStringList> rows =
        FoodBase::generalRows({QStringLiteral("абрикос;0,9;0,1;9;41;20;Фрукты;102;"),
                               QStringLiteral("Яблоко;0,4;0,4;9,8;47;30;Фрукты;101;"),
                               QStringLiteral("Груша;0,4;0,3;10,3;47;34;Фрукты;103;")},
                              nullptr, nullptr);
    // Names match ignoring case, so "ЯБЛОКО" reaches the apple row. The second apple line is
    // ignored because the first one for a name wins, and the apricot has no edit at all.
    FoodBase::applyEdits(rows, {QStringLiteral("ЯБЛОКО;1;1;10;55;35;7;"),
                                QStringLiteral("Яблоко;2;2;20;90;40;9;"),
                                QStringLiteral("груша;1.5;1;10;55;35;7;")});
    EXPECT_EQ(rows.at(0),
              QStringList({QStringLiteral("абрикос"), QStringLiteral("0,9"), QStringLiteral("0,1"),
                           QStringLiteral("9"), QStringLiteral("41"), QStringLiteral("20"),
                           QStringLiteral("Фрукты"), QStringLiteral("102"), QString(), QString(),
                           QString()}));
    // The edit replaces the cells at indexes 1 to 5, while the name keeps its own spelling and the
    // category and id 101 stay. The mark "1" goes to index 8, and the seventh field of the edit,
    // 7, to index 10.
    EXPECT_EQ(rows.at(1),
              QStringList({QStringLiteral("Яблоко"), QStringLiteral("1"), QStringLiteral("1"),
                           QStringLiteral("10"), QStringLiteral("55"), QStringLiteral("35"),
                           QStringLiteral("Фрукты"), QStringLiteral("101"), QStringLiteral("1"),
                           QString(), QStringLiteral("7")}));
    // "1.5" is no number: the pear keeps its values and gets no mark.
    EXPECT_EQ(rows.at(2).mid(1, 4), QStringList({QStringLiteral("0,4"), QStringLiteral("0,3"),
                                                 QStringLiteral("10,3"), QStringLiteral("47")}));
    EXPECT_EQ(rows.at(2).at(8), QString());
}

TEST(FoodBase, UserLinesLoadOnlyWithFourNumbers)
{
    struct Case {
        const char *name;
        QString line;
        bool loads;
    };
    // Protein, fat, carbohydrates and kcal must each hold a number with a comma as decimal sign.
    // Blanks around a number are accepted, a blank alone is not. The empty sixth field of the
    // first line does no harm, and "Чай;0;0;0" fails because it holds three numbers where four are
    // needed.
    const Case cases[] = {
        {"valid", QStringLiteral("Борщ;1,1;2,2;5,4;44;;0;-200;мамин;;;;"), true},
        {"blanks around numbers", QStringLiteral("Рис; 7 ;1;74;333;;;;;;;;"), true},
        {"decimal point", QStringLiteral("Сыр;25.5;30;0;370;;0;;;;;;"), false},
        {"empty protein", QStringLiteral("Соль;;0;0;0;;0;;;;;;"), false},
        {"blank protein", QStringLiteral("Соль; ;0;0;0;;0;;;;;;"), false},
        {"text for kcal", QStringLiteral("Чай;0;0;0;мало;;0;;;;;;"), false},
        {"kcal missing", QStringLiteral("Чай;0;0;0"), false},
        {"name only", QStringLiteral("Чай"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FoodBase::userRow(c.line, false).has_value(), c.loads);
    }
}

TEST(FoodBase, UserRowPlacesTwelveFieldsAndTakesTheMixMarkFromTheRecipes)
{
    // This line carries its four numbers, so the optional holds a row and can be dereferenced.
    const QStringList row = *FoodBase::userRow(
        QStringLiteral("Кефир;3;2,5;4;53;15;1;10;свежий;2;заметка;deleted;x;y;"), false);
    // Field 6 of the line says "1", yet the cell at index 8 is "0", because the mark comes from
    // the second argument. Fields 7 to 11 move to indexes 9 to 13, and "x" and "y", past the
    // twelfth field, are dropped.
    EXPECT_EQ(row, QStringList({QStringLiteral("Кефир"), QStringLiteral("3"), QStringLiteral("2,5"),
                                QStringLiteral("4"), QStringLiteral("53"), QStringLiteral("15"),
                                QString(), QString(), QStringLiteral("0"), QStringLiteral("10"),
                                QStringLiteral("свежий"), QStringLiteral("2"),
                                QStringLiteral("заметка"), QStringLiteral("deleted")}));
    const QStringList shortRow = *FoodBase::userRow(QStringLiteral("Суп;1;2;3;34"), true);
    EXPECT_EQ(shortRow.size(), FoodBase::userColumns);
    EXPECT_EQ(shortRow.at(8), QStringLiteral("1"));
    // The line ends at kcal, so the five cells after the mark are filled with empty texts and the
    // row keeps its full width.
    EXPECT_EQ(shortRow.mid(9), QStringList(5, QString()));
    // Written back, the row is twelve fields and the mark says what was found.
    EXPECT_EQ(FoodBase::userLine(shortRow), QStringLiteral("Суп;1;2;3;34;;1;;;;;;"));
}

TEST(FoodBase, UserFileKeepsLinesThatDidNotLoadAfterTheRows)
{
    // The stored mark is "1" but the argument is false, so the line written below carries "0".
    QStringList named = *FoodBase::userRow(QStringLiteral("Кефир;3;2,5;4;53;15;1;;;;;;"), false);
    // A row of empty cells stands for one without a name; it must leave no line in the file.
    const QStringList unnamed(FoodBase::userColumns, QString());
    EXPECT_EQ(
        FoodBase::userFileLines({named, unnamed}, {QStringLiteral("Сыр;25.5;30;0;370;;0;;;;;;")}),
        QStringList({QStringLiteral("Кефир;3;2,5;4;53;15;0;;;;;;"),
                     QStringLiteral("Сыр;25.5;30;0;370;;0;;;;;;")}));
}

TEST(FoodBase, RecipesAreTheTextFilesOfTheRecipeFolder)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QLatin1Char('/');
    // With no recipe folder yet, the answer is an empty list.
    EXPECT_EQ(FoodBase::recipeNames(root), QStringList());
    // This creates the recipe folder that the files below need, and inside it a directory whose
    // name ends in ".txt", which must not be listed as a recipe.
    QDir().mkpath(root + QStringLiteral("recipes/Папка.txt"));
    for (const QString &file :
         {QStringLiteral("Борщ.txt"), QStringLiteral("Плов.TXT"), QStringLiteral("Заметки.doc")}) {
        // Empty files are enough, since the names alone decide. Each file is closed when f leaves
        // the loop body.
        QFile f(root + QStringLiteral("recipes/") + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QStringList recipes = FoodBase::recipeNames(root);
    // The extension is matched ignoring case and cut from the name; the ".doc" file and the
    // directory are left out.
    EXPECT_EQ(recipes, QStringList({QStringLiteral("Борщ"), QStringLiteral("Плов")}));

    EXPECT_TRUE(FoodBase::hasRecipe(QStringLiteral("борщ"), recipes));
    EXPECT_TRUE(FoodBase::hasRecipe(QStringLiteral("ПЛОВ"), recipes));
    // The whole name has to match, so a longer name that begins with a recipe's name finds
    // nothing.
    EXPECT_FALSE(FoodBase::hasRecipe(QStringLiteral("Борщ зеленый"), recipes));
    EXPECT_FALSE(FoodBase::hasRecipe(QString(), recipes));
    // A name that cannot be a file name finds the recipe stored under its safe name.
    EXPECT_TRUE(FoodBase::hasRecipe(QStringLiteral("Бо/рщ"), recipes));
}
