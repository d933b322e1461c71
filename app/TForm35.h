#pragma once

#include <QDialog>

class TForm35 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm35)

public:
    explicit TForm35(QWidget *parent = nullptr);
};
