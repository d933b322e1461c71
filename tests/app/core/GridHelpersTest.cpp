/*
 * Pins helper functions that work on a StringGrid whose row 0 is the header: clearing, copying,
 * deleting and inserting rows, counting marked rows, and sorting. A test fills a grid, calls one
 * helper and compares the rows read back, in some cases with signal spies that show how the model
 * reported the change. Cells are addressed by column first and row second. Sorting carries the
 * most rules: a key chosen by a kind number, a direction flag, ties settled by the row's text,
 * trimming, and no change at all when a date cannot be read.
 */
#include "app/core/GridHelpers.h"

#include "app/core/StringGrid.h"
#include "tests/support/GridCells.h"
#include "tests/support/Printers.h"

#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Grid of the header's width holding the given data rows.
void fill(StringGrid &grid, const QStringList &header, const QList<QStringList> &rows)
{
    // The width is set before any row is written, so the header and the data rows meet a grid that
    // has room for them.
    grid.setColCount(static_cast<int>(header.size()));
    grid.setRow(0, header);
    grid.setDataRows(rows);
}

// Starts at row 1 to leave out the header, which the tests compare on its own.
QList<QStringList> dataRows(const StringGrid &grid)
{
    QList<QStringList> rows;
    for (int r = 1; r < grid.RowCount(); ++r)
        rows.append(grid.row(r));
    return rows;
}

// Wraps each text in a row one cell wide, the shape that fill expects.
QList<QStringList> oneColumn(const QStringList &cells)
{
    QList<QStringList> rows;
    for (const QString &c : cells)
        rows.append(QStringList{c});
    return rows;
}

const QStringList header1 = {QStringLiteral("Название")};

} // namespace

TEST(GridHelpers, ClearGridLeavesHeaderAndOneEmptyRow)
{
    StringGrid grid(3);
    const QStringList header = {QStringLiteral("Время"), QStringLiteral("Продукт"),
                                QStringLiteral("Ккал")};
    QList<QStringList> rows;
    for (int i = 0; i < 49; ++i)
        rows.append({QString::number(i), QStringLiteral("хлеб"), QStringLiteral("1")});
    fill(grid, header, rows);
    // Row 40 is about to vanish, so ClearGrid has to move the current row to one that still
    // exists.
    grid.setCurrent(1, 40);
    ASSERT_EQ(grid.RowCount(), 50);

    ClearGrid(grid);

    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.row(0), header);
    // The one data row stays but is blank, so the grid does not shrink to its header alone.
    EXPECT_EQ(grid.row(1), QStringList(3, QString()));
    EXPECT_EQ(grid.currentRow(), 1);
    // Raising the count again must not bring old cells back.
    grid.setRowCount(5);
    // Row 3 held "хлеб" in this column before the clearing.
    EXPECT_EQ(grid.cell(1, 3), QString());
}

TEST(GridHelpers, CopyGridTakesCellsWidthsAndRowHeight)
{
    StringGrid source(3);
    fill(source, {QStringLiteral("Время"), QStringLiteral("Продукт"), QStringLiteral("Ккал")},
         {{QStringLiteral("08:00"), QStringLiteral("хлеб"), QStringLiteral("1")},
          {QStringLiteral("09:00"), QStringLiteral("сыр"), QStringLiteral("2")}});
    source.setColWidth(0, 51);
    // Widths of -1 and 0 must arrive in the copy as they are and not be replaced by a default.
    source.setColWidth(1, -1);
    source.setColWidth(2, 0);
    source.setDefaultRowHeight(30);
    // The target starts with more columns and fewer rows than the source, so the copy has to
    // change both counts and leave nothing of the old cells.
    StringGrid copy(7);
    fill(copy, QStringList(7, QStringLiteral("x")), oneColumn({QStringLiteral("old")}));

    copyGrid(source, copy);

    EXPECT_EQ(copy.ColCount(), 3);
    EXPECT_EQ(copy.row(0), source.row(0));
    EXPECT_EQ(dataRows(copy), dataRows(source));
    EXPECT_EQ((QList<int>{copy.colWidth(0), copy.colWidth(1), copy.colWidth(2)}),
              (QList<int>{51, -1, 0}));
    EXPECT_EQ(copy.defaultRowHeight(), 30);
    copy.setCell(1, 1, QStringLiteral("мёд"));
    EXPECT_EQ(source.cell(1, 1), QStringLiteral("хлеб")) << "a copy, not a view";
}

