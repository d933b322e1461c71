#pragma once

#include <QDoubleSpinBox>

class QLineEdit;

/**
 * A decimal spin edit with a decimal comma: one decimal, zeros after it hidden, no negative
 * values, arrow step 5; a typed "." becomes ",".
 */
class DecimalSpinEdit : public QDoubleSpinBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DecimalSpinEdit)

public:
    explicit DecimalSpinEdit(QWidget *parent = nullptr);

    /** The edit holding the text, as the callers read and set it. */
    QLineEdit *edit() const { return lineEdit(); }

    QString textFromValue(double value) const override;
    double valueFromText(const QString &text) const override;
    QValidator::State validate(QString &input, int &pos) const override;
    /** "30," counts as 30. */
    void fixup(QString &input) const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
