#pragma once

#include <QDialog>

class TForm7 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm7)

public:
    explicit TForm7(QWidget *parent = nullptr);
};
