#pragma once

#include <QDateEdit>

/**
 * A date edit that can also hold no date. The empty state is the date 30.12.1899, shown blank,
 * so its text is "30.12.1899" exactly as the files and the guards of the program expect.
 */
class DateEdit : public QDateEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DateEdit)

public:
    explicit DateEdit(QWidget *parent = nullptr);

    static QDate emptyDate();

    bool isEmpty() const;
    void clearDate();
    /** The date as "dd.mm.yyyy" ("30.12.1899" when empty). */
    QString dateText() const;

Q_SIGNALS:
    /** A mouse button went down on the edit or its calendar button, before either acts. */
    void pressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
