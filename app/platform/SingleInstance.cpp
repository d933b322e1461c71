#include "app/platform/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

const char takeOverValue[] = "1";

bool peerIsSameUser(qintptr fd)
{
    struct ucred cred {
    };
    socklen_t len = sizeof(cred);
    if (getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == getuid();
}

} // namespace

SingleInstance::SingleInstance(QObject *parent)
    : QObject(parent)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketPath()
{
    // Qt makes sure the runtime folder exists, belongs to the user and is 0700.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
           QStringLiteral("/VomoMutex");
}

bool SingleInstance::sendRequest(const QByteArray &value, int waitMs, QString *reply)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(1000))
        return false;
    if (!peerIsSameUser(socket.socketDescriptor()))
        return false;
    socket.write(value + '\n');
    socket.flush();
    socket.waitForBytesWritten(1000);
    // The older copy answers once it has saved, and closes the connection only by ending.
    QByteArray answer;
    const QDeadlineTimer deadline(waitMs);
    while (socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired()) {
        socket.waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 1)));
        answer += socket.readAll();
    }
    answer += socket.readAll();
    if (reply)
        *reply = reportOf(answer);
    return true;
}

int SingleInstance::requestValue(const QByteArray &line)
{
    bool ok = false;
    const int value = line.trimmed().toInt(&ok);
    return ok ? value : -1;
}

QByteArray SingleInstance::answerLine(const QString &report)
{
    return report.toUtf8().toBase64() + '\n';
}

QString SingleInstance::reportOf(const QByteArray &answer)
{
    // One line of Base64, so the text may hold line breaks; a copy of an older version
    // answers nothing.
    const qsizetype end = answer.indexOf('\n');
    return end < 0 ? QString()
                   : QString::fromUtf8(QByteArray::fromBase64(answer.left(end).trimmed()));
}

bool SingleInstance::checkRunCopy(int waitMs, QString *report)
{
    const bool found = sendRequest(QByteArray(takeOverValue), waitMs, report);
    listen();
    return found;
}

bool SingleInstance::listen()
{
    QDir().mkpath(QFileInfo(socketPath()).absolutePath());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    if (m_server->listen(socketPath()))
        return true;
    // A socket left by a copy that died; nobody answered on it above.
    QLocalServer::removeServer(socketPath());
    return m_server->listen(socketPath());
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsSameUser(socket->socketDescriptor())) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            const int value = requestValue(socket->readLine());
            Q_EMIT copyDataReceived(value);
            if (value == 1) {
                // What the saves could not do goes to the newer copy, which tells the user.
                const QString report = m_endingReport ? m_endingReport() : QString();
                socket->write(answerLine(report));
                socket->flush();
                socket->waitForBytesWritten(1000);
                // This copy is ending: give the name up now, so that the newer copy's own
                // socket is never removed by our shutdown; the sender is released when the
                // process is gone.
                m_server->close();
            } else if (socket->state() == QLocalSocket::ConnectedState) {
                socket->disconnectFromServer();
            }
        });
    }
}
