#include "nutrition/StatisticsGridDelegate.h"

#include "app/core/StringGrid.h"
#include "nutrition/core/DayStatistics.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

namespace {

const QString averagesCaption = QStringLiteral("В среднем:");

} // namespace

StatisticsGridDelegate::StatisticsGridDelegate(StringGrid *grid, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_grid(grid)
    , m_delete(deletePicture(qApp->devicePixelRatio()))
{
}

QPixmap StatisticsGridDelegate::deletePicture(qreal devicePixelRatio)
{
    const int side = 12;
    QPixmap picture(QSize(side, side) * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xC6, 0x28, 0x28), 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(2.5, 2.5), QPointF(side - 2.5, side - 2.5));
    painter.drawLine(QPointF(side - 2.5, 2.5), QPointF(2.5, side - 2.5));
    return picture;
}

void StatisticsGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const int row = index.row() + 1;
    const int col = index.column();
    const QString first = m_grid->cell(0, row);
    const bool averages = row == m_grid->RowCount() - 1 && first == averagesCaption;
    const bool day = !first.isEmpty() && !averages;
    QStyleOptionViewItem styled(option);
    initStyleOption(&styled, index);
    if (day || averages) {
        if (col == 8)
            styled.font.setBold(true);
        if (averages) {
            styled.backgroundBrush = QColor(Qt::yellow);
            styled.palette.setColor(QPalette::Text, Qt::black);
        } else if (row % 2 == 0) {
            styled.backgroundBrush = option.palette.brush(QPalette::AlternateBase);
            styled.palette.setColor(QPalette::Text, option.palette.color(QPalette::WindowText));
        }
    }
    if (col == DayStatistics::iconColumn)
        styled.state &= ~QStyle::State_Selected;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &styled, painter, widget);
    if (day && col == DayStatistics::iconColumn) {
        const QSizeF size = m_delete.deviceIndependentSize();
        const QPointF at(option.rect.center().x() - size.width() / 2 + 1,
                         option.rect.center().y() - size.height() / 2 + 1);
        painter->drawPixmap(at, m_delete);
    }
}
