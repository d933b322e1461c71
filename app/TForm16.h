#pragma once

#include "app/widgets/PopupBase.h"

class QCheckBox;
class QTimeEdit;

/** The time popup "Изменить время". */
class TForm16 : public PopupBase
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm16)

public:
    explicit TForm16(QWidget *parent = nullptr);

    /** Opens for the context with the cell's "hh:mm" time and the whole-meal box cleared. */
    void open(const EditContext &context, const QString &time, const QPoint &at,
              Anchor anchor = Anchor::TopLeft);
    /** The picker's time as "hh:mm". */
    QString timeText() const;
    /** Double click on the picker: the current time. */
    void sTimePicker1DblClick();

    QTimeEdit *sTimePicker1 = nullptr;
    QCheckBox *sCheckBox1 = nullptr; // the whole meal

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Opened only with the cell it writes to.
    using QDialog::open;
};
