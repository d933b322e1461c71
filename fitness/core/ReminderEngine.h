#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

class StringGrid;

/** What a tick of the reminder timer raises: the alarm's texts and how often the melody starts. */
struct ReminderAlarm {
    QString time;
    QString text;
    QString comment;
    int melodies = 0;
};

/** The melody of an alarm: the file to play (empty: none) and the setting to keep. */
struct MelodyChoice {
    QString path;
    QString setting;
};

/**
 * The reminder engine behind the one-second timer: on the first tick in second 00 of a minute
 * it fires the first due active reminder and the first due meal row flagged for a reminder.
 */
class ReminderEngine
{
public:
    /**
     * Looks at the reminders and the meal grid for the clock's now. Each minute is handled at
     * most once, on its first tick in second 00; a minute without such a tick is skipped.
     * When both fire, the meal row is shown and the melody starts twice.
     */
    std::optional<ReminderAlarm> tick(const QDateTime &now, const StringGrid &memory,
                                      const StringGrid &meals);

    /**
     * The melody setting read with "\" as "/": a relative path is taken from the program folder
     * and becomes the new, absolute setting; an empty setting plays nothing.
     */
    static MelodyChoice melody(const QString &setting, const QString &programDir);

private:
    QDateTime m_handledMinute;
};
