#pragma once

#include <QStyledItemDelegate>

class StringGrid;

/**
 * Draws the statistics grid: the kcal column in bold, even day rows in the alternate colour,
 * the averages row yellow with black text, and the grids' delete picture on every day row.
 */
class StatisticsGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatisticsGridDelegate)

public:
    StatisticsGridDelegate(StringGrid *grid, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    StringGrid *m_grid;
};
