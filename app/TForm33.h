#pragma once

#include <QDialog>

class TForm33 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm33)

public:
    explicit TForm33(QWidget *parent = nullptr);
};
