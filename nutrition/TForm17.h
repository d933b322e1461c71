#pragma once

#include <QDialog>

class TForm17 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm17)

public:
    explicit TForm17(QWidget *parent = nullptr);
};
