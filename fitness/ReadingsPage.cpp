#include "fitness/ReadingsPage.h"

#include "app/core/StringGrid.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/Named.h"
#include "app/widgets/StringGridView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ReadingsPage::ReadingsPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ReadingsPage"));
    sDateEdit5 = named(new DateEdit(this), "sDateEdit5");
    med = named(new StringGrid(readingColumns, this), "med");
    memory = named(new StringGrid(reminderColumns, this), "memory");
    medView = named(new StringGridView(this), "medView");
    medView->setGrid(med);
    memoryView = named(new StringGridView(this), "memoryView");
    memoryView->setGrid(memory);
    auto *grids = new QHBoxLayout;
    grids->addWidget(medView, 3);
    grids->addWidget(memoryView, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sDateEdit5, 0, Qt::AlignLeft);
    layout->addLayout(grids, 1);
}

void ReadingsPage::peresch3()
{
}

void ReadingsPage::peresch4()
{
}
