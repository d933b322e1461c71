#pragma once

#include <QObject>

class TForm1;

/**
 * The norms of the shown day as the main window's edits set them: the calorie limit with the
 * gauge ranges and the macro norms it drives, the day's weight in its two edits, the water
 * limit and gauge, and the time since the last meal in the status label.
 */
class DayNorms : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DayNorms)

public:
    explicit DayNorms(TForm1 &form);

    /** The limit edit's change: kcalNorm, the gauge ranges and the macro norms. */
    void sEdit3Change();
    /** Entering the limit edit takes its number as the kcal norm, unrounded. */
    void sEdit3Enter();
    /** A typed limit ends the automatic filling of a new profile. */
    void sEdit3KeyUp();
    /** Leaving a weight edit copies the weight to the other and saves the day. */
    void sEdit6Exit();
    void sEdit13Exit();
    void waterLimitEditChange();
    /** Opens the water counter with the gauge's range and the day's water. */
    void waterGaugeClick();
    /** Every second: the time since the last meal, on the meals tab. */
    void Timer8Timer();

    /** The macro gauges' ranges and the norm edits show the norms, rounded. */
    void showMacroNorms();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TForm1 &m_form;
};
