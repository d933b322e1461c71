#pragma once

#include <QList>
#include <QStringList>

#include <optional>

/**
 * The meal undo log: snapshots, each a line ">>" followed by one line per meal row with a
 * time (the day save's snapshot form) and a line "clr" when the day had no food.
 */
class MealUndoLog
{
public:
    /**
     * One undo step: repeated snapshots count once, the newest is dropped, and the rows of
     * the snapshot now last are returned (empty for an empty day). Nothing when no snapshot is
     * left; the log is then empty. The log is changed in place, never copied.
     */
    static std::optional<QList<QStringList>> undo(QStringList &log);

    /** Drops every snapshot equal to the one before it (the text before any ">>" if empty). */
    static void collapse(QStringList &log);

    /** A meal row (every column) from a line of a snapshot. */
    static QStringList restoredRow(const QString &line);
};
