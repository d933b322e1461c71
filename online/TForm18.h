#pragma once

#include <QDialog>

class TForm18 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm18)

public:
    explicit TForm18(QWidget *parent = nullptr);
};
