/*
 * Checks edits around the meal grid: finding the water log row that belongs to a deleted drink,
 * keeping the list of animal fat names, toggling marks and sorting by a column. Row numbers are
 * grid rows, so 0 is the header and data starts at 1. The actions change the grid or list they are
 * given, so within a test the calls build on each other and their order matters.
 */
#include "nutrition/core/MealGridActions.h"

#include "app/core/StringGrid.h"
#include "nutrition/core/MealTotals.h"
#include "tests/support/GridCells.h"
#include "tests/support/MealRow.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace {

// Hands back the grid it was given, so a case can be filled and passed on inside one expression;
// the caller keeps the grid alive.
StringGrid &waterLog(StringGrid &log, const QList<QStringList> &rows)
{
    log.setDataRows(rows);
    return log;
}

// The time is matched first and the volume chooses among the rows of that time. "100,5" becomes
// 100, its even neighbour, and finds row 2; rounded up to 101 it would match no volume and fall
// back to row 1.
TEST(MealGridActions, DeletedWaterTakesTheLogRowOfItsVolumeElseTheFirstAtItsTime)
{
    struct Case {
        const char *what;
        QList<QStringList> log;
        QString time;
        QString grams;
        // Grid row counted from 1 below the header; -1 means no row has that time.
        int expected;
    };
    const QString t = QStringLiteral("10:15");
    const Case cases[] = {
        {"same volume later at the same time",
         {{t, QStringLiteral("200")}, {t, QStringLiteral("100")}},
         t,
         QStringLiteral("100"),
         2},
        {"volume rounded half to even",
         {{t, QStringLiteral("200")}, {t, QStringLiteral("100")}},
         t,
         QStringLiteral("100,5"),
         2},
        {"no row of that volume",
         {{QStringLiteral("08:00"), QStringLiteral("150")},
          {t, QStringLiteral("200")},
          {t, QStringLiteral("300")}},
         t,
         QStringLiteral("250"),
         2},
        {"volume at another time does not count",
         {{QStringLiteral("08:00"), QStringLiteral("250")}, {t, QStringLiteral("200")}},
         t,
         QStringLiteral("250"),
         2},
        {"nothing at that time",
         {{QStringLiteral("08:00"), QStringLiteral("250")}},
         t,
         QStringLiteral("250"),
         -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        StringGrid log(3);
        EXPECT_EQ(MealGridActions::waterLogRowFor(waterLog(log, c.log), c.time, c.grams),
                  c.expected);
    }
}

// The return value tells whether the list changed, so adding a name that is there in another
// letter case, or removing one that is missing, gives false and leaves the list alone.
TEST(MealGridActions, AnimalFatListFollowsTheMarkIgnoringCase)
{
    QStringList names = {QStringLiteral("Сало")};
    EXPECT_TRUE(MealGridActions::markAnimalFat(names, QStringLiteral("Творог"), true));
    EXPECT_EQ(names, (QStringList{QStringLiteral("Сало"), QStringLiteral("Творог")}));
    EXPECT_FALSE(MealGridActions::markAnimalFat(names, QStringLiteral("ТВОРОГ"), true));
    EXPECT_EQ(names.size(), 2);
    EXPECT_TRUE(MealGridActions::markAnimalFat(names, QStringLiteral("сало"), false));
    EXPECT_EQ(names, QStringList{QStringLiteral("Творог")});
    EXPECT_FALSE(MealGridActions::markAnimalFat(names, QStringLiteral("Сыр"), false));
    EXPECT_TRUE(MealGridActions::markAnimalFat(names, QStringLiteral("Творог"), false));
    EXPECT_TRUE(names.isEmpty());
}

TEST(MealGridActions, MarksToggleOnDataRowsAndClearEverywhere)
{
    StringGrid sg(MealColumn::Count);
    sg.setDataRows({food(QStringLiteral("08:00"), QStringLiteral("Каша"),
                         {{}, {}, {}, {}, QStringLiteral("1")}),
                    food(QStringLiteral("08:05"), QStringLiteral("Чай"),
                         {{}, {}, {}, {}, QStringLiteral("2")})});
    MealGridActions::toggleMark(sg, 1);
    MealGridActions::toggleMark(sg, 2);
    // The second toggle takes the mark of row 2 off again, so the check below finds "1" in row 1
    // alone.
    MealGridActions::toggleMark(sg, 2);
    MealGridActions::toggleMark(sg, 0); // the header is no row to mark
    // There are two data rows, so row 5 lies past the end and must change nothing.
    MealGridActions::toggleMark(sg, 5);
    EXPECT_EQ(column(sg, MealColumn::Selected), (QStringList{QStringLiteral("1"), QString()}));
    EXPECT_EQ(sg.cell(MealColumn::Selected, 0), QString());
    MealGridActions::toggleMark(sg, 2);
    MealGridActions::clearMarks(sg);
    EXPECT_EQ(column(sg, MealColumn::Selected), (QStringList{QString(), QString()}));
}

TEST(MealGridActions, HeaderSortAlternatesAndDropsTheDerivedRows)
{
    StringGrid sg(MealColumn::Count);
    QStringList subtotal(MealColumn::Count);
    subtotal[MealColumn::Name] = QStringLiteral("Итого за 1-й прием пищи:");
    subtotal[MealColumn::Kcal] = QStringLiteral("500");
    sg.setDataRows({food(QStringLiteral("08:00"), QStringLiteral("Каша"),
                         {{}, {}, {}, {}, QStringLiteral("210")}),
                    food(QStringLiteral("08:05"), QStringLiteral("Чай"),
                         {{}, {}, {}, {}, QStringLiteral("40")}),
                    food(QStringLiteral("08:10"), QStringLiteral("Сыр"),
                         {{}, {}, {}, {}, QStringLiteral("100,5")}),
                    subtotal});
    // Carries the direction from one call to the next: false sorts ascending and becomes true,
    // true sorts descending and becomes false.
    bool toggle = false;
    MealGridActions::sortByHeader(sg, MealColumn::Kcal, toggle);
    EXPECT_TRUE(toggle);
    // The order is numeric, since as text "100,5" would come before "40". Three values are left
    // because the subtotal row is gone.
    EXPECT_EQ(column(sg, MealColumn::Kcal),
              (QStringList{QStringLiteral("40"), QStringLiteral("100,5"), QStringLiteral("210")}));
    MealGridActions::sortByHeader(sg, MealColumn::Kcal, toggle);
    EXPECT_FALSE(toggle);
    EXPECT_EQ(column(sg, MealColumn::Kcal),
              (QStringList{QStringLiteral("210"), QStringLiteral("100,5"), QStringLiteral("40")}));
    MealGridActions::sortByHeader(sg, MealColumn::Name, toggle);
    EXPECT_EQ(column(sg, MealColumn::Name),
              (QStringList{QStringLiteral("Каша"), QStringLiteral("Сыр"), QStringLiteral("Чай")}));
}

} // namespace
