/*
 * Holds an optional non-negative number in a spin box by setting a negative value aside for
 * "nothing": textFromValue blanks it and valueFromText turns unreadable text back into it.
 * validate and fixup shape what can be typed, and typing, stepping and mouse presses end in
 * userChanged.
 */
#include "app/widgets/SetSpinEdit.h"

#include "app/core/Numbers.h"

#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

constexpr double emptyValue = -1;

} // namespace

SetSpinEdit::SetSpinEdit(int decimals, QWidget *parent)
    : QDoubleSpinBox(parent)
{
    setDecimals(decimals);
    // The range must start at emptyValue, or the box could not hold "empty". With one decimal, a
    // step down from 0.5 gives -0.5, which is blank too.
    setRange(emptyValue, 100000);
    setSingleStep(1);
    setValue(emptyValue);
    connect(lineEdit(), &QLineEdit::textEdited, this, &SetSpinEdit::userChanged);
    lineEdit()->installEventFilter(this);
}

void SetSpinEdit::setEditText(const QString &text)
{
    // Blocks valueChanged as well, so code that sets a text wakes no listener of this box.
    const QSignalBlocker blocker(this);
    const std::optional<double> value = parseNumber(text.trimmed());
    setValue(value && *value >= 0 ? *value : emptyValue);
}

std::optional<double> SetSpinEdit::number() const
{
    const std::optional<double> value = parseNumber(text());
    if (!value || *value < 0)
        return std::nullopt;
    return value;
}

QString SetSpinEdit::textFromValue(double value) const
{
    if (value < 0)
        return {};
    return generalText(roundHalfEven(value, decimals()));
}

double SetSpinEdit::valueFromText(const QString &text) const
{
    return parseNumber(text).value_or(emptyValue);
}

QValidator::State SetSpinEdit::validate(QString &input, int &) const
{
    // A typed point becomes a comma before the checks. With one decimal "1," is Intermediate,
    // "1,5" Acceptable and "1,25" Invalid, having two digits after the comma.
    input.replace(u'.', u',');
    if (input.isEmpty())
        return QValidator::Acceptable;
    const qsizetype commas = input.count(u',');
    if (commas > (decimals() > 0 ? 1 : 0))
        return QValidator::Invalid;
    for (QChar c : input) {
        if (!c.isDigit() && c != u',')
            return QValidator::Invalid;
    }
    if (commas == 1 && input.size() - input.indexOf(u',') - 1 > decimals())
        return QValidator::Invalid;
    return input.endsWith(u',') ? QValidator::Intermediate : QValidator::Acceptable;
}

void SetSpinEdit::fixup(QString &input) const
{
    // Leaving the edit at "1," gives "1", and a lone comma becomes empty.
    if (input.endsWith(u','))
        input.remove(u',');
}

void SetSpinEdit::stepBy(int steps)
{
    QDoubleSpinBox::stepBy(steps);
    Q_EMIT userChanged();
}

bool SetSpinEdit::eventFilter(QObject *watched, QEvent *event)
{
    // Presses on the text go to the inner line edit and do not reach mousePressEvent below.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress)
        Q_EMIT userChanged();
    return QDoubleSpinBox::eventFilter(watched, event);
}

void SetSpinEdit::mousePressEvent(QMouseEvent *event)
{
    // The base may step first, so one press on an arrow can emit userChanged twice.
    QDoubleSpinBox::mousePressEvent(event);
    Q_EMIT userChanged();
}
