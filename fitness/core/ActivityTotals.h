#pragma once

#include <QString>

class StringGrid;

/** The activity grid's columns. */
namespace ActivityColumn {
constexpr int Name = 0;
constexpr int Minutes = 1;
constexpr int Kcal = 2;
constexpr int Comment = 3;
constexpr int Delete = 4;
constexpr int Selected = 5;
constexpr int ActivityId = 6;
} // namespace ActivityColumn

/** The totals of the activity grid and the energy balance of the day. */
struct ActivityTotals {
    double burnedKcal = 0;
    qint64 minutes = 0;
    QString burned;     // "Вы примерно сожгли: ..."
    QString weightLine; // "Расчет для указаного веса (...)"
    int balanceGauge = 0;
    QString balance;     // balance / norm
    QString balanceHint; // eaten - burned, or eaten alone

    /**
     * Drops every row but the last whose minutes or energy is not a whole number, then sums the
     * grid; a cell that is not a whole number counts as 0.
     */
    static ActivityTotals recalculate(StringGrid &grid, double bodyWeight, double eatenKcal,
                                      double kcalNorm);
};
