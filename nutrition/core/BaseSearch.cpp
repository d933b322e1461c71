/*
 * Finds products by text in a user grid and a general grid, and turns a picked row into values. A
 * search first brings the lower-cased names up to date, then flags the general rows found in the
 * history; both caches are indexed by grid row minus 1, since data starts at row 1. Hits hold a
 * source and a row number, not cells, so they are good only while the rows stay in place. The
 * caches notice a changed row count by themselves, but a rename needs invalidate() before the next
 * search. Category lists and choosing a product read the grids directly.
 */
#include "nutrition/core/BaseSearch.h"

#include "app/core/Fields.h"
#include "app/core/GridHelpers.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "app/core/StringHash.h"
#include "nutrition/core/FoodBase.h"

#include <QSet>
#include <QStringMatcher>

#include <unordered_map>
#include <unordered_set>

namespace {

// Lower-casing comes first, so that replacing the small "ё" covers the capital one too.
QString queryOf(const QString &text)
{
    QString q = text.trimmed().toLower();
    q.replace(QChar(u'ё'), QChar(u'е'));
    return q;
}

// The glycaemic index's column in store and in both bases.
constexpr int giSourceColumn = 5;

// Builds the cells in result row order: the mark takes column 5, which pushes the source's column
// 5 to column 6. Column 4 passes through antiDrob, the same form that search() compares with the
// selection key.
QStringList rowCells(const StringGrid &grid, int r, const QString &mark)
{
    return {grid.cellRef(0, r),
            grid.cellRef(1, r),
            grid.cellRef(2, r),
            grid.cellRef(3, r),
            antiDrob(grid.cellRef(4, r)),
            mark,
            grid.cellRef(giSourceColumn, r)};
}

double numberOr0(const QString &text)
{
    return parseNumber(text).value_or(0.0);
}

// Accepts a whole number that fits 64 bits, blanks around it ignored: "55" passes, "55,5" and an
// empty text do not.
bool isInteger(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    t.toLongLong(&ok);
    return ok;
}

// Hits inserted at row 1 end up first, the one found last on top.
struct Listing {
    // Kept in the order found and reversed only in hits(), which spares an insertion at the front
    // for each hit. Rows 3 and 8 found here with row 5 in rest are listed as 8, 3, 5.
    QList<BaseSearch::Hit> top;
    QList<BaseSearch::Hit> rest;

    // The hit that would stand at the bottom of the list now. With rest empty that is the first of
    // top, because top is shown reversed. The pointer holds only until the next append.
    const BaseSearch::Hit *last() const
    {
        if (!rest.isEmpty())
            return &rest.last();
        if (!top.isEmpty())
            return &top.first();
        return nullptr;
    }
    QList<BaseSearch::Hit> hits() const
    {
        QList<BaseSearch::Hit> all;
        all.reserve(top.size() + rest.size());
        for (auto it = top.crbegin(); it != top.crend(); ++it)
            all.append(*it);
        all.append(rest);
        return all;
    }
};

const StringGrid &gridOf(const BaseSearch::Bases &bases, const BaseSearch::Hit &hit)
{
    switch (hit.from) {
    case BaseSearch::Hit::From::Store:
        return *bases.store;
    case BaseSearch::Hit::From::User:
        return *bases.user;
    case BaseSearch::Hit::From::General:
        break;
    }
    return *bases.general;
}

} // namespace

QStringList BaseSearch::resultRow(const Bases &bases, const Hit &hit)
{
    static const QString userMark = QStringLiteral("1");
    static const QString eatenMark = QStringLiteral("2");
    // The user base mark takes precedence over the eaten one. The empty string makes the whole
    // expression a temporary, which this reference keeps alive to the end of the function.
    const QString &mark = hit.from == Hit::From::User ? userMark
                          : hit.eaten                 ? eatenMark
                                                      : QString();
    return rowCells(gridOf(bases, hit), hit.row, mark);
}

