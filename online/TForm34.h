#pragma once

#include <QDialog>

class TForm34 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm34)

public:
    explicit TForm34(QWidget *parent = nullptr);
};
