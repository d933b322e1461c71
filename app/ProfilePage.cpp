/*
 * Builds the profile tab and links its controls to the macro norm window. The constructor creates
 * the controls first and then lays them out. Edits of the weight and the automatic-limit box lead
 * to sButton1Click(), the button to sBitBtn41Click(). Both reach TForm7 through
 * Program::instance() and do nothing while the program object or that form does not exist.
 */
#include "app/ProfilePage.h"

#include "app/Program.h"
#include "app/widgets/KeyFilter.h"
#include "app/widgets/Named.h"
#include "nutrition/TForm7.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

    // Must come before the layout below: the weight, limit, water and macro controls are null
    // until it has created them.
    setupNorms();

    auto *form = new QFormLayout;
    form->addRow(named(new QLabel(QStringLiteral("Профиль"), this), "sComboBox30Label"),
                 sComboBox30);
    form->addRow(
        named(new QLabel(QStringLiteral("Внешний вид программы"), this), "sComboBox2Label"),
        sComboBox2);
    form->addRow(named(new QLabel(QStringLiteral("Вес (кг) "), this), "vesLabel"), ves);
    auto *limit = new QHBoxLayout;
    limit->addWidget(sEdit3);
    limit->addWidget(sCheckBox6);
    form->addRow(named(new QLabel(QStringLiteral("Установлен лимит "), this), "sEdit3Label"),
                 limit);
    form->addRow(
        named(new QLabel(QStringLiteral("Установлена норма "), this), "waterLimitEditLabel"),
        waterLimitEdit);
    auto *macros = new QHBoxLayout;
    macros->addWidget(sEdit27);
    macros->addWidget(sEdit28);
    macros->addWidget(sEdit29);
    macros->addWidget(sBitBtn41);
    // Added without a caption, so the three norms and their button span both columns of the form.
    form->addRow(macros);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // The stretch takes the spare height, which keeps the form at the top and the phrase at the
    // bottom edge.
    layout->addStretch(1);
    layout->addWidget(motivatorLabel);
}

void ProfilePage::setupNorms()
{
    ves = named(new QLineEdit(this), "ves");
    KeyFilter::decimal(ves);
    connect(ves, &QLineEdit::textChanged, this, &ProfilePage::sButton1Click);

    sEdit3 = named(new QLineEdit(QStringLiteral("1500"), this), "sEdit3");
    sCheckBox6 = named(new QCheckBox(this), "sCheckBox6");
    sCheckBox6->setToolTip(QStringLiteral("Автоматически устанавливать рекомендуемый лимит "
                                          "(ручная настройка БЖУ будет отменена)"));
    connect(sCheckBox6, &QCheckBox::toggled, this, &ProfilePage::sButton1Click);
    waterLimitEdit = named(new QLineEdit(this), "waterLimitEdit");

    // Each entry holds a reference to a pointer member, so the assignment in the loop sets the
    // page's own sEdit27, sEdit28 and sEdit29.
    const struct {
        QLineEdit *&edit;
        const char *name;
        const char16_t *hint;
    } norms[] = {{sEdit27, "sEdit27", u"Текущий лимит белков"},
                 {sEdit28, "sEdit28", u"Текущий лимит жиров"},
                 {sEdit29, "sEdit29", u"Текущий лимит углеводов"}};
    for (const auto &n : norms) {
        n.edit = named(new QLineEdit(this), n.name);
        n.edit->setReadOnly(true);
        n.edit->setToolTip(QString::fromUtf16(n.hint));
    }
    sBitBtn41 = named(new QPushButton(QStringLiteral("Задать лимит БЖУ"), this), "sBitBtn41");
    connect(sBitBtn41, &QPushButton::clicked, this, &ProfilePage::sBitBtn41Click);
}

// Runs on each change of the weight text and on each toggle of the box. With the box off it
// changes nothing, so clearing the box does not switch the manual norms back on. The null test
// covers a call before setupNorms() has created the box.
void ProfilePage::sButton1Click()
{
    // The automatic limit and hand-set macro norms exclude each other.
    if (sCheckBox6 && sCheckBox6->isChecked()) {
        if (TForm7 *form7 = Program::instance() ? Program::instance()->forms().form7 : nullptr)
            form7->sCheckBox2->setChecked(false);
    }
}

void ProfilePage::sBitBtn41Click()
{
    if (TForm7 *form7 = Program::instance() ? Program::instance()->forms().form7 : nullptr)
        form7->openFromMainWindow();
}
