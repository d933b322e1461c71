#include "app/core/ProfileSettings.h"

#include "app/core/Numbers.h"

double ProfileSettings::breadUnitSize() const
{
    // Whatever the box holds, a bread unit never divides by zero or a negative size.
    const std::optional<double> grams = parseNumber(breadUnitGrams);
    return grams && *grams > 0 ? *grams : 12.0;
}

int ProfileSettings::mealGapMinutes() const
{
    const QString text = mealGap.trimmed();
    if (text.isEmpty())
        return 60;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 60;
    }
    bool ok = false;
    const int minutes = text.toInt(&ok);
    return ok && minutes > 0 ? minutes : 60;
}
