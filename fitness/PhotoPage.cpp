#include "fitness/PhotoPage.h"

PhotoPage::PhotoPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PhotoPage"));
}
