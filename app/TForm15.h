#pragma once

#include "app/widgets/PopupBase.h"

class DecimalSpinEdit;

/** The number popup "Введите число". */
class TForm15 : public PopupBase
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm15)

public:
    explicit TForm15(QWidget *parent = nullptr);

    /** Opens for the context with the cell's value in the edit. */
    void open(const EditContext &context, const QString &value, const QPoint &at,
              Anchor anchor = Anchor::TopLeft);
    /** The edit's text, as OK reads it. */
    QString text() const;

    DecimalSpinEdit *sSpinEdit1 = nullptr;

protected:
    bool prepareOk() override;

private:
    // Opened only with the cell it writes to.
    using QDialog::open;
};
