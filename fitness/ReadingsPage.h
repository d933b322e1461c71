#pragma once

#include <QWidget>

class ReadingsPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReadingsPage)

public:
    explicit ReadingsPage(QWidget *parent = nullptr);
};
