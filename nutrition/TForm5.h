#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class StringGridView;
class StringGrid;

/** The water counter and the day's water log. */
class TForm5 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm5)

public:
    explicit TForm5(QWidget *parent = nullptr);

    /** "Вода: <ml> мл." and "Лимит: <limit>" on two lines, as the gauges' hints show it. */
    static QString statusText(int waterMl, int limit);
    /** The hidden "Посчитать": the day's water from the log, shown, and the day scored. */
    void sButton1Click();

    StringGrid *watersg = nullptr;
    StringGridView *watersgView = nullptr;
    /** The day's water against the norm, and the status panel below it. */
    QProgressBar *sGauge3 = nullptr;
    QLabel *sPanel3 = nullptr;
};
