/*
 * Declares a dialog that adds only a constructor to QDialog.
 */
#pragma once

#include <QDialog>

class TForm21 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm21)

public:
    explicit TForm21(QWidget *parent = nullptr);
};
