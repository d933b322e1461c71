/*
 * Checks the operations on rows of a training grid: the colour of a technique, reading pasted
 * text, and inserting and moving rows. Inserting and moving change the grid passed in, and the
 * result is read back from column 1, the exercise. Row numbers start at 1 below the header.
 */
#include "fitness/core/TrainingRows.h"

#include "app/core/StringGrid.h"
#include "tests/support/GridCells.h"
#include "tests/support/Printers.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

namespace {

} // namespace

TEST(TrainingRows, TechniquesHaveTheirColoursAndOtherTextNone)
{
    ASSERT_EQ(TrainingRows::techniqueNames().size(), 10);
    EXPECT_EQ(TrainingRows::techniqueNames().first(), QStringLiteral("DS Дроп-сеты"));
    EXPECT_EQ(TrainingRows::techniqueColor(QStringLiteral("DS Дроп-сеты")), 0xFFDFDFu);
    EXPECT_EQ(TrainingRows::techniqueColor(QStringLiteral("Анаболическая растяжка")), 0xFFFFB7u);
    // The whole name must match in case too.
    EXPECT_FALSE(TrainingRows::techniqueColor(QStringLiteral("ds дроп-сеты")));
    EXPECT_FALSE(TrainingRows::techniqueColor(QString()));
}

TEST(TrainingRows, PastedTextKeepsLinesWithAnExercise)
{
    const QList<QStringList> rows = TrainingRows::pastedRows(
        QStringLiteral("1;A;50x10\r\n\r\n2;;60x8;\n3;B;;;;;;;;;DS Дроп-сеты;extra\r\n"));
    // The blank line and the line without an exercise are dropped; both kinds of line end are
    // accepted. Rows are brought to eleven fields, so "extra", the twelfth, is cut off.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).size(), 11);
    EXPECT_EQ(rows.at(0).at(2), QStringLiteral("50x10"));
    EXPECT_EQ(rows.at(1).at(10), QStringLiteral("DS Дроп-сеты"));
}

TEST(TrainingRows, InsertingIntoAnEmptyGridDropsTheEmptyLastRow)
{
    StringGrid grid(11);
    const int next = TrainingRows::insertRows(grid, 1, {utf8({"", "X"}), utf8({"", "Y"})});
    EXPECT_EQ(column(grid, 1), (utf8({"X", "Y"})));
    // The result is the row after the inserted ones: two rows from row 1 on give 3.
    EXPECT_EQ(next, 3);
}

TEST(TrainingRows, MovingRowsBothWays)
{
    StringGrid grid(11);
    grid.setDataRows({utf8({"", "A"}), utf8({"", "B"}), utf8({"", "C"}), utf8({"", "D"})});
    // The target is the place the row has afterwards: A moved from 1 to 3 ends between C and D.
    EXPECT_TRUE(TrainingRows::moveRow(grid, 1, 3));
    EXPECT_EQ(column(grid, 1), (utf8({"B", "C", "A", "D"})));
    EXPECT_TRUE(TrainingRows::moveRow(grid, 4, 1));
    EXPECT_EQ(column(grid, 1), (utf8({"D", "B", "C", "A"})));
    // Row 0 is the header and row 5 lies past the last one, so both moves are refused with false.
    EXPECT_FALSE(TrainingRows::moveRow(grid, 0, 2));
    EXPECT_FALSE(TrainingRows::moveRow(grid, 2, 5));
}
