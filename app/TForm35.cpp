#include "app/TForm35.h"

TForm35::TForm35(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form35"));
    setWindowTitle(QStringLiteral("Загрузка"));
}
