/*
 * Edits a free text in one line, either modeless through open or blocking through openModal, which
 * builds on open. Closing empties the edit and then tells the owner through onClose.
 */
#include "app/TForm19.h"

#include "app/widgets/Named.h"

#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>

TForm19::TForm19(QWidget *parent)
    : PopupBase(QStringLiteral("Комментарий"), QStringLiteral("Введите произвольный текст"), parent)
{
    setObjectName(QStringLiteral("Form19"));
    sEdit1 = named(new QLineEdit(this), "sEdit1");
    body()->addWidget(sEdit1);
}

void TForm19::open(const EditContext &context, const QString &text, const QPoint &at, Anchor anchor)
{
    sEdit1->setText(text);
    openAt(context, at, anchor);
    sEdit1->setFocus();
}

void TForm19::openModal(const EditContext &context, const QString &text, const QPoint &at,
                        Anchor anchor)
{
    sEdit1->setText(text);
    // Qt applies modality when a window is shown, so it is set before open and taken back
    // afterwards, as the same popup also serves modeless calls.
    setModal(true);
    open(context, text, at, anchor);
    exec();
    setModal(false);
}

void TForm19::closed()
{
    // The text is gone before onClose runs, so the callback cannot read it from the edit.
    sEdit1->clear();
    if (onClose)
        onClose();
}

void TForm19::showEvent(QShowEvent *event)
{
    PopupBase::showEvent(event);
    sEdit1->setFocus();
}

void TForm19::changeEvent(QEvent *event)
{
    PopupBase::changeEvent(event);
    // Coming back to the popup from another window puts the caret back into the edit.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        sEdit1->setFocus();
}
