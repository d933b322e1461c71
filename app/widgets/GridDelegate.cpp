/*
 * Paints a grid's cells in layers: the fill first, then a picture, the delete cross or the text.
 * What a cell shows comes from callbacks that are asked again at each paint and get rows counted
 * from 1, so changed data needs only a repaint. Without a callback for fill or text, the palette
 * and the model's data are used.
 */
#include "app/widgets/GridDelegate.h"

#include "app/core/StringGrid.h"
#include "app/widgets/StringGridView.h"
#include "app/widgets/TextContrast.h"

#include <QPainter>
#include <QPen>

GridDelegate::GridDelegate(StringGridView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
}

void GridDelegate::setDeleteColumn(int col, RowTest shown)
{
    m_deleteColumn = col;
    m_deleteShown = std::move(shown);
}

void GridDelegate::setPictureColumn(int col, RowPicture picture, QPoint offset)
{
    // A second call for the same column replaces its picture and offset.
    m_pictures.insert(col, PictureColumn{std::move(picture), offset});
}

QPixmap GridDelegate::deleteIcon()
{
    // Drawn on the first call and then shared; a QPixmap must not be created before the
    // application object exists.
    static const QPixmap icon = [] {
        QPixmap pixmap(14, 14);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xC4, 0x20, 0x20), 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(3, 3), QPointF(11, 11));
        painter.drawLine(QPointF(11, 3), QPointF(3, 11));
        return pixmap;
    }();
    return icon;
}

QColor GridDelegate::shadeColor(const QWidget *widget)
{
    return widget->palette().color(QPalette::AlternateBase);
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    const int col = index.column();
    const int row = index.row() + 1; // model rows are the grid's data rows
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    // A selected text cell is left to the base class while the view lacks focus. Picture and
    // delete columns are excluded, since the base class knows nothing of their callbacks.
    if (selected && col != m_deleteColumn && !m_pictures.contains(col) && !m_view->hasFocus()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const bool even = row % 2 == 0;
    painter->save();
    // An invalid colour from the callback means the cell has no fill of its own and takes the
    // striping: row 1 gets the base colour, row 2 the shade.
    QColor fill = m_fill ? m_fill(col, row) : QColor();
    const bool ownFill = fill.isValid();
    if (!ownFill)
        fill = even ? shadeColor(m_view) : m_view->palette().color(QPalette::Base);
    painter->fillRect(option.rect, fill);
    // Looked up before the delete column, so a column registered as both shows its picture.
    if (const auto picture = m_pictures.constFind(col); picture != m_pictures.constEnd()) {
        const QPixmap pixmap = picture->picture(row);
        if (!pixmap.isNull())
            painter->drawPixmap(option.rect.topLeft() + picture->offset, pixmap);
    } else if (col == m_deleteColumn) {
        // Without a row test no cross is drawn, though the column still keeps its text hidden.
        if (m_deleteShown && m_deleteShown(row))
            painter->drawPixmap(option.rect.topLeft() + QPoint(2, 2), deleteIcon());
    } else {
        const QString text = m_text ? m_text(col, row) : index.data().toString();
        // A cell's own fill need not suit the skin's text colours.
        painter->setPen(
            ownFill ? TextContrast::on(fill)
                    : m_view->palette().color(even ? QPalette::WindowText : QPalette::Text));
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(2, 4, -2, 0), Qt::AlignLeft | Qt::AlignTop, text);
    }
    painter->restore();
}

QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    // Returning no editor keeps the delete column from being edited in place.
    if (index.column() == m_deleteColumn)
        return nullptr;
    return QStyledItemDelegate::createEditor(parent, option, index);
}
