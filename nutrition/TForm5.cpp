#include "nutrition/TForm5.h"

#include "app/Program.h"
#include "app/TForm1.h"
#include "app/core/AppState.h"
#include "app/core/Numbers.h"
#include "app/core/StringGrid.h"
#include "app/widgets/Named.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/MealsPage.h"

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

QString TForm5::statusText(int waterMl, int limit)
{
    return QStringLiteral("Вода: %1 мл. \nЛимит: %2").arg(waterMl).arg(limit);
}

void TForm5::sButton1Click()
{
    int total = 0;
    for (int r = 1; r < watersg->RowCount(); ++r) {
        const QString volume = watersg->cell(1, r);
        if (!volume.isEmpty())
            total += static_cast<int>(roundHalfEven(parseNumber(volume).value_or(0.0)));
    }
    TForm1 *form1 = Program::instance()->form1();
    form1->state().waterMl = total;
    QProgressBar *gauge = form1->meals->waterGauge;
    gauge->setValue(qBound(gauge->minimum(), total, gauge->maximum()));
    const QString status = statusText(total, gauge->maximum());
    sPanel3->setText(status);
    gauge->setToolTip(status);
    form1->meals->check_stars();
}
