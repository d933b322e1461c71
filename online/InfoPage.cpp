#include "online/InfoPage.h"

InfoPage::InfoPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("InfoPage"));
}
