#include "online/TForm34.h"

TForm34::TForm34(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form34"));
    setWindowTitle(QStringLiteral("Обмен с сервером"));
}
