/*
 * Watches the mouse events of a chart view's viewport and shows a tooltip for the nearest visible
 * point. A move goes through eventFilter to mouseMove, which searches the XY series, builds the
 * text from the value and the stored label, and compares the value with one shared by all charts
 * in the process. Leaving the viewport hides the tooltip but keeps that shared value.
 */
#include "app/widgets/ChartHover.h"

#include "app/core/Numbers.h"
#include "app/widgets/PlainText.h"

#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QXYSeries>

#include <cmath>
#include <limits>

ChartHover::ChartHover(QChartView *view)
    : QObject(view)
    , m_view(view)
    , m_viewport(view->viewport())
{
    // Without tracking, move events arrive only while a button is held down.
    view->setMouseTracking(true);
    view->viewport()->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
}

void ChartHover::setLabels(QXYSeries *series, const QStringList &labels)
{
    // The series is only a key here: its labels stay until they are replaced or clearLabels is
    // called.
    m_labels.insert(series, labels);
}

void ChartHover::clearLabels()
{
    m_labels.clear();
}

double &ChartHover::lastValue()
{
    // NaN differs from every number, so the first point hovered always gets its hint.
    static double value = std::numeric_limits<double>::quiet_NaN();
    return value;
}

bool ChartHover::mouseMove(const QPoint &pos)
{
    if (!m_view)
        return false;
    QChart *chart = m_view->chart();
    // mapToPosition answers in the chart's coordinates, so the mouse position is brought there
    // through the scene first.
    const QPointF scenePos = m_view->mapToScene(pos);
    const QPointF chartPos = chart->mapFromScene(scenePos);
    // Where points of several series lie close together, the nearest one is meant.
    QXYSeries *bestSeries = nullptr;
    qsizetype bestIndex = -1;
    qreal bestDistance = std::numeric_limits<qreal>::max();
    for (QAbstractSeries *abstract : chart->series()) {
        auto *series = qobject_cast<QXYSeries *>(abstract);
        if (!series || !series->isVisible())
            continue;
        // A point is under the mouse within its marker and a few pixels around it.
        const qreal reach = qMax<qreal>(series->markerSize(), 3) / 2 + 4;
        const QList<QPointF> points = series->points();
        for (qsizetype i = 0; i < points.size(); ++i) {
            const QPointF at = chart->mapToPosition(points.at(i), series);
            // The reach bounds a square around the point: a marker of size 10 gives 10 / 2 + 4 = 9
            // pixels each way.
            if (std::abs(at.x() - chartPos.x()) > reach || std::abs(at.y() - chartPos.y()) > reach)
                continue;
            const qreal distance = std::hypot(at.x() - chartPos.x(), at.y() - chartPos.y());
            // At equal distances the point found first stays.
            if (distance < bestDistance) {
                bestDistance = distance;
                bestSeries = series;
                bestIndex = i;
            }
        }
    }
    if (!bestSeries)
        return false;
    const double value = bestSeries->at(bestIndex).y();
    // Values are compared, not points: moving to a neighbour of the same value leaves the hint as
    // it is.
    if (value != lastValue()) {
        m_shownText = floatToStrN(1, value);
        if (!m_valueOnly)
            m_shownText += QStringLiteral(" (") + m_labels.value(bestSeries).value(bestIndex) +
                           QLatin1Char(')');
        QToolTip::hideText();
        QToolTip::showText(m_view->viewport()->mapToGlobal(pos + QPoint(16, 4)),
                           plainHint(m_shownText), m_view->viewport(), QRect(), 3000);
    }
    lastValue() = value;
    return true;
}

void ChartHover::mouseLeave()
{
    QToolTip::hideText();
}

bool ChartHover::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport's last events come while the view is being destroyed: it is not asked then.
    if (watched == m_viewport) {
        if (event->type() == QEvent::MouseMove)
            mouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
        else if (event->type() == QEvent::Leave)
            mouseLeave();
    }
    // The base filter returns false, so the viewport still receives the event.
    return QObject::eventFilter(watched, event);
}
