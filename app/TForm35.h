#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

/** The loading window shown while the food bases load at the first log-in. */
class TForm35 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm35)

public:
    explicit TForm35(QWidget *parent = nullptr);

    QLabel *sLabel1 = nullptr;
    QProgressBar *sGauge1 = nullptr;
};
