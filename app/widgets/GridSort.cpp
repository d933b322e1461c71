#include "app/widgets/GridSort.h"

#include "app/core/GridHelpers.h"
#include "app/widgets/DialogService.h"

#include <QString>

bool sortGridShowingErrors(QWidget *parent, StringGrid &grid, int col, int kind, bool flag)
{
    QString error;
    if (sortGrid(grid, col, kind, flag, &error))
        return true;
    // As the Windows program's error dialog did: a message gets a closing "." unless it has one.
    if (!error.isEmpty() && error.back() > u'.')
        error += u'.';
    DialogService::error(parent, error);
    return false;
}
