/*
 * Draws the mixer grid's cells that need their own look and leaves the others to the standard
 * delegate. For each cell, paint() asks MixerDish::cellStyle for the fill, weight and icon, so the
 * rules for highlighting stay out of the drawing code. Nothing is cached: the grid is read through
 * the view on every paint.
 */
#include "nutrition/MixerCellDelegate.h"

#include "app/core/StringGrid.h"
#include "app/widgets/GridDelegate.h"
#include "app/widgets/StringGridView.h"
#include "nutrition/core/MixerDish.h"

#include <QPainter>

MixerCellDelegate::MixerCellDelegate(StringGridView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
}

void MixerCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    const StringGrid *grid = m_view->grid();
    const int col = index.column();
    // Grid row 0 is not in the view's model, so model row 0 is grid row 1.
    const int row = index.row() + 1;
    const MixerDish::CellStyle style =
        grid ? MixerDish::cellStyle(*grid, col, row, option.state.testFlag(QStyle::State_Selected),
                                    m_view->hasFocus())
             : MixerDish::CellStyle{};
    // The text drawing below dereferences grid, so the default style used for a null grid has to
    // leave own false.
    if (!style.own) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QColor fill = m_view->palette().color(QPalette::Base);
    switch (style.fill) {
    case MixerDish::Fill::Yellow:
        fill = QColor(255, 255, 0);
        break;
    case MixerDish::Fill::Green:
        fill = QColor(0, 255, 0);
        break;
    case MixerDish::Fill::Red:
        fill = QColor(255, 0, 0);
        break;
    case MixerDish::Fill::Normal:
        break;
    }
    painter->save();
    painter->fillRect(option.rect, fill);
    if (style.deleteIcon) {
        painter->drawPixmap(option.rect.topLeft() + QPoint(4, 4), GridDelegate::deleteIcon());
    } else if (col != MixerColumn::Delete) {
        QFont font = option.font;
        font.setBold(style.bold);
        painter->setFont(font);
        // The coloured fills ignore the palette, so the text on them is black even where the
        // palette's text colour is light.
        const bool black = style.blackText || style.fill != MixerDish::Fill::Normal;
        painter->setPen(black ? QColor(Qt::black) : m_view->palette().color(QPalette::Text));
        painter->drawText(option.rect.adjusted(2, 4, -2, 0), Qt::AlignLeft | Qt::AlignTop,
                          grid->cell(col, row));
    }
    painter->restore();
}
