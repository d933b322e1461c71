#include "fitness/TrainingPage.h"

TrainingPage::TrainingPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TrainingPage"));
}
