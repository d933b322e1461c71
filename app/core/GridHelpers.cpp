/*
 * Edits, copies, counts and sorts the rows of a StringGrid, whose row 0 stays out of sorting,
 * deleting and moving. A sort copies the data rows, works out an order of row positions from keys,
 * and writes the rows back only when that succeeds, so a bad date leaves the grid as it was. Dates
 * are compared as dates; the other kinds become texts, with numbers padded to line up, and are
 * compared by Russian collation or, with the flag set, by code unit in descending order.
 */
#include "app/core/GridHelpers.h"

#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"

#include <QCollator>
#include <QDate>
#include <QList>
#include <QLocale>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// A value outside these four sorts as text, since sortOrder tests only for the three special
// kinds.
enum SortKind { TextKind = 0, IntegerKind = 1, NumberKind = 2, DateKind = 3 };

// Blanks and control characters, as the Windows program's trimming saw them.
bool isTrimmed(QChar c)
{
    return c.unicode() <= 0x20;
}

QString trimCell(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text.at(begin)))
        ++begin;
    while (end > begin && isTrimmed(text.at(end - 1)))
        --end;
    // Returning the text itself shares its data instead of allocating a copy.
    if (begin == 0 && end == text.size())
        return text;
    return text.mid(begin, end - begin);
}

// Sort keys are built from ASCII digits without temporary strings: a large grid makes thousands.
QString paddedKey(bool negative, std::string_view whole, std::string_view fraction, size_t width)
{
    QString key;
    key.reserve(static_cast<qsizetype>(qMax(width, whole.size()) + fraction.size() + 2));
    if (negative)
        key += u'-';
    // 7 at width 9 becomes "000000007", so comparing characters from the left puts non-negative
    // numbers in order. A longer whole part is not cut.
    for (size_t i = whole.size(); i < width; ++i)
        key += u'0';
    key += QLatin1String(whole.data(), static_cast<qsizetype>(whole.size()));
    if (!fraction.empty()) {
        key += u',';
        key += QLatin1String(fraction.data(), static_cast<qsizetype>(fraction.size()));
    }
    return key;
}

