#include "nutrition/WeightSpinEdit.h"

#include "app/core/Numbers.h"

#include <QLineEdit>

WeightSpinEdit::WeightSpinEdit(QWidget *parent)
    : QDoubleSpinBox(parent)
{
    setDecimals(1);
    setRange(0, 100000);
    setSingleStep(5);
    setValue(100);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
}

QString WeightSpinEdit::textFromValue(double value) const
{
    return generalText(roundHalfEven(value, 1));
}

double WeightSpinEdit::valueFromText(const QString &text) const
{
    return parseNumber(text).value_or(0.0);
}

QValidator::State WeightSpinEdit::validate(QString &input, int &) const
{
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
