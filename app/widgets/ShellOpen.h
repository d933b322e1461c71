#pragma once

#include <QUrl>

#include <functional>

/** Opens a file, folder or page with the desktop's handler ("open" of the Windows shell). */
class ShellOpen
{
public:
    static bool open(const QUrl &url);
    static bool openFile(const QString &path);

    /** Tests put a recorder here; an empty opener restores the desktop's. */
    static void setOpener(std::function<bool(const QUrl &)> opener);
};
