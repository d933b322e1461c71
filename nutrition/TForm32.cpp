#include "nutrition/TForm32.h"

TForm32::TForm32(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form32"));
    setWindowTitle(QStringLiteral("Время"));
}
