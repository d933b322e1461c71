/*
 * Wires the small controls around meal entry. Double clicks on the time picker arrive through an
 * event filter, the meal-times button through its clicked signal, and the comment button's loss of
 * focus through the application-wide focus signal, which ends in savesettings. The widgets belong
 * to other pages, so they are held as guarded pointers.
 */
#include "shell/MealTabControls.h"

#include "app/core/Clock.h"
#include "app/widgets/KeyFilter.h"
#include "app/widgets/PopupBase.h"
#include "fitness/ReadingsPage.h"
#include "fitness/TrainingPage.h"
#include "nutrition/FoodEntry.h"
#include "nutrition/MealsPage.h"
#include "nutrition/TForm32.h"
#include "shell/TForm1.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

MealTabControls::MealTabControls(TForm1 &form1, TForm32 *mealTimes)
    : QObject(&form1)
    , m_form1(form1)
    , m_mealTimes(mealTimes)
    , m_picker(form1.meals->entry->sTimePicker1)
    , m_commentButton(form1.meals->sBitBtn85)
{
    m_picker->setToolTip(QStringLiteral("Двойной клик чтобы установить/сбросить время добавления "
                                        "(если не установлено добавляет текущим временем)"));
    m_picker->installEventFilter(this);
    // The line edit inside the picker covers its text and gets the mouse events there, so the
    // filter on the picker alone would miss a double click on the digits.
    if (auto *edit = m_picker->findChild<QLineEdit *>())
        edit->installEventFilter(this);
    for (QTimeEdit *picker : {m_picker.data(), form1.readings->sTimePicker2,
                              form1.training->sTimePicker4, form1.training->sTimePicker5}) {
        if (picker)
            sTimePicker1KeyPress(picker);
    }

    QPushButton *times = form1.meals->entry->sBitBtn83;
    times->setIcon(QIcon(QStringLiteral(":/images/meal_times.png")));
    times->setToolTip(QStringLiteral("Выбрать время приема пищи"));
    times->setAccessibleName(times->toolTip());
    connect(times, &QPushButton::clicked, this, &MealTabControls::sBitBtn83Click);

    // This signal names both the old and the new widget, which focusChanged needs to tell a move
    // within the main window from a popup.
    connect(qApp, &QApplication::focusChanged, this, &MealTabControls::focusChanged);
}

void MealTabControls::sTimePicker1DblClick()
{
    const QTime now = Clock::time();
    const QString format = QStringLiteral("hh:mm");
    // Compared as hours and minutes, so seconds don't matter: at 14:35:20 a picker at 14:35 goes
    // to 00:00, and one at 14:20 goes to 14:35.
    if (m_picker->time().toString(format) != now.toString(format))
        m_picker->setTime(QTime(now.hour(), now.minute()));
    else
        m_picker->setTime(QTime(0, 0));
}

void MealTabControls::sTimePicker1KeyPress(QTimeEdit *picker)
{
    KeyFilter::digits(picker);
}

void MealTabControls::sBitBtn83Click()
{
    TForm32 *form32 = m_mealTimes;
    if (!form32)
        return;
    form32->setModal(false);
    // Sized before it is placed, so the position is worked out for the final size.
    form32->adjustSize();
    const QPoint at = QCursor::pos();
    form32->move(PopupBase::keptOnScreen(form32, at, at));
    form32->show();
    form32->raise();
    form32->activateWindow();
}

void MealTabControls::sBitBtn85Exit()
{
    m_form1.savesettings();
}

bool MealTabControls::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        sTimePicker1DblClick();
        // Swallowed, or the line edit would also select the text under the pointer.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void MealTabControls::focusChanged(QWidget *old, QWidget *now)
{
    // A popup or another window taking the activation is no leaving of the button.
    if (old && old == m_commentButton && now && now->window() == &m_form1)
        sBitBtn85Exit();
}
