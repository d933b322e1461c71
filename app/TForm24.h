#pragma once

#include <QDialog>

class TForm24 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm24)

public:
    explicit TForm24(QWidget *parent = nullptr);
};
