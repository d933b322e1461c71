#pragma once

class QChart;

/**
 * Makes each legend marker of chart switch its series on and off; the marker of a hidden
 * series stays, greyed, to bring it back. Call after the series are added.
 */
void legendTogglesSeries(QChart *chart);
