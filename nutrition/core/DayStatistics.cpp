/*
 * Turns day files into a table, chart values, averages and a list of names used before. File names
 * become sorted dates, consideredDays() picks the days newest first, scan() splits a day's lines
 * into sections, and add() parses them into a stored day and running sums. The days must be added
 * newest first, since the weight change and the history both depend on that order. Rows, averages
 * and status text are then computed from what add() gathered. Several sums use values as the cells
 * show them, so averages agree with the visible table.
 */
#include "nutrition/core/DayStatistics.h"

#include "app/core/DateTimeText.h"
#include "app/core/Numbers.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Each mark must fill a whole line to count. The sections run: comment, meals, "1%%", five values,
// "2%%", activities, "3%%", two values.
const QString energyMark = QStringLiteral("1%%");
const QString activityMark = QStringLiteral("2%%");
const QString balanceMark = QStringLiteral("3%%");

QString lineAt(const QStringList &lines, qsizetype index)
{
    return index >= 0 && index < lines.size() ? lines.at(index) : QString();
}

// Returns a view into the line, which must outlive it. A line without a semicolon is returned
// whole.
QStringView fieldZero(QStringView line)
{
    const qsizetype end = line.indexOf(u';');
    return end < 0 ? line : line.first(end);
}

// The text between the first and second semicolon, or up to the end if there is no second:
// "Rice;150;x" gives "150". A single blank counts as empty.
QString fieldOne(QStringView line)
{
    const qsizetype start = line.indexOf(u';');
    if (start < 0)
        return {};
    const qsizetype end = line.indexOf(u';', start + 1);
    const QStringView field =
        end < 0 ? line.sliced(start + 1) : line.sliced(start + 1, end - start - 1);
    return field == u" " ? QString() : field.toString();
}

