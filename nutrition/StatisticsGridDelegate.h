#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

class StringGrid;

/**
 * Draws the statistics grid: the kcal column in bold, even day rows in the alternate colour,
 * the averages row yellow with black text, and the delete picture on every day row.
 */
class StatisticsGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatisticsGridDelegate)

public:
    StatisticsGridDelegate(StringGrid *grid, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    /** The delete picture, drawn here rather than shipped. */
    static QPixmap deletePicture(qreal devicePixelRatio);

private:
    StringGrid *m_grid;
    QPixmap m_delete;
};
