#include "nutrition/TForm10.h"

TForm10::TForm10(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Микшер продуктов"));
}
