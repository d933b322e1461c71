#pragma once

#include <QDialog>

class TForm10 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm10)

public:
    explicit TForm10(QWidget *parent = nullptr);
};
