#include "nutrition/TForm5.h"

#include "app/core/StringGrid.h"
#include "app/widgets/Named.h"
#include "app/widgets/StringGridView.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TForm5::TForm5(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Счетчик чистой воды"));
    watersg = named(new StringGrid(3, this), "watersg");
    watersg->setCell(0, 0, QStringLiteral("Время"));
    watersg->setCell(1, 0, QStringLiteral("Объем (мл.)"));
    watersgView = named(new StringGridView(this), "watersgView");
    watersgView->setGrid(watersg);
    sGauge3 = named(new QProgressBar(this), "sGauge3");
    sGauge3->setRange(0, 1500);
    sGauge3->setValue(0);
    sPanel3 = named(new QLabel(this), "sPanel3");
    sPanel3->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sGauge3);
    layout->addWidget(watersgView);
    layout->addWidget(sPanel3);
}
