/*
 * Hands each target to the first taker that applies, in this order: the recording list, the
 * installed opener, xdg-open; the state behind them is one per process.
 */
#include "app/platform/ShellOpen.h"

#include <QProcess>

namespace {

struct ShellState {
    ShellOpen::Opener opener;
    bool recording = false;
    QStringList recorded;
};

ShellState &shell()
{
    static ShellState state;
    return state;
}

} // namespace

bool ShellOpen::open(const QString &target)
{
    ShellState &s = shell();
    if (s.recording) {
        s.recorded.append(target);
        return true;
    }
    if (s.opener)
        return s.opener(target);
    // True here says only that xdg-open was started, not that the target was shown.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {target});
}

void ShellOpen::setOpener(Opener opener)
{
    shell().opener = std::move(opener);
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

QStringList ShellOpen::recorded()
{
    return shell().recorded;
}
