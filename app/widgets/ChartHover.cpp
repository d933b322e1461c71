#include "app/widgets/ChartHover.h"

#include "app/core/Numbers.h"

#include <QChart>
#include <QChartView>
#include <QToolTip>
#include <QXYSeries>

#include <cmath>

std::optional<ChartHover::Hit> ChartHover::pointAt(QChartView *view, const QPoint &pos,
                                                   const Label &label, qreal radius)
{
    QChart *chart = view->chart();
    std::optional<Hit> best;
    qreal bestDistance = radius;
    const QPointF target = chart->mapFromScene(view->mapToScene(pos));
    const QRectF area = chart->plotArea().adjusted(-radius, -radius, radius, radius);
    if (!area.contains(target))
        return std::nullopt;
    const QList<QAbstractSeries *> all = chart->series();
    for (QAbstractSeries *series : all) {
        auto *xy = qobject_cast<QXYSeries *>(series);
        if (!xy || !xy->isVisible())
            continue;
        const QList<QPointF> points = xy->points();
        for (const QPointF &point : points) {
            const QPointF at = chart->mapToPosition(point, xy);
            const qreal distance = std::hypot(at.x() - target.x(), at.y() - target.y());
            if (distance <= bestDistance) {
                bestDistance = distance;
                best = Hit{point.y(), label ? label(point) : QString()};
            }
        }
    }
    return best;
}

QString ChartHover::text(const Hit &hit)
{
    return floatToStrN(1, hit.value) + QStringLiteral(" (") + hit.label + QLatin1Char(')');
}

void ChartHover::show(QChartView *view, const QPoint &pos, const Hit &hit, double &lastValue)
{
    if (hit.value == lastValue)
        return;
    QToolTip::hideText();
    QToolTip::showText(view->viewport()->mapToGlobal(pos) + QPoint(16, 4), text(hit), view, QRect(),
                       3000);
    lastValue = hit.value;
}

void ChartHover::hide()
{
    QToolTip::hideText();
}
