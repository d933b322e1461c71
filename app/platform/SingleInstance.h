#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

/**
 * One copy of the program per user: the running copy listens on a local socket that only its
 * user can reach; a newer copy asks it to save and end (the take-over request) and waits.
 */
class SingleInstance : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SingleInstance)

public:
    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    /** The socket of the program's copies, in the user's owner-only runtime folder. */
    static QString socketPath();

    /**
     * Asks a running copy to end and waits for it (at most waitMs), then listens itself.
     * Returns true when another copy was running; report then holds what that copy's saves
     * could not do before it ended (empty when they all went well).
     */
    bool checkRunCopy(int waitMs = 30000, QString *report = nullptr);

    /**
     * Sends a raw request value to the running copy (tests of foreign values) and waits until
     * it has gone; reply holds the text it answered with.
     */
    static bool sendRequest(const QByteArray &value, int waitMs, QString *reply = nullptr);

    /** The value of one request line as it arrives; -1 when it is not a whole number. */
    static int requestValue(const QByteArray &line);
    /** The answer line that carries the ending copy's report whole, line breaks and all. */
    static QByteArray answerLine(const QString &report);
    /** The report an answer carries: its first line, decoded; empty when no line ended. */
    static QString reportOf(const QByteArray &answer);

    /** What this copy answers a take-over with, asked once its saves are done. */
    void setEndingReport(std::function<QString()> report) { m_endingReport = std::move(report); }

Q_SIGNALS:
    /** A copy of the same user sent a request value (1: save and end). */
    void copyDataReceived(int value);

private:
    void onNewConnection();
    bool listen();

    QLocalServer *m_server = nullptr;
    std::function<QString()> m_endingReport;
};
