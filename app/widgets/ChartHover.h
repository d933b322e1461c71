#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QChartView;
class QWidget;
class QXYSeries;

/**
 * The value hint of a chart: the point under the mouse, cut to one decimal and followed by its
 * label, shown at the cursor for 3000 ms only when it differs from the last value any chart
 * showed. Leaving the chart hides it.
 */
class ChartHover : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChartHover)

public:
    explicit ChartHover(QChartView *view);

    /** The labels of a series' points, by point index. */
    void setLabels(QXYSeries *series, const QStringList &labels);
    QStringList labels(QXYSeries *series) const { return m_labels.value(series); }
    void clearLabels();
    /** The hint holds the value alone, without the point's label. */
    void setValueOnly(bool on) { m_valueOnly = on; }

    /** The value last shown by any chart's hint (chartHoverValue). */
    static double &lastValue();

    /** The mouse at a position of the view's viewport; true when a point is under it. */
    bool mouseMove(const QPoint &pos);
    void mouseLeave();

    /** The text of the hint last shown, for its tests. */
    QString shownText() const { return m_shownText; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QChartView> m_view;
    QPointer<QWidget> m_viewport;
    QHash<QXYSeries *, QStringList> m_labels;
    QString m_shownText;
    bool m_valueOnly = false;
};
