/*
 * Edits one number as text: open puts the cell's text into the spin box, prepareOk tidies it, and
 * text hands it back. The spin box's numeric value is not used on the way.
 */
#include "app/TForm15.h"

#include "app/widgets/DecimalSpinEdit.h"
#include "app/widgets/Named.h"

#include <QLineEdit>
#include <QVBoxLayout>

TForm15::TForm15(QWidget *parent)
    : PopupBase(QStringLiteral("Введите число"), QStringLiteral("Введите число"), parent)
{
    setObjectName(QStringLiteral("Form15"));
    sSpinEdit1 = named(new DecimalSpinEdit(this), "sSpinEdit1");
    body()->addWidget(sSpinEdit1);
}

void TForm15::open(const EditContext &context, const QString &value, const QPoint &at,
                   Anchor anchor)
{
    // Showing the spin box rewrites its text from its value: the text goes in after.
    openAt(context, at, anchor);
    sSpinEdit1->edit()->setText(value);
    sSpinEdit1->setFocus();
    sSpinEdit1->edit()->selectAll();
}

QString TForm15::text() const
{
    return sSpinEdit1->edit()->text();
}

bool TForm15::prepareOk()
{
    // "30," counts as 30.
    QString value = text();
    // Only a comma at the very end triggers the change, so "30,5" stays as typed.
    if (value.endsWith(u',')) {
        value.remove(u',');
        sSpinEdit1->edit()->setText(value);
    }
    return true;
}
