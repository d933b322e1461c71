/*
 * Checks the product search that lists matches from the user base and the general base and decides
 * which row was chosen. The fixture owns the grids and the history and hands out pointers to them
 * in a bundle built again for each call. Hits become display rows and then short name/mark
 * strings, so one expected list fixes both the order and the marks. When rows are replaced after a
 * search has run, invalidate() has to come before the next search; a changed history needs no such
 * call.
 */
#include "nutrition/core/BaseSearch.h"

#include "app/core/StringGrid.h"
#include "nutrition/core/FoodBase.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace {

// Numbers are text with a decimal comma. choose() reads column 1 as protein, 2 as fat, 4 as kcal
// and 5 as gi. Cells not set here, such as the category, stay empty until a test fills them.
QStringList general(const QString &name, const QString &kcal = QStringLiteral("300"),
                    const QString &id = QString())
{
    QStringList row(FoodBase::generalColumns);
    row[0] = name;
    row[1] = QStringLiteral("10,5");
    row[2] = QStringLiteral("2");
    row[3] = QStringLiteral("60");
    row[4] = kcal;
    row[5] = QStringLiteral("50");
    row[FoodBase::idColumn] = id;
    return row;
}

// The fraction in 120,7 separates two readings of the same cell: the listing shows 120, while
// choose() returns 120.7. The mix cell decides between the two recipe categories, "1" for with and
// "0" for without.
QStringList user(const QString &name, const QString &mix = QStringLiteral("0"))
{
    QStringList row(FoodBase::userColumns);
    row[0] = name;
    row[1] = QStringLiteral("5");
    row[2] = QStringLiteral("3");
    row[3] = QStringLiteral("20");
    row[4] = QStringLiteral("120,7");
    row[FoodBase::mixColumn] = mix;
    return row;
}

class BaseSearchTest : public ::testing::Test
{
protected:
    // Data rows count from 1, so Гречка отварная is general row 1, Гречка ядрица row 2 and Каша
    // гречневая row 3. The history entry is in lower case while the base name is not, so its mark
    // depends on a comparison that ignores case.
    void SetUp() override
    {
        userGrid.setDataRows({user(QStringLiteral("Гречка с молоком"))});
        generalGrid.setDataRows({general(QStringLiteral("Гречка отварная")),
                                 general(QStringLiteral("Гречка ядрица"), QStringLiteral("313"),
                                         QStringLiteral(" 1234 ")),
                                 general(QStringLiteral("Каша гречневая"))});
        history = {QStringLiteral("гречка отварная")};
    }

    // Reads useGeneral at the moment of the call, so a test can switch it and simply ask for the
    // bases again.
    BaseSearch::Bases bases() { return {&userGrid, &generalGrid, &store, &history, useGeneral}; }

    // Keeps the order of the hits, which is what the listing tests compare.
    QList<QStringList> rows(const BaseSearch::Result &r)
    {
        QList<QStringList> out;
        for (const BaseSearch::Hit &hit : r.hits)
            out << BaseSearch::resultRow(bases(), hit);
        return out;
    }
    // In search results "/2" stands for a product eaten before, "/1" for a user product, and a
    // bare slash for a general product without a mark.
    static QStringList names(const QList<QStringList> &rows)
    {
        QStringList out;
        for (const QStringList &row : rows)
            out << row.at(0) + QLatin1Char('/') + row.at(BaseSearch::markColumn);
        return out;
    }
    QStringList names(const BaseSearch::Result &r) { return names(rows(r)); }

    StringGrid userGrid{FoodBase::userColumns};
    StringGrid generalGrid{FoodBase::generalColumns};
    // The store has six columns and a result row has seven: the mark cell is added between the
    // store's last two values.
    StringGrid store{6};
    QStringList history;
    bool useGeneral = true;
    BaseSearch search;
};

} // namespace

// The text греч meets all four groups. The eaten product leads although it is a general one, the
// user product follows, then the general name starting with the text, then the one that has it
// further inside.
TEST_F(BaseSearchTest, EatenBeforeFirstThenUserThenPrefixThenLaterHits)
{
    const BaseSearch::Result r = search.search(bases(), QStringLiteral("греч"), QString());
    ASSERT_TRUE(r.searched);
    EXPECT_EQ(
        names(r),
        QStringList({QStringLiteral("Гречка отварная/2"), QStringLiteral("Гречка с молоком/1"),
                     QStringLiteral("Гречка ядрица/"), QStringLiteral("Каша гречневая/")}));
    // The kcal cell of the user product holds 120,7 and is listed without its fraction.
    EXPECT_EQ(rows(r).at(1).at(4), QStringLiteral("120"));
    EXPECT_FALSE(r.choice);
}

