#pragma once

#include <QWidget>

class PhotoPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PhotoPage)

public:
    explicit PhotoPage(QWidget *parent = nullptr);
};
