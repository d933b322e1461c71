#pragma once

#include <QStringList>

class QCategoryAxis;
class QChart;
class QDate;
class QValueAxis;

/**
 * Axes that read the way the program writes numbers and dates: round ticks with a decimal
 * comma, dates as "dd.MM", as many labels as the plot holds whole and horizontal, never the same
 * label twice and never one past the data; an axis without data shows no ticks of its own
 * invention. An axis of a chart is fitted again each time the chart's plot changes its size.
 */
class ChartAxes
{
public:
    /** Numbers on the chart's axes in the program's format (a decimal comma). */
    static void useProgramNumbers(QChart *chart);

    /** A round step for about `ticks` intervals over a span: 1, 2, 2,5 or 5 times a power of 10. */
    static double roundStep(double span, int ticks = 5);

    /**
     * Ticks at round values from below low to above high, written with as many decimals as
     * the step needs, no closer than their labels allow; no data (any false) leaves an empty
     * axis without labels.
     */
    static void setValues(QValueAxis *axis, double low, double high, bool any = true);

    /**
     * Labels at the points 0 to dates.size() - 1, named by their dates ("dd.MM.yyyy"): every
     * point's while they fit, else evenly spaced, a text already shown not again. Each reads
     * "dd.MM", with the year in the axis title when all points share it, and "dd.MM.yy" when
     * they do not; the range ends half a point past the last point. No dates leave an axis
     * without labels.
     */
    static void setDatePoints(QCategoryAxis *axis, const QStringList &dates);

    /**
     * An axis over the days first to last, whose points lie at noon (dayX), labelled as
     * setDatePoints labels; no days (first invalid) leave an axis without labels.
     */
    static void setDays(QCategoryAxis *axis, const QDate &first, const QDate &last);
    /** The x value of a day's point: its noon. */
    static qreal dayX(const QDate &day);
};