TEST(GridHelpers, GridDeleteRow)
{
    const QList<QStringList> abc = {{QStringLiteral("a"), QStringLiteral("1")},
                                    {QStringLiteral("b"), QStringLiteral("2")},
                                    {QStringLiteral("c"), QStringLiteral("3")}};
    const QStringList empty2 = {QString(), QString()};
    // row is a grid row, with the header as row 0, while rows and expected hold data rows only.
    // Three data rows are thus rows 1 to 3, and 0 and 4 must change nothing. Deleting the only
    // data row blanks it, since the grid keeps at least one.
    struct Case {
        const char *name;
        QList<QStringList> rows;
        int row;
        QList<QStringList> expected;
    } cases[] = {
        {"only data row is emptied", {{QStringLiteral("x"), QStringLiteral("y")}}, 1, {empty2}},
        {"first of three moves the others up", abc, 1, {abc[1], abc[2]}},
        {"middle row", abc, 2, {abc[0], abc[2]}},
        {"last row is dropped", abc, 3, {abc[0], abc[1]}},
        {"header row is not a data row", abc, 0, abc},
        {"past the end", abc, 4, abc},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StringGrid grid(2);
        fill(grid, {QStringLiteral("Имя"), QStringLiteral("N")}, c.rows);
        GridDeleteRow(c.row, grid);
        // The added 1 is the header.
        EXPECT_EQ(grid.RowCount(), c.expected.size() + 1);
        EXPECT_EQ(dataRows(grid), c.expected);
        EXPECT_EQ(grid.cell(0, 0), QStringLiteral("Имя"));
    }
}

TEST(GridHelpers, GridDeleteRowMovesRowsInOneStep)
{
    StringGrid grid(2);
    QList<QStringList> rows;
    for (int i = 0; i < 100; ++i)
        rows.append({QString::number(i), QStringLiteral("x")});
    fill(grid, {QStringLiteral("N"), QStringLiteral("X")}, rows);
    // Created after the grid is filled, so the signals counted come from the deletion alone.
    QSignalSpy removed(&grid, &StringGrid::rowsRemoved);
    QSignalSpy changed(&grid, &StringGrid::dataChanged);

    GridDeleteRow(10, grid);

    EXPECT_EQ(removed.count(), 1);
    // Shifting the cells up one by one would show here as a run of dataChanged signals.
    EXPECT_EQ(changed.count(), 0);
    // Data row r was filled with r - 1, so row 10 held "9"; after the deletion the old row 11 with
    // "10" stands in its place.
    EXPECT_EQ(grid.cell(0, 10), QStringLiteral("10"));
    EXPECT_EQ(grid.RowCount(), 100);
}

