/*
 * Paints a cell by first reading the key column of its row to see whether the row holds data. An
 * unselected cell of an even data row is filled and written here, the others go to
 * QStyledItemDelegate, and the delete picture is laid on top at the end.
 */
#include "app/widgets/ShadedGridDelegate.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

ShadedGridDelegate::ShadedGridDelegate(int keyColumn, int deleteColumn, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_keyColumn(keyColumn)
    , m_deleteColumn(deleteColumn)
{
}

QPixmap ShadedGridDelegate::deleteIcon()
{
    // Drawn on the first call and then shared. A QPixmap needs a running QGuiApplication, so
    // nothing may call this before one exists.
    static const QPixmap icon = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd9, 0x3b, 0x30));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
        return pixmap;
    }();
    return icon;
}

void ShadedGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    // A key of blanks counts as no data: with key " " the row gets neither shade nor picture.
    const bool hasData =
        !index.siblingAtColumn(m_keyColumn).data(Qt::DisplayRole).toString().trimmed().isEmpty();
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    const bool selected = option.state & QStyle::State_Selected;
    const bool unfocused = view && !view->hasFocus();
    const bool plainSelected = selected && unfocused && index.column() != m_shadedWhenSelected;
    // Model row 0 is grid row 1: odd model rows are the even grid rows.
    const bool shaded = hasData && !plainSelected && index.row() % 2 == 1 && !selected;
    if (!shaded) {
        QStyledItemDelegate::paint(painter, option, index);
    } else {
        // This branch replaces the base drawing, so it shows just the background and the display
        // text; icons, check boxes or a focus frame would have to be added here.
        painter->fillRect(option.rect, option.palette.color(QPalette::AlternateBase));
        painter->setPen(option.palette.color(QPalette::Text));
        painter->setFont(option.font);
        const QRect textRect = option.rect.adjusted(2, 2, -1, 0);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
    }
    // Comes after both branches so that no background covers the picture.
    if (hasData && index.column() == m_deleteColumn)
        painter->drawPixmap(option.rect.topLeft() + QPoint(2, 2), deleteIcon());
}
