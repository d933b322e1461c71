#pragma once

#include "app/widgets/AlarmPlayer.h"

#include <memory>

class QMediaPlayer;

/**
 * The alarm player over Qt Multimedia. A machine without sound, a missing file or a codec the
 * backend lacks leaves the alarm silent: errors of the backend are never reported.
 */
class MediaAlarmPlayer : public AlarmPlayer
{
    Q_DISABLE_COPY_MOVE(MediaAlarmPlayer)

public:
    MediaAlarmPlayer();
    ~MediaAlarmPlayer() override;

    void setFileName(const QString &path) override;
    QString fileName() const override;
    void play() override;
    void stop() override;

private:
    QString m_fileName;
    std::unique_ptr<QMediaPlayer> m_player;
};
