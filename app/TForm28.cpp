/*
 * Lays out a combo box above a captioned line edit. The dialog neither fills nor reads them; both
 * are public members for the code that uses it.
 */
#include "app/TForm28.h"

#include "app/widgets/Named.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TForm28::TForm28(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form28"));
    setWindowTitle(QStringLiteral("Анкета клиента"));
    sComboBox1 = named(new QComboBox(this), "sComboBox1");
    sEdit8 = named(new QLineEdit(this), "sEdit8");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sComboBox1);
    layout->addWidget(named(
        new QLabel(QStringLiteral("Подпись печатного рациона сверху листа"), this), "sEdit8Label"));
    layout->addWidget(sEdit8);
    // The stretch takes up spare height, so the fields stay together at the top.
    layout->addStretch(1);
}
