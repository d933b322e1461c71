/*
 * Passes each target through one process-wide state: it is recorded if recording is on, then given
 * to the set opener, and goes to QDesktopServices when there is neither.
 */
#include "app/widgets/ShellOpen.h"

#include <QDesktopServices>

namespace {

struct ShellState {
    std::function<bool(const QUrl &)> opener;
    bool recording = false;
    QList<QUrl> recorded;
};

ShellState &shell()
{
    static ShellState state;
    return state;
}

} // namespace

bool ShellOpen::open(const QUrl &url)
{
    ShellState &s = shell();
    // Kept before the opener runs, so a target whose opener returns false is recorded too.
    if (s.recording)
        s.recorded.append(url);
    if (s.opener)
        return s.opener(url);
    // Callers see a success, though nothing was opened.
    if (s.recording)
        return true;
    return QDesktopServices::openUrl(url);
}

bool ShellOpen::openFile(const QString &path)
{
    return open(QUrl::fromLocalFile(path));
}

void ShellOpen::setOpener(std::function<bool(const QUrl &)> newOpener)
{
    shell().opener = std::move(newOpener);
}

void ShellOpen::startRecording()
{
    shell().recording = true;
    shell().recorded.clear();
}

void ShellOpen::stopRecording()
{
    shell().recording = false;
    shell().recorded.clear();
}

QList<QUrl> ShellOpen::recorded()
{
    return shell().recorded;
}