// Accepts ASCII digits only. QChar::isDigit() would also pass digits of other scripts, and the
// arithmetic in dayOfFileName() subtracts "0".
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// "dd.mm.yyyy.txt", the extension in any letter case, of a valid date.
std::optional<QDate> dayOfFileName(QStringView name)
{
    // A name may end in one line break, as a pattern's "$" allowed.
    if (name.size() == 15 && name.back() == u'\n')
        name.chop(1);
    // The length is tested first, which makes the fixed positions below valid to read.
    if (name.size() != 14 || name[2] != u'.' || name[5] != u'.' || name[10] != u'.' ||
        name.sliced(11).compare(u"txt", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    for (const int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (!isDigit(name[i]))
            return std::nullopt;
    }
    const auto number = [&](int from, int size) {
        int value = 0;
        for (int i = from; i < from + size; ++i)
            value = value * 10 + (name[i].unicode() - u'0');
        return value;
    };
    // The pattern alone admits dates such as 31.02.2024; isValid() rejects them.
    const QDate date(number(6, 4), number(3, 2), number(0, 2));
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

double numberOr0(const QString &text)
{
    return parseNumber(text).value_or(0);
}

// The decimals of a number as typed: "79,85" has 2.
int decimalsOf(const QString &number)
{
    // Only a comma separates decimals here; without one the result is 0.
    const QString text = number.trimmed();
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    return comma < 0 ? 0 : static_cast<int>(text.size() - comma - 1);
}

// Without a positive body weight the cell shows "0" instead of dividing. perKgValue() must follow
// the same rule, or the averages would no longer match the cells.
QString perKg(double grams, double bodyWeight)
{
    if (bodyWeight <= 0)
        return QStringLiteral("0");
    return floatToStrN(2, grams / bodyWeight);
}

QString rounded(double value)
{
    return generalText(roundHalfEven(value));
}

// The number the text of a rounded value reads back as: the value itself, unless its text has
// an exponent, which reads as no number.
double shownRounded(double value)
{
    const double r = roundHalfEven(value);
    // Below 1e15 a whole number fits into 15 digits, so the trip through text can be skipped.
    return std::fabs(r) < 1e15 ? r : numberOr0(generalText(r));
}

// The number the text floatToStrN(2, value) reads back as. Without an exponent the cut is made
// on the same 15 digits in a buffer; other values take the text itself.
double cutTo2(double value)
{
    if (value >= 1e-4 && value < 1e14) {
        char buffer[32];
        char *end =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15)
                .ptr;
        char *point = std::find(buffer, end, '.');
        // Keeps the point and two digits, cutting without rounding: 1.999 becomes 1.99. If there
        // is no point, std::find returns end, the difference is 0 and nothing is cut.
        if (end - point > 3)
            end = point + 3;
        double cut = 0;
        std::from_chars(buffer, end, cut);
        return cut;
    }
    // Zero, negative, very small and very large values come here.
    return numberOr0(floatToStrN(2, value));
}

double perKgValue(double grams, double bodyWeight)
{
    return bodyWeight <= 0 ? 0 : cutTo2(grams / bodyWeight);
}

} // namespace

// Drops names that are not dated files and returns the rest as ten-character dates, oldest first.
// Two files of one date give that date twice.
QStringList DayStatistics::datedDays(const QStringList &fileNames)
{
    QList<std::pair<QDate, QString>> days;
    days.reserve(fileNames.size());
    for (const QString &name : fileNames) {
        if (const std::optional<QDate> date = dayOfFileName(name))
            days.append({*date, name.left(10)});
    }
    // The files of one date (".txt", ".TXT") give one name: their order does not matter.
    std::sort(days.begin(), days.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList result;
    result.reserve(days.size());
    for (const auto &day : std::as_const(days))
        result.append(day.second);
    return result;
}

QStringList DayStatistics::datedDaysIn(const QString &folder)
{
    // Listed as the folder gives them: datedDays puts them in order.
    QStringList names;
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext())
        names.append(it.nextFileInfo().fileName());
    return datedDays(names);
}

std::optional<int> DayStatistics::dayLimit(const QString &daysText)
{
    return parseInteger(daysText, false);
}

// Expects the dates oldest first, as datedDays() returns them, and gives them back newest first.
// The limit is applied before the date range: the range narrows the last days but never reaches
// further back to fill the number up.
QStringList DayStatistics::consideredDays(const QStringList &datedDays, const Options &options)
{
    const int limit = dayLimit(options.daysText).value_or(0);
    const qsizetype count = datedDays.size();
    // With 10 days and a limit of 3 the loop takes indexes 9, 8 and 7. An unreadable limit counts
    // as 0 and selects nothing; one larger than the list selects all days.
    const qsizetype first = limit < count ? count - limit : 0;
    QStringList result;
    for (qsizetype i = count - 1; i >= first; --i) {
        // The names are those datedDays gave: "dd.MM.yyyy", read without a format parser.
        const QDate date = parseDateText(datedDays.at(i)).value_or(QDate());
        if (options.from.isValid() && date < options.from)
            continue;
        if (options.to.isValid() && date > options.to)
            continue;
        result.append(datedDays.at(i));
    }
    return result;
}

std::optional<DayStatistics::DayLines> DayStatistics::scan(const QStringList &lines)
{
    const qsizetype activities = lines.indexOf(activityMark, 1);
    if (activities < 1)
        return std::nullopt;
    DayLines day;
    day.comment = lines.first();
    qsizetype i = 1;
    // Stops at "2%%" at the latest. If "1%%" is absent, all lines in between are meals and the
    // five values stay empty.
    while (i < activities && lines.at(i) != energyMark)
        ++i;
    day.meals = lines.mid(1, i - 1);
    if (i < activities) {
        // A short section reads its missing values as empty, never the next section's lines.
        const auto value = [&](qsizetype k) {
            return i + k < activities ? lines.at(i + k) : QString();
        };
        day.kcal = value(1);
        day.weight = value(2);
        day.protein = value(3);
        day.fat = value(4);
        day.carbs = value(5);
    }
    const qsizetype balance = lines.indexOf(balanceMark, activities + 1);
    const qsizetype activitiesEnd = balance < 0 ? lines.size() : balance;
    // A day without "3%%" has no activity section to read.
    if (balance > 0) {
        day.activities = lines.mid(activities + 1, activitiesEnd - activities - 1);
        // True once at least one line follows the mark, even an empty one; row() then shows "0"
        // instead of a blank cell.
        day.hasEnergyValues = balance + 1 < lines.size();
        day.burned = lineAt(lines, balance + 1);
        day.water = lineAt(lines, balance + 2);
    }
    return day;
}

DayStatistics::DayStatistics(const Options &options)
    : m_options(options)
{
}

// Call once per day, newest first. Unreadable numbers do not stop the day from being added.
void DayStatistics::add(const QString &date, const DayLines &day)
{
    Day d;
    d.date = date;
    d.day = parseDateText(date).value_or(QDate());
    d.comment = day.comment;

    d.kcal = parseNumber(day.kcal);
    if (d.kcal) {
        // The sum takes the rounded value, but only days with a non-zero one are counted, so days
        // without food do not lower the calorie average.
        m_kcalSum += shownRounded(*d.kcal);
        if (roundHalfEven(*d.kcal) != 0)
            ++m_kcalDays;
    }

    if (const std::optional<double> weight = parseNumber(day.weight)) {
        d.weightText = day.weight;
        m_weightSum += *weight;
        ++m_weightCount;
        const int decimals = decimalsOf(day.weight);
        // The first weight met is kept as the newest, while the oldest is overwritten each time;
        // after the last call it belongs to the earliest day that has a weight.
        if (!m_newestWeight) {
            m_newestWeight = *weight;
            m_newestDecimals = decimals;
        }
        m_oldestWeight = *weight;
        m_oldestDecimals = decimals;
    }

    d.protein = numberOr0(day.protein);
    d.fat = numberOr0(day.fat);
    d.carbs = numberOr0(day.carbs);
    m_proteinSum += d.protein;
    m_fatSum += d.fat;
    m_carbsSum += d.carbs;
    // The averages add up the per-kg values as their cells show them.
    m_proteinPerKgSum += perKgValue(d.protein, m_options.bodyWeight);
    m_fatPerKgSum += perKgValue(d.fat, m_options.bodyWeight);
    m_carbsPerKgSum += perKgValue(d.carbs, m_options.bodyWeight);

    // A day without calories counts with the full expenditure. Surplus days lower the sum,
    // although row() leaves their cell blank.
    if (m_options.dailyExpenditure != 0)
        m_deficitSum += m_options.dailyExpenditure - d.kcal.value_or(0);

    d.hasEnergyValues = day.hasEnergyValues;
    if (day.hasEnergyValues) {
        d.burned = parseInteger(day.burned);
        d.water = parseInteger(day.water);
        // Days with nothing burned are left out of that average, whereas water is later averaged
        // over all days.
        if (d.burned && *d.burned != 0) {
            m_burnedSum += *d.burned;
            ++m_burnedDays;
        }
        m_waterSum += d.water.value_or(0);
    }
    m_days.append(std::move(d));

    for (const QString &line : day.meals) {
        // Grams are appended only when a name is, which keeps the two lists parallel. As the
        // newest day comes first, a name keeps its most recent amount.
        if (addName(fieldZero(line), m_writtenNames, m_historySeen, m_historyKeys, m_historyNames))
            m_historyGrams.append(fieldOne(line));
    }
    for (const QString &line : day.activities)
        addName(fieldZero(line), m_writtenActivities, m_activitySeen, m_activityKeys,
                m_historyActivities);
}

namespace {

// A character's lower case as QString::toLower() makes it, for every character but a
// surrogate and U+0130, whose lower case is two characters. Latin and Russian letters inline.
char16_t lowerUnit(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u >= u'A' && u <= u'Z' ? u + 0x20 : u;
    // "А" to "Я" lie exactly 0x20 below their small letters. "Ё" is outside this range and takes
    // the general path at the end.
    if (u >= 0x410 && u <= 0x42F)
        return u + 0x20;
    if (u >= 0x430 && u <= 0x45F)
        return u;
    return c.toLower().unicode();
}

bool lowersPerCharacter(QStringView text)
{
    for (const QChar c : text) {
        if (c.isSurrogate() || c.unicode() == 0x130)
            return false;
    }
    return true;
}

} // namespace

// Hashes the lower-cased characters, so texts that LowerEqual treats as equal get equal hashes.
// Both must keep using lowerUnit(), or lookups would miss.
size_t DayStatistics::LowerHash::operator()(QStringView text) const noexcept
{
    size_t hash = 0xcbf29ce484222325ULL;
    for (const QChar c : text)
        hash = (hash ^ lowerUnit(c)) * 0x100000001b3ULL;
    return hash;
}

bool DayStatistics::LowerEqual::operator()(QStringView a, QStringView b) const noexcept
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (lowerUnit(a[i]) != lowerUnit(b[i]))
            return false;
    }
    return true;
}

