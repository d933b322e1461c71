/*
 * Adjusts how each cell of the search results is drawn, without touching the model's data. The
 * base class first fills the style option from the index; initStyleOption then changes its text,
 * colour and font according to the column, the row's mark and the view's current row.
 */
#include "nutrition/SearchCellDelegate.h"

#include "app/core/Numbers.h"
#include "app/widgets/TextContrast.h"

#include <QAbstractItemView>
#include <QPalette>

SearchCellDelegate::SearchCellDelegate(QAbstractItemView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
}

QString SearchCellDelegate::shownNumber(const QString &text)
{
    const std::optional<double> value = parseNumber(text);
    return value ? generalText(roundHalfEven(*value, 1)) : text;
}

void SearchCellDelegate::initStyleOption(QStyleOptionViewItem *option,
                                         const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Selected cells keep the standard highlight colours and show their number unrounded.
    if (option->state & QStyle::State_Selected)
        return;
    const int col = index.column();
    if (col >= 1 && col <= 3)
        option->text = shownNumber(option->text);
    const QString mark = index.siblingAtColumn(markColumn).data().toString();
    // Contrast is measured against the background this row really has, which differs on alternate
    // rows.
    const QColor base = option->palette.color(option->features & QStyleOptionViewItem::Alternate
                                                  ? QPalette::AlternateBase
                                                  : QPalette::Base);
    // The marks are red and blue, shifted only as far as the skin's base needs to read them.
    if (mark == QStringLiteral("1"))
        option->palette.setColor(QPalette::Text, TextContrast::readable(Qt::red, base));
    else if (mark == QStringLiteral("2"))
        option->palette.setColor(QPalette::Text, TextContrast::readable(Qt::blue, base));
    // With no current index its row is -1, so the column is bold in every unselected row.
    if (col == 4 && m_view->currentIndex().row() != index.row())
        option->font.setBold(true);
}
