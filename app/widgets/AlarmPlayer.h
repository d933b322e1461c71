#pragma once

#include <QString>
#include <QtGlobal>

/** Plays the melody of a reminder; the alarm window knows no more of sound than this. */
class AlarmPlayer
{
    Q_DISABLE_COPY_MOVE(AlarmPlayer)

public:
    AlarmPlayer() = default;
    virtual ~AlarmPlayer() = default;

    virtual void setFileName(const QString &path) = 0;
    virtual QString fileName() const = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
};
