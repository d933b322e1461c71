#pragma once

#include <QDialog>

class QLabel;

class TForm7 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm7)

public:
    explicit TForm7(QWidget *parent = nullptr);

    // The energy factors of protein, fat and carbohydrate, switched by the settings.
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
};
