#include "app/widgets/DateEdit.h"

DateEdit::DateEdit(QWidget *parent)
    : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    setMinimumDate(emptyDate());
    setSpecialValueText(QStringLiteral(" "));
    setDate(emptyDate());
}

QDate DateEdit::emptyDate()
{
    return QDate(1899, 12, 30);
}

bool DateEdit::isEmpty() const
{
    return date() == emptyDate();
}

void DateEdit::clearDate()
{
    setDate(emptyDate());
}

QString DateEdit::dateText() const
{
    return date().toString(QStringLiteral("dd.MM.yyyy"));
}
