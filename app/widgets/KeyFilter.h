#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QWidget;

/**
 * Lets only some typed characters into an edit or a combo box and replaces others, as a key
 * press handler would; navigation and editing keys always pass.
 */
class KeyFilter : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeyFilter)

public:
    /** allowed: the characters that may be typed; empty lets none through. */
    KeyFilter(const QString &allowed, QObject *parent);

    /** A typed from arrives as to. */
    void replace(QChar from, QChar to);
    /** A typed c is refused while the line edit's text already holds one. */
    void allowOnce(QChar c);
    /** Filters the keys of a widget, and of its line edit when it is an editable combo box. */
    void attachTo(QWidget *widget);

    /** The numeric filter of decimal edits: digits and one comma, a typed "." becoming ",". */
    static KeyFilter *decimal(QWidget *edit);
    /** The filter of the time pickers: digits only. */
    static KeyFilter *digits(QWidget *edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_allowed;
    QHash<QChar, QChar> m_replacements;
    QString m_once;
};
