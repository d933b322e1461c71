#include "updater/core/MainProgramEnder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file a process runs; a file replaced or removed since its start reads with this suffix.
QString executableOf(const QString &procEntry)
{
    QString target = QFile::symLinkTarget(procEntry + QStringLiteral("/exe"));
    const QString deleted = QStringLiteral(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return target;
}

bool ownedByMe(const QString &procEntry)
{
    struct stat info = {};
    const QByteArray path = QFile::encodeName(procEntry);
    return ::stat(path.constData(), &info) == 0 && info.st_uid == ::getuid();
}

} // namespace

MainProgramEnder::MainProgramEnder(const QString &programPath)
{
    const QFileInfo file(programPath);
    // The folder resolved as the kernel reports it, the file name kept.
    const QString folder = file.absoluteDir().canonicalPath();
    m_programPath = (folder.isEmpty() ? file.absolutePath() : folder) + u'/' + file.fileName();
}

QList<qint64> MainProgramEnder::running() const
{
    QList<qint64> found;
    const qint64 self = ::getpid();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &name : entries) {
        bool number = false;
        const qint64 pid = name.toLongLong(&number);
        if (!number || pid == self)
            continue;
        const QString entry = QStringLiteral("/proc/") + name;
        if (!ownedByMe(entry))
            continue;
        if (executableOf(entry) == m_programPath)
            found.append(pid);
    }
    return found;
}

void MainProgramEnder::askToEnd() const
{
    for (const qint64 pid : running())
        ::kill(static_cast<pid_t>(pid), SIGTERM);
}

bool MainProgramEnder::endNow(int timeoutMs) const
{
    QList<qint64> pids = running();
    for (const qint64 pid : pids)
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    const QDeadlineTimer deadline(timeoutMs);
    while (!pids.isEmpty()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
        pids = running();
    }
    return true;
}
