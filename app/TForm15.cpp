#include "app/TForm15.h"

TForm15::TForm15(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form15"));
    setWindowTitle(QStringLiteral("Введите число"));
}
