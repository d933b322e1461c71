#pragma once

#include <QDialog>

class TForm19 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm19)

public:
    explicit TForm19(QWidget *parent = nullptr);
};
