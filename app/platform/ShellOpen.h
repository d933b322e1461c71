#pragma once

#include <QString>
#include <QStringList>

#include <functional>

/**
 * Opens a file, folder or web address with the user's default program (the shell's "open").
 * Tests record the targets instead of starting anything.
 */
class ShellOpen
{
public:
    /** A local path or an absolute URL; returns whether it was handed over. */
    static bool open(const QString &target);

    /** Tests: records every target in place of opening it; stopRecording ends that. */
    static void startRecording();
    static void stopRecording();
    static QStringList recorded();
};
