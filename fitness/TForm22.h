#pragma once

#include <QDialog>

class TForm22 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm22)

public:
    explicit TForm22(QWidget *parent = nullptr);
};
