#include "app/ProfilePage.h"

#include "app/widgets/Named.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

ProfilePage::ProfilePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ProfilePage"));
    motivatorLabel = named(new QLabel(this), "motivatorLabel");
    motivatorLabel->setWordWrap(true);
    // A typed name stays, as the stored skin may not be beside this copy of the program; the
    // caption is the combo's own bound label.
    sComboBox2 = named(new QComboBox(this), "sComboBox2");
    sComboBox2->setEditable(true);

    sComboBox30 = named(new QComboBox(this), "sComboBox30");
    sComboBox30->setEditable(true);

    auto *form = new QFormLayout;
    form->addRow(named(new QLabel(QStringLiteral("Профиль"), this), "sComboBox30Label"),
                 sComboBox30);
    form->addRow(
        named(new QLabel(QStringLiteral("Внешний вид программы"), this), "sComboBox2Label"),
        sComboBox2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addWidget(motivatorLabel);
}

void ProfilePage::sButton1Click()
{
}
