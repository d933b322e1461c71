#pragma once

#include <QDialog>

class QPushButton;

class TForm12 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm12)

public:
    explicit TForm12(QWidget *parent = nullptr);

    /** The site button; enabled once the server has answered the version check. */
    QPushButton *sBitBtn1 = nullptr;
};
