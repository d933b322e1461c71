#pragma once

#include <QWidget>

class BurnerPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BurnerPage)

public:
    explicit BurnerPage(QWidget *parent = nullptr);
};