bool DayStatistics::inHistoryIgnoringCase(const QString &name) const
{
    // The keys are lower-cased already; a name whose lower case is that of its characters is
    // compared as it stands.
    return lowersPerCharacter(name) ? m_historyKeys.contains(name)
                                    : m_historyKeys.contains(name.toLower());
}

// Filters in two steps: exact spelling first, which needs no allocation for repeated names, then
// the lower-cased key. After "Rice", a first "rice" is remembered as a spelling but adds no name;
// the next "rice" ends at the first test. Returns true only if names grew.
bool DayStatistics::addName(QStringView name, QStringList &written, QSet<QStringView> &seen,
                            KeySet &keys, QStringList &names)
{
    if (seen.contains(name))
        return false;
    // The view in the set is of the kept copy, which lives as long as the set.
    written.append(name.toString());
    // Growing the list moves the QString objects but not their characters, so earlier views stay
    // valid. Editing a kept string would break them.
    seen.insert(QStringView(written.last()));
    const QString key = written.last().toLower();
    if (keys.contains(key))
        return false;
    keys.insert(key);
    names.append(written.last());
    return true;
}

// Index 0 is the day added first. Cells not set here stay empty.
QStringList DayStatistics::row(qsizetype i) const
{
    const Day &d = m_days.at(i);
    QStringList row(columns);
    row[0] = d.date;
    row[commentColumn] = d.comment;
    row[8] = d.kcal ? rounded(*d.kcal) : QStringLiteral("0");
    row[1] = d.weightText;
    row[2] = rounded(d.protein);
    row[3] = perKg(d.protein, m_options.bodyWeight);
    row[4] = rounded(d.fat);
    row[5] = perKg(d.fat, m_options.bodyWeight);
    row[6] = rounded(d.carbs);
    row[7] = perKg(d.carbs, m_options.bodyWeight);
    // Bread units always count 12 g of carbohydrate, whatever the meals tab shows.
    row[12] = d.carbs == 0 ? QStringLiteral("0") : floatToStrN(2, d.carbs / 12);
    // Only a positive deficit is shown. With no expenditure set the difference cannot be positive
    // for ordinary calorie values, so the cell stays blank.
    const double deficit = m_options.dailyExpenditure - d.kcal.value_or(0);
    if (deficit > 0)
        row[9] = rounded(deficit);
    // Blank cells mean the day has no such section; "0" means it has one without a readable
    // number.
    if (d.hasEnergyValues) {
        row[10] = d.burned ? QString::number(*d.burned) : QStringLiteral("0");
        row[11] = d.water ? QString::number(*d.water) : QStringLiteral("0");
    }
    return row;
}