TEST(GridHelpers, InsertRow)
{
    const QStringList a = {QStringLiteral("a")};
    const QStringList b = {QStringLiteral("b")};
    const QStringList none = {QString()};
    struct Case {
        const char *name;
        // A grid row, with the header counted: the grid has rows 0 to 2, so 3 is the first index
        // that appends. Unlike deletion, insertion does not protect the header, and an index below
        // zero is raised to 0 and pushes it down.
        int index;
        QList<QStringList> expected; // rows 0 .. n - 1, header included
    } cases[] = {
        {"at row 1 pushes a and b down", 1, {header1, none, a, b}},
        {"at the last row", 2, {header1, a, none, b}},
        {"at the row count appends", 3, {header1, a, b, none}},
        {"past the end appends", 9, {header1, a, b, none}},
        {"negative counts as 0 and moves the header down", -4, {none, header1, a, b}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StringGrid grid(1);
        fill(grid, header1, {a, b});
        insertRow(grid, c.index);
        QList<QStringList> all;
        for (int r = 0; r < grid.RowCount(); ++r)
            all.append(grid.row(r));
        EXPECT_EQ(all, c.expected);
    }
}

TEST(GridHelpers, SelCountCountsOnlyAnExactOne)
{
    StringGrid grid(2);
    fill(grid, {QStringLiteral("Имя"), QStringLiteral("1")},
         {{QStringLiteral("a"), QStringLiteral("1")},
          {QStringLiteral("b"), QStringLiteral("1 ")},
          {QStringLiteral("c"), QStringLiteral("01")},
          {QStringLiteral("d"), QStringLiteral(" 1")},
          {QStringLiteral("e"), QString()},
          {QStringLiteral("f"), QStringLiteral("1")}});
    // Rows a and f count. The header cell of this column is "1" as well but is left out, and "1 ",
    // "01" and " 1" differ from an exact "1".
    EXPECT_EQ(sg_selcount(grid, 1), 2);
    EXPECT_EQ(sg_selcount(grid, 0), 0);
    // A column the grid does not have counts as zero rather than failing.
    EXPECT_EQ(sg_selcount(grid, 7), 0);
}

TEST(GridHelpers, SortGridOrders)
{
    struct Case {
        const char *name;
        // Picks the sort key: 0 is text, 1 an integer, 2 a number with a decimal comma, 3 a date.
        // For kind 2 an empty cell reads as 0 and other text ranks below it; for kind 1 whatever
        // is no integer reads as 0.
        int kind;
        // Turns the order around, but not to the same side for each kind: true means descending
        // for kinds 0 to 2 and oldest first for dates. For text the two directions also compare
        // differently, so one is not the other reversed. Ascending puts "Банан" between the two
        // lower-case words, while descending puts it last, because the code unit of Б is below
        // that of а.
        bool flag;
        QStringList in;
        // The expected cells are already trimmed: " 9 " goes in and "9" comes out.
        QStringList out;
    } cases[] = {
        {"numbers ascending, non-numbers below zero",
         2,
         false,
         {QStringLiteral("10"), QStringLiteral("9,5"), QString(), QStringLiteral("abc")},
         {QStringLiteral("abc"), QString(), QStringLiteral("9,5"), QStringLiteral("10")}},
        {"numbers descending",
         2,
         true,
         {QStringLiteral("9,5"), QStringLiteral("abc"), QStringLiteral("10"), QString()},
         {QStringLiteral("10"), QStringLiteral("9,5"), QString(), QStringLiteral("abc")}},
        {"numbers by value, a point is no decimal separator",
         2,
         false,
         {QStringLiteral("100"), QStringLiteral("12,5"), QStringLiteral(" 9 "),
          QStringLiteral("1.5")},
         {QStringLiteral("1.5"), QStringLiteral("9"), QStringLiteral("12,5"),
          QStringLiteral("100")}},
        {"a text with two commas is no number",
         2,
         false,
         {QStringLiteral("12,5"), QStringLiteral("1,5,5"), QStringLiteral("2")},
         {QStringLiteral("1,5,5"), QStringLiteral("2"), QStringLiteral("12,5")}},
        {"an integer past the int range is 0",
         1,
         false,
         {QStringLiteral("5"), QStringLiteral("2147483648"), QStringLiteral("-0")},
         {QStringLiteral("-0"), QStringLiteral("2147483648"), QStringLiteral("5")}},
        {"integers ascending, a non-integer is 0",
         1,
         false,
         {QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("x")},
         {QStringLiteral("x"), QStringLiteral("7"), QStringLiteral("12")}},
        {"integers trimmed, signed, a fraction is 0",
         1,
         false,
         {QStringLiteral(" 12 "), QStringLiteral("7"), QStringLiteral("+3"), QStringLiteral("1,5")},
         {QStringLiteral("1,5"), QStringLiteral("+3"), QStringLiteral("7"), QStringLiteral("12")}},
        // A negative key is "-" and nine digits, so -12 ranks above -3 by code units.
        {"negative integers descending by code units",
         1,
         true,
         {QStringLiteral("-3"), QStringLiteral("7"), QStringLiteral("-12"), QStringLiteral("x")},
         {QStringLiteral("7"), QStringLiteral("x"), QStringLiteral("-12"), QStringLiteral("-3")}},
        {"text descending by code units",
         0,
         true,
         {QStringLiteral("Банан"), QStringLiteral("апельсин"), QStringLiteral("яблоко")},
         {QStringLiteral("яблоко"), QStringLiteral("апельсин"), QStringLiteral("Банан")}},
        {"text ascending ignores case",
         0,
         false,
         {QStringLiteral("яблоко"), QStringLiteral("Банан"), QStringLiteral("апельсин")},
         {QStringLiteral("апельсин"), QStringLiteral("Банан"), QStringLiteral("яблоко")}},
        {"text ascending ranks ё with е",
         0,
         false,
         {QStringLiteral("ель"), QStringLiteral("ёж"), QStringLiteral("еда")},
         {QStringLiteral("еда"), QStringLiteral("ёж"), QStringLiteral("ель")}},
        {"times latest first",
         0,
         true,
         {QStringLiteral("08:00"), QStringLiteral("12:30"), QStringLiteral("09:15")},
         {QStringLiteral("12:30"), QStringLiteral("09:15"), QStringLiteral("08:00")}},
        {"times earliest first",
         0,
         false,
         {QStringLiteral("08:00"), QStringLiteral("12:30"), QStringLiteral("09:15")},
         {QStringLiteral("08:00"), QStringLiteral("09:15"), QStringLiteral("12:30")}},
        {"dates newest first",
         3,
         false,
         {QStringLiteral("01.02.2020"), QStringLiteral("15.03.2021"), QStringLiteral("10.01.2019")},
         {QStringLiteral("15.03.2021"), QStringLiteral("01.02.2020"),
          QStringLiteral("10.01.2019")}},
        {"dates oldest first",
         3,
         true,
         {QStringLiteral("01.02.2020"), QStringLiteral("15.03.2021"), QStringLiteral("10.01.2019")},
         {QStringLiteral("10.01.2019"), QStringLiteral("01.02.2020"),
          QStringLiteral("15.03.2021")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StringGrid grid(1);
        fill(grid, header1, oneColumn(c.in));
        QString error;
        EXPECT_TRUE(sortGrid(grid, 0, c.kind, c.flag, &error));
        // A successful sort leaves the error text empty.
        EXPECT_EQ(error, QString());
        EXPECT_EQ(column(grid, 0), c.out);
        // The header stays in row 0 whatever its text, as it takes no part in the comparison.
        EXPECT_EQ(grid.row(0), header1);
    }
}

TEST(GridHelpers, SortGridBreaksTiesByTheRowInTheSameDirection)
{
    // The rows are named after their two cells, and column 1 is the sort key. bk and ak share the
    // key "k", while "7" and "07" are different texts but equal integers.
    const QStringList bk = {QStringLiteral("b"), QStringLiteral("k")};
    const QStringList ak = {QStringLiteral("a"), QStringLiteral("k")};
    const QStringList cj = {QStringLiteral("c"), QStringLiteral("j")};
    const QStringList b7 = {QStringLiteral("b"), QStringLiteral("7")};
    const QStringList a7 = {QStringLiteral("a"), QStringLiteral("07")};
    struct Case {
        const char *name;
        int kind;
        bool flag;
        QList<QStringList> in;
        QList<QStringList> out;
    } cases[] = {
        {"text ascending", 0, false, {bk, ak, cj}, {cj, ak, bk}},
        {"text descending", 0, true, {ak, cj, bk}, {bk, ak, cj}},
        {"equal integers ascending", 1, false, {b7, a7}, {a7, b7}},
        {"equal integers descending", 1, true, {a7, b7}, {b7, a7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StringGrid grid(2);
        fill(grid, {QStringLiteral("Имя"), QStringLiteral("Ключ")}, c.in);
        // The error argument can be left out.
        EXPECT_TRUE(sortGrid(grid, 1, c.kind, c.flag));
        EXPECT_EQ(dataRows(grid), c.out);
    }
}

TEST(GridHelpers, SortGridUsesRussianCollationWhateverTheDefaultLocale)
{
    // A QLocale built without arguments takes the default of that moment, so it must be made
    // before setDefault changes it.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    StringGrid grid(1);
    fill(grid, header1, oneColumn({QStringLiteral("apple"), QStringLiteral("яблоко")}));
    sortGrid(grid, 0, 0, false);
    // The default locale belongs to the whole process, so it is put back before the check and not
    // left changed for later tests.
    QLocale::setDefault(saved);
    // The Russian collation ranks Cyrillic before Latin.
    EXPECT_EQ(column(grid, 0), (QStringList{QStringLiteral("яблоко"), QStringLiteral("apple")}));
}

TEST(GridHelpers, SortGridTrimsEveryDataCell)
{
    const QStringList header = {QStringLiteral(" Имя "), QStringLiteral("Вес")};
    for (int kind = 0; kind <= 3; ++kind) {
        // Four kinds and two flags make eight sorts, each on a new grid, because a sort rewrites
        // the cells and would leave nothing to trim for the next one.
        for (bool flag : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " flag " << flag);
            StringGrid grid(2);
            fill(grid, header,
                 {{QStringLiteral("  word  "), QStringLiteral("01.01.2020")},
                  {QStringLiteral("\tслово\r\n"), QStringLiteral("  02.01.2020 ")},
                  {QStringLiteral("   "), QStringLiteral("03.01.2020\n")}});
            // Sorts by the second column, so the words below show that cells outside the key
            // column are trimmed too. For kind 3 it also shows that a date with blanks or a line
            // break around it can still be read.
            ASSERT_TRUE(sortGrid(grid, 1, kind, flag));
            QStringList words = column(grid, 0);
            // The order of the rows depends on kind and flag, so the words are put in one fixed
            // order before they are compared.
            std::sort(words.begin(), words.end());
            EXPECT_EQ(words,
                      (QStringList{QString(), QStringLiteral("word"), QStringLiteral("слово")}));
            for (const QString &date : column(grid, 1))
                EXPECT_EQ(date.size(), 10) << date.toStdString();
            // The header keeps the blanks around " Имя ", as only data rows are trimmed.
            EXPECT_EQ(grid.row(0), header);
        }
    }
}

TEST(GridHelpers, SortGridStopsOnABadDateAndKeepsTheRows)
{
    struct Case {
        const char *name;
        QStringList in;
        // The message quotes the text that could not be read as a date; an empty cell shows up in
        // it as 0.
        QString error;
    } cases[] = {
        {"empty cell reads as 0",
         {QStringLiteral("01.02.2020"), QString(), QStringLiteral(" 03.02.2020 ")},
         QStringLiteral("'0' - недопустимая дата")},
        {"no such day",
         {QStringLiteral(" 05.05.2020 "), QStringLiteral("31.02.2020")},
         QStringLiteral("'31.02.2020' - недопустимая дата")},
        {"time is no date",
         {QStringLiteral("12:30"), QStringLiteral("01.01.2020")},
         QStringLiteral("'12:30' - недопустимая дата")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StringGrid grid(1);
        fill(grid, header1, oneColumn(c.in));
        // Set up after the grid is filled, so that it sees only what the sort does.
        QSignalSpy reset(&grid, &StringGrid::modelReset);
        QString error;
        EXPECT_FALSE(sortGrid(grid, 0, 3, false, &error));
        EXPECT_EQ(error, c.error);
        // The cells must come back untrimmed as well: " 03.02.2020 " keeps its blanks, so the
        // dates have to be read before anything is written to the grid.
        EXPECT_EQ(column(grid, 0), c.in);
        EXPECT_EQ(reset.count(), 0);
        // The other direction fails in the same way, also without an error argument. It can use
        // the same grid because the first call changed nothing.
        EXPECT_FALSE(sortGrid(grid, 0, 3, true));
    }
}

TEST(GridHelpers, SortGridOfOneDataRowIsNeverCompared)
{
    StringGrid grid(2);
    // The empty date would stop a sort of two rows. With a single row there is nothing to compare,
    // so the date is not checked and the sort succeeds, but the trimming still turns " 70 " into
    // "70".
    fill(grid, {QStringLiteral("Дата"), QStringLiteral("Вес")},
         {{QString(), QStringLiteral(" 70 ")}});
    QString error;
    EXPECT_TRUE(sortGrid(grid, 0, 3, false, &error));
    EXPECT_EQ(error, QString());
    EXPECT_EQ(grid.row(1), (QStringList{QString(), QStringLiteral("70")}));
}

TEST(GridHelpers, SortGridRewritesRowsOnce)
{
    StringGrid grid(2);
    QList<QStringList> rows;
    // 50 rows share the seven keys 0 to 6, and the second cell of each row needs trimming, so both
    // the order and the cells change.
    for (int i = 0; i < 50; ++i)
        rows.append({QString::number(i % 7), QStringLiteral(" x ")});
    fill(grid, {QStringLiteral("N"), QStringLiteral("X")}, rows);
    QSignalSpy reset(&grid, &StringGrid::modelReset);
    QSignalSpy changed(&grid, &StringGrid::dataChanged);
    ASSERT_TRUE(sortGrid(grid, 0, 1, false));
    // Order and trimmed cells reach the model together in one reset, so an attached view refreshes
    // once and not for each cell or row.
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(changed.count(), 0);
    // The 50 data rows and the header are all still there.
    EXPECT_EQ(grid.RowCount(), 51);
}
