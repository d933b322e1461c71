#include "app/TForm28.h"

TForm28::TForm28(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form28"));
    setWindowTitle(QStringLiteral("Анкета клиента"));
}
