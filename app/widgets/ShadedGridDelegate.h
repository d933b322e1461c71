#pragma once

#include <QStyledItemDelegate>

/**
 * The look of the grids with a delete column: every row with data (a text in the key column)
 * shows the delete picture in the delete column, and even data rows are filled with the skin's
 * shade (the view's alternate base colour). Other rows keep the view's own drawing.
 */
class ShadedGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShadedGridDelegate)

public:
    ShadedGridDelegate(int keyColumn, int deleteColumn, QObject *parent = nullptr);

    /** A selected cell of an unfocused view keeps the default look, except in this column. */
    void setShadedWhenSelected(int column) { m_shadedWhenSelected = column; }

    /** The delete picture (our own), 16 x 16. */
    static QPixmap deleteIcon();

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    int m_keyColumn;
    int m_deleteColumn;
    int m_shadedWhenSelected = -1;
};
