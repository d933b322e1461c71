#include "nutrition/TForm7.h"

#include "app/widgets/Named.h"

#include <QGridLayout>
#include <QLabel>

TForm7::TForm7(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Установить свою норму БЖУ"));
    Label5 = named(new QLabel(QStringLiteral("х 4 ="), this), "Label5");
    Label6 = named(new QLabel(QStringLiteral("х 9 ="), this), "Label6");
    Label7 = named(new QLabel(QStringLiteral("х 4 ="), this), "Label7");
    auto *layout = new QGridLayout(this);
    layout->addWidget(Label5, 0, 0);
    layout->addWidget(Label6, 1, 0);
    layout->addWidget(Label7, 2, 0);
}