// "000000000": an integer of the int range with at least nine digits; "-" before a negative one.
QString integerKey(const QString &text)
{
    const QString trimmed = trimCell(text);
    QStringView t(trimmed);
    bool negative = false;
    if (!t.isEmpty() && (t.front() == u'-' || t.front() == u'+')) {
        negative = t.front() == u'-';
        t = t.mid(1);
    }
    // The negative range reaches one further: -2147483648 is accepted, 2147483648 is not.
    const qint64 limit = negative ? qint64(INT_MAX) + 1 : qint64(INT_MAX);
    qint64 value = 0;
    bool ok = !t.isEmpty();
    for (QChar c : t) {
        // Testing the limit before each further digit keeps the 64-bit value from overflowing
        // however long the text is. The last digit is checked after the loop.
        if (c < u'0' || c > u'9' || value > limit) {
            ok = false;
            break;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    // A text that is no integer, or one out of range, sorts as zero.
    if (!ok || value > limit)
        value = 0;
    char digits[24];
    const auto [last, ec] = std::to_chars(std::begin(digits), std::end(digits), value);
    Q_UNUSED(ec);
    // Zero gets no sign, so "-0" and "0" share one key.
    return paddedKey(negative && value != 0, std::string_view(digits, last), {}, 9);
}

// "000000000,000000"; "0.00" for a text that is not a number.
QString numberKey(const QString &text)
{
    const std::optional<double> value = parseNumber(trimCell(text));
    // Infinities and NaN have no digits to pad, so they are treated like a text that is no number.
    if (!value || !std::isfinite(*value))
        return QStringLiteral("0.00");
    // Room for the integer digits of the largest double and six decimals.
    char chars[400];
    // The absolute value is written because paddedKey adds the sign itself: -12.5 becomes
    // "12.500000" and then "-000000012,500000".
    const auto [last, ec] = std::to_chars(std::begin(chars), std::end(chars), std::abs(*value),
                                          std::chars_format::fixed, 6);
    Q_UNUSED(ec);
    const std::string_view fixed(chars, last);
    // Six decimals guarantee a point, so both cuts below have a valid position.
    const size_t point = fixed.find('.');
    // A value that rounds to zero gets no sign.
    const bool negative = *value < 0 && fixed.find_first_of("123456789") != std::string_view::npos;
    return paddedKey(negative, fixed.substr(0, point), fixed.substr(point + 1), 9);
}

QDate dateOf(const QString &key)
{
    return QDate::fromString(trimCell(key), QStringLiteral("d.M.yyyy"));
}

QString sortText(const QString &key, const QStringList &cells)
{
    qsizetype size = key.size() + 1;
    for (const QString &c : cells)
        size += c.size() + 1;
    QString text;
    text.reserve(size);
    // The row's cells follow the key, so rows with equal keys are ordered by their contents from
    // the first column on.
    text += key;
    text += u'@';
    for (const QString &c : cells) {
        text += c;
        text += u'\n';
    }
    return text;
}

QCollator russianCollator()
{
    // The user's language is Russian whatever the machine runs.
    QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// Making a collation key is most of a sort's cost; large grids make them on several threads.
std::vector<QCollatorSortKey> collationKeys(const std::vector<QString> &texts)
{
    constexpr qsizetype minSlice = 1024;
    const qsizetype n = static_cast<qsizetype>(texts.size());
    // Every slice gets at least 1024 texts once there is more than one: 3000 texts make at most
    // two slices, and fewer than 2048 stay on the calling thread.
    const qsizetype slices = qBound(
        qsizetype(1), qMin(qsizetype(QThread::idealThreadCount()), n / minSlice), qsizetype(8));
    // Rounded up so that the slices cover all texts: 2049 texts in two slices are cut into 1025
    // and 1024.
    const qsizetype sliceSize = (n + slices - 1) / slices;
    std::vector<std::vector<QCollatorSortKey>> parts(static_cast<size_t>(slices));
    auto work = [&](qsizetype slice) {
        // A collator must not be shared between threads.
        const QCollator collator = russianCollator();
        // Each worker fills a vector of its own and only reads the texts, so no lock is needed.
        std::vector<QCollatorSortKey> &part = parts[static_cast<size_t>(slice)];
        const qsizetype end = qMin(n, (slice + 1) * sliceSize);
        part.reserve(static_cast<size_t>(qMax(qsizetype(0), end - slice * sliceSize)));
        for (qsizetype i = slice * sliceSize; i < end; ++i)
            part.push_back(collator.sortKey(texts[static_cast<size_t>(i)]));
    };
    {
        // The threads join when this block ends, before the parts are read. Slice 0 runs on the
        // calling thread.
        std::vector<std::jthread> workers;
        for (qsizetype slice = 1; slice < slices; ++slice)
            workers.emplace_back(work, slice);
        work(0);
    }
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts.size());
    // Joining the parts in slice order keeps key i with text i, which the comparison in sortOrder
    // relies on.
    for (std::vector<QCollatorSortKey> &part : parts)
        std::move(part.begin(), part.end(), std::back_inserter(keys));
    return keys;
}

// Fills `order` with row positions in sorted order; false with `error` set on a bad date.
bool sortOrder(const QList<QStringList> &rows, int col, int kind, bool flag,
               std::vector<qsizetype> &order, QString *error)
{
    const qsizetype n = rows.size();
    order.resize(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        order[static_cast<size_t>(i)] = i;
    // One data row is never compared, so not even a bad date stops it.
    if (n < 2)
        return true;

    std::vector<QString> keys;
    keys.reserve(static_cast<size_t>(n));
    for (const QStringList &cells : rows) {
        // The grid stores a lone blank as empty.
        const QString cell = cells.value(col);
        // value() gives an empty text for a column the row lacks. That and an empty cell read as
        // "0", which is no date, so a date sort of two or more rows fails on them.
        keys.push_back(cell.isEmpty() ? QStringLiteral("0") : cell);
    }

    if (kind == DateKind) {
        std::vector<QDate> dates;
        dates.reserve(keys.size());
        for (const QString &key : keys) {
            const QDate date = dateOf(key);
            if (!date.isValid()) {
                if (error)
                    *error = QStringLiteral("'%1' - недопустимая дата").arg(key);
                return false;
            }
            dates.push_back(date);
        }
        // Here the flag means oldest first, while for the other kinds it means descending. Equal
        // dates keep their present order because the sort is stable.
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            const QDate &da = dates[static_cast<size_t>(a)];
            const QDate &db = dates[static_cast<size_t>(b)];
            return flag ? da < db : db < da;
        });
        return true;
    }

    std::vector<QString> texts;
    texts.reserve(keys.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString &key = keys[static_cast<size_t>(i)];
        const QString k = kind == IntegerKind  ? integerKey(key)
                          : kind == NumberKind ? numberKey(key)
                                               : key;
        texts.push_back(sortText(k, rows.at(i)));
    }

    if (flag) {
        // Swapping the operands gives the descending order. This comparison goes by code unit, so
        // letter case counts and no collation keys are made.
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            return texts[static_cast<size_t>(b)] < texts[static_cast<size_t>(a)];
        });
        return true;
    }

    const std::vector<QCollatorSortKey> sortKeys = collationKeys(texts);
    // The vector holds row positions, so the keys stay where they are and are only looked up.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return sortKeys[static_cast<size_t>(a)].compare(sortKeys[static_cast<size_t>(b)]) < 0;
    });
    return true;
}

} // namespace

