/*
 * Checks the name search that steps through the hits in a food grid. The caller passes in a hit
 * index, gets back a row and the index to keep, and adds one to it for another press. The tests
 * fill the first column of a grid and read the found row back by its name.
 */
#include "nutrition/core/BaseFind.h"

#include "app/core/StringGrid.h"
#include "nutrition/core/FoodBase.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace {

void fill(StringGrid &g, const QStringList &names)
{
    QList<QStringList> rows;
    for (const QString &name : names)
        rows.append({name});
    g.setDataRows(rows);
}

TEST(BaseFind, EachPressMovesToTheNextHitAndStartsOverAfterTheLast)
{
    StringGrid g(FoodBase::generalColumns);
    fill(g, {QStringLiteral("Ризотто"), QStringLiteral("Рис белый"), QStringLiteral("Рис бурый"),
             QStringLiteral("Рис дикий"), QStringLiteral("Каша рисовая")});
    int index = 0;
    const auto press = [&](int add) {
        index += add;
        const BaseFind::Hit hit = BaseFind::find(g, QStringLiteral("рис"), false, index);
        index = hit.nextIndex;
        return g.cell(0, hit.row);
    };
    EXPECT_EQ(press(0), QStringLiteral("Рис белый"));
    // The press after the last hit gives Рис дикий once more. The one after that gives Рис бурый,
    // not Рис белый, because the caller adds one to the index the wrap handed back.
    const QStringList presses = {QStringLiteral("Рис бурый"), QStringLiteral("Рис дикий"),
                                 QStringLiteral("Рис дикий"), QStringLiteral("Рис бурый")};
    for (const QString &expected : presses)
        EXPECT_EQ(press(1), expected);

    // Index 3 asks for the fourth hit: three names start with the text, and Каша рисовая only
    // contains it.
    const BaseFind::Hit inside = BaseFind::find(g, QStringLiteral("РИС"), true, 3);
    EXPECT_EQ(g.cell(0, inside.row), QStringLiteral("Каша рисовая")) << "with the substring box";
}

TEST(BaseFind, EmptyTextMissesAndTheLetterYo)
{
    StringGrid g(FoodBase::generalColumns);
    fill(g, {QStringLiteral("Абрикос"), QStringLiteral("Ёжики"), QStringLiteral("Ежевика")});
    const BaseFind::Hit empty = BaseFind::find(g, QString(), false, 2);
    EXPECT_EQ(empty.row, 1);
    EXPECT_EQ(empty.nextIndex, 2) << "an empty text leaves the index";

    // A miss also resets the index, here from 1 to 0.
    const BaseFind::Hit none = BaseFind::find(g, QStringLiteral("хлеб"), false, 1);
    EXPECT_EQ(none.row, -1);
    EXPECT_EQ(none.nextIndex, 0);

    // The text's ё reads as е; the names are compared as they are.
    EXPECT_EQ(g.cell(0, BaseFind::find(g, QStringLiteral("Ё"), false, 0).row),
              QStringLiteral("Ежевика"));
}

} // namespace
