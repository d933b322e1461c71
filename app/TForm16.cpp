#include "app/TForm16.h"

TForm16::TForm16(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form16"));
    setWindowTitle(QStringLiteral("Изменить время"));
}