void ClearGrid(StringGrid &grid)
{
    grid.setDataRows({});
}

void GridDeleteRow(int row, StringGrid &grid)
{
    const int last = grid.RowCount() - 1;
    if (row < 1 || row > last)
        return;
    // The only data row is emptied instead of removed, so the grid keeps a row below row 0.
    if (row == last && grid.RowCount() <= 2)
        grid.setRow(row, {});
    else
        grid.removeGridRows(row, 1);
}

void insertRow(StringGrid &grid, int index)
{
    // A negative index counts as 0; an index past the end is passed on to the grid.
    grid.insertGridRows(qMax(0, index), 1);
}

bool moveGridRow(StringGrid &grid, int from, int to)
{
    const int last = grid.RowCount() - 1;
    if (from < 1 || from > last || to < 1 || to > last || from == to)
        return false;
    // The cells are copied before the row goes. Removing it first shifts later rows up, so "to" is
    // the final position: moving 2 to 4 leaves the old rows 3 and 4 at 2 and 3.
    const QStringList cells = grid.row(from);
    grid.removeGridRows(from);
    grid.insertGridRows(to);
    grid.setRow(to, cells);
    return true;
}

void copyGrid(const StringGrid &source, StringGrid &target)
{
    // The column count is set before any cell or width is written, so each source column has its
    // place in the target.
    target.setColCount(source.ColCount());
    QList<QStringList> rows;
    rows.reserve(source.RowCount() - 1);
    for (int r = 1; r < source.RowCount(); ++r)
        rows.append(source.row(r));
    target.setRow(0, source.row(0));
    target.setDataRows(rows);
    for (int c = 0; c < source.ColCount(); ++c)
        target.setColWidth(c, source.colWidth(c));
    target.setDefaultRowHeight(source.defaultRowHeight());
}

int sg_selcount(const StringGrid &grid, int col)
{
    int count = 0;
    for (int r = 1; r < grid.RowCount(); ++r) {
        // Only the exact text "1" counts as selected, with no trimming.
        if (grid.cell(col, r) == QStringLiteral("1"))
            ++count;
    }
    return count;
}

bool sortGrid(StringGrid &grid, int col, int kind, bool flag, QString *error)
{
    QList<QStringList> rows;
    rows.reserve(grid.RowCount() - 1);
    for (int r = 1; r < grid.RowCount(); ++r)
        rows.append(grid.row(r));

    std::vector<qsizetype> order;
    if (!sortOrder(rows, col, kind, flag, order, error))
        return false;

    QList<QStringList> sorted;
    sorted.reserve(rows.size());
    // Each entry is the old position of the row that comes next.
    for (qsizetype i : order) {
        QStringList cells = rows.at(i);
        for (qsizetype c = 0; c < cells.size(); ++c) {
            const QString &text = cells.at(c);
            // A sort also changes the cells: outer blanks and control characters go from every
            // column, not just the sorted one, even when there is a single row.
            if (!text.isEmpty() && (isTrimmed(text.front()) || isTrimmed(text.back()))) {
                // "text" refers into the list, and the write through cells[c] may detach it, so
                // the trimmed copy is finished first.
                QString trimmed = trimCell(text);
                cells[c] = std::move(trimmed);
            }
        }
        sorted.append(std::move(cells));
    }
    grid.setDataRows(sorted);
    return true;
}