// Needed after a rename or an edit that keeps the row count, which refresh() cannot detect. The
// old lists stay in memory until the next refresh() rebuilds them.
void BaseSearch::invalidate()
{
    m_valid = false;
}

void BaseSearch::refresh(const Bases &bases)
{
    // The lists hold one entry less than the grid has rows, as row 0 is skipped. An added or
    // removed row is therefore caught even without invalidate().
    if (m_valid && m_userLower.size() == bases.user->RowCount() - 1 &&
        m_generalLower.size() == bases.general->RowCount() - 1)
        return;
    m_userLower.clear();
    m_generalLower.clear();
    m_userLower.reserve(bases.user->RowCount() - 1);
    m_generalLower.reserve(bases.general->RowCount() - 1);
    for (int r = 1; r < bases.user->RowCount(); ++r)
        m_userLower.append(bases.user->cell(0, r).toLower());
    for (int r = 1; r < bases.general->RowCount(); ++r)
        m_generalLower.append(bases.general->cell(0, r).toLower());
    // Only a name that more than one row holds can be listed twice.
    std::unordered_map<QString, int, StringHash> rowsOfName;
    rowsOfName.reserve(m_generalLower.size());
    for (int r = 1; r < bases.general->RowCount(); ++r)
        ++rowsOfName[bases.general->cellRef(0, r)];
    m_generalShared.assign(m_generalLower.size(), false);
    // Names are counted by exact spelling, not by the lower-cased form: "Rice" and "rice" are not
    // shared, while two rows "Rice" are both flagged.
    for (int r = 1; r < bases.general->RowCount(); ++r)
        m_generalShared[r - 1] = rowsOfName[bases.general->cellRef(0, r)] > 1;
    m_valid = true;
    // The eaten flags are indexed by general row, so rebuilt names make them stale even if the
    // history is unchanged.
    m_eatenValid = false;
}

// Works on m_generalLower, so refresh() must run first. The comparison ignores letter case, as
// both sides are lower-cased.
void BaseSearch::markEaten(const QStringList &names)
{
    if (m_eatenValid && names == m_historyNames)
        return;
    m_historyNames = names;
    std::unordered_set<QString, StringHash> keys;
    keys.reserve(names.size());
    for (const QString &name : names)
        keys.insert(name.toLower());
    m_generalEaten.assign(m_generalLower.size(), false);
    if (!keys.empty()) {
        for (qsizetype i = 0; i < m_generalLower.size(); ++i)
            m_generalEaten[i] = keys.contains(m_generalLower.at(i));
    }
    m_eatenValid = true;
}

