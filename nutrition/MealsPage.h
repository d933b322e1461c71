#pragma once

#include <QWidget>

class MealsPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MealsPage)

public:
    explicit MealsPage(QWidget *parent = nullptr);
};
