/*
 * Checks how edited products of the general and user food bases become semicolon separated lines,
 * and which edits, rows and sorts are permitted. A row of cells is turned into one line, and
 * recorded lines form a list with one line per product. The last cases look up a recipe file in a
 * temporary folder. No state is shared between the cases.
 */
#include "nutrition/core/ProductsEditing.h"

#include "nutrition/core/FoodBase.h"
#include "tests/support/Printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Values fill the cells from column 1 on and those not given stay empty. Category and id get fixed
// texts that must not turn up in the edit line.
QStringList generalRow(const QString &name, const QStringList &values, const QString &extra = {})
{
    QStringList row(FoodBase::generalColumns);
    row[0] = name;
    for (int i = 0; i < values.size(); ++i)
        row[i + 1] = values.at(i);
    row[FoodBase::categoryColumn] = QStringLiteral("Крупы");
    row[FoodBase::idColumn] = QStringLiteral("77");
    row[FoodBase::extraColumn] = extra;
    return row;
}

} // namespace

TEST(ProductsEditing, EditLineTakesTheNutrientsIndexAndExtraValue)
{
    // Each of the seven fields is closed by a separator. In the second row three numbers and the
    // extra value are missing, yet their separators remain, so the later fields keep their places.
    EXPECT_EQ(ProductsEditing::editLine(
                  generalRow(QStringLiteral("Гречка отварная"),
                             {QStringLiteral("5"), QStringLiteral("1,1"), QStringLiteral("18,6"),
                              QStringLiteral("101"), QStringLiteral("40")},
                             QStringLiteral("2,5"))),
              QStringLiteral("Гречка отварная;5;1,1;18,6;101;40;2,5;"));
    // A pasted separator cannot shift the fields after it.
    EXPECT_EQ(ProductsEditing::editLine(
                  generalRow(QStringLiteral("Рис"), {QStringLiteral("1;2"), QStringLiteral("0")})),
              QStringLiteral("Рис;1,2;0;;;;;"));
}

TEST(ProductsEditing, RecordingKeepsOneLinePerProductIgnoringCase)
{
    QStringList edits = {
        QStringLiteral("Сыр;1;1;1;17;;;"), QStringLiteral("ГРЕЧКА ОТВАРНАЯ;4;1;18;101;40;;"),
        QStringLiteral("Кефир;3;2;4;50;;;"), QStringLiteral("гречка отварная;9;9;9;9;;;")};
    // The new line replaces the match at index 1 and the second match at index 3 is dropped, so
    // four lines become three in their old order.
    ProductsEditing::recordEdit(edits, QStringLiteral("Гречка отварная;5;1,1;18,6;101;40;;"));
    EXPECT_EQ(edits, QStringList({QStringLiteral("Сыр;1;1;1;17;;;"),
                                  QStringLiteral("Гречка отварная;5;1,1;18,6;101;40;;"),
                                  QStringLiteral("Кефир;3;2;4;50;;;")}));
    ProductsEditing::recordEdit(edits, QStringLiteral("Рис;7;1;70;320;;;"));
    EXPECT_EQ(edits.size(), 4);
    EXPECT_EQ(edits.last(), QStringLiteral("Рис;7;1;70;320;;;"));

    EXPECT_TRUE(ProductsEditing::removeEdits(edits, QStringLiteral("сыр")));
    EXPECT_FALSE(ProductsEditing::removeEdits(edits, QStringLiteral("Сыр")));
    EXPECT_EQ(edits.size(), 3);
    EXPECT_EQ(edits.first(), QStringLiteral("Гречка отварная;5;1,1;18,6;101;40;;"));
}

