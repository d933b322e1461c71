#include "nutrition/MealsPage.h"

#include "app/core/StringGrid.h"
#include "app/widgets/DateEdit.h"
#include "app/widgets/Named.h"
#include "app/widgets/StringGridView.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

MealsPage::MealsPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sTabSheet1"));
    sg = named(new StringGrid(mealColumns, this), "sg");
    sgView = named(new StringGridView(this), "sgView");
    sgView->setGrid(sg);
    sDateEdit1 = named(new DateEdit(this), "sDateEdit1");
    sEdit6 = named(new QLineEdit(this), "sEdit6");
    gram1 = named(new QLineEdit(QStringLiteral("100"), this), "gram1");
    sGauge1 = named(new QProgressBar(this), "sGauge1");
    sGauge2 = named(new QProgressBar(this), "sGauge2");
    sGauge4 = named(new QProgressBar(this), "sGauge4");
    sGauge5 = named(new QProgressBar(this), "sGauge5");
    waterGauge = named(new QProgressBar(this), "waterGauge");
    slabel13 = named(new QLabel(this), "slabel13");
    Label44 = named(new QLabel(this), "Label44");
    Label38 = named(new QLabel(this), "Label38");
    sBitBtn85 = named(new QPushButton(QStringLiteral("Комментарий"), this), "sBitBtn85");

    auto *layout = new QGridLayout(this);
    layout->addWidget(sDateEdit1, 0, 0);
    layout->addWidget(sEdit6, 0, 1);
    layout->addWidget(gram1, 0, 2);
    layout->addWidget(sBitBtn85, 0, 3);
    layout->addWidget(sgView, 1, 0, 1, 6);
    layout->addWidget(sGauge1, 2, 0);
    layout->addWidget(sGauge2, 2, 1);
    layout->addWidget(sGauge4, 2, 2);
    layout->addWidget(sGauge5, 2, 3);
    layout->addWidget(waterGauge, 2, 4);
    layout->addWidget(slabel13, 3, 0);
    layout->addWidget(Label44, 3, 1);
    layout->addWidget(Label38, 3, 2);
    layout->setRowStretch(1, 1);
}

void MealsPage::peresch1()
{
}
