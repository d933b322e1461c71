#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QTableView>

class StringGrid;

// Shows a StringGrid: grid row 0 as the column header, the grid's column widths (-1 hides a
// column, 0 is a real width) and row height, and one current cell shared with the grid.
class StringGridView : public QTableView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StringGridView)

public:
    explicit StringGridView(QWidget *parent = nullptr);

    void setGrid(StringGrid *grid);
    StringGrid *grid() const;

    // The column that also takes the room the others leave in the view (-1: none). Its width
    // in the grid stays what the grid says; the view only shows it wider.
    void setStretchColumn(int col);

    // The header's texts wrap at their blanks (WrapHeaderView), so a column needs only the
    // width of its longest word.
    void wrapHeader();

    // Any other model is shown as a plain table, without the grid's widths and current cell.
    void setModel(QAbstractItemModel *model) override;

public Q_SLOTS:
    void reset() override;

protected:
    bool viewportEvent(QEvent *event) override;
    // Tab leaves the grid after its last cell and Shift+Tab before its first, instead of going
    // round it for ever.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

protected Q_SLOTS:
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;

private:
    void setupHeader();
    void applyColumnWidths();
    void applyRowHeight();
    void showGridCurrent();
    void takeViewCurrent(const QModelIndex &current);
    void endStructureChange();

    void applyStretch();

    QPointer<StringGrid> m_grid;
    int m_stretchColumn = -1;
    QList<QMetaObject::Connection> m_connections;
    // While set, the view's own moves of its current cell are not the user's and stay local.
    bool m_ignoreViewCurrent = false;
};
