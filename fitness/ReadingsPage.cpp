#include "fitness/ReadingsPage.h"

#include "app/core/StringGrid.h"
#include "app/widgets/Named.h"
#include "app/widgets/StringGridView.h"

#include <QHBoxLayout>

ReadingsPage::ReadingsPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ReadingsPage"));
    med = named(new StringGrid(readingColumns, this), "med");
    memory = named(new StringGrid(reminderColumns, this), "memory");
    medView = named(new StringGridView(this), "medView");
    medView->setGrid(med);
    memoryView = named(new StringGridView(this), "memoryView");
    memoryView->setGrid(memory);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(medView, 3);
    layout->addWidget(memoryView, 2);
}

void ReadingsPage::peresch3()
{
}

void ReadingsPage::peresch4()
{
}
