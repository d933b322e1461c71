#include "app/TForm24.h"

TForm24::TForm24(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form24"));
    setWindowTitle(QStringLiteral("Обучение"));
}
