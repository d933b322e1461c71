/*
 * Paints the statistics grid in three steps. The text in column 0 and the row's position first
 * decide whether the row is a day, the averages or neither; the style then draws the cell with
 * matching colours and font; day rows finally get a delete icon on top.
 */
#include "nutrition/StatisticsGridDelegate.h"

#include "app/core/StringGrid.h"
#include "app/widgets/GridDelegate.h"
#include "nutrition/core/DayStatistics.h"

#include <QApplication>
#include <QPainter>

namespace {

const QString averagesCaption = QStringLiteral("В среднем:");

} // namespace

StatisticsGridDelegate::StatisticsGridDelegate(StringGrid *grid, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_grid(grid)
{
}

void StatisticsGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const int row = index.row() + 1;
    const int col = index.column();
    const QString first = m_grid->cell(0, row);
    // The caption counts only in the last row: with RowCount() 8, that is grid row 7.
    const bool averages = row == m_grid->RowCount() - 1 && first == averagesCaption;
    const bool day = !first.isEmpty() && !averages;
    QStyleOptionViewItem styled(option);
    initStyleOption(&styled, index);
    const QWidget *widget = option.widget;
    if (day || averages) {
        if (col == 8)
            styled.font.setBold(true);
        if (averages) {
            styled.backgroundBrush = QColor(Qt::yellow);
            // The yellow is fixed whatever the palette, so the text colour is fixed too.
            styled.palette.setColor(QPalette::Text, Qt::black);
        } else if (row % 2 == 0) {
            styled.backgroundBrush = widget ? GridDelegate::shadeColor(widget)
                                            : option.palette.color(QPalette::AlternateBase);
            styled.palette.setColor(QPalette::Text, option.palette.color(QPalette::WindowText));
        }
    }
    // Keeps the selection highlight from appearing behind the icon.
    if (col == DayStatistics::iconColumn)
        styled.state &= ~QStyle::State_Selected;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &styled, painter, widget);
    // Must follow drawControl, whose background would otherwise cover the icon.
    if (day && col == DayStatistics::iconColumn) {
        const QPixmap icon = GridDelegate::deleteIcon();
        const QSizeF size = icon.deviceIndependentSize();
        // QRect::center() rounds down, hence the + 1: in a cell 20 wide starting at 0, a 16 wide
        // icon begins at 9 - 8 + 1 = 2, leaving 2 on each side.
        const QPointF at(option.rect.center().x() - size.width() / 2 + 1,
                         option.rect.center().y() - size.height() / 2 + 1);
        painter->drawPixmap(at, icon);
    }
}
