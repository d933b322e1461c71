#pragma once

#include <QObject>
#include <QPointer>

class QPushButton;
class QTimeEdit;
class QWidget;
class TForm1;
class TForm32;

/**
 * The small controls of the meals tab: the time picker's double click and hint, the digits-only
 * pickers (of the readings and training tabs too, hence the shell), the meal-times button and the
 * day-comment button's caption and focus-out save.
 */
class MealTabControls : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MealTabControls)

public:
    /** mealTimes is the meal-times window that sBitBtn83 opens. */
    MealTabControls(TForm1 &form1, TForm32 *mealTimes);

    /** The picker shows the current time, or 00:00 ("add at the current time") when it did. */
    void sTimePicker1DblClick();
    /** The meal-times window, non-modal, its top-left corner at the pointer. */
    void sBitBtn83Click();
    /** The day-comment button lost the focus to another control of the main window. */
    void sBitBtn85Exit();

    /** Only digits are typed into a time picker; navigation and editing keys pass. */
    static void sTimePicker1KeyPress(QTimeEdit *picker);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusChanged(QWidget *old, QWidget *now);

    TForm1 &m_form1;
    QPointer<TForm32> m_mealTimes;
    QPointer<QTimeEdit> m_picker;
    QPointer<QPushButton> m_commentButton;
};