QList<QStringList> DayStatistics::rows() const
{
    QList<QStringList> all;
    all.reserve(m_days.size());
    for (qsizetype i = 0; i < m_days.size(); ++i)
        all.append(row(i));
    return all;
}

DayStatistics::ChartValues DayStatistics::chartValues(qsizetype i) const
{
    const Day &d = m_days.at(i);
    ChartValues v;
    v.dateText = d.date;
    v.date = d.day;
    // A day without a weight leaves the value unset, so it is not mistaken for a weight of 0.
    if (!d.weightText.isEmpty())
        v.weight = parseNumber(d.weightText);
    // The rounding matches row(), so the chart and the table show the same number.
    v.kcal = d.kcal ? shownRounded(*d.kcal) : 0;
    v.burned = d.burned.value_or(0);
    v.protein = shownRounded(d.protein);
    v.fat = shownRounded(d.fat);
    v.carbs = shownRounded(d.carbs);
    return v;
}

// The columns have different divisors. For 2000, 0 and 1800 kcal the calorie average is 3800 / 2 =
// 1900, while protein, fat, carbohydrate, deficit and water are divided by all 3 days. With no
// days at all even the caption stays empty.
QStringList DayStatistics::averagesRow() const
{
    QStringList row(columns);
    const auto n = static_cast<double>(m_days.size());
    if (m_days.isEmpty())
        return row;
    row[0] = QStringLiteral("В среднем:");
    if (m_weightCount > 0)
        row[1] = floatToStrN(1, m_weightSum / m_weightCount);
    row[2] = rounded(m_proteinSum / n);
    row[3] = floatToStrN(2, m_proteinPerKgSum / n);
    row[4] = rounded(m_fatSum / n);
    row[5] = floatToStrN(2, m_fatPerKgSum / n);
    row[6] = rounded(m_carbsSum / n);
    row[7] = floatToStrN(2, m_carbsPerKgSum / n);
    if (m_kcalDays > 0)
        row[8] = rounded(m_kcalSum / m_kcalDays);
    row[9] = rounded(m_deficitSum / n);
    if (m_burnedDays > 0)
        row[10] = rounded(m_burnedSum / m_burnedDays);
    row[11] = rounded(m_waterSum / n);
    return row;
}

