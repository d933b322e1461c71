/*
 * Edits a time held as "hh:mm" text: open parses it into the picker and timeText formats it back.
 * A double click, caught in the event filter, replaces the picker's time with the current one.
 */
#include "app/TForm16.h"

#include "app/core/Clock.h"
#include "app/widgets/Named.h"
#include "app/widgets/SectionClick.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

TForm16::TForm16(QWidget *parent)
    : PopupBase(QStringLiteral("Изменить время"), QStringLiteral("Изменить время"), parent)
{
    setObjectName(QStringLiteral("Form16"));
    sTimePicker1 = named(new QTimeEdit(QTime(0, 0), this), "sTimePicker1");
    sTimePicker1->setDisplayFormat(QStringLiteral("hh:mm"));
    SectionClick::install(sTimePicker1);
    sTimePicker1->installEventFilter(this);
    // The digits are drawn by an inner line edit that gets the mouse events itself, so a filter on
    // the picker alone would miss double clicks there.
    sTimePicker1->findChild<QLineEdit *>()->installEventFilter(this);
    sCheckBox1 = named(new QCheckBox(QStringLiteral("Изменить время всего приема пищи"), this),
                       "sCheckBox1");
    body()->addWidget(sTimePicker1);
    body()->addWidget(sCheckBox1);
}

void TForm16::open(const EditContext &context, const QString &time, const QPoint &at, Anchor anchor)
{
    const QTime parsed = QTime::fromString(time, QStringLiteral("hh:mm"));
    // Text that is no valid time, such as an empty cell or "25:10", opens as 00:00.
    sTimePicker1->setTime(parsed.isValid() ? parsed : QTime(0, 0));
    sCheckBox1->setChecked(false);
    openAt(context, at, anchor);
    sTimePicker1->setFocus();
}

QString TForm16::timeText() const
{
    return sTimePicker1->time().toString(QStringLiteral("hh:mm"));
}

void TForm16::sTimePicker1DblClick()
{
    sTimePicker1->setTime(Clock::time());
}

bool TForm16::eventFilter(QObject *watched, QEvent *event)
{
    // The base class's panel and label keep their own handling; for the rest, returning true stops
    // the line edit from also selecting text.
    if (event->type() == QEvent::MouseButtonDblClick && watched != sPanel1 && watched != sLabel1) {
        sTimePicker1DblClick();
        return true;
    }
    return PopupBase::eventFilter(watched, event);
}
