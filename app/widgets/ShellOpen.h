#pragma once

#include <QList>
#include <QUrl>

#include <functional>

/**
 * Opens a file, folder or page with the desktop's handler ("open" of the Windows shell).
 * While recording (every test), nothing reaches the desktop: each target is kept instead.
 */
class ShellOpen
{
public:
    static bool open(const QUrl &url);
    static bool openFile(const QString &path);

    /** Tests put a recorder here; an empty opener restores the desktop's. */
    static void setOpener(std::function<bool(const QUrl &)> opener);

    /** From now on every target is kept, and only a set opener is asked; the desktop never. */
    static void startRecording();
    /** Ends the recording and forgets what it kept. */
    static void stopRecording();
    static QList<QUrl> recorded();
};
