#include "online/TForm18.h"

TForm18::TForm18(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form18"));
    setWindowTitle(QStringLiteral("Синхронизация"));
}
