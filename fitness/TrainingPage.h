#pragma once

#include <QWidget>

class TrainingPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrainingPage)

public:
    explicit TrainingPage(QWidget *parent = nullptr);
};
