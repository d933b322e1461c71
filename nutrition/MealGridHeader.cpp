/*
 * Draws a header section the stock way and then lays over it the picture that MealCellStyle picks
 * for row 0 of that column, centred and shrunk to fit; a null picture or a model other than
 * StringGrid leaves the plain section.
 */
#include "nutrition/MealGridHeader.h"

#include "app/core/StringGrid.h"
#include "nutrition/MealCellDelegate.h"
#include "nutrition/core/MealCellStyle.h"

#include <QPainter>

namespace {

// Centred, and smaller where the section is lower or narrower than the picture: never cut.
QRect pictureRect(const QRect &section, const QSize &picture)
{
    const QSize room = section.size() - QSize(2, 2);
    // A 32x32 picture in a 26x20 section has 24x18 of room and is drawn 18x18.
    QSize size = picture;
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room, Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(section.center());
    return target;
}

} // namespace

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
    // The base class may leave its own pen or font behind; the picture has to start from the
    // caller's state.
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
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(pictureRect(rect, picture.deviceIndependentSize().toSize()), picture);
        painter->restore();
    }
}
