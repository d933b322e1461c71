#pragma once

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QPoint>
#include <QStyledItemDelegate>

#include <functional>

class StringGridView;

/**
 * The look of the program's grids: even data rows shaded, the text 2 pixels right and 4 down
 * of the cell's corner, and a delete picture in the delete column of rows with data. While the
 * grid has no focus its selected cell keeps the default look.
 */
class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridDelegate)

public:
    /** The text a data cell shows, by grid column and row. */
    using CellText = std::function<QString(int col, int row)>;
    /** Whether a grid row shows the delete picture. */
    using RowTest = std::function<bool(int row)>;
    /** The fill of a data cell; an invalid colour keeps the row's own. */
    using CellFill = std::function<QColor(int col, int row)>;
    /** The picture a cell shows instead of its text, by grid row; a null picture shows none. */
    using RowPicture = std::function<QPixmap(int row)>;

    explicit GridDelegate(StringGridView *view);

    void setCellText(CellText text) { m_text = std::move(text); }
    void setDeleteColumn(int col, RowTest shown);
    void setCellFill(CellFill fill) { m_fill = std::move(fill); }
    /** A column of pictures drawn at an offset from the cell's corner. */
    void setPictureColumn(int col, RowPicture picture, QPoint offset);

    /** The delete picture every grid with a delete column shows. */
    static QPixmap deleteIcon();
    /** The fill of the even data rows. */
    static QColor shadeColor(const QWidget *widget);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    /** The delete column is never edited in place. */
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

private:
    StringGridView *m_view;
    CellText m_text;
    RowTest m_deleteShown;
    CellFill m_fill;
    int m_deleteColumn = -1;
    struct PictureColumn {
        RowPicture picture;
        QPoint offset;
    };
    QHash<int, PictureColumn> m_pictures;
};
