#pragma once

#include <QDialog>

class TForm32 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm32)

public:
    explicit TForm32(QWidget *parent = nullptr);
};
