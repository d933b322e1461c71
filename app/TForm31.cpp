#include "app/TForm31.h"

TForm31::TForm31(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form31"));
    setWindowTitle(QStringLiteral("Установить пароль"));
}
