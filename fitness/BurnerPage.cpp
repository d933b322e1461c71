#include "fitness/BurnerPage.h"

BurnerPage::BurnerPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BurnerPage"));
}
