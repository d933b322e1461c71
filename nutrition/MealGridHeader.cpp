#include "nutrition/MealGridHeader.h"

#include "app/core/StringGrid.h"
#include "nutrition/MealCellDelegate.h"
#include "nutrition/core/MealCellStyle.h"

#include <QPainter>

MealGridHeader::MealGridHeader(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // As the grid views' own header: fixed sizes, no highlighted section.
    setSectionResizeMode(QHeaderView::Fixed);
    setMinimumSectionSize(0);
    setHighlightSections(false);
}

void MealGridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    const auto *grid = qobject_cast<const StringGrid *>(model());
    if (!grid)
        return;
    const QPixmap picture =
        MealCellDelegate::icon(MealCellStyle::look(*grid, logicalIndex, 0, {}).icon);
    if (!picture.isNull()) {
        painter->save();
        painter->setClipRect(rect);
        painter->drawPixmap(rect.topLeft() + QPoint(4, 4), picture);
        painter->restore();
    }
}
