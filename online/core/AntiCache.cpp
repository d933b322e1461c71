/*
 * Formats the current time to the second, so calls within one second match.
 */
#include "online/core/AntiCache.h"

#include "app/core/Clock.h"

QString antiCache()
{
    return Clock::now().toString(QStringLiteral("ddMMyyyyHHmmss"));
}
