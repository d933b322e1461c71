#pragma once

#include <QDateTime>
#include <QDateTimeAxis>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QValueAxis>

// The labels a value axis draws: its ticks in its label format, written as the chart's locale
// writes numbers (the chart's own drawing of a "%.Nf" format).
inline QStringList valueLabels(const QValueAxis &axis, const QLocale &locale)
{
    if (!axis.labelsVisible())
        return {};
    static const QRegularExpression decimals(QStringLiteral("^%\\.(\\d+)f$"));
    const QRegularExpressionMatch format = decimals.match(axis.labelFormat());
    const int precision = format.hasMatch() ? format.captured(1).toInt() : 6;
    QStringList labels;
    const int ticks = axis.tickCount();
    for (int i = 0; i < ticks; ++i) {
        const double value = axis.min() + i * (axis.max() - axis.min()) / (ticks - 1);
        labels << locale.toString(value, 'f', precision);
    }
    return labels;
}

// The labels a date axis draws: its ticks, evenly over its range, in its format.
inline QStringList dateLabels(const QDateTimeAxis &axis)
{
    if (!axis.labelsVisible())
        return {};
    QStringList labels;
    const int ticks = axis.tickCount();
    const qint64 from = axis.min().toMSecsSinceEpoch();
    const qint64 to = axis.max().toMSecsSinceEpoch();
    for (int i = 0; i < ticks; ++i)
        labels << QDateTime::fromMSecsSinceEpoch(from + i * (to - from) / (ticks - 1))
                      .toString(axis.format());
    return labels;
}
