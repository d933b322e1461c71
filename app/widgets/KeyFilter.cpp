/*
 * Filters single typed characters on the widgets it is attached to. A key press is first checked
 * for being real typing, then for a replacement, then against the once-only characters and last
 * against the allowed set. A replaced key is sent again as a new event and so passes through the
 * same checks.
 */
#include "app/widgets/KeyFilter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

KeyFilter::KeyFilter(const QString &allowed, QObject *parent)
    : QObject(parent)
    , m_allowed(allowed)
{
}

void KeyFilter::replace(QChar from, QChar to)
{
    m_replacements.insert(from, to);
}

// This only adds a refusal: the character must be in the allowed set as well, or it never gets
// through.
void KeyFilter::allowOnce(QChar c)
{
    m_once.append(c);
}

// An editable combo box takes typing in its inner line edit. Make the box editable before this
// call, as there is no line edit to attach to otherwise.
void KeyFilter::attachTo(QWidget *widget)
{
    widget->installEventFilter(this);
    if (auto *combo = qobject_cast<QComboBox *>(widget); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(this);
}

// The edit owns the filter. With "12,5" in the edit a typed "." is resent as "," and then refused,
// because the text already holds a comma.
KeyFilter *KeyFilter::decimal(QWidget *edit)
{
    auto *filter = new KeyFilter(QStringLiteral("0123456789,"), edit);
    filter->replace(QLatin1Char('.'), QLatin1Char(','));
    filter->allowOnce(QLatin1Char(','));
    filter->attachTo(edit);
    return filter;
}

KeyFilter *KeyFilter::digits(QWidget *edit)
{
    auto *filter = new KeyFilter(QStringLiteral("0123456789"), edit);
    filter->attachTo(edit);
    return filter;
}

bool KeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const QString text = key->text();
    // Shortcuts and keys without a printable character (arrows, backspace, Tab) are not typing.
    if (text.size() != 1 || !text.front().isPrint() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return QObject::eventFilter(watched, event);
    const QChar typed = text.front();
    if (const auto it = m_replacements.constFind(typed); it != m_replacements.constEnd()) {
        // The new event comes back through this filter, so the replacements must not form a loop.
        QKeyEvent instead(QEvent::KeyPress, key->key(), key->modifiers(), QString(*it));
        QCoreApplication::sendEvent(watched, &instead);
        return true;
    }
    if (m_once.contains(typed)) {
        if (auto *edit = qobject_cast<QLineEdit *>(watched); edit && edit->text().contains(typed))
            return true;
    }
    // Returning true swallows the key, hence the negation.
    return !m_allowed.contains(typed);
}
