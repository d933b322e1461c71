#include "nutrition/StatisticsPage.h"

StatisticsPage::StatisticsPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StatisticsPage"));
}

void StatisticsPage::sTabSheet0Show()
{
}
