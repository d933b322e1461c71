/*
 * Searches the names in column 0 of two grids and returns the names to list together with the rows
 * that match the text exactly. search() goes through refresh(), which keeps lower-cased and folded
 * copies of the names, so typing does not convert both bases again each time. Element r - 1 of a
 * cached list belongs to grid row r, since row 0 is the header.
 */
#include "nutrition/core/MixerSearch.h"

#include "app/core/StringGrid.h"

#include <QSet>

namespace {

// A typed "е" finds a stored "ё" and the other way round.
QString fold(const QString &lower)
{
    // Expects lower-cased text, as a capital "Ё" is not replaced.
    if (!lower.contains(QChar(u'ё')))
        return lower;
    QString folded = lower;
    folded.replace(QChar(u'ё'), QChar(u'е'));
    return folded;
}

} // namespace

void MixerSearch::invalidate()
{
    m_valid = false;
}

void MixerSearch::refresh(const StringGrid &user, const StringGrid &general)
{
    // Only the row counts are compared. A name changed in place goes unnoticed, so the caller has
    // to call invalidate() after such an edit.
    if (m_valid && m_userLower.size() == user.RowCount() - 1 &&
        m_generalLower.size() == general.RowCount() - 1)
        return;
    const auto lowerNames = [](const StringGrid &grid, QList<QString> &lower,
                               QList<QString> &folded) {
        lower.clear();
        folded.clear();
        lower.reserve(grid.RowCount() - 1);
        folded.reserve(grid.RowCount() - 1);
        for (int r = 1; r < grid.RowCount(); ++r) {
            lower.append(grid.cell(0, r).toLower());
            folded.append(fold(lower.last()));
        }
    };
    lowerNames(user, m_userLower, m_userFolded);
    lowerNames(general, m_generalLower, m_generalFolded);
    m_valid = true;
}

MixerSearch::Result MixerSearch::search(const StringGrid &user, const StringGrid &general,
                                        const QString &text, bool generalOff)
{
    Result result;
    if (text.size() == 1 || text.size() == 2)
        return result;
    result.searched = true;
    const int userRows = user.RowCount();
    // A row count of 1 means a header alone, so the loops over the general base do not run.
    const int generalRows = generalOff ? 1 : general.RowCount();

    if (text.isEmpty()) {
        result.names.reserve(userRows + generalRows - 2);
        for (int r = 1; r < userRows; ++r) {
            if (!user.cell(0, r).isEmpty()) {
                result.names.append(user.cell(0, r));
                result.fromUser.append(true);
            }
        }
        for (int r = 1; r < generalRows; ++r) {
            if (!general.cell(0, r).isEmpty()) {
                result.names.append(general.cell(0, r));
                result.fromUser.append(false);
            }
        }
        return result;
    }

    refresh(user, general);
    const QString lowerText = text.toLower();
    const QString query = fold(lowerText);

    QSet<QString> listed;
    auto add = [&](const QString &name, bool fromUser) {
        // Compares exact spelling, so names differing in case are both listed. A name found in
        // both bases is shown for the base that added it first.
        if (listed.contains(name))
            return;
        listed.insert(name);
        result.names.append(name);
        result.fromUser.append(fromUser);
    };
    for (int r = 1; r < generalRows; ++r) {
        if (m_generalFolded.at(r - 1).startsWith(query))
            add(general.cell(0, r), false);
    }
    for (int r = 1; r < userRows; ++r) {
        if (m_userFolded.at(r - 1).contains(query))
            add(user.cell(0, r), true);
        // Uses the unfolded names: "ё" and "е" differ here although the list treats them alike.
        // Repeated names each add their row.
        if (m_userLower.at(r - 1) == lowerText)
            result.matches.append({true, r});
    }
    for (int r = 1; r < generalRows; ++r) {
        // Names already added by the prefix pass come up again here and are dropped by add().
        if (m_generalFolded.at(r - 1).contains(query))
            add(general.cell(0, r), false);
        if (m_generalLower.at(r - 1) == lowerText)
            result.matches.append({false, r});
    }
    return result;
}
