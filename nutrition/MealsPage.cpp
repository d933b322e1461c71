#include "nutrition/MealsPage.h"

MealsPage::MealsPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sTabSheet1"));
}
