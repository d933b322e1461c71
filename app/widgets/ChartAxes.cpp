#include "app/widgets/ChartAxes.h"

#include "app/core/Clock.h"

#include <QCategoryAxis>
#include <QChart>
#include <QDate>
#include <QDateTimeAxis>
#include <QLocale>
#include <QSet>
#include <QValueAxis>

#include <cmath>

void ChartAxes::useProgramNumbers(QChart *chart)
{
    // A decimal comma and no group separator: 1500, as the program writes it.
    QLocale numbers(QLocale::Russian, QLocale::Russia);
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    chart->setLocale(numbers);
    chart->setLocalizeNumbers(true);
}

double ChartAxes::roundStep(double span, int ticks)
{
    if (!(span > 0) || ticks < 1)
        return 1;
    const double rough = span / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 2.5, 5.0}) {
        if (rough <= factor * power * (1 + 1e-9))
            return factor * power;
    }
    return 10 * power;
}

void ChartAxes::setValues(QValueAxis *axis, double low, double high, bool any)
{
    if (!any) {
        axis->setLabelsVisible(false);
        axis->setTickCount(2);
        axis->setMinorTickCount(0);
        axis->setRange(0, 1);
        return;
    }
    axis->setLabelsVisible(true);
    if (high < low)
        std::swap(low, high);
    if (high == low) {
        // One value: a round step around it.
        const double pad = low != 0 ? std::abs(low) * 0.1 : 1;
        low -= pad;
        high += pad;
    }
    const double step = roundStep(high - low);
    const double first = std::floor(low / step + 1e-9) * step;
    const double last = std::ceil(high / step - 1e-9) * step;
    const int intervals = qMax(1, static_cast<int>(std::lround((last - first) / step)));
    // As many decimals as the step has: 2,5 needs one, 0,25 two.
    int decimals = 0;
    while (decimals < 6 && std::abs(step * std::pow(10.0, decimals) -
                                    std::round(step * std::pow(10.0, decimals))) > 1e-6)
        ++decimals;
    axis->setTickType(QValueAxis::TicksFixed);
    axis->setMinorTickCount(0);
    axis->setTickCount(intervals + 1);
    axis->setRange(first, first + intervals * step);
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
}

void ChartAxes::setPoints(QCategoryAxis *axis, const QStringList &labels, int maxShown)
{
    for (const QString &label : axis->categoriesLabels())
        axis->remove(label);
    const qsizetype count = labels.size();
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    if (count == 0) {
        axis->setRange(0, 1);
        return;
    }
    const qsizetype step = qMax<qsizetype>(1, (count + maxShown - 1) / qMax(1, maxShown));
    QSet<QString> shown;
    for (qsizetype i = 0; i < count; i += step) {
        const QString &label = labels.at(i);
        if (label.isEmpty() || shown.contains(label))
            continue;
        shown.insert(label);
        axis->append(label, static_cast<double>(i));
    }
    axis->setRange(-0.5, static_cast<double>(count) - 0.5);
}

qreal ChartAxes::dayX(const QDate &day)
{
    return static_cast<qreal>(QDateTime(day, QTime(12, 0)).toMSecsSinceEpoch());
}

void ChartAxes::setDays(QDateTimeAxis *axis, const QDate &first, const QDate &last, int maxShown)
{
    axis->setFormat(QStringLiteral("dd.MM"));
    axis->setTitleText(QString());
    const qint64 days = first.isValid() && last.isValid() ? first.daysTo(last) + 1 : 0;
    if (days <= 1) {
        // A single point: its day in the title, no ticks around it that name other days.
        const QDate day = first.isValid() ? first : Clock::today();
        const qreal halfDay = 12.0 * 3600 * 1000;
        axis->setLabelsVisible(false);
        axis->setTickCount(2);
        axis->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(dayX(day) - halfDay)),
                       QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(dayX(day) + halfDay)));
        if (days == 1)
            axis->setTitleText(first.toString(QStringLiteral("dd.MM.yyyy")));
        return;
    }
    axis->setLabelsVisible(true);
    // Ticks at least a day apart fall on distinct days; the last one is the last day.
    axis->setTickCount(static_cast<int>(qMin<qint64>(days, qMax(2, maxShown))));
    axis->setRange(QDateTime(first, QTime(12, 0)), QDateTime(last, QTime(12, 0)));
}
