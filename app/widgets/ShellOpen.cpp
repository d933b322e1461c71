#include "app/widgets/ShellOpen.h"

#include <QDesktopServices>

namespace {
std::function<bool(const QUrl &)> &opener()
{
    static std::function<bool(const QUrl &)> current;
    return current;
}
} // namespace

bool ShellOpen::open(const QUrl &url)
{
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

bool ShellOpen::openFile(const QString &path)
{
    return open(QUrl::fromLocalFile(path));
}

void ShellOpen::setOpener(std::function<bool(const QUrl &)> newOpener)
{
    opener() = std::move(newOpener);
}
