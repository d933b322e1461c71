#pragma once

#include <QDialog>

class TForm30 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm30)

public:
    explicit TForm30(QWidget *parent = nullptr);
};
