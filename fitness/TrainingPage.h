#pragma once

#include <QWidget>

class ClickLabel;
class DateEdit;
class QComboBox;
class QPlainTextEdit;
class QTabWidget;
class StringGridView;
class QTimeEdit;
class StringGrid;

/** The training tab: programs, the diary of the shown day and the statistics. */
class TrainingPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrainingPage)

public:
    static constexpr int trainingColumns = 11;

    explicit TrainingPage(QWidget *parent = nullptr);

    /** Renumbers the program grid and the diary grid. */
    void peresch5();
    void peresch6();

    QTabWidget *sPageControl2 = nullptr;
    StringGrid *TrenPlan = nullptr;
    StringGrid *trenka = nullptr;
    StringGridView *TrenPlanView = nullptr;
    StringGridView *trenkaView = nullptr;
    QComboBox *sComboBox7 = nullptr;
    DateEdit *sDateEdit8 = nullptr;
    QComboBox *sComboBox33 = nullptr;
    QComboBox *sComboBox5 = nullptr;
    QPlainTextEdit *sMemo1 = nullptr;
    QTimeEdit *sTimePicker4 = nullptr;
    QTimeEdit *sTimePicker5 = nullptr;
    /** The day's training summary as its hint; a click copies it. */
    ClickLabel *star7 = nullptr;
};
