#pragma once

#include <QStringList>
#include <QWidget>

class DateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class StringGridView;
class StringGrid;

/** The meals tab: the meal grid of the shown day, its totals and gauges. */
class MealsPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MealsPage)

public:
    static constexpr int mealColumns = 20;

    explicit MealsPage(QWidget *parent = nullptr);

    /** Recounts the meals and the day totals. */
    void peresch1();

    StringGrid *sg = nullptr;
    StringGridView *sgView = nullptr;
    DateEdit *sDateEdit1 = nullptr;
    QLineEdit *sEdit6 = nullptr;
    QLineEdit *gram1 = nullptr;
    QProgressBar *sGauge1 = nullptr;
    QProgressBar *sGauge2 = nullptr;
    QProgressBar *sGauge4 = nullptr;
    QProgressBar *sGauge5 = nullptr;
    QProgressBar *waterGauge = nullptr;
    QLabel *slabel13 = nullptr;
    QLabel *Label44 = nullptr;
    QLabel *Label38 = nullptr;
    QPushButton *sBitBtn85 = nullptr;
    /** The meal undo log: a snapshot per save. */
    QStringList Memo3;
};
