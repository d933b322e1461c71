/*
 * Builds the small loading window: a caption above a progress bar.
 */
#include "app/TForm35.h"

#include "app/widgets/Named.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TForm35::TForm35(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form35"));
    setWindowTitle(QStringLiteral("Загрузка"));
    sLabel1 = named(new QLabel(QStringLiteral("Загрузка"), this), "sLabel1");
    sGauge1 = named(new QProgressBar(this), "sGauge1");
    // A range of 0 to 0 would turn the bar into a busy indicator, so it starts at 0 of 1.
    sGauge1->setRange(0, 1);
    sGauge1->setValue(0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sLabel1);
    layout->addWidget(sGauge1);
    resize(320, sizeHint().height());
}
