/*
 * Paints grid cells directly: paint() settles one background, fills the cell, then draws either
 * the picture obtained once at construction or the elided text. What a cell shows depends on its
 * own text and on the exercise cell of its row, so no state is kept per row.
 */
#include "fitness/TrainingDelegate.h"

#include "app/widgets/StringGridView.h"
#include "app/widgets/TextContrast.h"
#include "fitness/core/TrainingRows.h"

#include <QFontMetrics>
#include <QPainter>

TrainingDelegate::TrainingDelegate(StringGridView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
    , m_delete(deletePicture())
{
}

QPixmap TrainingDelegate::deletePicture()
{
    QPixmap picture(QStringLiteral(":/images/delete.png"));
    if (!picture.isNull())
        return picture;
    picture = QPixmap(12, 12);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xC0, 0x20, 0x20), 2));
    painter.drawLine(2, 2, 10, 10);
    painter.drawLine(10, 2, 2, 10);
    return picture;
}

void TrainingDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    if (selected && !m_view->hasFocus() && index.column() != TrainingRows::deleteColumn) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The model's row 0 is grid row 1.
    const int gridRow = index.row() + 1;
    const QPalette &palette = option.palette;
    const QString text = index.data().toString();
    // The first data row is grid row 1 and gets the base colour, the second the alternate one.
    QColor background =
        gridRow % 2 == 0 ? palette.color(QPalette::AlternateBase) : palette.color(QPalette::Base);
    // Looked up by text, not by column, and before the selection, so a technique cell keeps its
    // colour when selected.
    const std::optional<unsigned> technique = TrainingRows::techniqueColor(text);
    if (technique)
        background = QColor(QRgb(*technique));
    else if (selected)
        background = palette.color(QPalette::Highlight);
    // The view shares one painter among its cells; without save and restore the font and pen would
    // carry over to the next one.
    painter->save();
    painter->fillRect(option.rect, background);
    const bool hasExercise =
        !index.siblingAtColumn(TrainingRows::exerciseColumn).data().toString().isEmpty();
    if (index.column() == TrainingRows::deleteColumn) {
        if (hasExercise)
            painter->drawPixmap(option.rect.left() + 2, option.rect.top() + 2, m_delete);
    } else {
        painter->setFont(option.font);
        // A technique's colour is the same under every skin.
        if (technique)
            painter->setPen(TextContrast::on(background));
        else
            painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // A cell 100 pixels wide leaves 94 for text, and the same width decides where it is
        // elided.
        const QRect box = option.rect.adjusted(4, 0, -2, 0);
        painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(option.font).elidedText(text, Qt::ElideRight, box.width()));
    }
    painter->restore();
}
