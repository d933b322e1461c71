#include "app/platform/ShellOpen.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

bool recording = false;
QStringList targets;

} // namespace

bool ShellOpen::open(const QString &target)
{
    if (recording) {
        targets.append(target);
        return true;
    }
    // A one-letter scheme would be a drive letter; everything else without one is a path.
    const QUrl url(target, QUrl::StrictMode);
    const bool isUrl = url.isValid() && url.scheme().size() > 1;
    const QString argument =
        isUrl ? url.toString(QUrl::FullyEncoded) : QFileInfo(target).absoluteFilePath();
    // The desktop's own opener; the argument is one word, never a shell command line.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {argument});
}

void ShellOpen::startRecording()
{
    recording = true;
    targets.clear();
}

void ShellOpen::stopRecording()
{
    recording = false;
    targets.clear();
}

QStringList ShellOpen::recorded()
{
    return targets;
}
