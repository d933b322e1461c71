#pragma once

#include <QString>

#include <optional>

/**
 * The text of one set of a training row: weight and repetitions ("52,5x8"), repetitions alone
 * ("12"), minutes ("15 мин") or empty.
 */
struct SetCell {
    QString weight;
    QString repetitions;
    QString minutes;

    /** "мин" first (the minutes before the first blank), then the Latin "x", else repetitions. */
    static SetCell read(const QString &text);

    /**
     * The cell a set popup writes: minutes win; else weight "x" repetitions, or the repetitions
     * alone when the weight is absent or 0. The weight keeps at most one decimal.
     */
    static QString format(std::optional<double> weight, std::optional<int> repetitions,
                          std::optional<int> minutes);

    std::optional<double> weightValue() const;
    std::optional<int> repetitionsValue() const;
    std::optional<int> minutesValue() const;
};
