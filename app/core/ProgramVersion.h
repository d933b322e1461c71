#pragma once

#include <QString>

/** The program's name, as its windows and messages show it. */
inline QString programName()
{
    return QStringLiteral("Virozedoror eduvoza Вомо");
}

/** The version text the program shows and sends, in one place. */
inline QString programVersion()
{
    return QStringLiteral("4.60");
}

/** The program's file version, compared with the server's versions by the update check. */
inline QString programFileVersion()
{
    return QStringLiteral("4.60.0.0");
}
