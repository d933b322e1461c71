#include "app/TForm28.h"

#include "app/widgets/Named.h"

#include <QComboBox>
#include <QVBoxLayout>

TForm28::TForm28(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form28"));
    setWindowTitle(QStringLiteral("Анкета клиента"));
    sComboBox1 = named(new QComboBox(this), "sComboBox1");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sComboBox1);
    layout->addStretch(1);
}