// What was eaten moves to the top at the next keystroke, with the base unchanged between them.
TEST_F(BaseSearchTest, AChangedHistoryIsReadAgainByTheNextSearch)
{
    const QString text = QStringLiteral("греч");
    EXPECT_EQ(names(search.search(bases(), text, QString())).value(0),
              QStringLiteral("Гречка отварная/2"));
    // Eaten products come in the order of the history, not of the base: Каша гречневая is general
    // row 3 but goes ahead of row 2. The product that has left the history loses its mark and
    // falls back among the plain hits.
    history = {QStringLiteral("каша гречневая"), QStringLiteral("гречка ядрица")};
    EXPECT_EQ(
        names(search.search(bases(), text, QString())),
        QStringList({QStringLiteral("Каша гречневая/2"), QStringLiteral("Гречка ядрица/2"),
                     QStringLiteral("Гречка с молоком/1"), QStringLiteral("Гречка отварная/")}));
    history.clear();
    // Two words are matched separately. Гречка отварная is found because its second word ends in
    // я, while Гречка с молоком has no я and Каша гречневая does not contain гречка.
    EXPECT_EQ(names(search.search(bases(), QStringLiteral("гречка я"), QString())),
              QStringList({QStringLiteral("Гречка ядрица/"), QStringLiteral("Гречка отварная/")}));
}

TEST_F(BaseSearchTest, ShortTypedTextsAreNotSearchedButAPickedShortNameIs)
{
    // One and two letters are too few for a typed text; the other tests show that three are
    // enough.
    for (const QString &text : {QStringLiteral("г"), QStringLiteral("гр")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(search.search(bases(), text, QString()).searched);
    }
    userGrid.setDataRows({user(QStringLiteral("Щи"))});
    // Searches have already been asked for on the old user rows, so the new one has to be
    // announced.
    search.invalidate();
    // The key is the kcal value as the listing shows it, so 120 fits the cell 120,7.
    const QString key = QStringLiteral("120");
    // Name and key both fit here, yet a typed text of two letters chooses nothing. Only the Picked
    // source in the next call lifts the length limit.
    EXPECT_FALSE(search.search(bases(), QStringLiteral("Щи"), key).choice);
    const BaseSearch::Result picked =
        search.search(bases(), QStringLiteral("Щи"), key, BaseSearch::Source::Picked);
    EXPECT_TRUE(picked.searched);
    EXPECT_EQ(names(picked), QStringList{QStringLiteral("Щи/1")});
    ASSERT_TRUE(picked.choice);
    EXPECT_TRUE(picked.choice->user);
    EXPECT_EQ(picked.choice->row, 1);
}

TEST_F(BaseSearchTest, QueryMatching)
{
    // The names differ in ё and е on purpose of the cases below: Мёд липовый and Сок липовый мёд
    // are out of reach for a query whose ё has become е.
    generalGrid.setDataRows(
        {general(QStringLiteral("Мёд липовый")), general(QStringLiteral("Мед гречишный")),
         general(QStringLiteral("Ежевика")), general(QStringLiteral("Сок липовый мёд"))});
    history.clear();
    struct Case {
        const char16_t *text;
        QStringList found;
    };
    const Case cases[] = {
        // The query's ё is read as е; base names keep theirs.
        {u"  мЁд ", {QStringLiteral("Мед гречишный/")}},
        {u"еже", {QStringLiteral("Ежевика/")}},
        // Two words are looked up as typed, ё included, in any order.
        {u"липовый мёд", {QStringLiteral("Мёд липовый/"), QStringLiteral("Сок липовый мёд/")}},
        {u"мед липовый", {}},
        {u"xyz", {}},
    };
    // The first case also shows that outer spaces and letter case do not count: "  мЁд " is looked
    // up as мед. The fourth finds nothing because no name holds both мед, spelled with е, and
    // липовый.
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        search.invalidate();
        EXPECT_EQ(names(search.search(bases(), text, QString())), c.found);
    }
}