// Newest minus oldest, so a gain is positive. A single weighed day is both and gives 0, as does
// none.
double DayStatistics::weightChange() const
{
    if (!m_newestWeight || !m_oldestWeight)
        return 0;
    // 79,8 - 79,9 is -0,0999999999999943 in binary; the weights were typed to a few decimals.
    return roundHalfEven(*m_newestWeight - *m_oldestWeight,
                         qMax(m_newestDecimals, m_oldestDecimals));
}

QString DayStatistics::statusText(int datedDayCount) const
{
    const std::optional<int> limit = dayLimit(m_options.daysText);
    // The smaller of limit and day count: 12 days with a limit of 30 show "12", with a limit of 7
    // "7". An unreadable limit leaves the place empty.
    QString days;
    if (limit && *limit > datedDayCount)
        days = QString::number(datedDayCount);
    else if (limit)
        days = m_options.daysText.trimmed();
    const double change = weightChange();
    QString text = QStringLiteral("Всего дней: ") + QString::number(datedDayCount);
    // Only a gain needs its sign written out; a loss brings its own minus, and zero is shown
    // without one.
    if (change > 0)
        text += QStringLiteral(" | Изменение веса: +") + floatToStrN(2, change) +
                QStringLiteral(" кг (за ");
    else
        text +=
            QStringLiteral(" | Изменение веса: ") + generalText(change) + QStringLiteral("кг (за ");
    return text + days + QStringLiteral(" дн.)");
}

// Reads the part before the first bar: "12,5|3" gives 12.5. Text that is no number gives 0.
double DayStatistics::leadingNumber(const QString &cell)
{
    const qsizetype bar = cell.indexOf(QLatin1Char('|'));
    return numberOr0(bar < 0 ? cell : cell.left(bar));
}
