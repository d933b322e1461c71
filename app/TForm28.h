#pragma once

#include <QDialog>

class QComboBox;

class TForm28 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm28)

public:
    explicit TForm28(QWidget *parent = nullptr);

    /** The profiles of the data folder. */
    QComboBox *sComboBox1 = nullptr;
};
