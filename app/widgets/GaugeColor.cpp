/*
 * Colours a progress bar's chunk by style sheet and keeps the same colour in a dynamic property,
 * which spares readers from parsing the sheet.
 */
#include "app/widgets/GaugeColor.h"

#include <QProgressBar>

namespace {
const char *const foreColorProperty = "foreColor";
}

void GaugeColor::set(QProgressBar *gauge, const QColor &color)
{
    if (!color.isValid())
        return;
    gauge->setProperty(foreColorProperty, color);
    gauge->setStyleSheet(
        QStringLiteral(
            "QProgressBar { text-align: center; } QProgressBar::chunk { background: %1; }")
            .arg(color.name()));
}

QColor GaugeColor::get(const QProgressBar *gauge)
{
    // An unset property gives an empty QVariant, which converts to an invalid QColor.
    return gauge->property(foreColorProperty).value<QColor>();
}
