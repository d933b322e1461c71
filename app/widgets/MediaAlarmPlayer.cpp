#include "app/widgets/MediaAlarmPlayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

MediaAlarmPlayer::MediaAlarmPlayer() = default;

MediaAlarmPlayer::~MediaAlarmPlayer() = default;

void MediaAlarmPlayer::setFileName(const QString &path)
{
    m_fileName = path;
}

QString MediaAlarmPlayer::fileName() const
{
    return m_fileName;
}

void MediaAlarmPlayer::play()
{
    // GStreamer stalls a second on the next call after a file it cannot open: skip the sure ones.
    const QFileInfo file(m_fileName);
    if (!file.isFile() || file.size() == 0) {
        stop();
        return;
    }
    // Built at the first alarm: loading the multimedia backend would slow every start.
    if (!m_player) {
        m_player = std::make_unique<QMediaPlayer>();
        m_player->setAudioOutput(new QAudioOutput(m_player.get()));
    }
    const QUrl source = QUrl::fromLocalFile(m_fileName);
    if (m_player->source() != source)
        m_player->setSource(source);
    else
        m_player->stop(); // the same melody again starts over
    m_player->play();
}

void MediaAlarmPlayer::stop()
{
    if (m_player)
        m_player->stop();
}
