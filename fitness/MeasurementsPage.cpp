#include "fitness/MeasurementsPage.h"

#include "app/widgets/DateEdit.h"
#include "app/widgets/Named.h"

#include <QVBoxLayout>

MeasurementsPage::MeasurementsPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MeasurementsPage"));
    sDateEdit2 = named(new DateEdit(this), "sDateEdit2");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sDateEdit2, 0, Qt::AlignLeft);
    layout->addStretch(1);
}
