/*
 * Paints the data rows of a grid, choosing per cell between the default look and its own. A row
 * with an empty first cell, or a selected cell while the view lacks focus, goes to the base class,
 * except that the delete column of a filled row is still drawn here. For the rest it picks a
 * background, fills the cell and puts either the delete picture or the elided text on it. The
 * setters only store columns and colours that paint reads, and a column of -1 matches no cell.
 */
#include "app/widgets/GridRowDelegate.h"

#include "app/widgets/StringGridView.h"
#include "app/widgets/TextContrast.h"

#include <QFontMetrics>
#include <QPainter>

GridRowDelegate::GridRowDelegate(StringGridView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
    , m_delete(deletePicture())
{
}

// The colour has an effect only with a column of 0 or more, as paint checks the column first.
void GridRowDelegate::setMark(int col, const QColor &color)
{
    m_markColumn = col;
    m_markColor = color;
}

QPixmap GridRowDelegate::deletePicture()
{
    return QPixmap(QStringLiteral(":/images/delete.png"));
}

void GridRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    const bool named = !index.siblingAtColumn(0).data().toString().isEmpty();
    const bool selected = option.state & QStyle::State_Selected;
    const bool keepHighlight = selected && !m_view->hasFocus() && index.column() != m_deleteColumn;
    if (!named || keepHighlight) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The model's row 0 is grid row 1.
    const int gridRow = index.row() + 1;
    // The whole text must be "1"; "10" or "1 " does not mark the row.
    const bool marked =
        m_markColumn >= 0 && index.siblingAtColumn(m_markColumn).data().toString() == u'1';
    const QPalette &palette = option.palette;
    // Later choices override earlier ones: shading, then selection, then mark, so a marked row
    // keeps its colour even when selected. Model row 1 is grid row 2 and gets the alternate
    // colour.
    QColor background =
        gridRow % 2 == 0 ? palette.color(QPalette::AlternateBase) : palette.color(QPalette::Base);
    if (selected)
        background = palette.color(QPalette::Highlight);
    if (marked)
        background = m_markColor;
    painter->save();
    painter->fillRect(option.rect, background);
    if (index.column() == m_deleteColumn) {
        painter->drawPixmap(option.rect.left(), option.rect.top() + 2, m_delete);
    } else {
        QFont font = option.font;
        if (m_boldColumns.contains(index.column()))
            font.setBold(true);
        painter->setFont(font);
        // The mark's own colour is the same under every skin.
        if (marked)
            painter->setPen(TextContrast::on(m_markColor));
        else
            painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect text = option.rect.adjusted(2, 0, -2, 0);
        // The text is measured in the font it is drawn with, since bold is wider. A cell 100
        // pixels wide leaves 96 for the text.
        painter->drawText(
            text, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(font).elidedText(index.data().toString(), Qt::ElideRight, text.width()));
    }
    painter->restore();
}