TEST(ProductsEditing, ElevenProductsMayBeRecordedAfterEachLoad)
{
    struct Case {
        qsizetype atLoad;
        qsizetype lines;
        bool allowed;
    };
    // Up to 10 lines beyond those at load still admit one more. With 5 at load, 15 lines give 10
    // and pass, while 16 give 11 and fail. A list shorter than at load passes too.
    const Case cases[] = {{0, 0, true},  {0, 10, true},  {0, 11, false}, {0, 12, false},
                          {5, 15, true}, {5, 16, false}, {3, 2, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.atLoad << " at load, " << c.lines << " lines");
        EXPECT_EQ(ProductsEditing::editAllowed(QStringList(c.lines), c.atLoad), c.allowed);
    }
}

TEST(ProductsEditing, FilterShowsByRecipeAndNeverTheDeleted)
{
    struct Case {
        int filter;
        const char *mix;
        const char *deleted;
        bool shown;
    };
    // Filter 1 wants a mix of "1" and filter 2 a different mix, the empty one included. The exact
    // text "deleted" hides a row under each filter, but "Deleted" stays visible.
    const Case cases[] = {
        {0, "1", "", true},         {0, "0", "", true},        {0, "1", "deleted", false},
        {1, "1", "", true},         {1, "0", "", false},       {1, "1", "deleted", false},
        {2, "1", "", false},        {2, "0", "", true},        {2, "", "", true},
        {2, "0", "deleted", false}, {0, "0", "Deleted", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.filter << " " << c.mix << " " << c.deleted);
        EXPECT_EQ(ProductsEditing::userRowShown(c.filter, QString::fromLatin1(c.mix),
                                                QString::fromLatin1(c.deleted)),
                  c.shown);
    }
}

TEST(ProductsEditing, HeaderSortsOfTheUserBaseNeedEnoughRows)
{
    struct Case {
        int col;
        int rows;
        std::optional<int> kind;
    };
    // Column 0 gives a kind from 3 rows on, column 1 from 2, and column 5 none even with 9.
    const Case cases[] = {
        {0, 2, std::nullopt}, {0, 3, 0}, {1, 1, std::nullopt}, {1, 2, 2}, {4, 5, 2},
        {5, 9, std::nullopt}, {12, 2, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "col " << c.col << ", rows " << c.rows);
        EXPECT_EQ(ProductsEditing::userSortKind(c.col, c.rows), c.kind);
    }
    EXPECT_EQ(ProductsEditing::generalSortKind(0), 0);
    EXPECT_EQ(ProductsEditing::generalSortKind(5), 2);
}

TEST(ProductsEditing, DishNameLosesItsQuotes)
{
    EXPECT_EQ(ProductsEditing::dishName(QStringLiteral("Салат «Оливье» \"домашний\"")),
              QStringLiteral("Салат «Оливье» домашний"));
}

TEST(FoodBase, UserLineTurnsSeparatorsInCellsIntoCommas)
{
    QStringList row(FoodBase::userColumns);
    row[0] = QStringLiteral("Сыр;твердый");
    row[1] = QStringLiteral("25");
    // The pair \r\n must become one space, or the record would spread over two lines of the base.
    row[12] = QStringLiteral("две\r\nстроки");
    EXPECT_EQ(FoodBase::userLine(row), QStringLiteral("Сыр,твердый;25;;;;;;;;;две строки;;"));
}

TEST(FoodBase, RecipeFileIsFoundByItsSafeNameIgnoringCase)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QLatin1Char('/');
    QDir().mkpath(root + QStringLiteral("recipes"));
    QFile file(root + QStringLiteral("recipes/борщ красный.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The result is the path as spelled on disk, and a name must match whole.
    EXPECT_EQ(FoodBase::recipeFile(root, QStringLiteral("Борщ красный")), file.fileName());
    EXPECT_EQ(FoodBase::recipeFile(root, QStringLiteral("Борщ красный?")), file.fileName());
    EXPECT_EQ(FoodBase::recipeFile(root, QStringLiteral("Борщ")), QString());
    EXPECT_EQ(FoodBase::recipeFile(root + QStringLiteral("нет/"), QStringLiteral("Борщ")),
              QString());
}
