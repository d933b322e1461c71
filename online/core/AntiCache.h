#pragma once

#include <QString>

/** The cache-busting stamp of the clock's now: "ddMMyyyyhhmmss", 14 digits. */
QString antiCache();
