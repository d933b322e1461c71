#pragma once

#include <QWidget>

class InfoPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InfoPage)

public:
    explicit InfoPage(QWidget *parent = nullptr);
};
