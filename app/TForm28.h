#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

class TForm28 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm28)

public:
    explicit TForm28(QWidget *parent = nullptr);

    /** The profiles of the data folder. */
    QComboBox *sComboBox1 = nullptr;
    /** "Подпись печатного рациона сверху листа": printed above the meal table. */
    QLineEdit *sEdit8 = nullptr;
};
