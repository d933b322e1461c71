#pragma once

#include <QString>
#include <QStringList>

#include <functional>

/**
 * Starts another program detached from this one. Tests put a recorder in place so that no
 * program is run.
 */
class ProcessStarter
{
public:
    using Starter = std::function<bool(const QString &program, const QStringList &arguments)>;

    /** False when the program is missing or cannot be run; nothing is shown. */
    static bool startDetached(const QString &program, const QStringList &arguments = {});

    /** Replaces the real start (empty: the real one again). */
    static void setStarter(Starter starter);
};
