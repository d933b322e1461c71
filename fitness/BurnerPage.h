#pragma once

#include <QWidget>

class DateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QSpinBox;
class StringGridView;
class StringGrid;

/** The burner tab: the activities of the shown day and the energy they burned. */
class BurnerPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BurnerPage)

public:
    static constexpr int activityColumns = 7;

    explicit BurnerPage(QWidget *parent = nullptr);

    /** Recounts the activities and the energy balance. */
    void peresch2();

    DateEdit *sDateEdit4 = nullptr;
    StringGrid *StringGrid3 = nullptr;
    StringGridView *StringGrid3View = nullptr;
    QLineEdit *sEdit13 = nullptr;
    QProgressBar *Gauge10 = nullptr;
    QLabel *Label59 = nullptr;
    QSpinBox *sSpinEdit7 = nullptr;
    QSpinBox *sSpinEdit8 = nullptr;
    QLineEdit *sEdit11 = nullptr;
};
