#pragma once

#include <QDialog>

class TForm15 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm15)

public:
    explicit TForm15(QWidget *parent = nullptr);
};