TEST_F(BaseSearchTest, ANameSeveralRowsHoldIsListedOnceWhereTheListingDropsRepeats)
{
    // Rows 1 and 3 share one name with different kcal, and rows 4 and 5 are equal throughout. The
    // first pair starts with сыр and the second has it inside, so each pair meets a different rule
    // about repeats.
    generalGrid.setDataRows(
        {general(QStringLiteral("Сыр твердый")), general(QStringLiteral("Сыр мягкий")),
         general(QStringLiteral("Сыр твердый"), QStringLiteral("350")),
         general(QStringLiteral("Плавленый сыр твердый")),
         general(QStringLiteral("Плавленый сыр твердый")), general(QStringLiteral("Твердый сыр")),
         general(QStringLiteral("Брынза")), general(QStringLiteral("Пицца сыр"))});
    const struct {
        const char16_t *text;
        QStringList history;
        QStringList found;
    } cases[] = {
        // Names starting with the text drop repeats; the later hits of one word keep them.
        {u"сыр",
         {},
         {QStringLiteral("Сыр твердый/"), QStringLiteral("Сыр мягкий/"),
          QStringLiteral("Плавленый сыр твердый/"), QStringLiteral("Плавленый сыр твердый/"),
          QStringLiteral("Твердый сыр/"), QStringLiteral("Пицца сыр/")}},
        {u"сыр твердый",
         {},
         {QStringLiteral("Сыр твердый/"), QStringLiteral("Плавленый сыр твердый/"),
          QStringLiteral("Твердый сыр/")}},
        {u"сыр твердый",
         {QStringLiteral("Плавленый сыр твердый")},
         {QStringLiteral("Плавленый сыр твердый/2"), QStringLiteral("Сыр твердый/"),
          QStringLiteral("Твердый сыр/")}},
        {u"твердый сыр",
         {},
         {QStringLiteral("Твердый сыр/"), QStringLiteral("Сыр твердый/"),
          QStringLiteral("Плавленый сыр твердый/")}},
    };
    // No invalidate() is needed in this loop, since the rows stay the same and only the history
    // changes. In the third case the eaten name moves to the top and its second row is not listed
    // again further down.
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        history = c.history;
        EXPECT_EQ(names(search.search(bases(), text, QString())), c.found);
    }
}

TEST_F(BaseSearchTest, SelectionNeedsTheExactNameAndTheKey)
{
    generalGrid.setDataRows(
        {general(QStringLiteral("Сыр"), QStringLiteral("350,5")),
         general(QStringLiteral("Сыр"), QStringLiteral("280"), QStringLiteral("7")),
         general(QStringLiteral("Сыр плавленый"))});
    struct Case {
        const char16_t *text;
        const char16_t *key;
        int row; // 0: nothing chosen
    };
    // The key is compared with kcal cut to a whole number, so 350 picks row 1, whose cell holds
    // 350,5. An empty key, a key no row has, or a name in another letter case chooses nothing.
    const Case cases[] = {
        {u"Сыр", u"", 0},    {u"Сыр", u"280", 2}, {u"Сыр", u"350", 1},
        {u"сыр", u"280", 0}, {u"Сыр", u"281", 0},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString() + " " + QString::fromUtf16(c.key).toStdString());
        search.invalidate();
        const auto r = search.search(bases(), text, QString::fromUtf16(c.key));
        EXPECT_EQ(r.choice ? r.choice->row : 0, c.row);
    }
}

TEST_F(BaseSearchTest, SelectionRunsOnRowsTheListingSkips)
{
    // The second "Сыр" is not listed (same name already listed) but is the one picked.
    generalGrid.setDataRows({general(QStringLiteral("Сырок")),
                             general(QStringLiteral("Сыр"), QStringLiteral("350")),
                             general(QStringLiteral("Сыр"), QStringLiteral("280"))});
    const auto r = search.search(bases(), QStringLiteral("Сыр"), QStringLiteral("280"));
    // Three rows match, but the list holds Сырок and one Сыр. The choice still reaches row 3, so
    // it cannot be worked out from the hits alone.
    EXPECT_EQ(r.hits.size(), 2);
    ASSERT_TRUE(r.choice);
    EXPECT_EQ(r.choice->row, 3);
}

TEST_F(BaseSearchTest, WithoutTheGeneralBaseOnlyUserProducts)
{
    // With the general base switched off, even the eaten Гречка отварная disappears, because the
    // history only reorders and marks rows of the bases in use.
    useGeneral = false;
    EXPECT_EQ(names(search.search(bases(), QStringLiteral("греч"), QString())),
              QStringList({QStringLiteral("Гречка с молоком/1")}));
}

