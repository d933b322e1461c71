#include "fitness/PhotoPage.h"

#include "app/widgets/DateEdit.h"
#include "app/widgets/Named.h"

#include <QVBoxLayout>

PhotoPage::PhotoPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PhotoPage"));
    sDateEdit3 = named(new DateEdit(this), "sDateEdit3");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sDateEdit3, 0, Qt::AlignLeft);
    layout->addStretch(1);
}
