#include "fitness/ReadingsPage.h"

#include "app/core/StringGrid.h"
#include "app/widgets/Named.h"

#include <QHBoxLayout>
#include <QTableView>

ReadingsPage::ReadingsPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ReadingsPage"));
    med = named(new StringGrid(readingColumns, this), "med");
    memory = named(new StringGrid(reminderColumns, this), "memory");
    medView = named(new QTableView(this), "medView");
    medView->setModel(med);
    memoryView = named(new QTableView(this), "memoryView");
    memoryView->setModel(memory);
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
