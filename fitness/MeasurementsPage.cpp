#include "fitness/MeasurementsPage.h"

MeasurementsPage::MeasurementsPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MeasurementsPage"));
}
