#include "app/widgets/ChartLegend.h"

#include <QAbstractSeries>
#include <QChart>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QXYSeries>

void legendTogglesSeries(QChart *chart)
{
    for (QLegendMarker *marker : chart->legend()->markers()) {
        QObject::connect(marker, &QLegendMarker::clicked, chart, [marker] {
            QAbstractSeries *series = marker->series();
            series->setVisible(!series->isVisible());
            // Hiding a series hides its marker too; the marker stays to bring it back.
            marker->setVisible(true);
            QColor label = marker->labelBrush().color();
            label.setAlphaF(series->isVisible() ? 1.0 : 0.4);
            marker->setLabelBrush(label);
        });
    }
}

void legendListsSeriesWithPoints(QChart *chart, const QList<QAbstractSeries *> &unlisted)
{
    for (QLegendMarker *marker : chart->legend()->markers()) {
        const auto *line = qobject_cast<const QXYSeries *>(marker->series());
        marker->setVisible(line && line->count() > 0 && !unlisted.contains(marker->series()));
    }
    // The legend lays its entries out again only when told.
    chart->legend()->layout()->invalidate();
}
