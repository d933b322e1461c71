#pragma once

#include <QObject>

class QDateTimeEdit;

/**
 * A click on the text of a date or time edit selects the section under the pointer, so digits
 * typed next replace it; Qt's editor refuses a digit typed into a full section.
 */
class SectionClick : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SectionClick)

public:
    static void install(QDateTimeEdit *edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit SectionClick(QDateTimeEdit *edit);

    QDateTimeEdit *m_edit;
};
