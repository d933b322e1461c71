/*
 * Maps the widget's bottom-left corner to screen coordinates, since QToolTip places its text
 * globally.
 */
#include "app/widgets/TimedHint.h"

#include <QPoint>
#include <QString>
#include <QToolTip>
#include <QWidget>

namespace {

constexpr int hintMs = 5000;

} // namespace

void showTimedHint(QWidget *at, const QString &text)
{
    QToolTip::showText(at->mapToGlobal(QPoint(0, at->height())), text, at, {}, hintMs);
}
