#pragma once

#include "app/widgets/LiveEditDelegate.h"

#include <QPixmap>
#include <QSet>

#include <functional>

class QAbstractItemView;
struct ProfileSettings;

/**
 * Draws and edits the cells of the products tab's base grids: index cells in the settings'
 * colours, edited general products and every second user product shaded, the delete icon of
 * the user base. Every typed change reaches the cell at once and is reported.
 */
class ProductsCellDelegate : public LiveEditDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductsCellDelegate)

public:
    enum class Base { General, User };
    static constexpr int giColumn = 5;
    static constexpr int deleteColumn = 6;

    ProductsCellDelegate(Base base, QAbstractItemView *view,
                         std::function<const ProfileSettings *()> settings);

    /** Columns whose cells never open an editor. */
    void setReadOnlyColumns(const QSet<int> &columns);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    /** The picture of the delete column. */
    static QPixmap deleteIcon(qreal ratio);

Q_SIGNALS:
    /** An editor opened on a cell (grid row numbering, row 1 the first product). */
    void editorOpened(QLineEdit *editor, int col, int row) const;
    /** The user changed the text of a cell in its editor; the cell already holds it. */
    void cellEdited(int col, int row) const;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    Base m_base;
    QAbstractItemView *m_view;
    std::function<const ProfileSettings *()> m_settings;
    QSet<int> m_readOnly;
    mutable QPixmap m_icon;
};
