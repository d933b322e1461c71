#pragma once

#include <QPoint>
#include <QPointF>
#include <QString>

#include <functional>
#include <optional>

class QChartView;

/** The value hint of the charts: the point under the mouse, shown for a new value only. */
class ChartHover
{
public:
    struct Hit {
        double value = 0;
        QString label;
    };
    using Label = std::function<QString(const QPointF &point)>;

    /**
     * The point of a shown series nearest to pos (view coordinates), within radius pixels;
     * label names its x.
     */
    static std::optional<Hit> pointAt(QChartView *view, const QPoint &pos, const Label &label,
                                      qreal radius = 6);
    /** The hint text of a hit: the value cut to 1 decimal and its label in brackets. */
    static QString text(const Hit &hit);
    /**
     * Shows the hint 16 pixels right of and 4 below pos for 3000 ms when the value differs
     * from lastValue, which then takes it.
     */
    static void show(QChartView *view, const QPoint &pos, const Hit &hit, double &lastValue);
    static void hide();
};
