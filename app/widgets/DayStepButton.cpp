/*
 * Builds a button whose caption and tooltip follow the sign of step, 0 counting as forward. The
 * step is not stored on the button, so the caller's connection has to supply it.
 */
#include "app/widgets/DayStepButton.h"

#include "app/widgets/Named.h"

#include <QPushButton>

QPushButton *dayStepButton(QWidget *parent, const char *name, int step)
{
    auto *button =
        named(new QPushButton(step < 0 ? QStringLiteral("<") : QStringLiteral(">"), parent), name);
    button->setToolTip(step < 0 ? QStringLiteral("Предыдущий день")
                                : QStringLiteral("Следующий день"));
    button->setAutoDefault(false);
    button->setMaximumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("<<")) + 16);
    return button;
}
