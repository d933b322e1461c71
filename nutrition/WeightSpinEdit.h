#pragma once

#include "app/widgets/DecimalSpinEdit.h"

/** The grams of the meal strip: the decimal spin edit, starting at 100 g. */
class WeightSpinEdit : public DecimalSpinEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WeightSpinEdit)

public:
    explicit WeightSpinEdit(QWidget *parent = nullptr);
};
