#pragma once

#include <QDialog>

class TForm16 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm16)

public:
    explicit TForm16(QWidget *parent = nullptr);
};
