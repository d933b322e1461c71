#pragma once

#include <QList>

class QAbstractSeries;
class QChart;

/**
 * Makes each legend marker of chart switch its series on and off; the marker of a hidden
 * series stays, greyed, to bring it back. Call after the series are added.
 */
void legendTogglesSeries(QChart *chart);

/**
 * Lists in chart's legend the line series that have points, but for the unlisted ones; a
 * series without points has nothing to name. Call after the series are filled.
 */
void legendListsSeriesWithPoints(QChart *chart, const QList<QAbstractSeries *> &unlisted = {});
