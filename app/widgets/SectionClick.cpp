#include "app/widgets/SectionClick.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMouseEvent>

SectionClick::SectionClick(QDateTimeEdit *edit)
    : QObject(edit)
    , m_edit(edit)
{
}

void SectionClick::install(QDateTimeEdit *edit)
{
    auto *filter = new SectionClick(edit);
    edit->installEventFilter(filter);
    // A click on the text lands in the inner line edit.
    if (QLineEdit *line = edit->findChild<QLineEdit *>())
        line->installEventFilter(filter);
}

bool SectionClick::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return QObject::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    QLineEdit *line = m_edit->findChild<QLineEdit *>();
    auto *widget = qobject_cast<QWidget *>(watched);
    if (mouse->button() != Qt::LeftButton || !line || !widget || !m_edit->isEnabled())
        return QObject::eventFilter(watched, event);
    const QPoint at = widget == line ? mouse->position().toPoint()
                                     : line->mapFrom(widget, mouse->position().toPoint());
    // The arrows and the calendar button keep their own clicks.
    if (!line->rect().contains(at))
        return QObject::eventFilter(watched, event);
    line->deselect();
    line->setCursorPosition(line->cursorPositionAt(at));
    m_edit->setSelectedSection(m_edit->currentSection());
    // The line edit would move the caret and drop the selection again; the edit's own press
    // handles only its arrows.
    return widget == line;
}
