#pragma once

#include <QWidget>

class DateEdit;

class PhotoPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PhotoPage)

public:
    explicit PhotoPage(QWidget *parent = nullptr);

    DateEdit *sDateEdit3 = nullptr;
};
