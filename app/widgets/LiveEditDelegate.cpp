/*
 * Creates line edits that write each typed change into the model at once. The text is stored on
 * the key press, so by the time keyReleased is emitted the cell already holds it.
 */
#include "app/widgets/LiveEditDelegate.h"

#include "app/widgets/WholeText.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QLineEdit>
#include <QPersistentModelIndex>

LiveEditDelegate::LiveEditDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QWidget *LiveEditDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                        const QModelIndex &index) const
{
    auto *editor = new QLineEdit(parent);
    editor->setFrame(false);
    WholeText::hold(editor);
    // A persistent index follows its cell when rows move and turns invalid when the row is
    // removed.
    const QPersistentModelIndex cell(index);
    // textEdited reports only the user's changes, so text set by the program is not written back
    // to the model.
    connect(editor, &QLineEdit::textEdited, editor, [cell](const QString &text) {
        if (cell.isValid())
            const_cast<QAbstractItemModel *>(cell.model())->setData(cell, text, Qt::EditRole);
    });
    editor->installEventFilter(const_cast<LiveEditDelegate *>(this));
    Q_EMIT editorCreated(editor);
    return editor;
}

bool LiveEditDelegate::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease)
        Q_EMIT keyReleased();
    return QStyledItemDelegate::eventFilter(watched, event);
}
