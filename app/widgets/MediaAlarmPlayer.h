#pragma once

#include "app/widgets/AlarmPlayer.h"

#include <memory>

class QProcess;

/**
 * The alarm player. The melody plays in the helper program dorv_melody, so the media backend,
 * which can crash on a machine without sound plugins or output, never runs inside the program.
 * A missing helper, a missing file or a melody the backend cannot play leave the alarm silent.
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

    /** True while the helper plays (or tries to play) the melody. */
    bool isPlaying() const;

    /** The helper program: beside the running program unless set (tests point it at the build). */
    static QString helperPath();
    static void setHelperPath(const QString &path);

private:
    QString m_fileName;
    std::unique_ptr<QProcess> m_process;
};
