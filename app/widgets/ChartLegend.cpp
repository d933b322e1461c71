#include "app/widgets/ChartLegend.h"

#include <QAbstractSeries>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>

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
