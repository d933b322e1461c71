#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

class StringGridView;

/**
 * How both training grids draw their data rows: even rows on the palette's alternate colour,
 * technique cells on the technique's colour, text 4 pixels in, and the delete picture in the
 * delete column of a row with an exercise. A selected cell of an unfocused grid outside the
 * delete column keeps the default drawing.
 */
class TrainingDelegate : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrainingDelegate)

public:
    explicit TrainingDelegate(StringGridView *view);

    /** The grids' delete picture (Image1); drawn here when the resource is missing. */
    static QPixmap deletePicture();

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    StringGridView *m_view;
    QPixmap m_delete;
};
