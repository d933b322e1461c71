#pragma once

#include <QStyledItemDelegate>

class StringGridView;

/** The look of the mixer's ingredient grid: the totals row, the index colours, the delete icon. */
class MixerCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MixerCellDelegate)

public:
    explicit MixerCellDelegate(StringGridView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    StringGridView *m_view;
};
