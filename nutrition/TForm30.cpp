#include "nutrition/TForm30.h"

TForm30::TForm30(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form30"));
    setWindowTitle(QStringLiteral("Стоимость продуктов"));
}
