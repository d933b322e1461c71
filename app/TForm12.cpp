#include "app/TForm12.h"

#include "app/widgets/Named.h"

#include <QPushButton>

TForm12::TForm12(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("О программе"));
    sBitBtn1 = named(new QPushButton(this), "sBitBtn1");
    sBitBtn1->setEnabled(false);
}
