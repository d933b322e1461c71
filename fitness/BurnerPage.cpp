#include "fitness/BurnerPage.h"

#include "app/core/StringGrid.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/Named.h"
#include "app/widgets/StringGridView.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>

BurnerPage::BurnerPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BurnerPage"));
    sDateEdit4 = named(new DateEdit(this), "sDateEdit4");
    StringGrid3 = named(new StringGrid(activityColumns, this), "StringGrid3");
    StringGrid3View = named(new StringGridView(this), "StringGrid3View");
    StringGrid3View->setGrid(StringGrid3);
    sEdit13 = named(new QLineEdit(this), "sEdit13");
    sEdit13->setToolTip(QStringLiteral("Делайте измерение в одно и тоже время (к примеру с утра)"));
    Gauge10 = named(new QProgressBar(this), "Gauge10");
    Label59 = named(new QLabel(this), "Label59");
    sSpinEdit7 = named(new QSpinBox(this), "sSpinEdit7");
    sSpinEdit8 = named(new QSpinBox(this), "sSpinEdit8");
    sSpinEdit8->setRange(0, 59);
    sEdit11 = named(new QLineEdit(this), "sEdit11");

    auto *layout = new QGridLayout(this);
    layout->addWidget(sDateEdit4, 0, 0);
    layout->addWidget(sEdit13, 0, 1);
    layout->addWidget(sSpinEdit7, 0, 2);
    layout->addWidget(sSpinEdit8, 0, 3);
    layout->addWidget(sEdit11, 0, 4);
    layout->addWidget(StringGrid3View, 1, 0, 1, 5);
    layout->addWidget(Gauge10, 2, 0, 1, 4);
    layout->addWidget(Label59, 2, 4);
    layout->setRowStretch(1, 1);
}

void BurnerPage::peresch2()
{
}
