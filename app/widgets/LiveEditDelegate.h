#pragma once

#include <QStyledItemDelegate>

class QLineEdit;

/**
 * Edits grid cells in a line edit whose every typed change reaches the cell at once, as an
 * in-place cell editor does, so a handler that runs after each key sees the text being typed.
 */
class LiveEditDelegate : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LiveEditDelegate)

public:
    explicit LiveEditDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

Q_SIGNALS:
    /** A new editor, for key filters. */
    void editorCreated(QLineEdit *editor) const;
    /** A key went up in an editor. */
    void keyReleased() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
