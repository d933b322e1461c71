#include "nutrition/StatisticsPage.h"

#include "app/core/StringGrid.h"
#include "app/widgets/Named.h"
#include "app/widgets/StringGridView.h"

#include <QVBoxLayout>

StatisticsPage::StatisticsPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StatisticsPage"));
    StringGrid2 = named(new StringGrid(dayColumns, this), "StringGrid2");
    StringGrid2View = named(new StringGridView(this), "StringGrid2View");
    StringGrid2View->setGrid(StringGrid2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(StringGrid2View);
}

void StatisticsPage::sTabSheet0Show()
{
}
