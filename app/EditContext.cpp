#include "app/EditContext.h"

#include "app/core/StringGrid.h"

EditContext::EditContext(EditCode editCode, StringGrid *target, QString name)
    : code(editCode)
    , grid(target)
    , itemName(std::move(name))
{
    if (target) {
        row = target->currentRow();
        col = target->currentCol();
    }
}

bool EditContext::hasTarget() const
{
    return grid && row >= 0 && row < grid->RowCount();
}
