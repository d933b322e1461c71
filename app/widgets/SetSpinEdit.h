#pragma once

#include <QDoubleSpinBox>

#include <optional>

/**
 * A spin edit of the set popup that may stay empty: whole numbers or one decimal (a decimal
 * comma, zeros after it hidden), never negative, step 1. Empty is held as the value below 0,
 * so stepping down from 0 empties it. userChanged tells typing, stepping and clicking apart
 * from a value put in by code.
 */
class SetSpinEdit : public QDoubleSpinBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SetSpinEdit)

public:
    explicit SetSpinEdit(int decimals, QWidget *parent = nullptr);

    /** Puts a text in without telling userChanged; what is not a number empties the edit. */
    void setEditText(const QString &text);
    void clearValue() { setEditText({}); }
    /** The number shown, empty when nothing is. */
    std::optional<double> number() const;
    bool isEmpty() const { return !number().has_value(); }

    QString textFromValue(double value) const override;
    double valueFromText(const QString &text) const override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    void stepBy(int steps) override;

Q_SIGNALS:
    void userChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};