TEST_F(BaseSearchTest, EmptyTextListsStore)
{
    store.setDataRows(
        {{QStringLiteral("Гречка ядрица"), QStringLiteral("12,6"), QStringLiteral("3,3"),
          QStringLiteral("57,1"), QStringLiteral("313,4"), QStringLiteral("50")}});
    // An empty text counts as a request for the store, not as a text that is too short. The kcal
    // value 313,4 is shown as 313, while the other numbers keep their fractions.
    const auto r = search.search(bases(), QString(), QString());
    ASSERT_EQ(r.hits.size(), 1);
    EXPECT_EQ(rows(r).at(0), QStringList({QStringLiteral("Гречка ядрица"), QStringLiteral("12,6"),
                                          QStringLiteral("3,3"), QStringLiteral("57,1"),
                                          QStringLiteral("313"), QString(), QStringLiteral("50")}));
}

TEST_F(BaseSearchTest, ChooseReadsValuesAndZeroesEmptyCells)
{
    // Cells are addressed by column and then row, so this empties the fat of Гречка ядрица.
    generalGrid.setCell(2, 2, QString());
    generalGrid.setCell(FoodBase::extraColumn, 2, QStringLiteral("1,5"));
    generalGrid.setCell(5, 2, QStringLiteral("5,5"));
    const auto p = BaseSearch::choose(bases(), {false, 2});
    EXPECT_EQ(p.name, QStringLiteral("Гречка ядрица"));
    EXPECT_DOUBLE_EQ(p.protein, 10.5);
    EXPECT_DOUBLE_EQ(p.fat, 0);
    EXPECT_DOUBLE_EQ(p.kcal, 313);
    EXPECT_DOUBLE_EQ(p.extra, 1.5);
    // The gi cell holds 5,5, which is not a whole number, and is returned as empty text.
    EXPECT_EQ(p.gi, QString());
    // The spaces around the stored " 1234 " are removed.
    EXPECT_EQ(p.id, QStringLiteral("1234"));
    // Choosing also writes to the grid: the empty fat cell now holds "0", so callers must expect
    // the base to change.
    EXPECT_EQ(generalGrid.cell(2, 2), QStringLiteral("0"));

    const auto u = BaseSearch::choose(bases(), {true, 1});
    EXPECT_TRUE(u.id.isEmpty());
    EXPECT_DOUBLE_EQ(u.kcal, 120.7);
}

TEST_F(BaseSearchTest, Categories)
{
    userGrid.setDataRows({user(QStringLiteral("Салат"), QStringLiteral("1")),
                          user(QStringLiteral("Борщ"), QStringLiteral("0"))});
    generalGrid.setCell(FoodBase::categoryColumn, 3, QStringLiteral("Крупы и каши"));
    // Letter case differs from the base names, and the user product stands first. The result
    // ignores the case and still puts the general product ahead of the user one.
    const QStringList favourites = {QStringLiteral("салат"), QStringLiteral("гречка ЯДРИЦА")};
    struct Case {
        const char16_t *caption;
        QStringList found;
    };
    // The first five captions are built in and the last is compared with the category column. Все
    // продукты covers the general base only. Categories carry no marks, not even for Гречка
    // отварная, which is in the history.
    const Case cases[] = {
        {u"Мои продукты", {QStringLiteral("Салат/"), QStringLiteral("Борщ/")}},
        {u"Мои с рецептом", {QStringLiteral("Салат/")}},
        {u"Мои без рецепта", {QStringLiteral("Борщ/")}},
        {u"Все продукты",
         {QStringLiteral("Гречка отварная/"), QStringLiteral("Гречка ядрица/"),
          QStringLiteral("Каша гречневая/")}},
        {u"Избранное", {QStringLiteral("Гречка ядрица/"), QStringLiteral("Салат/")}},
        {u"Крупы и каши", {QStringLiteral("Каша гречневая/")}},
    };
    for (const Case &c : cases) {
        const QString caption = QString::fromUtf16(c.caption);
        SCOPED_TRACE(caption.toStdString());
        EXPECT_EQ(names(BaseSearch::category(bases(), caption, favourites)), c.found);
    }
}

// The eaten-before marks belong to rows: a base loaded again is marked again, history unchanged.
TEST_F(BaseSearchTest, EatenMarksFollowTheRowsOfABaseLoadedAgain)
{
    const QString text = QStringLiteral("греч");
    // This first search reads the old rows, where Гречка отварная is row 1. After the reload it is
    // row 2, and a mark kept by row number would land on the wrong product.
    search.search(bases(), text, QString());
    generalGrid.setDataRows(
        {general(QStringLiteral("Каша гречневая")), general(QStringLiteral("Гречка отварная"))});
    search.invalidate();
    EXPECT_EQ(
        names(search.search(bases(), text, QString())),
        QStringList({QStringLiteral("Гречка отварная/2"), QStringLiteral("Гречка с молоком/1"),
                     QStringLiteral("Каша гречневая/")}));
}
