#pragma once

#include <QStringList>

class QCategoryAxis;
class QChart;
class QDate;
class QDateTimeAxis;
class QValueAxis;

/**
 * Axes that read the way the program writes numbers and dates: round ticks with a decimal
 * comma, at most one label per shown point, never the same label twice and never one past the
 * data; an axis without data shows no ticks of its own invention.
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
     * the step needs; no data (any false) leaves an empty axis without labels.
     */
    static void setValues(QValueAxis *axis, double low, double high, bool any = true);

    /**
     * One label per point (points 0 to labels.size() - 1) while they fit, else evenly spaced;
     * a text already shown is not shown again; the range ends at the last point.
     */
    static void setPoints(QCategoryAxis *axis, const QStringList &labels, int maxShown = 12);

    /**
     * A date axis over the days first to last, whose points lie at noon: a label on every day
     * while they fit, else evenly spaced on distinct days, the last one on the last day. One
     * day is named in the axis title; no days (first invalid) leave an axis without labels.
     */
    static void setDays(QDateTimeAxis *axis, const QDate &first, const QDate &last,
                        int maxShown = 12);
    /** The moment of a day's point: its noon. */
    static qreal dayX(const QDate &day);
};
