#pragma once

#include <QDoubleSpinBox>

class QLineEdit;

/** A weight spin edit with a decimal comma that shows whole numbers without decimals. */
class WeightSpinEdit : public QDoubleSpinBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WeightSpinEdit)

public:
    explicit WeightSpinEdit(QWidget *parent = nullptr);

    /** The edit holding the text, as the rest of the program reads and sets it. */
    QLineEdit *edit() const { return lineEdit(); }

    QString textFromValue(double value) const override;
    double valueFromText(const QString &text) const override;
    QValidator::State validate(QString &input, int &pos) const override;
};
