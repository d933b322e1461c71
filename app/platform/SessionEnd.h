#pragma once

#include <QObject>

class QSocketNotifier;

/** Turns SIGTERM and SIGHUP (the session ending) into a signal on the event loop. */
class SessionEnd : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SessionEnd)

public:
    explicit SessionEnd(QObject *parent = nullptr);
    ~SessionEnd() override;

Q_SIGNALS:
    void endRequested();

private:
    QSocketNotifier *m_notifier = nullptr;
};
