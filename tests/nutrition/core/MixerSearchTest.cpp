/*
 * Checks the product search over two name grids, the user's and the general one, which the fixture
 * fills anew for each test. A text goes in with both grids and comes back as a list of names, a
 * parallel list telling which came from the user's grid, and the rows whose whole name equals the
 * text. The grids share two names, Гречка ядрица and Молоко, so the tests show where a duplicate
 * is dropped and where it stays.
 */
#include "nutrition/core/MixerSearch.h"

#include "app/core/StringGrid.h"
#include "nutrition/core/FoodBase.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class MixerSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QList<QStringList> generalRows;
        for (const QString &name : {u"Гречка ядрица"_s, u"Каша гречневая"_s, u"Грейпфрут"_s,
                                    u"Молоко"_s, u"Гречка отварная"_s, u"Мёд гречишный"_s}) {
            QStringList row(FoodBase::generalColumns);
            row[0] = name;
            generalRows.append(row);
        }
        // Data rows start at grid row 1, so Молоко, the fourth name here, is reported as row 4.
        general.setDataRows(generalRows);
        QList<QStringList> userRows;
        for (const QString &name : {u"Суп гречневый"_s, u"Молоко"_s, u"Гречка ядрица"_s}) {
            QStringList row(FoodBase::userColumns);
            row[0] = name;
            userRows.append(row);
        }
        user.setDataRows(userRows);
    }

    QStringList names(const QString &text, bool generalOff = false)
    {
        return search.search(user, general, text, generalOff).names;
    }

    StringGrid general{FoodBase::generalColumns};
    StringGrid user{FoodBase::userColumns};
    MixerSearch search;
};

} // namespace

TEST_F(MixerSearchTest, PrefixHitsThenUserHitsThenOtherGeneralHitsEachOnce)
{
    const MixerSearch::Result r = search.search(user, general, u"гре"_s, false);
    EXPECT_TRUE(r.searched);
    EXPECT_EQ(r.names, (QStringList{u"Гречка ядрица"_s, u"Грейпфрут"_s, u"Гречка отварная"_s,
                                    u"Суп гречневый"_s, u"Каша гречневая"_s, u"Мёд гречишный"_s}));
    // Гречка ядрица is in both grids but counts as a general hit, because the general prefix hits
    // come first. That leaves Суп гречневый as the one user hit.
    EXPECT_EQ(r.fromUser, (QList<bool>{false, false, false, true, false, false}));
    EXPECT_TRUE(r.matches.isEmpty());
}

TEST_F(MixerSearchTest, YoIsReadAsYeAndTheGeneralBaseCanBeOff)
{
    EXPECT_EQ(names(u"мёд"_s), QStringList{u"Мёд гречишный"_s});
    EXPECT_EQ(names(u"мед гр"_s), QStringList{u"Мёд гречишный"_s});
    // With the general base off, user hits keep their grid order: a name that starts with the text
    // does not move ahead.
    EXPECT_EQ(names(u"гре"_s, true), (QStringList{u"Суп гречневый"_s, u"Гречка ядрица"_s}));
}

TEST_F(MixerSearchTest, OneOrTwoCharactersDoNotSearchAndEmptyListsEverything)
{
    EXPECT_FALSE(search.search(user, general, u"гр"_s, false).searched);
    EXPECT_FALSE(search.search(user, general, u"г"_s, false).searched);
    const QStringList all = names(QString());
    // 3 user rows and 6 general rows: the empty text keeps both copies of a shared name.
    ASSERT_EQ(all.size(), 9);
    EXPECT_EQ(all.first(), u"Суп гречневый"_s);
    EXPECT_EQ(all.at(3), u"Гречка ядрица"_s);
    EXPECT_EQ(names(QString(), true).size(), 3);
}

TEST_F(MixerSearchTest, TheExactNameInAnyCaseChoosesUserRowsThenGeneralRows)
{
    const MixerSearch::Result r = search.search(user, general, u"МОЛОКО"_s, false);
    ASSERT_EQ(r.matches.size(), 2);
    EXPECT_TRUE(r.matches.at(0).user);
    EXPECT_EQ(r.matches.at(0).row, 2);
    EXPECT_FALSE(r.matches.at(1).user);
    EXPECT_EQ(r.matches.at(1).row, 4);

    const MixerSearch::Result onlyUser = search.search(user, general, u"молоко"_s, true);
    ASSERT_EQ(onlyUser.matches.size(), 1);
    EXPECT_TRUE(onlyUser.matches.at(0).user);
}

TEST_F(MixerSearchTest, RenamedProductsAreFoundAfterInvalidate)
{
    // This search runs before the rename, so whatever it keeps from the grids is already there
    // when invalidate() is called.
    EXPECT_TRUE(names(u"кефир"_s).isEmpty());
    user.setCell(0, 1, u"Кефир"_s);
    search.invalidate();
    EXPECT_EQ(names(u"кефир"_s), QStringList{u"Кефир"_s});
}
