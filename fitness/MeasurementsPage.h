#pragma once

#include <QWidget>

class DateEdit;

class MeasurementsPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MeasurementsPage)

public:
    explicit MeasurementsPage(QWidget *parent = nullptr);

    DateEdit *sDateEdit2 = nullptr;
};
