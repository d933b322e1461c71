#include "nutrition/SearchCellDelegate.h"

#include "app/core/Numbers.h"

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
    if (option->state & QStyle::State_Selected)
        return;
    const int col = index.column();
    if (col >= 1 && col <= 3)
        option->text = shownNumber(option->text);
    const QString mark = index.siblingAtColumn(markColumn).data().toString();
    if (mark == QStringLiteral("1"))
        option->palette.setColor(QPalette::Text, Qt::red);
    else if (mark == QStringLiteral("2"))
        option->palette.setColor(QPalette::Text, Qt::blue);
    if (col == 4 && m_view->currentIndex().row() != index.row())
        option->font.setBold(true);
}
