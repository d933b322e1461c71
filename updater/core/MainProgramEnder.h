#pragma once

#include <QList>
#include <QString>

/**
 * Ends the copies of one program file: every process of this user whose executable is that
 * file. Processes of other files, other folders and other users are never touched.
 */
class MainProgramEnder
{
public:
    explicit MainProgramEnder(const QString &programPath);

    /** The processes running the file now. */
    QList<qint64> running() const;

    /** Asks every copy to end (SIGTERM): the program saves and ends as at a session end. */
    void askToEnd() const;

    /**
     * Kills the copies still running (SIGKILL) and waits until none runs, at most timeoutMs.
     * True when none runs.
     */
    bool endNow(int timeoutMs = 5000) const;

private:
    QString m_programPath;
};
