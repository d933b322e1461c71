/*
 * Declares a QDialog that adds only its own constructor.
 */
#pragma once

#include <QDialog>

class TForm29 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm29)

public:
    explicit TForm29(QWidget *parent = nullptr);
};
