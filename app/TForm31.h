#pragma once

#include <QDialog>

class TForm31 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm31)

public:
    explicit TForm31(QWidget *parent = nullptr);
};
