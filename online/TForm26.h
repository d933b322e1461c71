#pragma once

#include <QDialog>

class TForm26 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm26)

public:
    explicit TForm26(QWidget *parent = nullptr);
};
