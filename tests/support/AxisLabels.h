#pragma once

#include <QDateTime>
#include <QDateTimeAxis>
#include <QStringList>
#include <QValueAxis>

// The labels a value axis draws: its ticks in its label format, in the program's numbers.
inline QStringList valueLabels(const QValueAxis &axis)
{
    if (!axis.labelsVisible())
        return {};
    QStringList labels;
    const int ticks = axis.tickCount();
    for (int i = 0; i < ticks; ++i) {
        const double value = axis.min() + i * (axis.max() - axis.min()) / (ticks - 1);
        labels << QString::asprintf(axis.labelFormat().toLatin1().constData(), value)
                      .replace(QLatin1Char('.'), QLatin1Char(','));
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
