#pragma once

#include <QString>
#include <QStringList>

#include <functional>

/**
 * Opens a file, a folder or a page with the desktop's handler, as the shell verb "open" did.
 * The program installs the desktop's opener; while recording (tests), nothing is opened and
 * every target is kept instead.
 */
class ShellOpen
{
public:
    using Opener = std::function<bool(const QString &target)>;

    /** A local path or an address; false when nothing could open it. */
    static bool open(const QString &target);
    static void setOpener(Opener opener);

    static void startRecording();
    static void stopRecording();
    static QStringList recorded();
};
