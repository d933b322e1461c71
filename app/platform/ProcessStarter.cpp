/*
 * Starts a program through a replaceable function held in one static, or through QProcess when
 * that is empty.
 */
#include "app/platform/ProcessStarter.h"

#include <QFileInfo>
#include <QProcess>

namespace {

ProcessStarter::Starter &starter()
{
    static ProcessStarter::Starter instance;
    return instance;
}

} // namespace

bool ProcessStarter::startDetached(const QString &program, const QStringList &arguments)
{
    if (starter())
        return starter()(program, arguments);
    const QFileInfo file(program);
    if (!file.isFile() || !file.isExecutable())
        return false;
    // The program runs in its own folder, not in this program's current one.
    return QProcess::startDetached(file.absoluteFilePath(), arguments, file.absolutePath());
}

void ProcessStarter::setStarter(Starter starter_)
{
    starter() = std::move(starter_);
}
