/*
 * Sorts a one-column grid by date through sortGridShowingErrors and checks the returned flag, the
 * row order and the dialogs. The fixture scripts DialogService so that a dialog without a queued
 * answer fails the test.
 */
#include "app/widgets/GridSort.h"

#include "app/core/StringGrid.h"
#include "app/widgets/DialogService.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace {

class GridSortTest : public ::testing::Test
{
protected:
    GridSortTest()
        : grid(1)
    {
        DialogService::startScript([](const DialogService::Request &r) {
            ADD_FAILURE() << "unexpected dialog: " << r.text.toStdString();
        });
        grid.setCell(0, 0, QStringLiteral("Дата"));
    }
    ~GridSortTest() override { DialogService::stopScript(); }

    StringGrid grid;
};

} // namespace

TEST_F(GridSortTest, ShowsABadDateAsAnError)
{
    // The first date is valid and the second is not, since January has no 32nd day; the message
    // has to quote the bad one.
    grid.setDataRows({{QStringLiteral("01.02.2020")}, {QStringLiteral("32.01.2020")}});
    DialogService::queue(DialogService::Answer::ok());

    EXPECT_FALSE(sortGridShowingErrors(nullptr, grid, 0, 3, false));

    const QList<DialogService::Request> shown = DialogService::requests();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.at(0).kind, DialogService::Kind::Error);
    EXPECT_EQ(shown.at(0).text, QStringLiteral("'32.01.2020' - недопустимая дата."));
    EXPECT_EQ(grid.cell(0, 1), QStringLiteral("01.02.2020"));
}

TEST_F(GridSortTest, SortsWithoutADialog)
{
    grid.setDataRows({{QStringLiteral("01.02.2020")}, {QStringLiteral("01.03.2020")}});
    EXPECT_TRUE(sortGridShowingErrors(nullptr, grid, 0, 3, false));
    // Row 0 is the header, so row 1 is the first data row. With false as the last argument the
    // later date, 1 March, moves above 1 February.
    EXPECT_EQ(grid.cell(0, 1), QStringLiteral("01.03.2020"));
    EXPECT_TRUE(DialogService::requests().isEmpty());
}
