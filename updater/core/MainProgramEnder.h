#pragma once

#include <QList>
#include <QString>

#include <optional>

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

    /** What "/proc" tells of a process. */
    struct Process {
        QString entry; // the name of its folder
        uint owner = 0;
        QString executable; // the text of its "exe" link
        bool live = false;  // that text names the file it runs as the file is now
    };
    /** Its id when the process is a copy of the file run by this user, other than this one. */
    std::optional<qint64> copyOf(const Process &process) const;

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
