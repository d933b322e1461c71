#include "app/widgets/DateEdit.h"
#include "app/widgets/SectionClick.h"

#include <QEvent>
#include <QLineEdit>

DateEdit::DateEdit(QWidget *parent)
    : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    setMinimumDate(emptyDate());
    setSpecialValueText(QStringLiteral(" "));
    setDate(emptyDate());
    // Installed first, so the press reaches this edit's own filter before the section's.
    SectionClick::install(this);
    // Clicks on the text land in the inner line edit, not here.
    lineEdit()->installEventFilter(this);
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

void DateEdit::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT pressed();
    QDateEdit::mousePressEvent(event);
}

bool DateEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress)
        Q_EMIT pressed();
    return QDateEdit::eventFilter(watched, event);
}
