#include "online/TForm18.h"

#include "app/widgets/Named.h"

#include <QCheckBox>
#include <QVBoxLayout>

TForm18::TForm18(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form18"));
    setWindowTitle(QStringLiteral("Синхронизация"));
    sCheckBox2 =
        named(new QCheckBox(QStringLiteral("Игнорировать дни с пустыми приемами пищи"), this),
              "sCheckBox2");
    sCheckBox2->setChecked(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sCheckBox2);
}
