/*
 * Swaps the spin box's number format for one with a decimal comma. Typed text passes validate(),
 * is mended by fixup() or keyPressEvent() when it ends in a comma, and is read by valueFromText().
 */
#include "app/widgets/DecimalSpinEdit.h"

#include "app/core/Numbers.h"

#include <QKeyEvent>
#include <QLineEdit>

DecimalSpinEdit::DecimalSpinEdit(QWidget *parent)
    : QDoubleSpinBox(parent)
{
    setDecimals(1);
    setRange(0, 1000000);
    setSingleStep(5);
    setValue(1);
}

QString DecimalSpinEdit::textFromValue(double value) const
{
    return generalText(roundHalfEven(value, 1));
}

double DecimalSpinEdit::valueFromText(const QString &text) const
{
    // Text that is no number reads as 0, the lower end of the range.
    return parseNumber(text).value_or(0.0);
}

QValidator::State DecimalSpinEdit::validate(QString &input, int &) const
{
    // Changes the edit's text in place: "1.5" turns into "1,5" before the checks below, which
    // therefore know only the comma.
    input.replace(u'.', u',');
    if (input.isEmpty())
        return QValidator::Intermediate;
    if (input.count(u',') > 1)
        return QValidator::Invalid;
    for (QChar c : input) {
        if (!c.isDigit() && c != u',')
            return QValidator::Invalid;
    }
    return input.endsWith(u',') ? QValidator::Intermediate : QValidator::Acceptable;
}

void DecimalSpinEdit::fixup(QString &input) const
{
    // validate() refuses a second comma, so removing all of them takes off just the last
    // character.
    if (input.endsWith(u','))
        input.remove(u',');
}

void DecimalSpinEdit::keyPressEvent(QKeyEvent *event)
{
    // The spin box would throw an unfinished "30," away on Enter instead of reading 30.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        edit()->text().endsWith(u',')) {
        edit()->setText(edit()->text().remove(u','));
    }
    QDoubleSpinBox::keyPressEvent(event);
}
