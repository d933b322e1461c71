#include "fitness/TForm22.h"

TForm22::TForm22(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form22"));
    setWindowTitle(QStringLiteral("Новое лекарство или параметр"));
}
