#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

/**
 * How the search results are drawn: the nutrients rounded to one decimal, user products red,
 * products eaten before blue, the energy bold except on the current row.
 */
class SearchCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchCellDelegate)

public:
    /** The column of the source mark: "1" user base, "2" eaten before. */
    static constexpr int markColumn = 5;

    explicit SearchCellDelegate(QAbstractItemView *view);

    /** The text a nutrient cell shows. */
    static QString shownNumber(const QString &text);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    QAbstractItemView *m_view;
};
