#pragma once

#include <QDialog>

class TForm12 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm12)

public:
    explicit TForm12(QWidget *parent = nullptr);
};
