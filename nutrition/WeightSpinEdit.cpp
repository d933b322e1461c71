/*
 * Sets up the grams field; the range precedes the starting value.
 */
#include "nutrition/WeightSpinEdit.h"

WeightSpinEdit::WeightSpinEdit(QWidget *parent)
    : DecimalSpinEdit(parent)
{
    setRange(0, 100000);
    setValue(100);
}