BaseSearch::Result BaseSearch::search(const Bases &bases, const QString &text,
                                      const QString &selectionKey, Source source)
{
    Result result;
    // The length is taken before trimming, so blanks count as characters. An empty text is let
    // through to the branch below.
    if (source == Source::Typed && !text.isEmpty() && text.size() <= 2)
        return result;
    result.searched = true;

    // An empty text lists the named rows of store, sets no choice and does not touch the caches.
    if (text.isEmpty()) {
        const StringGrid &store = *bases.store;
        for (int r = 1; r < store.RowCount(); ++r) {
            if (!store.cellRef(0, r).isEmpty())
                result.hits.append({Hit::From::Store, false, r});
        }
        return result;
    }

    refresh(bases);
    const QString query = queryOf(text);
    const bool twoWords = text.trimmed().contains(u' ');
    const QString word1 =
        twoWords ? getparamSep(text, QStringLiteral(" "), 0).toLower() : QString();
    const QString word2 =
        twoWords ? getparamSep(text, QStringLiteral(" "), 1).toLower() : QString();
    // One pattern is looked for in every name: the matcher's table is made once per keystroke.
    const QStringMatcher queryMatcher(query);
    const QStringMatcher word1Matcher(word1);
    const QStringMatcher word2Matcher(word2);
    // Both words must be found: the longer goes first, the matcher skipping further with it.
    const bool longerSecond = word2.size() > word1.size();
    const QStringMatcher &firstWord = longerSecond ? word2Matcher : word1Matcher;
    const QStringMatcher &secondWord = longerSecond ? word1Matcher : word2Matcher;
    // With two words their order and distance do not matter: "milk 3" also finds "3 % milk".
    auto matches = [&](const QString &lower) {
        return twoWords ? firstWord.indexIn(lower) >= 0 && secondWord.indexIn(lower) >= 0
                        : queryMatcher.indexIn(lower) >= 0;
    };

    // A name equal to the text has a lower-cased name of the lower-cased text's length: only
    // those rows are read.
    const qsizetype selectableSize = selectionKey.isEmpty() ? -1 : text.toLower().size();
    // An empty key makes selectableSize -1, which no name length equals, so nothing can be chosen.
    // The length test comes first to avoid reading cells for nearly every row.
    auto selects = [&](const StringGrid &grid, const QString &lower, int r) {
        return lower.size() == selectableSize && grid.cellRef(0, r) == text &&
               antiDrob(grid.cellRef(4, r)) == selectionKey;
    };

    Listing listing;
    const StringGrid &user = *bases.user;
    // There is no early exit: each row that passes replaces the earlier choice. The general base
    // is scanned afterwards, so a match there replaces one found here.
    for (int r = 1; r < user.RowCount(); ++r) {
        if (matches(m_userLower.at(r - 1)))
            listing.rest.append({Hit::From::User, false, r});
        if (selects(user, m_userLower.at(r - 1), r))
            result.choice = Choice{true, r};
    }

    // The history is read only in this branch, whereas refresh() has read the general grid in
    // either case; its pointer must be valid even when useGeneral is false.
    if (bases.useGeneral) {
        markEaten(*bases.historyNames);
        const StringGrid &general = *bases.general;
        const int rows = general.RowCount();
        std::unordered_set<QString, StringHash> listed;
        auto add = [&](int r) {
            if (m_generalEaten[r - 1])
                listing.top.append({Hit::From::General, true, r});
            else
                listing.rest.append({Hit::From::General, false, r});
        };
        // One pass over the names finds both lists' rows and the chosen row; the lists are then
        // built in their order: the names starting with the text, then those holding it.
        QList<int> starting;
        QList<int> holding;
        for (int r = 1; r < rows; ++r) {
            const QString &lower = m_generalLower.at(r - 1);
            // With two words a row can enter both lists, and the second loop below sorts that out.
            // With one word the first position found decides, so the lists never overlap.
            if (twoWords) {
                if (lower.startsWith(query))
                    starting.append(r);
                if (matches(lower))
                    holding.append(r);
            } else {
                const qsizetype at = queryMatcher.indexIn(lower);
                if (at == 0)
                    starting.append(r);
                else if (at > 0)
                    holding.append(r);
            }
            if (selects(general, lower, r))
                result.choice = Choice{false, r};
        }
        // A name no other row holds is listed at most once, by its own row: no set needed.
        for (const int r : std::as_const(starting)) {
            // Of several rows with the same name that start with the text, only the first is
            // listed.
            if (m_generalShared[r - 1] && !listed.insert(general.cellRef(0, r)).second)
                continue;
            add(r);
        }
        for (const int r : std::as_const(holding)) {
            // In a one-word search rows that hold the text further inside are listed as found,
            // repeated names included.
            if (!twoWords) {
                add(r);
                continue;
            }
            const bool shared = m_generalShared[r - 1];
            const QString &name = general.cellRef(0, r);
            // Tells whether the name is listed already. A shared name is looked up in the set; an
            // unshared one can only have come from its own row in the loop above, which happened
            // if it starts with the query.
            if (shared ? listed.contains(name) : m_generalLower.at(r - 1).startsWith(query))
                continue;
            if (m_generalEaten[r - 1]) {
                listing.top.append({Hit::From::General, true, r});
            } else {
                // Skips a name equal to the one at the bottom of the list. That hit may come from
                // the user base, so its name is read through gridOf().
                const Hit *last = listing.last();
                if (!last || gridOf(bases, *last).cellRef(0, last->row) != name)
                    listing.rest.append({Hit::From::General, false, r});
            }
            // Recorded even when the row was skipped just above, so later rows of that name are
            // dropped as well.
            if (shared)
                listed.insert(name);
        }
    }
    result.hits = listing.hits();
    return result;
}

