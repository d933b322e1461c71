#include "updater/core/MainProgramEnder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <climits>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The owner of an entry; one that cannot be read is nobody's (and never this user's).
uint ownerOf(const QString &procEntry)
{
    struct stat info = {};
    const QByteArray path = QFile::encodeName(procEntry);
    return ::stat(path.constData(), &info) == 0 ? info.st_uid : ~::getuid();
}

// The text of a link as the kernel wrote it, so that it names a file whatever its encoding.
QByteArray linkText(const QByteArray &link)
{
    QByteArray text(PATH_MAX, Qt::Uninitialized);
    const ssize_t size =
        ::readlink(link.constData(), text.data(), static_cast<size_t>(text.size()));
    return size < 0 || size == text.size() ? QByteArray() : text.left(size);
}

// Whether a path is the file a process runs, as that file is now: the kernel marks a file
// removed or replaced since the start with a suffix that a file's own name may hold too.
bool isRunningFile(const QByteArray &exeLink, const QByteArray &path)
{
    struct stat running = {};
    struct stat named = {};
    return ::stat(exeLink.constData(), &running) == 0 && ::stat(path.constData(), &named) == 0 &&
           running.st_dev == named.st_dev && running.st_ino == named.st_ino;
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
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &name : entries) {
        const QString entry = QStringLiteral("/proc/") + name;
        const QByteArray exe = QFile::encodeName(entry + QStringLiteral("/exe"));
        const QByteArray executable = linkText(exe);
        if (const std::optional<qint64> pid =
                copyOf({name, ownerOf(entry), QFile::decodeName(executable),
                        isRunningFile(exe, executable)}))
            found.append(*pid);
    }
    return found;
}

std::optional<qint64> MainProgramEnder::copyOf(const Process &process) const
{
    bool number = false;
    const qint64 pid = process.entry.toLongLong(&number);
    // Only a process of its own: a signal to 0 or below would reach whole process groups.
    if (!number || pid <= 0 || pid == ::getpid() || process.owner != ::getuid())
        return std::nullopt;
    // A file replaced or removed since the process started reads with this suffix.
    QString file = process.executable;
    const QString deleted = QStringLiteral(" (deleted)");
    if (!process.live) {
        if (!file.endsWith(deleted))
            return std::nullopt;
        file.chop(deleted.size());
    }
    if (file != m_programPath)
        return std::nullopt;
    return pid;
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
