#pragma once

#include <QDialog>

class TForm14 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm14)

public:
    explicit TForm14(QWidget *parent = nullptr);
};
