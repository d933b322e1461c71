#pragma once

#include <QString>

/** The version text the program shows and sends, in one place. */
inline QString programVersion()
{
    return QStringLiteral("4.60");
}
