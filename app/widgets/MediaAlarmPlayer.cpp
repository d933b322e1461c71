/*
 * Plays an alarm melody by running a helper process, at most one per player. setFileName only
 * stores the path, and play reads it and starts the helper. stop ends the process and is also used
 * by play and the destructor.
 */
#include "app/widgets/MediaAlarmPlayer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <sys/prctl.h>

namespace {

// Shared by all players; an empty path means the default location.
QString &helperPathOverride()
{
    static QString path;
    return path;
}

} // namespace

MediaAlarmPlayer::MediaAlarmPlayer() = default;

MediaAlarmPlayer::~MediaAlarmPlayer()
{
    stop();
}

QString MediaAlarmPlayer::helperPath()
{
    if (!helperPathOverride().isEmpty())
        return helperPathOverride();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/dorv_melody");
}

void MediaAlarmPlayer::setHelperPath(const QString &path)
{
    helperPathOverride() = path;
}

void MediaAlarmPlayer::setFileName(const QString &path)
{
    m_fileName = path;
}

QString MediaAlarmPlayer::fileName() const
{
    return m_fileName;
}

bool MediaAlarmPlayer::isPlaying() const
{
    // The process object stays after a melody ends by itself, so the pointer alone does not show
    // that it is playing.
    return m_process && m_process->state() != QProcess::NotRunning;
}

void MediaAlarmPlayer::play()
{
    stop(); // the same melody again starts over; another one replaces it
    const QFileInfo file(m_fileName);
    const QFileInfo helper(helperPath());
    // The old melody has been stopped by now, so a missing or empty file leaves silence.
    if (!file.isFile() || file.size() == 0 || !helper.isExecutable())
        return;
    m_process = std::make_unique<QProcess>();
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    // Set before exec, so the helper cannot outlive a program that dies right after the start.
    m_process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_process->start(helper.absoluteFilePath(), {file.absoluteFilePath()});
}

void MediaAlarmPlayer::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        // The wait is limited to a second to bound the pause for the caller.
        m_process->waitForFinished(1000);
    }
    m_process.reset();
}
