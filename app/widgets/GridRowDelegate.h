#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QStyledItemDelegate>

class StringGridView;

/**
 * How the diary grids draw their data rows: even grid rows on the palette's alternate colour,
 * the delete picture in a delete column, rows marked "1" in a mark column on their own colour,
 * and bold columns. Rows whose first cell is empty, and a selected cell of an unfocused grid
 * outside the delete column, keep the default drawing.
 */
class GridRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridRowDelegate)

public:
    explicit GridRowDelegate(StringGridView *view);

    void setDeleteColumn(int col) { m_deleteColumn = col; }
    void setMark(int col, const QColor &color);
    void setBoldColumns(const QList<int> &columns) { m_boldColumns = columns; }

    /** The delete picture of the grids (Image1). */
    static QPixmap deletePicture();

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    StringGridView *m_view;
    int m_deleteColumn = -1;
    int m_markColumn = -1;
    QColor m_markColor;
    QList<int> m_boldColumns;
    QPixmap m_delete;
};
