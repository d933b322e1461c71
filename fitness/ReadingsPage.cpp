#include "fitness/ReadingsPage.h"

ReadingsPage::ReadingsPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ReadingsPage"));
}