QList<QStringList> BaseSearch::category(const Bases &bases, const QString &caption,
                                        const QStringList &favourites)
{
    const StringGrid &user = *bases.user;
    const StringGrid &general = *bases.general;
    QList<QStringList> rows;
    auto listUser = [&](auto keep) {
        for (int r = 1; r < user.RowCount(); ++r) {
            if (keep(r))
                rows.append(rowCells(user, r, QString()));
        }
    };
    auto listGeneral = [&](auto keep) {
        for (int r = 1; r < general.RowCount(); ++r) {
            if (keep(r))
                rows.append(rowCells(general, r, QString()));
        }
    };
    if (caption == QStringLiteral("Мои продукты")) {
        listUser([](int) { return true; });
    } else if (caption == QStringLiteral("Мои с рецептом")) {
        // The test is on exact text: a user row whose cell is neither "1" nor "0" appears in
        // neither of the two recipe lists.
        listUser([&](int r) { return user.cell(FoodBase::mixColumn, r) == QStringLiteral("1"); });
    } else if (caption == QStringLiteral("Мои без рецепта")) {
        listUser([&](int r) { return user.cell(FoodBase::mixColumn, r) == QStringLiteral("0"); });
    } else if (caption == QStringLiteral("Все продукты")) {
        listGeneral([](int) { return true; });
    } else if (caption == QStringLiteral("Избранное")) {
        QSet<QString> liked;
        for (const QString &name : favourites)
            liked.insert(name.toLower());
        listGeneral([&](int r) { return liked.contains(general.cell(0, r).toLower()); });
        listUser([&](int r) { return liked.contains(user.cell(0, r).toLower()); });
        // The rows pass through a temporary grid because sortGrid() works on grids. This merges
        // the general and user rows into one order by name; rows with an empty name are dropped
        // after it.
        StringGrid sorted(resultColumns);
        sorted.setDataRows(rows);
        sortGrid(sorted, 0, 0, false);
        rows.clear();
        for (int r = 1; r < sorted.RowCount(); ++r) {
            if (!sorted.cell(0, r).isEmpty())
                rows.append(sorted.row(r));
        }
    } else {
        // Any other caption is taken as a category name and compared exactly; one that no row
        // carries gives an empty list.
        listGeneral([&](int r) { return general.cell(FoodBase::categoryColumn, r) == caption; });
    }
    return rows;
}

BaseSearch::Product BaseSearch::choose(const Bases &bases, const Choice &choice)
{
    StringGrid &grid = choice.user ? *bases.user : *bases.general;
    const int r = choice.row;
    // Changes the base grid itself. Only columns 1 to 4 are written, so the cached names stay
    // valid.
    for (int c = 1; c <= 4; ++c) {
        if (grid.cell(c, r).isEmpty())
            grid.setCell(c, r, QStringLiteral("0"));
    }
    Product p;
    p.user = choice.user;
    p.name = grid.cell(0, r);
    p.protein = numberOr0(grid.cell(1, r));
    p.fat = numberOr0(grid.cell(2, r));
    p.carbs = numberOr0(grid.cell(3, r));
    p.kcal = numberOr0(grid.cell(4, r));
    p.extra =
        numberOr0(grid.cell(choice.user ? FoodBase::userExtraColumn : FoodBase::extraColumn, r));
    // A value that is not a whole number leaves gi empty instead of turning into 0, so "no index"
    // and "index 0" stay distinct.
    if (isInteger(grid.cell(5, r)))
        p.gi = grid.cell(5, r);
    if (!choice.user)
        p.id = grid.cell(FoodBase::idColumn, r).trimmed();
    return p;
}
