#include "nutrition/core/DayStatistics.h"

#include "app/core/DateTimeText.h"
#include "app/core/Numbers.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const QString energyMark = QStringLiteral("1%%");
const QString activityMark = QStringLiteral("2%%");
const QString balanceMark = QStringLiteral("3%%");

QString lineAt(const QStringList &lines, qsizetype index)
{
    return index >= 0 && index < lines.size() ? lines.at(index) : QString();
}

QString fieldZero(const QString &line)
{
    const qsizetype end = line.indexOf(QLatin1Char(';'));
    return end < 0 ? line : line.left(end);
}

QString fieldOne(const QString &line)
{
    const qsizetype start = line.indexOf(QLatin1Char(';'));
    if (start < 0)
        return {};
    const qsizetype end = line.indexOf(QLatin1Char(';'), start + 1);
    const QString field = end < 0 ? line.mid(start + 1) : line.mid(start + 1, end - start - 1);
    return field == u" " ? QString() : field;
}

double numberOr0(const QString &text)
{
    return parseNumber(text).value_or(0);
}

// The decimals of a number as typed: "79,85" has 2.
int decimalsOf(const QString &number)
{
    const QString text = number.trimmed();
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    return comma < 0 ? 0 : static_cast<int>(text.size() - comma - 1);
}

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

} // namespace

QStringList DayStatistics::datedDays(const QStringList &fileNames)
{
    static const QRegularExpression dayName(
        QStringLiteral("^(\\d\\d)\\.(\\d\\d)\\.(\\d{4})\\.txt$"),
        QRegularExpression::CaseInsensitiveOption);
    QList<std::pair<QDate, QString>> days;
    days.reserve(fileNames.size());
    for (const QString &name : fileNames) {
        const QRegularExpressionMatch m = dayName.match(name);
        if (!m.hasMatch())
            continue;
        const QDate date(m.capturedView(3).toInt(), m.capturedView(2).toInt(),
                         m.capturedView(1).toInt());
        if (date.isValid())
            days.append({date, name.left(10)});
    }
    std::stable_sort(days.begin(), days.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList result;
    result.reserve(days.size());
    for (const auto &day : std::as_const(days))
        result.append(day.second);
    return result;
}

std::optional<int> DayStatistics::dayLimit(const QString &daysText)
{
    return parseInteger(daysText, false);
}

QStringList DayStatistics::consideredDays(const QStringList &datedDays, const Options &options)
{
    const int limit = dayLimit(options.daysText).value_or(0);
    const qsizetype count = datedDays.size();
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
    for (; i < activities && lines.at(i) != energyMark; ++i) {
        const QString &line = lines.at(i);
        day.meals.append({fieldZero(line), fieldOne(line)});
    }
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
        for (qsizetype a = activities + 1; a < activitiesEnd; ++a)
            day.activities.append(fieldZero(lines.at(a)));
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

void DayStatistics::add(const QString &date, const DayLines &day)
{
    QStringList row(columns);
    row[0] = date;
    row[commentColumn] = day.comment;

    const std::optional<double> kcal = parseNumber(day.kcal);
    row[8] = kcal ? rounded(*kcal) : QStringLiteral("0");
    m_kcalSum += numberOr0(row[8]);
    if (row[8] != u"0")
        ++m_kcalDays;

    if (const std::optional<double> weight = parseNumber(day.weight)) {
        row[1] = day.weight;
        m_weightSum += *weight;
        ++m_weightCount;
        const int decimals = decimalsOf(day.weight);
        if (!m_newestWeight) {
            m_newestWeight = *weight;
            m_newestDecimals = decimals;
        }
        m_oldestWeight = *weight;
        m_oldestDecimals = decimals;
    }

    const double protein = numberOr0(day.protein);
    const double fat = numberOr0(day.fat);
    const double carbs = numberOr0(day.carbs);
    m_proteinSum += protein;
    m_fatSum += fat;
    m_carbsSum += carbs;
    row[2] = rounded(protein);
    row[3] = perKg(protein, m_options.bodyWeight);
    row[4] = rounded(fat);
    row[5] = perKg(fat, m_options.bodyWeight);
    row[6] = rounded(carbs);
    row[7] = perKg(carbs, m_options.bodyWeight);
    m_proteinPerKgSum += numberOr0(row[3]);
    m_fatPerKgSum += numberOr0(row[5]);
    m_carbsPerKgSum += numberOr0(row[7]);
    // Bread units always count 12 g of carbohydrate, whatever the meals tab shows.
    row[12] = carbs == 0 ? QStringLiteral("0") : floatToStrN(2, carbs / 12);

    const double deficit = m_options.dailyExpenditure - kcal.value_or(0);
    if (m_options.dailyExpenditure != 0)
        m_deficitSum += deficit;
    if (deficit > 0)
        row[9] = rounded(deficit);

    if (day.hasEnergyValues) {
        const std::optional<int> burned = parseInteger(day.burned);
        row[10] = burned ? QString::number(*burned) : QStringLiteral("0");
        const std::optional<int> water = parseInteger(day.water);
        row[11] = water ? QString::number(*water) : QStringLiteral("0");
        if (burned && *burned != 0) {
            m_burnedSum += *burned;
            ++m_burnedDays;
        }
        m_waterSum += water.value_or(0);
    }
    m_rows.append(row);

    for (const auto &[name, grams] : day.meals) {
        if (!m_historySeen.insert(name).second)
            continue;
        const QString key = name.toLower();
        if (m_historyKeys.contains(key))
            continue;
        m_historyKeys.insert(key);
        m_historyNames.append(name);
        m_historyGrams.append(grams);
    }
    for (const QString &name : day.activities) {
        if (!m_activitySeen.insert(name).second)
            continue;
        const QString key = name.toLower();
        if (m_activityKeys.contains(key))
            continue;
        m_activityKeys.insert(key);
        m_historyActivities.append(name);
    }
}

QStringList DayStatistics::averagesRow() const
{
    QStringList row(columns);
    const auto n = static_cast<double>(m_rows.size());
    if (m_rows.isEmpty())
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
    QString days;
    if (limit && *limit > datedDayCount)
        days = QString::number(datedDayCount);
    else if (limit)
        days = m_options.daysText.trimmed();
    const double change = weightChange();
    QString text = QStringLiteral("Всего дней: ") + QString::number(datedDayCount);
    if (change > 0)
        text += QStringLiteral(" | Изменение веса: +") + floatToStrN(2, change) +
                QStringLiteral(" кг (за ");
    else
        text +=
            QStringLiteral(" | Изменение веса: ") + generalText(change) + QStringLiteral("кг (за ");
    return text + days + QStringLiteral(" дн.)");
}

double DayStatistics::leadingNumber(const QString &cell)
{
    const qsizetype bar = cell.indexOf(QLatin1Char('|'));
    return numberOr0(bar < 0 ? cell : cell.left(bar));
}
